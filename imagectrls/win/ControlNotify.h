// Where the browsers post their notifications and how they scroll: to the
// parent, or, when the control sits inside the skinned scroll frame, to the
// window that owns the frame; vertical scroll positions kept inside the
// range the control set.
#pragma once

#include <windows.h>

// The window a control's notifications go to; null when it has no parent.
HWND NotifyTarget(HWND control);
// Posts (message, wParam, lParam) to NotifyTarget; nothing without one.
void PostNotify(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// The vertical scroll information of a window; false when it cannot be read.
bool ReadVScroll(HWND wnd, SCROLLINFO& info);
// The highest position the page allows (max - page + 1, never below min).
int LastVScrollPos(const SCROLLINFO& info);
// Sets the vertical position, held inside min..last, with redraw; returns it.
int SetVScrollClamped(HWND wnd, int pos);
