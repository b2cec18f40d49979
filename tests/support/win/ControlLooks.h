// Whether the controls of a window show on the screen what they draw when
// they paint themselves: a control left undrawn when its window opened
// (blank until a hover, a Tab or a click) shows the window's background
// where its face, text, value or arrows should be.
#pragma once

#include "TestWindow.h"

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// The window's client area as the screen shows it (not as the window's
// memory holds it).
Capture ScreenOfClient(HWND wnd);

// The pointer to the screen's bottom right corner, away from the windows
// under test and their hover looks.
void PointerAway();

// Captures the window's client area from the screen, has the window and all
// its descendants repaint themselves, and captures it again: one line for
// each visible control whose place differs between the two (the caret left
// out) or, where the program's skin pictures are at hand (`skinned`), that
// shows one colour where its kind always shows a face (push buttons, combo
// and list boxes, edits, spin arrows). When there is a line, both captures
// are saved as `name`_opened.bmp and `name`_painted.bmp.
std::vector<std::string> UndrawnControls(HWND window, const std::string& name, bool skinned);

}  // namespace testsupport
