/*
 * Answers what an effect panel needs for its set-up from its id, by a search through one constant
 * table. Rows for panels with a template of their own repeat the id as the template number, while
 * rows for menu commands name a template that may serve several ids and tell these apart by
 * caption or variant. Nothing is created here: a row just tells the caller which class and
 * template belong together and when the caption is due.
 */
#include "PanelTable.h"

namespace {

using C = CaptionStep;

// Panels on their own template: the id is the template.
#define PANEL(id, cls, sel) {id, cls, id, sel, C::None, nullptr, false, -1}
// Panels opened by menu commands that share a template or need a variant,
// captioned from a key of the dialog texts.
#define SHARED(id, dlg, cls, sel, step, key, variant) {id, cls, dlg, sel, step, key, true, variant}

// S and N fill previewSelection, the fourth value of a row.
const bool S = true;  // previews the selected part
const bool N = false;

// The values are positional, so a change to the fields of PanelSpec has to be carried into both
// macros and into the three rows written out by hand (421, 32957 and 33062), whose caption is a
// literal and not a key. SHARED sets captionIsKey even in rows without a caption, such as 32895,
// so captionStep has to be tested before the caption is used. Variant 0 is a real variant, as in
// 33020, and must not be taken for -1.
const PanelSpec kPanels[] = {
    PANEL(121, "CDlgThreshold", N),
    PANEL(122, "CDlgColorizeRgb", S),
    PANEL(126, "CDlgGamma", S),
    PANEL(137, "CDlgRepair", N),
    PANEL(197, "CDlgWhiteBalance", N),
    PANEL(198, "CDlgRedEye", N),
    PANEL(199, "CDlgLambency", S),
    PANEL(201, "CDlgReduceRedSat", S),
    PANEL(202, "CDlgLomo", S),
    PANEL(203, "CDlgNegativePress", S),
    PANEL(204, "CDlgPositive", S),
    PANEL(205, "CDlgNegative", S),
    PANEL(206, "CDlgAfterglow", S),
    PANEL(207, "CDlgStudioStyle", S),
    PANEL(262, "CDlgLightAndContrast", S),
    PANEL(263, "CDlgGaussianBlur", S),
    PANEL(264, "CDlgHubAndSat", S),
    PANEL(272, "CDlgShadow", S),
    PANEL(273, "CDlgGrayScale", S),
    PANEL(274, "CDlgOldStyle", S),
    PANEL(275, "CDlgYellowFilter", S),
    PANEL(276, "CDlgEnjoyableStyle", S),
    PANEL(277, "CDlgAddLight", S),
    PANEL(278, "CDlgCharcoalDraw", S),
    PANEL(279, "CDlgSubLight", S),
    PANEL(282, "CDlgFadeYellow", S),
    PANEL(284, "CDlgAbStyle", S),
    PANEL(285, "CDlgPrettify", S),
    PANEL(286, "CDlgSingleColor", S),
    PANEL(287, "CDlgAddNoise", S),
    PANEL(312, "CDlgMosaic", S),
    PANEL(314, "CDlgContrast", N),
    PANEL(317, "CDlgRemoveSpot", N),
    PANEL(319, "CDlgFocusMagicWand", N),
    PANEL(353, "CDlgCrop", N),
    PANEL(356, "CDlgUniSplendourRepair", S),
    PANEL(359, "CDlgCalibration", N),
    PANEL(360, "CDlgPerspectiveV", N),
    PANEL(361, "CDlgPerspectiveL", N),
    PANEL(362, "CDlgSharpen", S),
    PANEL(363, "CDlgUnsharpMask", S),
    PANEL(366, "CDlgMotionBlur", S),
    PANEL(367, "CDlgRadialBlurZoom", S),
    PANEL(368, "CDlgRadialBlurSpin", S),
    PANEL(369, "CDlgSnow", S),
    PANEL(370, "CDlgInfrared", S),
    PANEL(371, "CDlgNightVision", S),
    PANEL(372, "CDlgMagicPurple", S),
    PANEL(373, "CDlgTwoTone", S),
    PANEL(374, "CDlgPinch", N),
    PANEL(375, "CDlgSpherize", N),
    PANEL(376, "CDlgSwirl", N),
    PANEL(377, "CDlgWave", N),
    PANEL(389, "CDlgColorBecloud", N),
    PANEL(390, "CDlgDreamStyle", N),
    PANEL(392, "CDlgTeethWhiten", N),
    PANEL(394, "CDlgHighClearFog", S),
    PANEL(395, "CDlgAirFilter", N),
    PANEL(396, "CDlgReplaceColor", S),
    PANEL(397, "CDlgMyColor", S),
    PANEL(398, "CDlgStarMirror", N),
    PANEL(399, "CDlgMoireFringe", S),
    PANEL(404, "CDlgLightCorection", S),
    PANEL(405, "CDlgRestoreBrush", N),
    PANEL(409, "CDlgHighCutout", N),
    PANEL(410, "CDlgHighMaskCutout", N),
    PANEL(413, "CDlgAmbilight", S),
    PANEL(414, "CDlgHighUnisplendourRepair", S),
    PANEL(417, "CDlgGold", S),
    {421, "CDlgSlantingAmend", 421, N, C::BeforeCreate, L"倾斜修正", false, -1},
    PANEL(434, "CCalendarPanel", N),
    PANEL(444, "CDoodleDlg", N),
    PANEL(451, "CSetTransparencyDlg", S),

    SHARED(32895, 402, "CDlgAddMask", N, C::None, nullptr, -1),
    SHARED(32905, 400, "CDlgAddFrame", N, C::None, nullptr, -1),
    SHARED(32932, 403, "CDlgArtPhoto", N, C::None, nullptr, -1),
    {32957, "CDlgAddFrame", 401, N, C::AfterCreate, L"添加场景", false, -1},
    SHARED(33005, 364, "CDlgLighting", S, C::AfterCreate, L"IDD_LIGHTING", -1),
    SHARED(33020, 391, "CDlgFuzzyBrush", N, C::AfterCreate, L"IDD_FUZZYBRUSH", 0),
    SHARED(33022, 393, "CDlgPupilDilation", N, C::AfterCreate, L"IDD_PUPILDILATION", 1),
    SHARED(33025, 391, "CDlgFuzzyBrush", N, C::AfterCreate, L"IDD_FUZZYBRUSH2", 1),
    SHARED(33026, 364, "CDlgLighting", S, C::AfterCreate, L"IDD_LIGHTING2", -1),
    SHARED(33027, 393, "CDlgPupilDilation", N, C::AfterCreate, L"IDD_PUPILDILATION2", 0),
    SHARED(33032, 406, "CDlgStaubing", N, C::AfterVariant, L"IDD_COLORPEN", 1),
    SHARED(33033, 406, "CDlgStaubing", N, C::AfterVariant, L"IDD_HAIRCOLOR", 2),
    SHARED(33034, 406, "CDlgStaubing", N, C::AfterVariant, L"IDD_LIPGLOSS", 3),
    SHARED(33035, 406, "CDlgStaubing", N, C::AfterVariant, L"IDD_FOUNDATION", 4),
    {33062, "CDlgSlantingAmend", 421, N, C::BeforeCreate, L"自由旋转", false, -1},
};

#undef PANEL
#undef SHARED

}  // namespace

// The search compares the id and not the template, since template numbers repeat: 33020 and 33025
// both use 391 and differ in caption key and variant. For 33025 the row gives CDlgFuzzyBrush, the
// key IDD_FUZZYBRUSH2 and variant 1. The pointer leads into the static table, so it stays valid
// for the whole run and is not to be freed.
const PanelSpec* FindPanelSpec(UINT id)
{
    // The first match wins, so a second row with an id already in the table would never be
    // reached.
    for (const PanelSpec& spec : kPanels)
        if (spec.id == id) return &spec;
    return nullptr;
}
