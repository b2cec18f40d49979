// Steps the end-to-end tests of the effect panels share: the program started
// over a photo, settled captures, the panel shown in a photo window, a
// screenshot's path, saving the photo as PNG through the menu and its
// prompt, and counting the pixels two pictures differ in.
#pragma once

#include "ProgramSteps.h"
#include "driver/MenuBarDriver.h"
#include "imagelib/DibImage.h"
#include "win/TestWindow.h"

#include <windows.h>

#include <string>

namespace e2e {

// The quarter photo written as PNG to `path` and read back as the program
// will read it; an empty picture when either failed.
CDibImage WriteQuarterPhoto(const std::wstring& path, DWORD width, DWORD height);

// The main window and the view of the one photo the program was started
// with; null members when they did not show.
struct PhotoWindows {
    HWND mainWindow = nullptr;
    HWND view = nullptr;
};
PhotoWindows WaitForPhotoWindows(DWORD processId, int startRounds, int stepRounds);

// A capture of the window's visible client area once it has settled (two
// captures in a row alike), so that no half-painted picture is read.
testsupport::Capture SettledCapture(HWND wnd, int rounds);

// The effect or composition panel shown over a photo window's view; null
// while there is none.
HWND ShownPanel(HWND view);

// Where a screenshot of that name goes, beside the test program.
std::wstring ScreenshotPath(const wchar_t* name);

// Save As from the menu bar page, PNG into `path`, read back into `saved`
// once the program has written it. False with `why` when a step failed.
bool SaveAsPng(MenuBarDriver& menu, HWND mainWindow, DWORD processId, const std::wstring& path, CDibImage* saved,
               std::wstring* why, int rounds);

// The pixels whose colour differs; every pixel when the sizes differ.
int DifferingPixels(const CDibImage& a, const CDibImage& b);

}  // namespace e2e
