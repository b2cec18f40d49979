// The skinned check box's and radio button's window-free rules: the kind a
// button style makes, the style that keeps it owner-drawn, the frame of the
// four-frame strip a state shows, and what a click does to the state.
#pragma once

#include "framework/Afx.h"

// Button kinds: the type bits of the button style.
enum CheckKind {
    kCheckNone = 0,
    kCheckBox = 2,       // BS_CHECKBOX
    kAutoCheckBox = 3,   // BS_AUTOCHECKBOX
    kRadioButton = 4,    // BS_RADIOBUTTON
    kAutoRadioButton = 9 // BS_AUTORADIOBUTTON
};

// The kind of a button style; kCheckNone for other buttons (push buttons,
// group boxes, an owner-drawn style).
int CheckKindOf(DWORD style);
bool IsRadioKind(int kind);

// The style with its type bits replaced by owner-draw (0x0B) and every
// other bit kept: OR-ing 0x0B into a radio button's 0x09 would make 0x0B
// right, but into 0x04 it would make 0x0F, a type nobody draws.
DWORD OwnerDrawButtonStyle(DWORD style);

// Frames of the strip: 0 unchecked, 1 checked, 2 unchecked and disabled,
// 3 checked and disabled. Only state 1 counts as checked.
int CheckFrame(int state, bool enabled);

// The state after a click or a press of the space bar: a check box flips
// between 0 and 1 and keeps any other value; a radio button goes from 0 to
// 1 and keeps any other value.
int ClickedCheckState(int kind, int state);
// True when a radio button's click checks it, so the rest of its group is
// cleared.
bool ClickClearsGroup(int kind, int state);

// The marker in BM_SETCHECK's lParam of a group clearing: only radio
// buttons take it.
constexpr LPARAM kGroupClearMark = 4;
bool TakesCheckMessage(int kind, LPARAM lParam);
