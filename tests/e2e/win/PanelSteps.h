// What the panel steps of the end-to-end test share: texts between the
// program's wide strings and the test's narrow ones, the panel shown over a
// photo window's view, and a window left to settle before its screenshot
// (Screenshots.h).
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

std::string Narrow(const std::wstring& text);
std::wstring Wide(const std::string& text);

// The view's visible panel; null while there is none.
HWND ShownPanel(HWND view);

// Waits until two captures of the window in a row are alike, so that a
// screenshot shows no half-painted control; false when the bound passed.
bool WaitToSettle(HWND window, int rounds);

}  // namespace e2e
