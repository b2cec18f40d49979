// The cut-out in the real program: a photo, 高级抠图工具 from the menu bar
// page, the brush dragged down the photo's right edge and OK: the saved file
// is narrower by the band the brush cleared and keeps the photo's pixels,
// and one undo brings the whole photo back.
#include "PanelSteps.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

const UINT kCutoutCommand = 33037;  // 创意合成/高级抠图工具

// A drag down the photo's last column, as the mouse would send it.
void DragDownRightEdge(HWND canvas, const RECT& photo)
{
    const int x = photo.right - 1, from = photo.top + 1, to = photo.bottom - 2;
    PostMessageW(canvas, WM_MOUSEMOVE, 0, MAKELPARAM(x, from));
    PostMessageW(canvas, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, from));
    for (int y = from; y <= to; y += 4) PostMessageW(canvas, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(canvas, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, to));
    PostMessageW(canvas, WM_LBUTTONUP, 0, MAKELPARAM(x, to));
}

TEST(Cutout, BrushingTheRightEdgeAwayNarrowsThePhotoAsOneUndoStep)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    const CDibImage& opened = program.Opened();
    HWND mainWindow = program.MainWindow();
    std::wstring why;

    HWND panel = program.ChoosePanel(kCutoutCommand, &why);
    ASSERT_TRUE(panel) << "no cut-out panel over the photo: " << Narrow(why);
    HWND canvas = FindDescendant(panel, kPanelView);
    ASSERT_TRUE(canvas) << Narrow(DescribeControls(panel));
    const RECT photo = WaitForFittedPhoto(program.View(), panel, canvas, kPhotoWidth, kPhotoHeight, kStepRounds);
    ASSERT_GT(photo.right, photo.left) << "the canvas shows no photo";
    const testsupport::Capture before = SettledCapture(canvas, kStepRounds);
    DragDownRightEdge(canvas, photo);
    ASSERT_NE(SendBounded(canvas, WM_NULL), -1);
    // The brush clears the column it went down.
    const POINT cleared = {photo.right - 3, (photo.top + photo.bottom) / 2};
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return CaptureVisibleClient(canvas).At(cleared.x, cleared.y) != before.At(cleared.x, cleared.y); },
        kStepRounds))
        << "the brush cleared nothing";
    SaveSettledScreenshot(mainWindow, L"cutout-panel.png");

    ASSERT_TRUE(EndsWithOk(panel, kStepRounds)) << "OK did not end the panel";
    CDibImage saved;
    ASSERT_TRUE(program.SaveAs("cut.png", &saved, &why)) << Narrow(why);
    // The brush (radius 50, feather 50) clears a core of about 25 columns
    // and thins the next 25: narrower, never by more than the radius.
    EXPECT_EQ(kPhotoHeight, saved.GetHeight());
    EXPECT_LT(saved.GetWidth(), kPhotoWidth - 10);
    EXPECT_GE(saved.GetWidth(), kPhotoWidth - 50);
    for (LONG y = 0; y < LONG(kPhotoHeight); y += 9)
        for (LONG x = 0; x < LONG(kPhotoWidth) / 2; x += 9)
            ASSERT_EQ(ColourAt(opened, x, y), ColourAt(saved, x, y)) << x << "," << y;

    // One undo: the whole photo again.
    EXPECT_TRUE(program.UndoGivesOpenedBack(&why)) << Narrow(why);
}

}  // namespace
