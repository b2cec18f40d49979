#include "Screenshots.h"

#include "ProgramSteps.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace e2e {

namespace {

std::wstring ScreenshotFolder()
{
    wchar_t path[MAX_PATH] = {0};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    folder = folder.substr(0, folder.find_last_of(L'\\')) + L"\\screenshots";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

}  // namespace

void SaveScreenshot(HWND window, const wchar_t* name)
{
    const std::wstring path = ScreenshotFolder() + L"\\" + name;
    if (SavePng(CaptureWindow(window), path))
        std::printf("screenshot: %s\n", Narrow(path).c_str());
    else
        ADD_FAILURE() << "cannot save the screenshot " << Narrow(path);
}

}  // namespace e2e
