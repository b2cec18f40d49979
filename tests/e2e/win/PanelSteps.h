// Steps the end-to-end tests of the effect panels share: the panel shown in
// a photo window, a screenshot's path, saving the photo as PNG through the
// menu and its prompt, and counting the pixels two pictures differ in.
#pragma once

#include "driver/MenuBarDriver.h"
#include "imagelib/DibImage.h"

#include <windows.h>

#include <string>

namespace e2e {

std::string Narrow(const std::wstring& text);
std::wstring Wide(const std::string& text);

// The view's visible panel; null while there is none.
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
