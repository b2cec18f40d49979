// The panels' control strips in the real program, opened over a photo
// window maximized first (the photo then covers the whole view): the strip
// below each panel's picture holds no pixel of the photo, only the strip
// and its controls. One of them goes beside the other screenshots.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

const int kPicture = 1115;
// Large enough to cover the maximized view.
const DWORD kLargeWidth = 1600, kLargeHeight = 1200;

// The photo's pixels in the strip below the panel's picture.
int PhotoPixelsInStrip(HWND panel)
{
    HWND picture = FindDescendant(panel, kPicture);
    if (!picture) return -1;
    RECT below;
    GetWindowRect(picture, &below);
    MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&below), 2);
    const testsupport::Capture shot = SettledCapture(panel, kStepRounds);
    int count = 0;
    for (int y = below.bottom; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) count += ClassifyPixel(shot.At(x, y)) != Quarter::None;
    return count;
}

TEST(PanelStrip, NoPanelStripShowsThePhotoOfAMaximizedWindowUnderIt)
{
    QuarterPhotoRun program(kLargeWidth, kLargeHeight);
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    MenuBarDriver& menu = program.Menu();
    HWND mainWindow = program.MainWindow(), view = program.View();
    HWND photoFrame = GetParent(view);
    SendMessageW(GetParent(photoFrame), WM_MDIMAXIMIZE, WPARAM(photoFrame), 0);
    // The photo fills the maximized view before any panel opens.
    RECT view0 = {};
    GetClientRect(view, &view0);
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            const RECT photo = FindPhoto(SettledCapture(view, kStepRounds));
            return photo.bottom - photo.top >= view0.bottom * 3 / 4;
        },
        kStepRounds))
        << "the photo does not fill the maximized view";
    std::wstring why;

    const struct Case {
        const char* name;
        UINT command;
        const wchar_t* screenshot;
    } cases[] = {
        {"色相/饱和度", 32962, L"panel-over-maximized-photo.png"},
        {"亮度/对比度", 32961, nullptr},
        {"RGB色彩调整", 32804, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), c.command, &why)) << c.name << ": " << Narrow(why);
        HWND panel = nullptr;
        ASSERT_TRUE(testsupport::PumpUntil([&] { return (panel = ShownPanel(view)) != nullptr; }, kStepRounds))
            << c.name << ": no panel in the photo window";
        EXPECT_EQ(0, PhotoPixelsInStrip(panel)) << c.name << ": photo pixels in the strip";
        if (c.screenshot) SaveScreenshot(mainWindow, c.screenshot);
        PressButton(panel, IDCANCEL);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds))
            << c.name << ": Cancel did not end the panel";
    }
}

}  // namespace
