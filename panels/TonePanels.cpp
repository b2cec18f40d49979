// The tone and hue panels: gamma, brightness/contrast, RGB colour adjust,
// hue/saturation, monotone and two-tone.
#include "SliderPanelFamilies.h"

#include "ToneValues.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

namespace {

// Whole rows pass their position as it is; a thousandths row shows position 1000 as 1.000.
const ValueFormat W = ValueFormat::Whole;
const ValueFormat T = ValueFormat::Thousandths;
const int L5 = kLabelOffset;

// Looks at the row positions alone, not at check boxes or other extras. A panel without rows
// counts as all zero.
bool AllZero(const PanelValues& v)
{
    for (int position : v.positions)
        if (position) return false;
    return true;
}

bool RenderGamma(CEffectProcessor&, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    // The copy has to come first, since the image's own method then changes the working image in
    // place. Position 1000 is gamma 1.0, and the row's 100..5000 gives 0.1 to 5.
    return CopyIntoWork(src, work) && work.Gamma(GammaOf(v.positions[0]));
}

bool RenderLightAndContrast(CEffectProcessor&, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    // Row 0 is the brightness, -255..255, and row 1 the contrast, -100..100; both go in unscaled.
    return CopyIntoWork(src, work) && work.Light(v.positions[0], v.positions[1]);
}

bool RenderColorizeRgb(CEffectProcessor&, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    // One signed shift for each channel in row order, red, green, blue; a failed copy stops before
    // the shift.
    return CopyIntoWork(src, work) && work.ShiftRGB(v.positions[0], v.positions[1], v.positions[2]);
}

// Ticked: colorize, then the lightness as brightness. Else a hue shift,
// which at 0, 0, 0 is a plain copy: the routine's round trip through HSL
// is not exact, and the start values must leave the photo as it is.
bool RenderHueAndSaturation(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    const int hue = v.positions[0], saturation = v.positions[1], lightness = v.positions[2];
    // The tick box is extra 0. Its preset moves hue and saturation to ranges starting at 0, which
    // the byte conversions need: a hue of -180 would become -127 and wrap to 129. The preset's 30
    // and 25 give hue 21 and saturation 63. Brightness is applied last, to the tinted picture,
    // with the contrast left at 0.
    if (v.extraChecks[0])
        return CopyIntoWork(src, work) && work.Colorize(ColorizeHue(hue, 360), ColorizeSaturation(saturation)) &&
               work.Light(LightnessOf(lightness), 0);
    // Tested only after the ticked case, because there 0, 0, 0 is still a request to colorize and
    // not an unchanged photo.
    if (AllZero(v)) return CopyIntoWork(src, work);
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.HueSaturation(temp.Get(), &work, hue, saturation, lightness));
}

// The tint's saturation is fixed.
const BYTE kMonotoneSaturation = 64;

bool RenderSingleColor(CEffectProcessor&, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    // Position 180 gives hue 127 and 360 gives 255, the top of the byte, so the row must not run
    // past 360.
    return CopyIntoWork(src, work) && work.Colorize(ColorizeHue(v.positions[0], 360), kMonotoneSaturation);
}

bool RenderTwoTone(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    // Rows 0 to 2 are the first colour and rows 3 to 5 the second, each as red, green, blue. The
    // defaults, 0 and 255, make a map from black to white.
    const std::vector<int>& p = v.positions;
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.GradientMap(temp.Get(), &work, ChannelColour(p[0], p[1], p[2]),
                                             ChannelColour(p[3], p[4], p[5])));
}

// Colorizing: hue 0..360 at 30, saturation 0..100 at 25, lightness 0;
// hue shifting: every row back to 0 in its signed range.
const CheckPreset kColorize = {
    {{0, 0, 360, 30}, {1, 0, 100, 25}, {2, 0, 0, 0}},
    {{0, -180, 180, 0}, {1, -100, 100, 0}, {2, 0, 0, 0}},
};

// Hue/saturation rows: the edits stand left of the check box.
SliderRowSpec BeforeCheck(SliderRowSpec row)
{
    // The row comes in by value, so the call can wrap a row written in place in the table and hand
    // back the changed copy.
    row.editInset = 82;
    return row;
}

SliderRowSpec MonotoneStrip()
{
    // The slider starts a fixed 24 from the label's x, not at the usual label offset. The fields
    // below are set by name, which keeps the positional list short and independent of their order
    // in the struct.
    SliderRowSpec row = {1267, 1476, 1082, L"m_static1", 0, 360, 5, 0, W, 36, 24, 30};
    row.editInset = 40;
    row.sliderInset = 30;
    row.hueStrip = true;
    row.stripHeight = 23;
    row.stripDrop = 2;
    return row;
}

}  // namespace

// Built once on the first call and kept to the end of the program, so references to the entries
// stay good. The gamma row keeps its text within 100..5000, that is 0.1 to 5: a typed "6" is
// rewritten to "5", while "0" stays because it can still become 0.5. The hue and saturation ranges
// must match the unticked half of the colorize preset, or unticking the box would leave other
// ranges than the panel opened with. The two-tone rows must keep their order, three on the left
// and then three on the right, since the render reads them by index.
const std::vector<SliderPanelSpec>& TonePanelSpecs()
{
    static const std::vector<SliderPanelSpec> specs = {
        {kGammaPanel, L"IDD_GAMMA", {15, 170, 25, 0, 475, 50, 340, 50}, 1115, 1140, L"m_default", L"m_cancel",
         {{1237, 1000, 1082, L"m_static1", 100, 5000, 100, 1000, T, 85, L5, 40, false, true, 100, 5000}},
         {{ExtraKind::Note, 1409, L"m_static3", 0, 260, -1, 10, 30},
          {ExtraKind::Tips, 1531, L"m_static2", 245, 20, -1, 10}},
         0, 0, nullptr, RenderGamma, L"IDD_ABSTYLE"},
        {kLightAndContrastPanel, L"IDD_LIGHTANDCONTRAST", {50, 144, 31, 0, 428, 38, 285, 38}, 1115, 0, nullptr,
         L"m_cancel",
         {{1235, 1471, 1082, L"m_static1", -255, 255, 10, 0, W, 48, L5, 30},
          {1299, 1470, 1083, L"m_static2", -100, 100, 10, 0, W, 48, L5, 30}},
         {}, 0, 0, nullptr, RenderLightAndContrast},
        {kColorizeRgbPanel, L"IDD_COLORIZERGB", {37, 144, 14, 0, 404, 72, 275, 72}, 1115, 0, nullptr, L"m_canc",
         {{1239, 1478, 1082, L"m_static1", -255, 255, 5, 0, W, 36, L5, 30},
          {1273, 1479, 1083, L"m_static2", -255, 255, 5, 0, W, 36, L5, 30},
          {1305, 1480, 1084, L"m_static3", -255, 255, 5, 0, W, 36, L5, 30}},
         {}, 0, 0, nullptr, RenderColorizeRgb},
        PreviewsReduced({kHubAndSatPanel, L"IDD_HUBANDSAT", {15, 130, 14, 0, 493, 72, 306, 72}, 1115, 0, nullptr,
         L"m_cancel",
         {BeforeCheck({1324, 1475, 1082, L"m_static1", -180, 180, 10, 0, W, 48, L5, 30}),
          BeforeCheck({1267, 1476, 1083, L"m_static2", -100, 100, 5, 0, W, 48, L5, 30}),
          BeforeCheck({1304, 1471, 1084, L"m_static3", -100, 100, 10, 0, W, 48, L5, 30})},
         {{ExtraKind::Check, 1477, L"m_isAll", -42, 42, 0, 0, 0, &kColorize}}, 0, 0, nullptr, RenderHueAndSaturation}),
        {kSingleColorPanel, L"IDD_SINGLECOLOR", {37, 140, 30, 50, 428, 20, 313, 20}, 1115, 0, nullptr, L"m_cancel",
         {MonotoneStrip()}, {}, 0, 0, nullptr, RenderSingleColor},
        {kTwoTonePanel, L"IDD_TWOTONE", {10, 129, 14, 0, 498, 72, 352, 72}, 1115, 0, nullptr, L"m_cancel",
         {{1256, 1594, 1082, L"m_static1", 0, 255, 5, 0, W, 54, 49, 30},
          {1290, 1595, 1083, L"m_static2", 0, 255, 5, 0, W, 54, 49, 30},
          {1319, 1596, 1084, L"m_static3", 0, 255, 5, 0, W, 54, 49, 30},
          RightColumn({1590, 1597, 1405, L"m_static4", 0, 255, 5, 255, W, 54, 49, 30}),
          RightColumn({1591, 1598, 1409, L"m_static5", 0, 255, 5, 255, W, 54, 49, 30}),
          RightColumn({1592, 1593, 1410, L"m_static6", 0, 255, 5, 255, W, 54, 49, 30})},
         {}, 0, 0, nullptr, RenderTwoTone},
    };
    return specs;
}
