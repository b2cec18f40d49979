// The panels that place an effect about a centre clicked on the preview:
// pinch, spherize, swirl, moire, the spin and zoom radial blurs, the wave
// (no centre) and the lighting.
// Every routine receives the centre in percent of the width from the left
// and of the height from the bottom row; centre Y sliders count from the top.
#include "SliderPanelFamilies.h"

#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

namespace {

const ValueFormat W = ValueFormat::Whole;
const int L5 = kLabelOffset;
const CentrePlace Sliders = CentrePlace::Sliders, Fields = CentrePlace::Fields;

int CentreX(const PanelValues& v) { return v.positions[0]; }
int CentreY(const PanelValues& v) { return FlipPercent(v.positions[1]); }

bool RenderPinch(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.Pinch(temp.Get(), &work, v.positions[2], CentreX(v), CentreY(v)));
}

bool RenderSpherize(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() &&
           bool(fx.Spherize(temp.Get(), &work, v.centre.x, v.centre.y, v.positions[0], v.positions[1]));
}

bool RenderSwirl(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.Swirl(temp.Get(), &work, RateAt(v, v.positions[2]), CentreX(v), CentreY(v)));
}

bool RenderWave(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.Wave(temp.Get(), &work, v.positions[0]));
}

// The transparency slider's complement is the ripples' weight.
bool RenderMoireFringe(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.MoireFringe(temp.Get(), &work, v.positions[2], CentreX(v), CentreY(v),
                                             100 - v.positions[3]));
}

// The direction (0 anticlockwise, 1 clockwise) or the sampling step is the
// chosen radio's value.
bool RenderRadialBlurSpin(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.RadialBlurSpin(temp.Get(), &work, v.positions[2], CentreX(v), CentreY(v), v.radio));
}

bool RenderRadialBlurZoom(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.RadialBlurZoom(temp.Get(), &work, v.positions[2], CentreX(v), CentreY(v), v.radio));
}

// Every centre renders, those on the left and bottom edges (0 %) too.
bool RenderLighting(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() &&
           bool(fx.Lighting(temp.Get(), &work, v.positions[1], v.positions[0], v.centre.x, v.centre.y));
}

}  // namespace

const std::vector<SliderPanelSpec>& CentrePanelSpecs()
{
    // metrics: min left, min right, padding top and bottom, rows, compact rows
    static const std::vector<SliderPanelSpec> specs = {
        PreviewsReduced({kPinchPanel, L"IDD_PINCH", {37, 144, 14, 14, 404, 72, 275, 72}, 1115, 0, nullptr, L"m_cancel",
         {{1288, 1573, 1083, L"m_static2", 0, 100, 5, 50, W, 60, L5, 30},
          {1316, 1574, 1084, L"m_static3", 0, 100, 5, 50, W, 60, L5, 30},
          {1228, 1473, 1082, L"m_static1", 0, 100, 2, 50, W, 60, L5, 30}},
         {}, 0, 0, nullptr, RenderPinch, nullptr, Sliders}),
        // Its buttons' texts are the pinch panel's.
        PreviewsReduced({kSpherizePanel, L"IDD_SPHERIZE", {30, 144, 27, 27, 404, 46, 255, 46}, 1115, 0, nullptr,
         L"m_cancel",
         {{1602, 1571, 1082, L"m_static1", 0, 100, 5, 50, W, 55, L5, 30},
          {1326, 1564, 1083, L"m_static2", 0, 100, 5, 30, W, 55, L5, 30}},
         {}, 0, 0, nullptr, RenderSpherize, L"IDD_PINCH", Fields, 0, BrushSize::SpherizeRadius}),
        PreviewsReduced({kSwirlPanel, L"IDD_SWIRL", {37, 144, 14, 14, 404, 72, 275, 72}, 1115, 0, nullptr, L"m_cancel",
         {{1288, 1573, 1083, L"m_static2", 0, 100, 5, 50, W, 60, L5, 30},
          {1316, 1574, 1084, L"m_static3", 0, 100, 5, 50, W, 60, L5, 30},
          {1230, 1496, 1082, L"m_static1", 1, 500, 2, 10, W, 60, L5, 30}},
         {}, 0, 0, nullptr, RenderSwirl, nullptr, Sliders}),
        {kWavePanel, L"IDD_WAVE", {37, 140, 30, 50, 428, 20, 313, 20}, 1115, 0, nullptr, L"m_cancel",
         {{1230, 1496, 1082, L"m_static1", 1, 32, 2, 20, W, 60, L5, 30}}, {}, 0, 0, nullptr, RenderWave},
        PreviewsReduced({kMoireFringePanel, L"IDD_MOIREFRINGE", {30, 144, 10, 10, 567, 98, 280, 98}, 1115, 0, nullptr,
         L"m_cancel",
         {{1288, 1573, 1083, L"m_static2", 0, 100, 5, 50, W, 60, L5, 30},
          {1316, 1574, 1084, L"m_static3", 0, 100, 5, 50, W, 60, L5, 30},
          {1230, 1496, 1082, L"m_static1", 1, 16, 2, 10, W, 60, L5, 30},
          {1604, 1491, 1405, L"m_static4", 1, 100, 5, 50, W, 60, L5, 30}},
         {}, 0, 0, nullptr, RenderMoireFringe, nullptr, Sliders}, ReducedLook::Textured),
        // Centre X and Y share the first line in two columns; the radios follow
        // the distance.
        PreviewsReduced({kRadialBlurSpinPanel, L"IDD_RADIALBLURSPIN", {21, 101, 17, 17, 592, 66, 453, 72}, 1115, 0,
         nullptr, L"m_cancel",
         {{1288, 1573, 1083, L"m_static2", 0, 100, 5, 50, W, 55, L5, 30},
          RightColumn({1316, 1574, 1084, L"m_static3", 0, 100, 5, 50, W, 55, L5, 30}),
          {1230, 1496, 1082, L"m_static1", 1, 100, 5, 5, W, 55, L5, 30}},
         {}, 0, 0, nullptr, RenderRadialBlurSpin, nullptr, Sliders, -1, BrushSize::RowPixels, -1,
         {{1583, L"m_counterclockwise", 0, true, {0, false, 0, 56, 16, 20}},
          {1584, L"m_clockwise", 1, false, {56, true, 0, 56, 16, 20}}}}),
        PreviewsReduced({kRadialBlurZoomPanel, L"IDD_RADIALBLURZOOM", {21, 101, 17, 17, 592, 66, 453, 66}, 1115, 0,
         nullptr, L"m_cancel",
         {{1288, 1573, 1083, L"m_static2", 0, 100, 5, 50, W, 55, L5, 30},
          RightColumn({1316, 1574, 1084, L"m_static3", 0, 100, 5, 50, W, 55, L5, 30}),
          {1230, 1496, 1082, L"m_static1", 1, 100, 5, 16, W, 55, L5, 30}},
         {}, 0, 0, nullptr, RenderRadialBlurZoom, nullptr, Sliders, -1, BrushSize::RowPixels, -1,
         {{1579, L"m_bad", 16, false, {50, true, 0, 30, 14, 14}},
          {1580, L"m_medium", 4, false, {50, true, 1, 30, 14, 14}},
          {1581, L"m_good", 2, true, {50, true, 2, 30, 14, 14}},
          {1582, L"m_best", 1, false, {50, true, 3, 42, 14, 14}}},
         1405, L"m_static4"}),
        // The coverage runs up to half the picture's larger side; its brush
        // circle shows the light's reach.
        {kLightingPanel, L"IDD_LIGHTING", {37, 144, 14, 14, 404, 72, 275, 72}, 1115, 0, nullptr, L"m_cancel",
         {{1263, 1473, 1083, L"m_static2", 1, 230, 5, 230, W, 60, L5, 30},
          {1364, 1481, 1082, L"m_static1", 0, 255, 10, 160, W, 60, L5, 30}},
         {{ExtraKind::Note, 1084, L"m_static4", 0, 265}, {ExtraKind::Tips, 1531, L"m_static3", 270, 20}}, 0, 0,
         nullptr, RenderLighting, nullptr, Fields, 0, BrushSize::RowPixels, 0},
    };
    return specs;
}
