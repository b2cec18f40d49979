// The blur and sharpen panels: Gaussian blur, unsharp mask, sharpen, haze
// removal, glow and motion blur.
#include "SliderPanelFamilies.h"

#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

#include <algorithm>
#include <cmath>

namespace {

const ValueFormat W = ValueFormat::Whole;
const ValueFormat T = ValueFormat::Tenths;
const int L5 = kLabelOffset;

bool RenderGaussianBlur(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    // The slider counts tenths, so its starting position 30 reaches GaussianBlur as 3.0; a failed
    // copy returns false before the blur runs.
    return CopyIntoWork(src, work) && bool(fx.GaussianBlur(&src, &work, ScaledValue(T, v.positions[0]), 0, 1));
}

bool RenderUnsharpMask(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    // A null copy returns false before the effect is called. Positions 0 and 2 go in as whole
    // numbers; position 1 counts tenths, 20 meaning 2.0, and passes through LengthAt like the
    // lengths of the other panels wrapped in PreviewsReduced.
    return temp.Get() &&
           bool(fx.UnsharpMask(temp.Get(), &work, v.positions[0], LengthAt(v, ScaledValue(T, v.positions[1])),
                               v.positions[2]));
}

bool RenderSharpen(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.Sharpen(temp.Get(), &work, v.positions[0]));
}

// A strong, wide unsharp mask that lifts local contrast.
bool RenderHighClearFog(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    // Makes the same call as RenderUnsharpMask with the last argument fixed at 0, since this panel
    // has two rows; 732 means 73.2 before LengthAt.
    return temp.Get() &&
           bool(fx.UnsharpMask(temp.Get(), &work, v.positions[0], LengthAt(v, ScaledValue(T, v.positions[1])), 0));
}

// The picture screened with its blurred and sharpened copy.
bool RenderAmbilight(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    const int glow = v.positions[0];
    // The plain picture must be in work first, because ScreenLayer below takes work as an input as
    // well as its output.
    if (!CopyIntoWork(src, work)) return false;
    TemporaryCopy temp(src);
    CDibImage* t = temp.Get();
    // The copy is blurred, then sharpened in place, and a failing step stops the chain. The
    // starting glow of 72 gives an amount of 360 and a length of 93.06 before LengthAt.
    return t && fx.GaussianBlur(t, t, LengthAt(v, 50.0), 0, 1) &&
           fx.UnsharpMask(t, t, glow * 500 / 100, LengthAt(v, glow * 1.2925), 3) &&
           fx.ScreenLayer(t, &work, &work, 100, 0);
}

bool RenderMotionBlur(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    // The length is rounded and held to at least 1, so 0.4 becomes 1 rather than 0. The angle
    // comes from v.angle, not from a row.
    return temp.Get() && bool(fx.MotionBlur(temp.Get(), &work, v.angle, std::max(1, int(std::lround(LengthAt(v,
         v.positions[0]))))));
}

}  // namespace

// Built on the first call and shared afterwards. The render functions read positions by row order,
// so moving a row changes which argument it feeds, and a row's T must agree with the ScaledValue
// call that reads it.
const std::vector<SliderPanelSpec>& BlurPanelSpecs()
{
    // metrics: min left, min right, padding top and bottom, rows, compact rows
    static const std::vector<SliderPanelSpec> specs = {
        {kGaussianBlurPanel, L"IDD_GAUSSIANBLUR", {37, 140, 30, 50, 428, 20, 313, 20}, 1115, 1140, L"m_default",
         L"m_cancel", {{1228, 1473, 1082, L"m_static1", 10, 2500, 100, 30, T, 60, L5, 40}}, {}, 0, 0, nullptr,
         RenderGaussianBlur},
        PreviewsReduced({kUnsharpMaskPanel, L"IDD_UNSHARPMASK", {37, 144, 14, 14, 404, 72, 275, 72}, 1115, 0, nullptr,
         L"m_cancel",
         {{1230, 1496, 1082, L"m_static1", 1, 500, 10, 50, W, 36, L5, 35},
          {1287, 1571, 1083, L"m_static2", 1, 2500, 10, 20, T, 36, L5, 35},
          {1315, 1572, 1084, L"m_static3", 0, 255, 10, 0, W, 36, L5, 35}},
         {}, 0, 0, nullptr, RenderUnsharpMask}),
        {kSharpenPanel, L"IDD_SHARPEN", {37, 144, 30, 50, 428, 20, 313, 20}, 1115, 0, nullptr, L"m_cancel",
         {{1230, 1496, 1082, L"m_static1", 0, 100, 5, 5, W, 48, L5, 30}}, {}, 0, 0, nullptr, RenderSharpen},
        PreviewsReduced({kHighClearFogPanel, L"IDD_HIGHCLEARFOG", {30, 210, 27, 27, 404, 46, 255, 46}, 1115, 1141,
         L"m_undo",
         L"m_cancel",
         {{1230, 1496, 1082, L"m_static1", 1, 500, 10, 123, W, 75, L5, 35},
          {1287, 1571, 1083, L"m_static2", 1, 2500, 10, 732, T, 75, L5, 35}},
         {}, 0, 0, nullptr, RenderHighClearFog}),
        PreviewsReduced({kAmbilightPanel, L"IDD_AMBILIGHT", {37, 140, 30, 50, 428, 20, 313, 20}, 1115, 1141,
         L"m_undo", L"m_cancel",
         {{1364, 1481, 1082, L"m_static1", 0, 100, 5, 72, W, 50, L5, 30}}, {}, 0, 0, nullptr, RenderAmbilight}),
        PreviewsReduced({kMotionBlurPanel, L"IDD_MOTIONBLUR", {10, 108, 8, 8, 500, 84, 362, 84}, 1115, 0, nullptr,
         L"m_cancel",
         {{1289, 1578, 1083, L"m_static2", 1, 200, 5, 15, W, 36, L5, 30}}, {}, 1252, 1082, L"m_static1",
         RenderMotionBlur}),
    };
    return specs;
}
