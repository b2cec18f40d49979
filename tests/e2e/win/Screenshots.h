// Screenshots of the program's windows for a person to look at, saved to a
// "screenshots" folder beside the test program.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// Where a screenshot of that name goes.
std::wstring ScreenshotPath(const wchar_t* name);
// Saves the whole window; a failure to save fails the test.
void SaveScreenshot(HWND window, const wchar_t* name);

}  // namespace e2e
