/*
 * Turns slider panel specs into control rectangles, text keys, starting values and a lookup by
 * template id. The order of a spec's rows matters twice: it sets each row's line within its column
 * and its index in the values a render reads. The render helpers scale lengths for a reduced
 * picture and report a failed copy as false or null.
 */
#include "SliderPanelRows.h"

#include <cmath>

#include "SliderPanelFamilies.h"
#include "imagelib/DibImage.h"

#include <algorithm>
#include <new>

int SliderRowSpec::Offset() const { return sliderOffset == kLabelOffset ? labelWidth - 5 : sliderOffset; }

SliderRowSpec RightColumn(SliderRowSpec row)
{
    row.column = 1;
    return row;
}

RowRects PlaceSpecRow(const StripMetrics& m, const RECT& area, int top, const SliderRowSpec& row, int labelHeight,
                      int indent)
{
    const int editInset = row.editInset ? row.editInset : row.editWidth;
    const int sliderInset = row.sliderInset ? row.sliderInset : editInset;
    // Laid out against the slider's end, then the edit moved to its place.
    RECT rowArea = area;
    // With area.right 300, editWidth 30, editInset 40 and sliderInset 50, the row is laid out to
    // 280, then the edit alone is shifted so that its left edge is 260.
    rowArea.right = area.right - sliderInset + row.editWidth;
    RowRects rects = PlaceRow(m, rowArea, top, row.labelWidth, labelHeight, row.Offset(), row.editWidth, indent);
    rects.edit.OffsetRect(area.right - editInset - rects.edit.left, 0);
    if (row.stripHeight) {
        rects.slider.top = top + row.stripDrop;
        rects.slider.bottom = rects.slider.top + row.stripHeight;
    }
    return rects;
}

CRect ColumnArea(const RECT& area, int column)
{
    // A width of 320 gives two columns of 150; an odd pixel goes to the right one.
    const int half = (area.right - area.left - 20) / 2;
    if (column == 0) return CRect(area.left, area.top, area.left + half, area.bottom);
    return CRect(area.left + half + 20, area.top, area.right, area.bottom);
}

CString SliderPanelSpec::Key(const wchar_t* member) const { return CString(member) + resourceName; }

CString SliderPanelSpec::ButtonKey(const wchar_t* member) const
{
    return CString(member) + (buttonResource ? buttonResource : resourceName);
}

int SliderPanelSpec::LineOf(size_t row) const
{
    int line = 0;
    for (size_t i = 0; i < row; ++i) line += rows[i].column == rows[row].column;
    return line;
}

int SliderPanelSpec::RowLines() const
{
    int lines = 0;
    for (size_t i = 0; i < rows.size(); ++i) lines = std::max(lines, LineOf(i) + 1);
    return lines;
}

PanelValues SliderPanelSpec::Defaults() const
{
    PanelValues values;
    for (const SliderRowSpec& row : rows) {
        // One entry in both lists for every row, check box or not, so that a row's index fits
        // either.
        values.positions.push_back(row.def);
        values.checks.push_back(0);
    }
    values.extraChecks.assign(extras.size(), 0);
    for (const RadioSpec& radio : radios)
        if (radio.startsOn) values.radio = radio.value;
    return values;
}

double LengthAt(const PanelValues& values, double pixels) { return pixels * values.scale; }

// A rate per pixel grows as the picture shrinks: 10 at scale 0.5 becomes 20. The scale must not be
// 0.
int RateAt(const PanelValues& values, int perPixel) { return int(std::lround(perPixel / values.scale)); }

bool CopyIntoWork(const CDibImage& source, CDibImage& work)
{
    work.Copy(source);
    return work.IsValid();
}

TemporaryCopy::TemporaryCopy(const CDibImage& source) : m_copy(new (std::nothrow) CDibImage(source))
{
    if (m_copy && !m_copy->IsValid()) {
        delete m_copy;
        m_copy = nullptr;
    }
}

TemporaryCopy::~TemporaryCopy() { delete m_copy; }

SliderPanelSpec PreviewsReduced(SliderPanelSpec spec, ReducedLook look)
{
    spec.reducedLook = look;
    return spec;
}

std::vector<const SliderPanelSpec*> AllSliderPanelSpecs()
{
    std::vector<const SliderPanelSpec*> all;
    // The pointers lead into the families' own tables, which must stay unchanged while the list is
    // in use.
    for (auto family : {BlurPanelSpecs, NoisePanelSpecs, PainterlyPanelSpecs, TonePanelSpecs, LightPanelSpecs,
                        FilmPanelSpecs, StylePanelSpecs, LensPanelSpecs, PurpleFringePanelSpecs, CentrePanelSpecs,
                        AtmospherePanelSpecs})
        for (const SliderPanelSpec& spec : family()) all.push_back(&spec);
    return all;
}

const SliderPanelSpec* FindSliderPanelSpec(UINT templateId)
{
    for (const SliderPanelSpec* spec : AllSliderPanelSpecs())
        if (spec->templateId == templateId) return spec;
    return nullptr;
}
