/*
 * Turns a button's style into a kind, and kind and state into the next state and the strip frame
 * to draw. Nothing is stored here. The kind has to be read before the type bits are replaced,
 * since an owner-draw style yields kCheckNone.
 */
#include "CheckBoxLogic.h"

namespace {
constexpr DWORD kTypeBits = 0x0F;
constexpr DWORD kOwnerDraw = 0x0B;
}  // namespace

int CheckKindOf(DWORD style)
{
    switch (style & kTypeBits) {
    case kCheckBox: return kCheckBox;
    case kAutoCheckBox: return kAutoCheckBox;
    case kRadioButton: return kRadioButton;
    case kAutoRadioButton: return kAutoRadioButton;
    default: return kCheckNone;
    }
}

bool IsRadioKind(int kind) { return kind == kRadioButton || kind == kAutoRadioButton; }

DWORD OwnerDrawButtonStyle(DWORD style) { return (style & ~kTypeBits) | kOwnerDraw; }

int CheckFrame(int state, bool enabled)
{
    // State 2 therefore shows as unchecked: frame 0, or frame 2 when disabled.
    const int checked = state == 1 ? 1 : 0;
    return enabled ? checked : 2 + checked;
}

int ClickedCheckState(int kind, int state)
{
    if (IsRadioKind(kind)) return state == 0 ? 1 : state;
    if (kind == kCheckBox || kind == kAutoCheckBox) return state == 0 ? 1 : state == 1 ? 0 : state;
    return state;
}

bool ClickClearsGroup(int kind, int state) { return IsRadioKind(kind) && state == 0; }

bool TakesCheckMessage(int kind, LPARAM lParam) { return lParam != kGroupClearMark || IsRadioKind(kind); }
