// The noise, mosaic and threshold panels: add noise, noise removal, mosaic
// and threshold.
#include "SliderPanelFamilies.h"

#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

namespace {

const ValueFormat W = ValueFormat::Whole;
const ValueFormat H = ValueFormat::Hundredths;
const int L5 = kLabelOffset;

// Ticked: one grey offset per pixel; else independent offsets per channel.
bool RenderAddNoise(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    const int amount = v.positions[0];
    // The two kinds of noise need different set-ups. AddMonoNoise reads one image and writes
    // another, so it gets a temporary copy; Noise alters work in place, so work is filled from src
    // first.
    if (v.extraChecks[0]) {
        TemporaryCopy temp(src);
        return temp.Get() && bool(fx.AddMonoNoise(temp.Get(), &work, amount));
    }
    return CopyIntoWork(src, work) && work.Noise(amount);
}

bool RenderRepair(CEffectProcessor&, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    // The first row has format H, so its position passes through ScaledValue with the same H
    // before use; the second row is Whole and goes in as it stands. Changing the first row's
    // format means changing it here too.
    return CopyIntoWork(src, work) && work.Repair(float(ScaledValue(H, v.positions[0])), v.positions[1], 0);
}

bool RenderMosaic(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    // The row's range starts at 1, so its lowest setting does not hand the routine 0.
    return temp.Get() && bool(fx.Mosaic(temp.Get(), &work, v.positions[0]));
}

// The working image becomes 1-bit black and white.
bool RenderThreshold(CEffectProcessor&, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    // The row runs from 0 to 255, which is what a BYTE holds; in a wider range 256 would wrap to
    // 0.
    return CopyIntoWork(src, work) && work.Threshold(BYTE(v.positions[0]));
}

}  // namespace

const std::vector<SliderPanelSpec>& NoisePanelSpecs()
{
    // The index into positions follows the order of each panel's rows, while extraChecks[0] is the
    // tick box m_onecolor, the one Check among these extras.
    static const std::vector<SliderPanelSpec> specs = {
        {kAddNoisePanel, L"IDD_ADDNOISE", {30, 190, 27, 27, 404, 46, 227, 46}, 1115, 1140, L"m_default", L"m_cancel",
         {{1245, 1496, 1082, L"m_static1", 0, 255, 5, 80, W, 60, L5, 30}},
         {{ExtraKind::Check, 1599, L"m_onecolor", 0, 42}}, 0, 0, nullptr, RenderAddNoise},
        PreviewsReduced({kRepairPanel, L"IDD_REPAIR", {15, 149, 14, 14, 410, 72, 300, 72}, 1115, 1140, L"m_default",
         L"m_canc",
         {{1364, 1481, 1082, L"m_static1", 1, 50, 5, 10, H, 100, L5, 40, false, true, 1, 50},
          {1274, 1482, 1083, L"m_static2", 1, 10, 1, 2, W, 100, L5, 40, false, true, 0, 10}},
         {{ExtraKind::Note, 1405, L"m_static4", 0, 248}, {ExtraKind::Tips, 1531, L"m_static3", 236, 20}}, 0, 0,
         nullptr, RenderRepair}),
        {kMosaicPanel, L"IDD_MOSAIC", {37, 140, 30, 50, 428, 20, 313, 20}, 1115, 1140, L"m_default", L"m_cancel",
         {{1528, 1529, 1082, L"m_static1", 1, 50, 2, 10, W, 72, L5, 30}}, {}, 0, 0, nullptr, RenderMosaic},
        {kThresholdPanel, L"IDD_THRESHOLD", {30, 190, 27, 27, 423, 46, 255, 45}, 1115, 0, nullptr, L"m_canc",
         {{1236, 1472, 1082, L"m_static1", 0, 255, 10, 127, W, 60, L5, 30}},
         {{ExtraKind::Note, 1083, L"m_static2", 0, -1}}, 0, 0, nullptr, RenderThreshold},
    };
    return specs;
}
