// The light correction and black-and-white panels: fill light, dimming,
// soft light, light ratio, black-and-white photo and red detail.
#include "SliderPanelFamilies.h"

#include "ToneValues.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

namespace {

const ValueFormat W = ValueFormat::Whole;
const int L5 = kLabelOffset;

bool RenderAddLight(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    // The copy keeps the routine's input apart from work, which it writes. The && tests temp.Get()
    // first, so a null copy returns false without calling the routine; the other renders here rely
    // on a test like it.
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.AddLight(temp.Get(), &work, v.positions[0], v.positions[1], v.positions[2]));
}

// The two rows are not interchangeable: the first runs from 0 to 400, the second from 0 to 5, and
// they are passed in that order.
bool RenderSubLight(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.SubLight(temp.Get(), &work, v.positions[0], v.positions[1]));
}

bool RenderLambency(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    // The rows go in reversed: the second as it stands, then the first after LambencySoftness has
    // converted it. At the starting positions 30 and 80 the call gets 80 and LambencySoftness(30).
    return temp.Get() && bool(fx.Lambency(temp.Get(), &work, v.positions[1], LambencySoftness(v.positions[0])));
}

// The photo blended with itself in soft light, then levels over all
// channels. Rows: midtone, shadow, highlight.
bool RenderLightRatio(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    // LightRatioLevels takes shadow, midtone, highlight, so positions 1 and 0 change places. The
    // starting rows 62, 27 and 24 arrive as 27, 62 and 24.
    const LevelPoints levels = LightRatioLevels(v.positions[1], v.positions[0], v.positions[2]);
    {
        // The block ends this copy's life before the second is made, so the two temporary copies
        // never exist at once.
        TemporaryCopy temp(src);
        const CDibImage* copy = temp.Get();
        if (!copy || !fx.LightRatioBlend(copy, copy, &work, 0, 0, LONG(copy->GetWidth()), LONG(copy->GetHeight())))
            return false;
    }
    // Levels must read the blended picture, so this copy is taken from work; a copy of src would
    // throw the blend away.
    TemporaryCopy blended(work);
    return blended.Get() && bool(fx.ApplyLevels(blended.Get(), &work, 0, levels.black, levels.mid, levels.white, 0));
}

// The second position is signed, -100 to 100 with 0 at the start, and is passed on unchanged.
bool RenderGrayScale(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.BlackAndWhite(temp.Get(), &work, v.positions[0], v.positions[1]));
}

bool RenderReduceRedSat(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && bool(fx.ReduceRedSaturation(temp.Get(), &work, v.positions[0], v.positions[1]));
}

}  // namespace

const std::vector<SliderPanelSpec>& LightPanelSpecs()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The light correction rows start with the midtone, labelled m_static2, and
    // RenderLightRatio depends on that order.
    static const std::vector<SliderPanelSpec> specs = {
        {kAddLightPanel, L"IDD_ADDLIGHT", {24, 189, 14, 0, 404, 72, 275, 72}, 1115, 1140, L"m_default", L"m_cancel",
         {{1243, 1489, 1082, L"m_static1", 0, 400, 5, 300, W, 60, L5, 30},
          {1364, 1481, 1083, L"m_static2", 0, 100, 5, 40, W, 60, L5, 30},
          {1309, 1490, 1084, L"m_static3", 0, 10, 1, 0, W, 60, L5, 30}},
         {}, 0, 0, nullptr, RenderAddLight},
        {kSubLightPanel, L"IDD_SUBLIGHT", {30, 190, 27, 0, 404, 46, 255, 46}, 1115, 1140, L"m_default", L"m_cancel",
         {{1243, 1489, 1082, L"m_static1", 0, 400, 5, 65, W, 60, L5, 30},
          {1309, 1490, 1083, L"m_static2", 0, 5, 1, 1, W, 60, L5, 30}},
         {}, 0, 0, nullptr, RenderSubLight},
        {kLambencyPanel, L"IDD_LAMBENCY", {30, 190, 27, 0, 404, 46, 255, 46}, 1115, 1140, L"m_default", L"m_cancel",
         {{1364, 1481, 1082, L"m_static1", 0, 100, 10, 30, W, 60, L5, 30},
          {1265, 1471, 1083, L"m_static2", 0, 100, 5, 80, W, 60, L5, 30}},
         {}, 0, 0, nullptr, RenderLambency},
        {kLightCorrectionPanel, L"IDD_LIGHTCORECTION", {24, 189, 14, 0, 404, 72, 275, 72}, 1115, 1141, L"m_undo",
         L"m_cancel",
         {{1293, 1613, 1083, L"m_static2", 0, 100, 10, 62, W, 48, L5, 30},
          {1258, 1611, 1082, L"m_static1", 0, 100, 10, 27, W, 48, L5, 30},
          {1320, 1612, 1084, L"m_static3", 0, 100, 10, 24, W, 48, L5, 30}},
         {}, 0, 0, nullptr, RenderLightRatio},
        {kGrayScalePanel, L"IDD_GRAYSCALE", {30, 190, 27, 0, 404, 46, 227, 46}, 1115, 1140, L"m_default", L"m_cancel",
         {{1240, 1485, 1082, L"m_static1", 0, 100, 10, 50, W, 48, L5, 30},
          {1275, 1470, 1083, L"m_static2", -100, 100, 10, 0, W, 48, L5, 30}},
         {}, 0, 0, nullptr, RenderGrayScale},
        {kReduceRedSatPanel, L"IDD_REDUCEREDSAT", {11, 126, 14, 0, 404, 72, 355, 72}, 1115, 1140, L"m_default",
         L"m_cancel",
         {{1230, 1449, 1082, L"m_static1", 0, 100, 10, 20, W, 48, L5, 30},
          {1267, 1451, 1083, L"m_static2", 0, 100, 10, 10, W, 48, L5, 30}},
         {{ExtraKind::Note, 1084, L"m_static3", 0, 270}}, 0, 0, nullptr, RenderReduceRedSat},
    };
    return specs;
}
