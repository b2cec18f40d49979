// Panels that lay an atmosphere over the photo or retouch faces: snow,
// vignette, yellow removal and skin smoothing.
#include "SliderPanelFamilies.h"

#include "SnowFall.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

namespace {

const ValueFormat W = ValueFormat::Whole;
const int L5 = kLabelOffset;
// The vignette's colour line: its label, and the colour button a label gap
// and 55 pixels from the rows' left edge.
const size_t kVignetteColour = 1;
const int kColourButtonX = 12 + 55;
// The skin-smoothing edits stand 82 pixels from the rows' right edge, the
// soften box in the room right of them.
const int kPrettifyInset = 82;

SliderRowSpec Inset(SliderRowSpec row, int inset)
{
    row.editInset = row.sliderInset = inset;
    return row;
}

// The panel's row table alone has no snow texture, so it leaves the photo as it is; the
// snow panel renders with its own snow layer (DlgSnow).
bool RenderSnowlessFall(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    return RenderSnow(fx, src, nullptr, work, v.positions[0], v.positions[1], v.positions[2]);
}

bool RenderVignette(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    const COLORREF colour = COLORREF(v.extraChecks[kVignetteColour]);
    return temp.Get() && bool(fx.Vignette(temp.Get(), &work, v.positions[0], v.positions[1], GetRValue(colour),
                                          GetGValue(colour), GetBValue(colour)));
}

// The chosen radio's value is the mode: 0 colour balance, 1 saturation.
bool RenderFadeYellow(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.FadeYellow(temp.Get(), &work, v.positions[0], v.radio));
}

bool RenderPrettify(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.Prettify(temp.Get(), &work, v.positions[0], v.positions[1], v.positions[2],
                                          v.extraChecks[0]));
}

}  // namespace

const std::vector<SliderPanelSpec>& AtmospherePanelSpecs()
{
    // metrics: min left, min right, padding top and bottom, rows, compact rows
    static const std::vector<SliderPanelSpec> specs = {
        {kSnowPanel, L"IDD_SNOW", {37, 144, 14, 14, 404, 72, 275, 72}, 1115, 0, nullptr, L"m_cancel",
         {{1253, 1585, 1082, L"m_static1", 30, 150, 5, 130, W, 36, L5, 30},
          {1528, 1586, 1083, L"m_static2", 5, 40, 5, 10, W, 36, L5, 30},
          {1317, 1587, 1084, L"m_static3", 0, 255, 5, 50, W, 36, L5, 30}},
         {}, 0, 0, nullptr, RenderSnowlessFall},
        // The third line holds the colour, black at start and after Default.
        {kShadowPanel, L"IDD_SHADOW", {15, 130, 14, 14, 440, 72, 306, 72}, 1115, 1140, L"m_default", L"m_cancel",
         {{1268, 1460, 1083, L"m_static2", 0, 100, 5, 50, W, 60, L5, 30},
          {1364, 1488, 1084, L"m_static3", 0, 100, 10, 50, W, 60, L5, 30}},
         {{ExtraKind::Note, 1082, L"m_static1", 0, 60, 2},
          {ExtraKind::Colour, 1080, nullptr, kColourButtonX, 80, 2}},
         0, 0, nullptr, RenderVignette},
        {kFadeYellowPanel, L"IDD_FADEYELLOW", {21, 202, 30, 30, 428, 40, 268, 40}, 1115, 1140, L"m_default",
         L"m_cancel", {{1241, 1481, 1082, L"m_static1", 0, 100, 5, 25, W, 36, L5, 30}}, {}, 0, 0, nullptr,
         RenderFadeYellow, nullptr, CentrePlace::None, -1, BrushSize::RowPixels, -1,
         {{1493, L"m_mode0", 0, true, {0, false, 0, 90, 14, 14}},
          {1494, L"m_mode1", 1, false, {150, true, 0, 80, 14, 14}}}},
        // Its buttons' texts are the dimming panel's.
        {kPrettifyPanel, L"IDD_PRETTIFY", {13, 180, 14, 14, 404, 72, 288, 72}, 1115, 1140, L"m_default", L"m_cancel",
         {Inset({1241, 1481, 1082, L"m_static1", 0, 8, 1, 2, W, 60, L5, 30}, kPrettifyInset),
          Inset({1279, 1471, 1083, L"m_static2", 0, 100, 5, 30, W, 60, L5, 30}, kPrettifyInset),
          Inset({1311, 1489, 1084, L"m_static3", 0, 100, 5, 25, W, 60, L5, 30}, kPrettifyInset)},
         {{ExtraKind::Check, 1495, L"m_isRH", -42, 42, 0}}, 0, 0, nullptr, RenderPrettify, L"IDD_SUBLIGHT"},
    };
    return specs;
}
