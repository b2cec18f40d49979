/*
 * Holds a table of two panel specs, finds one by template id, and turns a panel's canvas into its
 * final picture according to the spec's kind. The table is built once and never changes, so the
 * lookup can return pointers into it.
 */
#include "CutoutPanels.h"

#include "CutoutLayers.h"
#include "imagelib/DibImage.h"

namespace {

const ValueFormat W = ValueFormat::Whole;
const int L5 = kLabelOffset;
const int kCutoutCut = 1, kCutoutMask = 2;
// The rows start under the brush and eraser buttons: half a row over 25,
// plus the button height and the row gap.
const int kRowsDrop = ((20 - 25) >> 1) + 25 + 6;

SliderPanelSpec Panel(UINT id, const wchar_t* name, UINT radiusSlider)
{
    SliderPanelSpec spec{id, name, {20, 180, 6, 0, 567, 98, 280, 98}, 0, 1141, L"m_undo", L"m_cancel",
                         {{radiusSlider, 1473, 1082, L"m_static1", 0, 255, 5, 50, W, 60, L5, 30},
                          {1364, 1481, 1083, L"m_static2", 0, 100, 5, 50, W, 60, L5, 30}},
                         {{ExtraKind::Note, 1084, L"m_static4", 0, 250}, {ExtraKind::Tips, 1531, L"m_static3", 235, 20}}};
    // This is 28: -5 >> 1 rounds down to -3, then 25 and 6 are added.
    spec.rowsDrop = kRowsDrop;
    return spec;
}

}  // namespace

const std::vector<CutoutPanelSpec>& CutoutPanelSpecs()
{
    static const std::vector<CutoutPanelSpec> specs = {
        {Panel(kHighCutoutPanel, L"IDD_HIGHCUTOUT", 1298), kCutoutCut, {kCutoutEraser, 1}, {kCutoutPen, 0},
         L"HighCutoutBrush.png"},
        {Panel(kHighMaskCutoutPanel, L"IDD_HIGHMASKCUTOUT", 1228), kCutoutMask, {kCutoutPen, 1}, {kCutoutEraser, 1},
         L"HightMaskCutoutBrush.png"},
    };
    return specs;
}

const CutoutPanelSpec* FindCutoutPanelSpec(UINT templateId)
{
    for (const CutoutPanelSpec& spec : CutoutPanelSpecs())
        if (spec.panel.templateId == templateId) return &spec;
    return nullptr;
}

bool MakeCutoutResult(const CutoutPanelSpec& spec, const CDibImage& source, const CDibImage& mask, CDibImage& work)
{
    // Crops by the alpha already in work; source and mask go unread.
    if (spec.kind == kCutoutCut) return CropToOpaque(work);
    // MaskCutout empties its output before it checks anything, so it gets a local, and work is
    // replaced only after success.
    CDibImage cut;
    if (!MaskCutout(source, mask, cut)) return false;
    work.Transfer(cut);
    return true;
}
