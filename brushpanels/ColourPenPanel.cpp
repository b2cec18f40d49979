/*
 * Builds the pen panel's layout and its per-mode presets as function-local statics, made on the
 * first call and handed out by const reference, so callers may keep the references.
 */
#include "ColourPenPanel.h"

namespace {

const ValueFormat W = ValueFormat::Whole;
const int L5 = kLabelOffset;

}  // namespace

const SliderPanelSpec& ColourPenPanelSpec()
{
    // The colour row (label and colour combo) stands above the three rows.
    static const SliderPanelSpec spec = [] {
        SliderPanelSpec panel{kColourPenPanel, L"IDD_STAUBING", {18, 271, 10, 0, 425, 94, 280, 94}, 0, kPenUndoId,
                              L"m_undo", L"m_cancel",
                              {{1228, 1473, 1082, L"m_static1", 0, 100, 5, 50, W, 60, L5, 30},
                               {1321, 1617, 1083, L"m_static2", 0, 100, 5, 31, W, 60, L5, 30},
                               {1604, 1491, 1084, L"m_static3", 0, 100, 5, 80, W, 60, L5, 30}},
                              {}};
        // Set once the spec exists because it reads the spec's own metrics: one row height plus
        // one gap.
        panel.rowsDrop = panel.metrics.rowHeight + panel.metrics.rowGap;
        return panel;
    }();
    return spec;
}

const ColourPenMode& ColourPenModeOf(int mode)
{
    static const ColourPenMode modes[] = {
        {{50, 31, 80}, {0x11D1CF, 0xFFCC00, 0xB51EF4, 0x0000C8, 0x369C14, 0x0066FF}},
        {{50, 31, 80}, {0x0687FF, 0x0530D2, 0x7C0CEF, 0xF9BF0D, 0x15FFF3, 0xF94491, 0x02BB14}},
        {{30, 16, 87}, {0xB57FCF, 0x7B3463, 0x422DC1, 0x00A2F8, 0x000064, 0xC080FF, 0xFFC4C4}},
        {{56, 50, 84}, {0xCFCFE3, 0xAF9AB7, 0xD5CED6, 0xDEDEEF, 0xCCE0E3, 0xE9E6E0, 0xD8E3EB}},
    };
    // Modes count from 1 and the array from 0: mode 4 reads modes[3], while 0 or 5 falls back to
    // modes[0].
    return mode >= 1 && mode <= 4 ? modes[mode - 1] : modes[0];
}
