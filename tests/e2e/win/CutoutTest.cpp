// The cut-out in the real program: a photo, 高级抠图工具 from the menu bar
// page, the brush dragged down the photo's right edge and OK: the saved file
// is narrower by the band the brush cleared and keeps the photo's pixels,
// and one undo brings the whole photo back.
#include "PanelSteps.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace e2e;

const UINT kCutoutCommand = 33037;  // 创意合成/高级抠图工具
const int kCanvasId = 1115;
const DWORD kWidth = 400, kHeight = 200;

// A drag down the client column that shows the photo's last column, as the
// mouse would send it; the photo is fitted (never enlarged) and centred.
void DragDownRightEdge(HWND canvas)
{
    RECT client = {};
    GetClientRect(canvas, &client);
    const double zoom = std::min({1.0, double(client.right) / kWidth, double(client.bottom) / kHeight});
    const int w = int(kWidth * zoom), h = int(kHeight * zoom);
    const int left = std::max(0, (int(client.right) - w) / 2), top = std::max(0, (int(client.bottom) - h) / 2);
    const int x = left + w - 1, from = top + 1, to = top + h - 2;
    PostMessageW(canvas, WM_MOUSEMOVE, 0, MAKELPARAM(x, from));
    PostMessageW(canvas, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, from));
    for (int y = from; y <= to; y += 4) PostMessageW(canvas, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(canvas, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, to));
    PostMessageW(canvas, WM_LBUTTONUP, 0, MAKELPARAM(x, to));
}

bool SamePixel(RGBQUAD a, RGBQUAD b)
{
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

TEST(Cutout, BrushingTheRightEdgeAwayNarrowsThePhotoAsOneUndoStep)
{
    testsupport::TempDir dir;
    const std::wstring photoPath = Wide(dir.File("quarters.png"));
    const CDibImage opened = WriteQuarterPhoto(photoPath, kWidth, kHeight);
    ASSERT_TRUE(opened.IsValid());

    const std::wstring exe = ProgramPath();
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    ProgramRun run(exe, Quoted(photoPath));
    ASSERT_TRUE(run.Started());
    const PhotoWindows windows = WaitForPhotoWindows(run.Id(), kStartRounds, kStepRounds);
    HWND mainWindow = windows.mainWindow, view = windows.view;
    ASSERT_TRUE(mainWindow && view);
    std::wstring why;

    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), kCutoutCommand, &why)) << Narrow(why);
    HWND panel = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (panel = ShownPanel(view)) != nullptr; }, kStepRounds))
        << "no cut-out panel over the photo";
    HWND canvas = FindDescendant(panel, kCanvasId);
    ASSERT_TRUE(canvas) << Narrow(DescribeControls(panel));
    WaitUntilSettled(mainWindow);
    DragDownRightEdge(canvas);
    ASSERT_NE(SendBounded(canvas, WM_NULL), -1);
    SaveSettledScreenshot(mainWindow, L"cutout-panel.png");

    PressButton(panel, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds)) << "OK did not end the panel";
    CDibImage saved;
    ASSERT_TRUE(SaveAsPng(menu, mainWindow, run.Id(), Wide(dir.File("cut.png")), &saved, &why, kStepRounds))
        << Narrow(why);
    // The brush (radius 50, feather 50) clears a core of about 25 columns
    // and thins the next 25: narrower, never by more than the radius.
    EXPECT_EQ(kHeight, saved.GetHeight());
    EXPECT_LT(saved.GetWidth(), kWidth - 10);
    EXPECT_GE(saved.GetWidth(), kWidth - 50);
    for (LONG y = 0; y < LONG(kHeight); y += 9)
        for (LONG x = 0; x < LONG(kWidth) / 2; x += 9)
            ASSERT_TRUE(SamePixel(opened.GetPixelColor(x, y), saved.GetPixelColor(x, y))) << x << "," << y;

    // One undo: the whole photo again.
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), ID_EDIT_UNDO_STEP, &why)) << Narrow(why);
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    CDibImage undone;
    ASSERT_TRUE(SaveAsPng(menu, mainWindow, run.Id(), Wide(dir.File("undone.png")), &undone, &why, kStepRounds))
        << Narrow(why);
    EXPECT_EQ(kWidth, undone.GetWidth());
    EXPECT_EQ(kHeight, undone.GetHeight());
}

}  // namespace
