// The closed box of the self-painted combo boxes (colour swatches,
// gradients): the frame colour by look, the white inside, and the control's
// hover flag fed by the system's hover and leave notifications.
#pragma once

#include "framework/win/AfxCtrl.h"

// Looks of a closed box, in the order of the five-frame strips.
enum ClosedBoxState { kBoxNormal = 0, kBoxDropped = 1, kBoxFocused = 2, kBoxHover = 3, kBoxDisabled = 4 };

// First match wins: disabled, dropped, hover, focused, normal.
int ClosedBoxStateOf(CComboBox& combo, bool hover);

// Asks for WM_MOUSEHOVER (after 1 ms) and WM_MOUSELEAVE.
void TrackHoverAndLeave(CWnd& wnd);
