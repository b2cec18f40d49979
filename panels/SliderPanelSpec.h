// A slider panel as data: its template and caption key, strip metrics,
// buttons, rows (label, slider, edit, range, page step, default, format,
// widths), the extra controls of the line after the last row, the optional
// angle dial, and the render call. The window skeleton (win/SliderPanelDlg)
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

    int Offset() const;
};

constexpr int kLabelOffset = -1;

// Controls of the line after the last row.
enum class ExtraKind {
    Check,  // a check box: cleared at start and by Default, renders on a click
    Note,   // a label
    Tips,   // a tips button whose balloon text is the member's key
};

struct ExtraSpec {
    ExtraKind kind;
    UINT id;
    const wchar_t* member;
    int x;  // from the rows' left edge (tips buttons add the label gap)
    int width;  // below 0: the rows' width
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
    std::vector<int> extraChecks;  // per extra, 0 for those that are no check box
    int angle = 0;                 // the dial's, degrees counter-clockwise from east
    CentrePercent centre{50, 50};  // the picked centre of a panel without centre sliders
    int radio = 0;                 // the chosen radio button's value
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
    UINT previewId;
    UINT defaultId;  // 0: no Default button
    const wchar_t* defaultMember;
    const wchar_t* cancelMember;
    std::vector<SliderRowSpec> rows;
    std::vector<ExtraSpec> extras;
    UINT dialId = 0;  // 0: no angle dial
    UINT dialLabelId = 0;
    const wchar_t* dialLabelMember = nullptr;
    RenderFn render = nullptr;
    CentrePlace centre = CentrePlace::None;
    int brushRow = -1;  // -1: no brush circle
    BrushSize brushSize = BrushSize::RowPixels;
    // The row whose upper end is half the picture's larger side; -1: none.
    int halfSideRow = -1;
    // The suffix of the OK and Cancel keys when not resourceName.
    const wchar_t* buttonsResource = nullptr;
    // Rows 0 and 1 share the first line (LeftHalf, RightHalf); the rows
    // after keep to the left half.
    bool pairedRows = false;
    std::vector<RadioSpec> radios;
    UINT radioLabelId = 0;  // 0: the radios have no label
    const wchar_t* radioLabelMember = nullptr;

    // The dialog-text key of a member, and of a button's.
    CString Key(const wchar_t* member) const;
    CString ButtonKey(const wchar_t* member) const;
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

// The panels of each family, by template id; null for another id.
const SliderPanelSpec* FindSliderPanelSpec(UINT templateId);
// Every slider panel spec, for tests and benchmarks.
std::vector<const SliderPanelSpec*> AllSliderPanelSpecs();
