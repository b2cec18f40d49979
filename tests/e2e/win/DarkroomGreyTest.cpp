// The darkroom page in the running program: "黑白相片效果" in its effect
// grid opens the black-and-white panel over the photo, OK turns the photo
// grey (read from the pixels of the photo saved as PNG), and one undo from
// the menu gives the colours back exactly.
#include "DarkroomSteps.h"
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "framework/Afx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using namespace e2e;


// How far a colour is from grey: its largest channel less its smallest.
int Chroma(uint32_t rgb)
{
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    return std::max({r, g, b}) - std::min({r, g, b});
}

// The photo's pixels (every other one) of clear colour, the lower-left
// quarter left out: the view's fading zoom text comes and goes there.
int ColouredPixels(const testsupport::Capture& shot, const RECT& photo)
{
    const int width = photo.right - photo.left, height = photo.bottom - photo.top;
    int coloured = 0;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2)
            if (!(x < width / 2 && y >= height / 2)) coloured += Chroma(shot.At(photo.left + x, photo.top + y)) > 4;
    return coloured;
}

TEST(DarkroomGrey, TheBlackAndWhiteIconGreysThePhotoAndOneUndoGivesTheColoursBack)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    MenuBarDriver& menu = program.Menu();
    HWND mainWindow = program.MainWindow(), view = program.View();
    const testsupport::Capture before = SettledCapture(view, kStepRounds);
    const RECT photo = FindPhoto(before);
    ASSERT_GT(ColouredPixels(before, photo), 1000) << "the photo shows no colours";

    // The darkroom tab, its grid, the icon: the panel covers the photo.
    HWND grid = ShowDarkroomGrid(mainWindow, kStepRounds);
    ASSERT_TRUE(grid) << "the darkroom grid shows no icons";
    ASSERT_TRUE(ClickGridIcon(grid, kDarkroomGrayScale, kDarkroomItems));
    HWND panel = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            panel = ShownPanel(view);
            HWND preview = panel ? FindDescendant(panel, kPanelView) : nullptr;
            return preview && IsWindowVisible(preview);
        },
        kStepRounds))
        << "no black-and-white panel in the photo window";
    EXPECT_EQ(L"黑白相片效果", TextOf(panel));

    PressButton(panel, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel) || !IsWindowVisible(panel); }, kStepRounds))
        << "OK did not end the panel";
    // The photo saved as the program holds it: every pixel grey, the quarters
    // not one grey.
    CDibImage saved;
    std::wstring why;
    ASSERT_TRUE(SaveAsPng(menu, mainWindow, program.Id(), program.File("grey.png"), &saved, &why, kStepRounds))
        << Narrow(why);
    ASSERT_EQ(400u, saved.GetWidth());
    int coloured = 0;
    for (LONG y = 0; y < LONG(saved.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(saved.GetWidth()); ++x) {
            const RGBQUAD c = saved.GetPixelColor(x, y);
            coloured += c.rgbRed != c.rgbGreen || c.rgbGreen != c.rgbBlue;
        }
    EXPECT_EQ(0, coloured) << "coloured pixels left";
    EXPECT_GT(std::abs(int(saved.GetPixelColor(100, 50).rgbRed) - int(saved.GetPixelColor(300, 150).rgbRed)), 20);

    // One undo: the photo as it was.
    EXPECT_TRUE(UndoGivesPhotoBack(program, before, photo, &why, kStepRounds)) << Narrow(why);

    CloseConfirmed(program.Run(), mainWindow);
}

}  // namespace
