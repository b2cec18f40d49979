// The purple-fringe repair panels: the advanced repair's two blue passes
// and the shift repair's four channel shifts, each chained on the result of
// the one before.
#include "SliderPanelFamilies.h"

#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

namespace {

const ValueFormat W = ValueFormat::Whole;

// The red pass in place on a copy, the green pass from it into the working image.
bool RenderHighUnisplendourRepair(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    TemporaryCopy temp(src);
    return temp.Get() && fx.PurpleFringeRedPass(temp.Get(), temp.Get(), v.positions[0]) &&
           fx.PurpleFringeGreenPass(temp.Get(), &work, v.positions[1]);
}

// Red left/right, red up/down, green left/right, green up/down, in the
// rows' order, each reading the working image the shift before left.
bool RenderUniSplendourRepair(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    using Shift = EffectResult (CEffectProcessor::*)(const CDibImage*, CDibImage*, int);
    const Shift shifts[] = {&CEffectProcessor::ShiftRedLeftRight, &CEffectProcessor::ShiftRedUpDown,
                            &CEffectProcessor::ShiftGreenLeftRight, &CEffectProcessor::ShiftGreenUpDown};
    if (!CopyIntoWork(src, work)) return false;
    size_t row = 0;
    for (const Shift shift : shifts) {
        TemporaryCopy before(work);
        if (!before.Get() || !(fx.*shift)(before.Get(), &work, v.positions[row++])) return false;
    }
    return true;
}

SliderRowSpec ShiftRow(UINT slider, UINT edit, UINT label, const wchar_t* member)
{
    return {slider, edit, label, member, -10, 10, 1, 0, W, 60, 55, 30};
}

}  // namespace

const std::vector<SliderPanelSpec>& PurpleFringePanelSpecs()
{
    static const std::vector<SliderPanelSpec> specs = {
        {kHighUnisplendourRepairPanel, L"IDD_HIGHUNISPLENDOURREPAIR", {11, 206, 14, 14, 404, 72, 273, 72}, 1115, 1141,
         L"m_undo", L"m_cancel",
         {{1239, 1478, 1082, L"m_static1", -255, 255, 5, -180, W, 48, 43, 34},
          {1273, 1479, 1083, L"m_static2", -255, 255, 5, -180, W, 60, 43, 34}},
         {{ExtraKind::Note, 1084, L"m_static4", 0, 270}, {ExtraKind::Tips, 1531, L"m_static3", 232, 20}}, 0, 0,
         nullptr, RenderHighUnisplendourRepair},
        // Laid out in a red and a green column (win/DlgUniSplendourRepair).
        {kUniSplendourRepairPanel, L"IDD_UNISPLENDOURREPAIR", {13, 133, 13, 36, 510, 68, 344, 68}, 1115, 1141,
         L"m_undo", L"m_cancel",
         {ShiftRow(1248, 1551, 1083, L"m_static2"), ShiftRow(1283, 1552, 1084, L"m_static3"),
          ShiftRow(1314, 1553, 1409, L"m_static5"), ShiftRow(1550, 1554, 1410, L"m_static6")},
         {{ExtraKind::Note, 1082, L"m_static1", 0, 40}, {ExtraKind::Note, 1405, L"m_static4", 0, 40},
          {ExtraKind::Note, 1411, L"m_static8", 0, 240}, {ExtraKind::Tips, 1531, L"m_static7", 220, 20}},
         0, 0, nullptr, RenderUniSplendourRepair},
    };
    return specs;
}
