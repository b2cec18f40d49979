// Hover without the mouse capture. A window that held the capture while the
// pointer rests over it would keep every shortcut from its command, so the
// end of a hover is the system's leave notice (WM_MOUSELEAVE), asked for at
// each move over the window; the capture is for a press and its release.
#pragma once

#include <windows.h>

// Asks for one WM_MOUSELEAVE when the pointer leaves `wnd` (the request
// ends with that notice; asking again while it stands is harmless).
void TrackMouseLeave(HWND wnd);

// Whether the pointer is over a window, for the windows that show it.
class CHoverTracker {
public:
    // At each WM_MOUSEMOVE: asks for the leave notice; true when the
    // pointer has just come in.
    bool Move(HWND wnd);
    // At WM_MOUSELEAVE (or when the hover must end early); true when the
    // pointer was over.
    bool Leave();
    bool Over() const { return m_over; }

private:
    bool m_over = false;
};
