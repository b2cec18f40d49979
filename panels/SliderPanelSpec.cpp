/*
 * Gives slider panel specs their text keys, starting values and lookup by template id, and renders
 * their two ways of copying the source. The lookup walks the four family tables in the order
 * listed, so a panel is found only through one of them.
 */
#include "SliderPanelSpec.h"

#include "SliderPanelFamilies.h"
#include "imagelib/DibImage.h"

#include <new>

// A label width of 48 with kLabelOffset puts the slider at 43.
int SliderRowSpec::Offset() const { return sliderOffset == kLabelOffset ? labelWidth - 5 : sliderOffset; }

CString SliderPanelSpec::Key(const wchar_t* member) const { return CString(member) + resourceName; }

CString SliderPanelSpec::ButtonKey(const wchar_t* member) const
{
    return CString(member) + (buttonsResource ? buttonsResource : resourceName);
}

PanelValues SliderPanelSpec::Defaults() const
{
    PanelValues values;
    for (const SliderRowSpec& row : rows) {
        values.positions.push_back(row.def);
        values.checks.push_back(0);
    }
    values.extraChecks.assign(extras.size(), 0);
    // If several radios start on, the last one listed wins.
    for (const RadioSpec& radio : radios)
        if (radio.startsOn) values.radio = radio.value;
    return values;
}

bool CopyIntoWork(const CDibImage& source, CDibImage& work)
{
    work.Copy(source);
    return work.IsValid();
}

TemporaryCopy::TemporaryCopy(const CDibImage& source) : m_copy(new (std::nothrow) CDibImage(source))
{
    // An invalid copy is dropped here, so callers need only test Get() for null.
    if (m_copy && !m_copy->IsValid()) {
        delete m_copy;
        m_copy = nullptr;
    }
}

TemporaryCopy::~TemporaryCopy() { delete m_copy; }

std::vector<const SliderPanelSpec*> AllSliderPanelSpecs()
{
    std::vector<const SliderPanelSpec*> all;
    for (auto family : {BlurPanelSpecs, NoisePanelSpecs, PainterlyPanelSpecs, CentrePanelSpecs})
        for (const SliderPanelSpec& spec : family()) all.push_back(&spec);
    return all;
}

const SliderPanelSpec* FindSliderPanelSpec(UINT templateId)
{
    for (const SliderPanelSpec* spec : AllSliderPanelSpecs())
        if (spec->templateId == templateId) return spec;
    return nullptr;
}
