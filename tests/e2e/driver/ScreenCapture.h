// Pixels of another process's windows as they stand on the screen (the X
// display here), and pictures of them saved for a person to look at.
#pragma once

#include "win/TestWindow.h"

#include <windows.h>

#include <string>

namespace e2e {

// The part of a window's client area that is on the screen: its client
// rectangle in screen coordinates cut by the client areas of its ancestors.
RECT VisibleClientRect(HWND wnd);
// The part of the rectangle that is on the screen.
testsupport::Capture CaptureScreen(const RECT& screenRect);
testsupport::Capture CaptureVisibleClient(HWND wnd);
// The whole window, frame included.
testsupport::Capture CaptureWindow(HWND wnd);

// Writes the capture as a PNG file; true on success.
bool SavePng(const testsupport::Capture& capture, const std::wstring& path);

}  // namespace e2e
