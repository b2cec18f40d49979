// A slider panel as data: its template and caption key, strip metrics,
// buttons, rows (label, slider or hue strip, edit, range, page step,
// default, format, widths, column of a two-column strip), the extra
// controls (notes, check boxes with their presets, tips, a combo) in or
// after the rows, the optional angle dial, and the render call. The window skeleton (win/SliderPanelDlg)
// runs every panel from its spec; a new slider panel is a spec and a render
// function. Keys of the dialog texts are a member name followed by the
// resource name ("m_static1" + "IDD_GAUSSIANBLUR").
#pragma once

#include "CentrePick.h"
#include "PanelStrip.h"
#include "SliderValue.h"

#include <vector>

class CDibImage;
class CEffectProcessor;

struct SliderRowSpec {
    UINT slider, edit, label;
    const wchar_t* labelMember;
    int min, max, page, def;
    ValueFormat format;
    int labelWidth;
    int sliderOffset;  // from the label's x; kLabelOffset: labelWidth - 5
    int editWidth;
    // The label is a check box that switches this row on; the row starts off.
    bool labelIsCheck = false;
    // The edit keeps its text inside [textMin, textMax] (positions), by the
    // CheckTypedText rule, instead of leaving any typed text standing.
    bool keepsText = false;
    int textMin = 0, textMax = 0;
    // Two-column strips: the column the row stands in (0 left, 1 right);
    // rows fill each column from its top in the order they are listed.
    int column = 0;
    // The edit's left edge and the slider's end from the rows' right edge
    // (0: the edit width).
    int editInset = 0, sliderInset = 0;
    // A hue strip (reports 0x28D3 and 0x28D4) with its own height and drop
    // from the row's top; 0 height: a plain slider, centred.
    bool hueStrip = false;
    int stripHeight = 0, stripDrop = 0;

    int Offset() const;
};

// The row in the right column of a two-column strip.
SliderRowSpec RightColumn(SliderRowSpec row);

// The controls of one row, for a rows' area (already the row's column).
RowRects PlaceSpecRow(const StripMetrics& metrics, const RECT& area, int top, const SliderRowSpec& row,
                      int labelHeight, int indent = 0);

// The area of a column of a two-column strip: the left column from the
// left edge over half of the width less a 20 pixel gutter, the right one
// after the gutter to the right edge.
CRect ColumnArea(const RECT& area, int column);

constexpr int kLabelOffset = -1;

// Controls of the line after the last row.
enum class ExtraKind {
    Check,  // a check box: cleared at start and by Default, renders on a click
    Note,   // a label
    Tips,   // a tips button whose balloon text is the member's key
    Combo,  // a drop list of the items' texts: the first chosen at start and by Default, renders on a change
    // A colour combo button: set to black at start and by Default (each
    // setting renders through the button's notification); its colour goes
    // to the render as a colour reference.
    Colour,
};

// What ticking or clearing a check box does to rows before it renders:
// each listed row gets the range (when min < max) and the position.
struct RowPreset {
    int row, min, max, pos;
};
struct CheckPreset {
    std::vector<RowPreset> on, off;
};

struct ExtraSpec {
    ExtraKind kind;
    UINT id;
    const wchar_t* member;
    int x;  // from the rows' left edge (tips buttons add the label gap); below 0 from their right edge
    int width;  // below 0: the rows' width
    int line = -1;  // the row line it stands in; -1: the line after the rows
    int drop = 0;   // extra pixels down from that line's top
    int height = 0;  // drawn height, 0: the kind's (placed by the kind's either way)
    const CheckPreset* preset = nullptr;  // check boxes only
    std::vector<const wchar_t*> items;    // combo boxes only: the items' members
};

// A radio button of the line after the rows; the chosen one's value goes
// to the render (PanelValues::radio).
struct RadioSpec {
    UINT id;
    const wchar_t* member;
    int value;
    bool startsOn;
    RadioPlace place;
};

// What a render reads of the controls.
struct PanelValues {
    std::vector<int> positions;  // per row
    std::vector<int> checks;     // per row whose label is a check box, else 0
    std::vector<int> extraChecks;  // per extra: a check box's state, a combo's item, a colour, else 0
    int angle = 0;                 // the dial's, degrees counter-clockwise from east
    CentrePercent centre{50, 50};  // the picked centre of a panel without centre sliders
    int radio = 0;                 // the chosen radio button's value
    // The reduction of the picture rendered: 1 for the photo itself, less
    // for a preview on a copy reduced to the view, where a render multiplies
    // its lengths in pixels by it.
    double scale = 1.0;
};

// A length in pixels of the photo, and a whole rate per pixel of it, for the
// picture the values render (PanelValues::scale).
double LengthAt(const PanelValues& values, double pixels);
int RateAt(const PanelValues& values, int perPixel);

// What a render makes of a copy of the photo reduced to the view's zoom,
// seen beside its full render reduced alike.
enum class ReducedLook {
    None,      // too unlike to stand for it: no reduced preview
    Alike,     // pixel for pixel, within a photo's grain
    // Grain or ripples drawn at the view's pixels instead of the photo's:
    // alike in tone and shape once both are reduced four times more.
    Textured,
};

// How a click on the preview places the effect's centre (CentrePick.h).
enum class CentrePlace {
    None,
    Sliders,  // rows 0 and 1 are the centre's X (from the left) and Y (from the top)
    Fields,   // no control shows it; renders read PanelValues::centre
};

// What the preview's brush circle around the mouse shows.
enum class BrushSize {
    RowPixels,       // the brush row's position, in picture pixels
    SpherizeRadius,  // the spherize lens radius of the brush row's percent
};

// Source to working image; false when the routine refused or a copy failed
// (the working image may then hold anything and must not be committed).
using RenderFn = bool (*)(CEffectProcessor& processor, const CDibImage& source, CDibImage& work,
                          const PanelValues& values);

struct SliderPanelSpec {
    UINT templateId;
    const wchar_t* resourceName;  // the caption key and every key's suffix
    StripMetrics metrics;
    UINT previewId;  // 0: the panel attaches a picture control of its own
    UINT defaultId;  // 0: no Default button
    const wchar_t* defaultMember;
    const wchar_t* cancelMember;
    std::vector<SliderRowSpec> rows;
    std::vector<ExtraSpec> extras;
    UINT dialId = 0;  // 0: no angle dial
    UINT dialLabelId = 0;
    const wchar_t* dialLabelMember = nullptr;
    RenderFn render = nullptr;
    // The resource name whose keys the OK, Cancel and Default buttons take
    // (null: the panel's own).
    const wchar_t* buttonResource = nullptr;
    CentrePlace centre = CentrePlace::None;
    int brushRow = -1;  // -1: no brush circle
    BrushSize brushSize = BrushSize::RowPixels;
    // The row whose upper end is half the picture's larger side; -1: none.
    int halfSideRow = -1;
    std::vector<RadioSpec> radios;
    UINT radioLabelId = 0;  // 0: the radios have no label
    const wchar_t* radioLabelMember = nullptr;
    // Pixels the rows start below the area's top (a line of tool buttons above them).
    int rowsDrop = 0;
    // Whether a large photo previews first at the view's zoom, its render
    // honouring PanelValues::scale (ReducedPreview.h).
    ReducedLook reducedLook = ReducedLook::None;

    // The dialog-text key of a member; of a button's member.
    CString Key(const wchar_t* member) const;
    CString ButtonKey(const wchar_t* member) const;
    // The row lines the rows take (the longer column of a two-column strip).
    int RowLines() const;
    // The line of a row within its column.
    int LineOf(size_t row) const;
    // The values as the controls stand right after set-up or Default.
    PanelValues Defaults() const;
};

// The two shapes every render takes: the working image made a copy of the
// source first (then the routine reads the source or changes the copy in
// place), or a temporary copy of the source handed to the routine.
bool CopyIntoWork(const CDibImage& source, CDibImage& work);
class TemporaryCopy {
public:
    explicit TemporaryCopy(const CDibImage& source);
    ~TemporaryCopy();
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;
    // Null when the copy could not be made.
    CDibImage* Get() const { return m_copy; }

private:
    CDibImage* m_copy;
};

// The spec with its reduced look.
SliderPanelSpec PreviewsReduced(SliderPanelSpec spec, ReducedLook look = ReducedLook::Alike);

// The panels of each family, by template id; null for another id.
const SliderPanelSpec* FindSliderPanelSpec(UINT templateId);
// Every slider panel spec, for tests and benchmarks.
std::vector<const SliderPanelSpec*> AllSliderPanelSpecs();
