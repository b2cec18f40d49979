// The colour-tone and period style panels: golden autumn, sunset glow,
// Abao tone, yellow filter, faded photo and studio style.
#include "SliderPanelFamilies.h"

#include "ToneValues.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

namespace {

// W is only a short name for the table below. L5 is the marker -1, not a distance: by the row's
// contract it stands for the label width less 5, so a label 60 wide has its slider 55 from the
// label's x.
const ValueFormat W = ValueFormat::Whole;
const int L5 = kLabelOffset;

// A red-to-gold map of the photo overlaid on it at the density.
bool RenderGold(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    // The blend takes the working image as an input and as its output, so the photo must be in it
    // first. The map is built in a second copy, because mapping in place overwrites the pixels it
    // reads. A null copy ends the chain before either routine runs.
    if (!CopyIntoWork(src, work)) return false;
    TemporaryCopy temp(src);
    CDibImage* map = temp.Get();
    return map && fx.GradientMap(map, map, RGB(239, 13, 13), RGB(244, 219, 10)) &&
           fx.OverlayBlend(map, &work, &work, v.positions[0]);
}

// The positions go in by row order: 0..255, then 1..100, then 1..300. Reordering the rows in the
// table would silently swap the arguments. The working image is not filled beforehand; the routine
// gets the photo through the temporary copy, which is freed on return.
bool RenderAfterglow(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.Afterglow(temp.Get(), &work, v.positions[0], v.positions[1], v.positions[2]));
}

// A null copy gives false before the routine is called; the single row passes 0..100 unscaled.
bool RenderAbStyle(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.AbStyle(temp.Get(), &work, v.positions[0]));
}

bool RenderYellowFilter(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.YellowFilter(temp.Get(), &work, v.positions[0]));
}

// Three rows feed three arguments by index, starting at 140 of 200, 10 of 100 and 25 of 100.
bool RenderOldStyle(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.OldPhoto(temp.Get(), &work, v.positions[0], v.positions[1], v.positions[2]));
}

// The style chosen in the combo (the second extra) gives tint and factor.
bool RenderStudioStyle(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    // The index counts every extra, not just the combos: the note is extra 0 and the combo extra
    // 1. An extra put in front of the combo would shift it, and the wrong control would then pick
    // the style. An unknown choice gives false before a copy is made, with the working image
    // untouched.
    const StudioStyleTint* style = CEffectProcessor::StudioStyleTintOf(v.extraChecks[1]);
    if (!style) return false;
    TemporaryCopy temp(src);
    // The strength is truncated, not rounded: position 85 with a factor of 0.5 would give 42. The
    // tint's channels are passed on as the style holds them.
    return temp.Get() && bool(fx.StudioStyle(temp.Get(), &work, StudioStrength(v.positions[0], style->factor),
                                             style->red, style->green, style->blue));
}

}  // namespace

// The table is built on the first call and lives to the end of the program, so pointers to its
// entries stay valid. Entries are filled by position: a field added in the middle of a spec or row
// struct shifts all the values behind it. In a row the numbers after the key are minimum, maximum,
// page step and default, so gold runs 0..100 by 5 from 85.
const std::vector<SliderPanelSpec>& StylePanelSpecs()
{
    static const std::vector<SliderPanelSpec> specs = {
        PreviewsReduced({kGoldPanel, L"IDD_GOLD", {10, 210, 30, 50, 428, 20, 313, 20}, 1115, 1141, L"m_undo",
         L"m_cance",
         {{1364, 1481, 1082, L"m_static1", 0, 100, 5, 85, W, 60, L5, 30}}, {}, 0, 0, nullptr, RenderGold}),
        {kAfterglowPanel, L"IDD_AFTERGLOW", {24, 189, 14, 14, 414, 72, 275, 72}, 1115, 1140, L"m_default",
         L"m_cancel",
         {{1234, 1399, 1082, L"m_static1", 0, 255, 5, 200, W, 72, L5, 30},
          {1272, 1400, 1083, L"m_static2", 1, 100, 5, 50, W, 72, L5, 30},
          {1303, 1395, 1084, L"m_static3", 1, 300, 10, 120, W, 72, L5, 30}},
         {}, 0, 0, nullptr, RenderAfterglow},
        PreviewsReduced({kAbStylePanel, L"IDD_ABSTYLE", {37, 140, 30, 50, 428, 20, 313, 20}, 1115, 1140, L"m_default",
         L"m_cancel",
         {{1241, 1481, 1082, L"m_static1", 0, 100, 5, 100, W, 60, L5, 30}}, {}, 0, 0, nullptr, RenderAbStyle}),
        {kYellowFilterPanel, L"IDD_YELLOWFILTER", {37, 140, 30, 50, 428, 20, 313, 20}, 1115, 1140, L"m_default",
         L"m_cancel", {{1241, 1481, 1082, L"m_static1", 0, 100, 5, 50, W, 36, L5, 30}}, {}, 0, 0, nullptr,
         RenderYellowFilter},
        PreviewsReduced({kOldStylePanel, L"IDD_OLDSTYLE", {24, 189, 14, 14, 404, 72, 227, 72}, 1115, 1140,
         L"m_default", L"m_cancel",
         {{1241, 1481, 1082, L"m_static1", 0, 200, 5, 140, W, 60, L5, 30},
          {1307, 1470, 1083, L"m_static2", 0, 100, 5, 10, W, 60, L5, 30},
          {1276, 1486, 1084, L"m_static3", 0, 100, 5, 25, W, 60, L5, 30}},
         {}, 0, 0, nullptr, RenderOldStyle}, ReducedLook::Textured),
        PreviewsReduced({kStudioStylePanel, L"IDD_STUDIOSTYLE", {30, 190, 27, 27, 401, 46, 255, 46}, 1115, 1140,
         L"m_default",
         L"m_cancel", {{1364, 1481, 1083, L"m_static2", 0, 100, 5, 100, W, 36, 31, 30}},
         {{ExtraKind::Note, 1082, L"m_static1", 0, 36, 1},
          {ExtraKind::Combo, 1396, nullptr, 43, 80, 1, 0, 120, nullptr,
           {L"m_stype1", L"m_stype2", L"m_stype3", L"m_stype4"}}},
         0, 0, nullptr, RenderStudioStyle}),
    };
    return specs;
}
