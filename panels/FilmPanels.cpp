// The film-look panels: LOMO, slide film, cross-process, shadow/highlight
// detail, infrared, night vision and purple fantasy.
#include "SliderPanelFamilies.h"

#include "PurpleFantasy.h"
#include "ToneValues.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

namespace {

const ValueFormat W = ValueFormat::Whole;
const int L5 = kLabelOffset;

// Rows: noise, vignette range, contrast, tint hue. The routine copies the
// source into the working image itself.
bool RenderLomo(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    // The fourth row holds a hue from 0 to 180, not an amount, so it becomes a colour first and
    // reaches the routine as three channels.
    const RGBQUAD tint = CEffectProcessor::LomoHueTint(v.positions[3]);
    // The arguments don't follow the row order: position 1, the vignette range, goes before
    // position 0, the noise.
    return bool(fx.Lomo(&src, &work, v.positions[1], v.positions[0], v.positions[2], tint.rgbRed, tint.rgbGreen,
                        tint.rgbBlue));
}

// Rows: detail, exposure, contrast, saturation.
bool RenderPositive(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    const std::vector<int>& p = v.positions;
    TemporaryCopy temp(src);
    // Row order and argument order differ here as well: contrast, p[2], goes in before exposure,
    // p[1]. At the starting positions 50, 25, 33 and 0 the call gets 50, 33, 25 and 0.
    return temp.Get() && bool(fx.Positive(temp.Get(), &work, p[0], p[2], p[1], p[3], v.extraChecks[0]));
}

// Works like RenderPositive, but the positions go in row order. Its tick box has no preset in the
// spec and reaches the routine as a plain flag.
bool RenderNegativePress(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    const std::vector<int>& p = v.positions;
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.NegativePress(temp.Get(), &work, p[0], p[1], p[2], v.extraChecks[0]));
}

bool RenderHdrDetail(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.HdrDetail(temp.Get(), &work, v.positions[0], v.positions[1]));
}

// The infrared mix of the channels, in grey; cleared, the photo's own
// colours overlaid on it. Then brightness and contrast.
bool RenderInfrared(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    // The copy serves twice: as the mixer's source and, with the box cleared, as the colours laid
    // over the grey result, which by then has replaced whatever was in work.
    TemporaryCopy temp(src);
    const CDibImage* copy = temp.Get();
    if (!copy || !fx.ChannelMixer(copy, copy, &work, 1, 0, 110, 43, -79, 0)) return false;
    // A ticked box skips the overlay and work stays grey. Here work is both an input and the
    // output, so the mix must already be in it.
    if (!v.extraChecks[0] && !fx.OverlayBlend(copy, &work, &work, 100)) return false;
    // Light changes work in place and comes last, so brightness and contrast act on whichever
    // picture the box selected.
    return work.Light(v.positions[0], v.positions[1]);
}

// A green monotone: hue 85 of 255.
const BYTE kNightVisionHue = 85;

// Colorize, Light and Noise all alter work itself, so CopyIntoWork has to come first. The noise
// goes last and is therefore neither tinted nor lightened by the other steps. The first call that
// fails ends the chain and the render returns false.
bool RenderNightVision(CEffectProcessor&, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    return CopyIntoWork(src, work) && work.Colorize(kNightVisionHue, ColorizeSaturation(v.positions[0])) &&
           work.Light(LightnessOf(v.positions[1]), 0) && work.Noise(v.positions[2]);
}

// Without the panel's cloud texture, which its window loads.
bool RenderMagicPurple(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    return RenderPurpleFantasy(fx, src, nullptr, work, v.positions[0]);
}

// Builds the row apart from the table because four further fields are set by name after the listed
// values. FilmPanelSpecs puts it fourth, which is why RenderLomo finds the hue in positions[3].
SliderRowSpec LomoHueStrip()
{
    SliderRowSpec row = {1324, 1463, 1082, L"m_static1", 0, 180, 10, 20, W, 60, 47, 30};
    row.sliderInset = 23;
    row.hueStrip = true;
    row.stripHeight = 23;
    row.stripDrop = -1;
    return row;
}

// The portrait preset replaces detail, exposure, contrast and saturation.
const CheckPreset kPortraitFilm = {
    {{0, 0, 0, 100}, {1, 0, 0, 40}, {2, 0, 0, 10}, {3, 0, 0, 0}},
    {{0, 0, 0, 50}, {1, 0, 0, 25}, {2, 0, 0, 33}, {3, 0, 0, 0}},
};
// Black and white starts from plain brightness and contrast.
const CheckPreset kInfraredGrey = {{{0, 0, 0, 0}, {1, 0, 0, 0}}, {}};

}  // namespace

const std::vector<SliderPanelSpec>& FilmPanelSpecs()
{
    // A row's place in its list is its index in positions, so moving a row means changing the
    // panel's render function too. The second set in kPortraitFilm repeats the Positive rows'
    // starting positions, 50, 25, 33 and 0, and has to change with them.
    static const std::vector<SliderPanelSpec> specs = {
        PreviewsReduced({kLomoPanel, L"IDD_LOMO", {20, 189, 8, 8, 400, 102, 285, 102}, 1115, 1140, L"m_default",
         L"m_cancel",
         {{1231, 1458, 1084, L"m_static3", 0, 100, 10, 20, W, 60, L5, 30},
          {1268, 1460, 1083, L"m_static2", 0, 100, 10, 80, W, 60, L5, 30},
          {1299, 1456, 1405, L"m_static4", 0, 100, 10, 30, W, 60, L5, 30}, LomoHueStrip()},
         {}, 0, 0, nullptr, RenderLomo}, ReducedLook::Textured),
        PreviewsReduced({kPositivePanel, L"IDD_POSITIVE", {18, 97, 22, 22, 560, 66, 375, 66}, 1115, 1140,
         L"m_default", L"m_cancel",
         {{1233, 1391, 1082, L"m_static1", 0, 100, 5, 50, W, 36, 31, 30},
          {1301, 1394, 1083, L"m_static2", -100, 100, 5, 25, W, 36, 31, 30},
          RightColumn({1270, 1393, 1084, L"m_static3", -100, 100, 5, 33, W, 48, 43, 30}),
          RightColumn({1323, 1395, 1405, L"m_static4", -100, 100, 5, 0, W, 48, 43, 30})},
         {{ExtraKind::Check, 1389, L"m_isYH", 0, 67, -1, 0, 0, &kPortraitFilm}}, 0, 0, nullptr, RenderPositive}),
        {kNegativePressPanel, L"IDD_NEGATIVEPRESS", {18, 97, 17, 17, 555, 66, 417, 66}, 1115, 1140, L"m_default",
         L"m_cancel",
         {{1232, 1379, 1082, L"m_static1", 0, 100, 5, 65, W, 75, 65, 30},
          {1269, 1383, 1083, L"m_static2", 0, 100, 5, 10, W, 75, 65, 30},
          RightColumn({1306, 1388, 1084, L"m_static3", 0, 100, 5, 45, W, 75, 65, 30})},
         {{ExtraKind::Check, 1487, L"m_isYH", 0, 67}}, 0, 0, nullptr, RenderNegativePress},
        {kNegativePanel, L"IDD_NEGATIVE", {11, 206, 14, 14, 404, 72, 273, 72}, 1115, 1140, L"m_default", L"m_cancel",
         {{1398, 1576, 1082, L"m_static1", 0, 100, 5, 50, W, 60, L5, 30},
          {1265, 1575, 1083, L"m_static2", 0, 100, 5, 75, W, 60, L5, 30}},
         {{ExtraKind::Note, 1084, L"m_static4", 0, 228, -1, 0, 30}, {ExtraKind::Tips, 1531, L"m_static3", 220, 20}},
         0, 0,
         nullptr, RenderHdrDetail},
        {kInfraredPanel, L"IDD_INFRARED", {37, 144, 14, 14, 404, 72, 227, 72}, 1115, 0, nullptr, L"m_cancel",
         {{1265, 1471, 1082, L"m_static1", -255, 255, 10, 0, W, 48, L5, 30},
          {1299, 1470, 1083, L"m_static2", -100, 100, 10, 0, W, 48, L5, 30}},
         {{ExtraKind::Check, 1588, L"m_recolor", 0, 42, -1, 0, 0, &kInfraredGrey}}, 0, 0, nullptr, RenderInfrared},
        {kNightVisionPanel, L"IDD_NIGHTVISION", {37, 144, 14, 14, 404, 72, 275, 72}, 1115, 0, nullptr, L"m_cancel",
         {{1267, 1476, 1082, L"m_static1", 0, 100, 5, 90, W, 48, L5, 30},
          {1254, 1471, 1083, L"m_static2", -100, 100, 10, 0, W, 48, L5, 30},
          {1318, 1496, 1084, L"m_static3", 0, 255, 5, 50, W, 48, L5, 30}},
         {}, 0, 0, nullptr, RenderNightVision},
        {kMagicPurplePanel, L"IDD_MAGICPURPLE", {37, 140, 30, 50, 428, 20, 313, 20}, 1115, 0, nullptr, L"m_cancel",
         {{1255, 1589, 1082, L"m_static1", 0, 100, 5, 100, W, 36, L5, 30}}, {}, 0, 0, nullptr, RenderMagicPurple},
    };
    return specs;
}
