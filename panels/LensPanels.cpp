// The lens and perspective correction panels: wide-angle, vertical and
// horizontal perspective. Each runs its routine into the working image and
// crops the border the correction leaves uncovered (LensCrop.h), so the
// preview and OK show a picture smaller than the layer's.
#include "SliderPanelFamilies.h"

#include "LensCrop.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

namespace {

const ValueFormat W = ValueFormat::Whole;
const StripMetrics kMetrics = {37, 140, 30, 50, 428, 20, 313, 20};

using Routine = EffectResult (CEffectProcessor::*)(const CDibImage*, CDibImage*, int);
using CropBox = RECT (*)(int width, int height, int amount);

// The source is never the working image, so the routine reads it directly:
// one copy (which sizes the working image), the routine, the crop.
template <Routine routine, CropBox cropBox>
bool RenderLens(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    const int amount = v.positions[0];
    if (!CopyIntoWork(src, work) || !(fx.*routine)(&src, &work, amount)) return false;
    const RECT box = cropBox(int(work.GetWidth()), int(work.GetHeight()), amount);
    if (box.left == 0 && box.top == 0 && box.right == LONG(work.GetWidth()) && box.bottom == LONG(work.GetHeight()))
        return true;
    return work.Crop(box) && work.IsValid();
}

SliderRowSpec Row(UINT slider, UINT edit, int labelWidth, int sliderOffset)
{
    return {slider, edit, 1082, L"m_static1", -100, 100, 5, 15, W, labelWidth, sliderOffset, 30};
}

}  // namespace

const std::vector<SliderPanelSpec>& LensPanelSpecs()
{
    static const std::vector<SliderPanelSpec> specs = {
        {kCalibrationPanel, L"IDD_CALIBRATION", kMetrics, 1115, 0, nullptr, L"m_cancel", {Row(1250, 1566, 85, 80)},
         {}, 0, 0, nullptr, RenderLens<&CEffectProcessor::WideAngleCorrect, WideAngleCropBox>},
        {kPerspectiveVPanel, L"IDD_PERSPECTIVEV", kMetrics, 1115, 0, nullptr, L"m_cancel", {Row(1236, 1567, 84, 79)},
         {}, 0, 0, nullptr, RenderLens<&CEffectProcessor::PerspectiveVertical, PerspectiveVerticalCropBox>},
        {kPerspectiveLPanel, L"IDD_PERSPECTIVEL", kMetrics, 1115, 0, nullptr, L"m_cancel", {Row(1251, 1570, 84, 79)},
         {}, 0, 0, nullptr, RenderLens<&CEffectProcessor::PerspectiveHorizontal, PerspectiveHorizontalCropBox>},
    };
    return specs;
}
