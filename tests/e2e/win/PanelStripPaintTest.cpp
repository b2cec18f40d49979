// The panels' control strips in the real program, opened over a photo
// window maximized first (the photo then covers the whole view): the strip
// below each panel's picture holds no pixel of the photo, only the strip
// and its controls (a hue strip's own ribbon is not the photo). Two of them
// go beside the other screenshots.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using namespace e2e;

const int kPicture = 1115;
// Large enough to cover the maximized view.
const DWORD kLargeWidth = 1600, kLargeHeight = 1200;

// Whether a screen pixel (0xRRGGBB) shows the photo. The photo's channels
// stay inside 10..230, scaled or not; a hue strip's ribbon, which holds the
// quarters' hues too, is of pure hues: a channel full or empty.
bool ShowsThePhoto(uint32_t rgb)
{
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    return ClassifyPixel(rgb) != Quarter::None && high < 245 && low > 5;
}

// The photo's pixels in the strip below the panel's picture.
int PhotoPixelsInStrip(HWND panel)
{
    HWND picture = FindDescendant(panel, kPicture);
    if (!picture) return -1;
    // The picture's place once the panel has settled: a panel just made
    // may still stand at its template's size.
    const testsupport::Capture shot = SettledCapture(panel, kStepRounds);
    RECT below;
    GetWindowRect(picture, &below);
    MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&below), 2);
    int count = 0;
    for (int y = below.bottom; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) count += ShowsThePhoto(shot.At(x, y));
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
        {"LOMO风格", 32950, L"lomo-over-maximized-photo.png"},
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
