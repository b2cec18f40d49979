/*
 * Describes two slider panels as constant tables. Each is built on the first call of its function
 * and returned by reference from then on, so callers share one spec and may keep the reference.
 */
#include "BrushSliderPanels.h"

namespace {

const ValueFormat W = ValueFormat::Whole;
const int L5 = kLabelOffset;

}  // namespace

// The one slider row runs from 0 to 255 and starts at 15, shown as a whole number.
const SliderPanelSpec& ColorKeyPanelSpec()
{
    // metrics: min left, min right, padding top and bottom, rows, compact rows
    static const SliderPanelSpec spec = {451, L"IDD_SETTRANSPARENCY", {40, 144, 31, 31, 428, 38, 285, 38}, 1115, 1141,
                                         L"m_undo", L"m_cancel",
                                         {{1225, 1609, 1082, L"m_static1", 0, 255, 1, 15, W, 36, L5, 30}},
                                         {{ExtraKind::Note, 1083, L"m_static3", 0, 225, 1, 0, 30},
                                          {ExtraKind::Tips, 1531, L"m_static2", 215, 20, 1}}};
    return spec;
}

// The preview id is 0 where the colour-key spec gives 1115, because this panel supplies its own
// canvas instead of having the spec name one.
const SliderPanelSpec& StarMirrorPanelSpec()
{
    // The canvas (1115) and the star combo (1606) are the panel's own.
    static const SliderPanelSpec spec = {398, L"IDD_STARMIRROR", {20, 137, 14, 14, 404, 72, 324, 72}, 0, 1141,
                                         L"m_undo", L"m_cancel",
                                         {{1228, 1473, 1082, L"m_static1", 0, 100, 5, 50, W, 60, L5, 30}},
                                         {{ExtraKind::Note, 1083, L"m_static2", 0, 85, 1},
                                          {ExtraKind::Note, 1084, L"m_static4", 0, 245, 2},
                                          {ExtraKind::Tips, 1531, L"m_static3", 235, 20, 2}}};
    return spec;
}
