// The teeth-whitening brush in the real program: 调整与修复/美容专家/牙齿美白
// from the menu bar page over the quarter photo, the brush dragged across
// the middle of the photo and OK: the saved photo differs from the opened
// one only within the brush's reach of the stroke, and one undo gives the
// photo back pixel for pixel.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/ProgramWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace e2e;

const UINT kTeethWhitenCommand = 33021;  // 调整与修复/美容专家/牙齿美白
const int kRadius = 30;  // the panel's opening brush


// The photo's stroke in picture columns, along its middle row.
struct RetouchStroke {
    double from, to;
};

// A drag along the canvas row that shows the photo's middle row, from a
// fifth to four fifths of the photo, as the mouse would send it; the photo
// is fitted (never enlarged) and centred. Returns the stroke in picture
// columns.
RetouchStroke DragAcrossThePhoto(HWND canvas)
{
    RECT client = {};
    GetClientRect(canvas, &client);
    const double zoom = std::min({1.0, double(client.right) / kPhotoWidth, double(client.bottom) / kPhotoHeight});
    const int w = int(kPhotoWidth * zoom), h = int(kPhotoHeight * zoom);
    const int left = std::max(0, (int(client.right) - w) / 2), top = std::max(0, (int(client.bottom) - h) / 2);
    const int y = top + h / 2, from = left + w / 5, to = left + w * 4 / 5;
    PostMessageW(canvas, WM_MOUSEMOVE, 0, MAKELPARAM(from, y));
    PostMessageW(canvas, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, y));
    for (int x = from; x <= to; x += 4) PostMessageW(canvas, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(canvas, WM_LBUTTONUP, 0, MAKELPARAM(to, y));
    return {(from - left) / zoom, (to - left) / zoom};
}

// The pixels that differ, and the furthest of them from the stroke along
// the photo's middle row (in picture pixels).
struct Difference {
    int pixels = 0;
    double furthest = 0;
};

Difference Compare(const CDibImage& opened, const CDibImage& saved, const RetouchStroke& stroke)
{
    Difference d;
    const double middle = double(kPhotoHeight) / 2;
    for (LONG y = 0; y < LONG(kPhotoHeight); ++y)
        for (LONG x = 0; x < LONG(kPhotoWidth); ++x) {
            const RGBQUAD a = opened.GetPixelColor(x, y), b = saved.GetPixelColor(x, y);
            if (a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue) continue;
            ++d.pixels;
            const double dx = x < stroke.from ? stroke.from - x : x > stroke.to ? x - stroke.to : 0;
            d.furthest = std::max(d.furthest, std::hypot(dx, y - middle));
        }
    return d;
}

TEST(RetouchBrush, AWhiteningStrokeChangesThePhotoOnlyAlongItAndOneUndoGivesItBack)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    MenuBarDriver& menu = program.Menu();
    HWND mainWindow = program.MainWindow(), view = program.View();
    const testsupport::Capture before = SettledCapture(view, kStepRounds);
    const RECT photo = FindPhoto(before);
    std::wstring why;
    CDibImage opened;
    ASSERT_TRUE(SaveAsPng(menu, mainWindow, program.Id(), program.File("opened.png"), &opened, &why, kStepRounds))
        << Narrow(why);

    ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), kTeethWhitenCommand, &why)) << Narrow(why);
    HWND panel = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (panel = ShownPanel(view)) != nullptr; }, kStepRounds))
        << "no teeth-whitening panel over the photo";
    EXPECT_EQ(L"牙齿美白", TextOf(panel));
    HWND canvas = FindDescendant(panel, kPanelView);
    ASSERT_TRUE(canvas) << Narrow(DescribeControls(panel));
    WaitUntilSettled(mainWindow);
    const RetouchStroke stroke = DragAcrossThePhoto(canvas);
    ASSERT_NE(SendBounded(canvas, WM_NULL), -1);
    SaveSettledScreenshot(mainWindow, L"retouch-brush.png");

    PressButton(panel, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds)) << "OK did not end the panel";
    CDibImage whitened;
    ASSERT_TRUE(SaveAsPng(menu, mainWindow, program.Id(), program.File("whitened.png"), &whitened, &why, kStepRounds))
        << Narrow(why);
    ASSERT_EQ(kPhotoWidth, whitened.GetWidth());
    ASSERT_EQ(kPhotoHeight, whitened.GetHeight());
    const Difference d = Compare(opened, whitened, stroke);
    // The stroke is 240 columns long and whitens most of its 60-pixel band;
    // nothing beyond the brush's reach (a pixel of rounding allowed).
    EXPECT_GT(d.pixels, 240 * 20);
    EXPECT_LE(d.furthest, kRadius + 1.5);

    EXPECT_TRUE(UndoGivesPhotoBack(program, before, photo, &why, kStepRounds)) << Narrow(why);
    CDibImage undone;
    ASSERT_TRUE(SaveAsPng(menu, mainWindow, program.Id(), program.File("undone.png"), &undone, &why, kStepRounds))
        << Narrow(why);
    EXPECT_EQ(0, DifferingPixels(opened, undone));
}

}  // namespace
