/*
 * Holds the specs of two click-driven panels and runs the matching routine when a picture is
 * clicked. The panel's template id ties the two together: it finds the spec and later selects the
 * routine. Row order is shared as well, with range first and strength second in both the specs and
 * the positions read back.
 */
#include "ClickRetouchPanels.h"

#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

namespace {

const ValueFormat W = ValueFormat::Whole;
const int L5 = kLabelOffset;
const UINT kUndoId = 1141;

// Builds what both panels have in common; only the range row's default, the whole strength row and
// the tips' x position differ between them, besides id, name, metrics and preview.
SliderPanelSpec Panel(UINT id, const wchar_t* name, StripMetrics metrics, UINT previewId, int rangeDef,
                      SliderRowSpec strength, int tipsX)
{
    SliderPanelSpec spec{id,
                         name,
                         metrics,
                         previewId,
                         kUndoId,
                         L"m_undo",
                         L"m_cancel",
                         {{1228, 1473, 1082, L"m_static1", 1, 100, 5, rangeDef, W, 60, L5, 30}, strength},
                         {{ExtraKind::Note, 1084, L"m_static4", 0, 250}, {ExtraKind::Tips, 1531, L"m_static3", tipsX, 20}}};
    spec.brushRow = 0;
    return spec;
}

}  // namespace

const std::vector<SliderPanelSpec>& ClickRetouchPanelSpecs()
{
    static const std::vector<SliderPanelSpec> specs = {
        Panel(kRedEyePanel, L"IDD_REDEYE", {11, 126, 14, 0, 404, 72, 355, 72}, 1116, 10,
              {1364, 1481, 1083, L"m_static2", 10, 100, 5, 70, W, 60, L5, 30}, 225),
        Panel(kRemoveSpotPanel, L"IDD_REMOVESPOT", {25, 115, 12, 0, 574, 76, 440, 76}, 1115, 35,
              {1364, 1481, 1083, L"m_static2", 0, 25, 1, 20, W, 60, L5, 30}, 220),
    };
    return specs;
}

// The pointer leads into the static list, which never changes after it is built, so it stays
// valid; an unknown id gives null.
const SliderPanelSpec* FindClickRetouchPanelSpec(UINT templateId)
{
    for (const SliderPanelSpec& spec : ClickRetouchPanelSpecs())
        if (spec.templateId == templateId) return &spec;
    return nullptr;
}

bool RetouchAtClick(CEffectProcessor& processor, UINT templateId, CDibImage& work, bool onPicture, int x, int y,
                    const PanelValues& values)
{
    if (!onPicture || x < 0 || y < 0) return false;
    // These indexes follow the row order set in Panel, so reordering the rows there would swap
    // range and strength here.
    const int range = values.positions[0], strength = values.positions[1];
    if (templateId == kRedEyePanel) return bool(processor.RemoveRedEye(&work, x, y, range, strength));
    if (templateId == kRemoveSpotPanel) return bool(processor.RemoveSpot(&work, x, y, range, strength));
    return false;
}
