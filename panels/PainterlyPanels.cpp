// The painterly style panels: sketch and freehand painting.
#include "SliderPanelFamilies.h"

#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

#include <cmath>

namespace {

const ValueFormat W = ValueFormat::Whole;

// The charcoal amount goes along unticked too; the routine reads it only
// when the box is ticked.
bool RenderCharcoalDraw(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    // The checks are indexed by row, so checks[2] belongs to the third row, m_isTB, whose spec
    // ends in true. Its amount is positions[2], so the tick and the slider share an index.
    return temp.Get() &&
           bool(fx.CharcoalDraw(temp.Get(), &work, v.positions[0], v.positions[1], v.checks[2], v.positions[2]));
}

bool RenderEnjoyableStyle(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    // The result of LengthAt is rounded to the nearest whole number, halves away from zero: 2.5
    // gives a radius of 3, where a cast would give 2. The other two rows go in unconverted.
    const int radius = int(std::lround(LengthAt(v, v.positions[0])));
    return temp.Get() && bool(fx.EnjoyableStyle(temp.Get(), &work, radius, v.positions[1], v.positions[2]));
}

}  // namespace

const std::vector<SliderPanelSpec>& PainterlyPanelSpecs()
{
    // The second panel is wrapped in PreviewsReduced and its render converts its first row with
    // LengthAt; the charcoal panel does neither.
    static const std::vector<SliderPanelSpec> specs = {
        {kCharcoalDrawPanel, L"IDD_CHARCOALDRAW", {37, 189, 14, 14, 404, 72, 275, 72}, 1137, 1119, L"m_default",
         L"m_cancel",
         {{1242, 1473, 1082, L"m_static1", 1, 30, 1, 5, W, 75, 75, 30},
          {1278, 1491, 1083, L"m_static2", 0, 100, 5, 0, W, 75, 75, 30},
          {1310, 1481, 1492, L"m_isTB", 0, 100, 5, 20, W, 75, 75, 30, true}},
         {}, 0, 0, nullptr, RenderCharcoalDraw},
        PreviewsReduced({kEnjoyableStylePanel, L"IDD_ENJOYABLESTYLE", {24, 189, 14, 14, 404, 72, 275, 72}, 1115, 1140,
         L"m_default", L"m_cancel",
         {{1242, 1473, 1082, L"m_static1", 0, 10, 1, 5, W, 60, 55, 30},
          {1277, 1476, 1083, L"m_static2", 0, 100, 5, 20, W, 60, 55, 30},
          {1308, 1481, 1084, L"m_static3", 0, 100, 5, 100, W, 60, 55, 30}},
         {}, 0, 0, nullptr, RenderEnjoyableStyle}),
    };
    return specs;
}
