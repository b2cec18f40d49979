// The free-doodle panel in the real program: opened from the menu bar page,
// the rectangle tool chosen, a drag over the photo, OK; the saved photo has
// a black outline with the inside unchanged, and one undo gives the photo
// back. Its screenshot goes beside the others.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using namespace e2e;

const UINT kDoodleCommand = 33040;
const int kCanvas = 1115, kRectangleButton = 1179;

// Black, as the default pen draws.
bool IsBlack(const CDibImage& image, LONG x, LONG yFromTop) { return Near(ColourAt(image, x, yFromTop), 0, 15); }

TEST(DoodlePanel, ARectangleDraggedOverThePhotoIsCommittedAndUndoneInOneStep)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    const CDibImage& opened = program.Opened();
    HWND mainWindow = program.MainWindow(), view = program.View();
    std::wstring why;

    // 创意合成/自由创意涂鸦 from the menu bar page: the canvas shows the photo.
    ASSERT_TRUE(program.Menu().Choose(mainWindow, program.Id(), kDoodleCommand, &why)) << Narrow(why);
    HWND panel = nullptr, canvas = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            panel = ShownPanel(view);
            canvas = panel ? FindDescendant(panel, kCanvas) : nullptr;
            return canvas && IsWindowVisible(canvas);
        },
        kStepRounds))
        << "no doodle panel in the photo window";
    // Once the panel covers the view (it is made at its template's size and
    // placed after), the photo as the canvas shows it at its fit zoom.
    RECT photo = {};
    float zoom = 0;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            RECT viewClient = {}, canvasClient = {};
            GetClientRect(view, &viewClient);
            GetClientRect(canvas, &canvasClient);
            if (canvasClient.right != viewClient.right) return false;
            zoom = std::min({1.0f, float(canvasClient.right) / float(kPhotoWidth),
                             float(canvasClient.bottom) / float(kPhotoHeight)});
            photo = FindPhoto(SettledCapture(canvas, kStepRounds));
            return std::abs(float(photo.right - photo.left) - float(kPhotoWidth) * zoom) <= 2 &&
                   std::abs(float(photo.bottom - photo.top) - float(kPhotoHeight) * zoom) <= 2;
        },
        kStepRounds))
        << "the canvas shows no photo";

    // The rectangle button, then a drag from a quarter to three quarters.
    HWND rectangle = FindDescendant(panel, kRectangleButton);
    ASSERT_TRUE(rectangle) << Narrow(DescribeControls(panel));
    PressButton(panel, kRectangleButton);
    const int width = photo.right - photo.left, height = photo.bottom - photo.top;
    const POINT from = {photo.left + width / 4, photo.top + height / 4};
    const POINT to = {photo.left + width * 3 / 4, photo.top + height * 3 / 4};
    PostMessageW(canvas, WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    PostMessageW(canvas, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    for (int step = 1; step <= 4; ++step) {
        const int x = from.x + (to.x - from.x) * step / 4, y = from.y + (to.y - from.y) * step / 4;
        PostMessageW(canvas, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    }
    PostMessageW(canvas, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    ASSERT_NE(SendBounded(canvas, WM_NULL), -1);
    WaitUntilSettled(mainWindow);
    SaveScreenshot(mainWindow, L"doodle-panel.png");

    // OK: the saved photo has the black outline, the inside as it was.
    PressButton(panel, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel) || !IsWindowVisible(panel); }, kStepRounds))
        << "OK did not end the panel";
    CDibImage saved;
    ASSERT_TRUE(program.SaveAs("doodled.png", &saved, &why)) << Narrow(why);
    const LONG left = LONG(float(from.x - photo.left) / zoom), right = LONG(float(to.x - photo.left) / zoom);
    const LONG top = LONG(float(from.y - photo.top) / zoom), bottom = LONG(float(to.y - photo.top) / zoom);
    const LONG middleX = (left + right) / 2, middleY = (top + bottom) / 2;
    EXPECT_TRUE(IsBlack(saved, left, middleY));
    EXPECT_TRUE(IsBlack(saved, right, middleY));
    EXPECT_TRUE(IsBlack(saved, middleX, top));
    EXPECT_TRUE(IsBlack(saved, middleX, bottom));
    for (LONG x = left + 8; x < right - 8; x += 8)
        for (LONG y = top + 8; y < bottom - 8; y += 8) ASSERT_EQ(ColourAt(saved, x, y), ColourAt(opened, x, y)) << x << "," << y;
    EXPECT_GT(DifferingPixels(saved, opened), 0);

    // One undo: the photo as opened.
    EXPECT_TRUE(program.UndoGivesOpenedBack(&why)) << Narrow(why);
}

}  // namespace
