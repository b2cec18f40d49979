/*
 * Captures a window to a PNG under a path derived from the running executable, and reports the
 * outcome through the test's output.
 */
#include "Screenshots.h"

#include "ProgramSteps.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace e2e {

std::wstring ScreenshotPath(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {0};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    folder = folder.substr(0, folder.find_last_of(L'\\')) + L"\\screenshots";
    // Fails without effect when the folder already exists, so repeated calls work.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\" + name;
}

void SaveScreenshot(HWND window, const wchar_t* name)
{
    const std::wstring path = ScreenshotPath(name);
    // A failed save is recorded without ending the test.
    if (SavePng(CaptureWindow(window), path))
        std::printf("screenshot: %s\n", Narrow(path).c_str());
    else
        ADD_FAILURE() << "cannot save the screenshot " << Narrow(path);
}

}  // namespace e2e
