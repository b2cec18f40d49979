// A panel's OK that keeps the photo's size keeps the view where the user
// left it: in the real program, a tall photo in a maximized window at
// 125 %, scrolled to its bottom by the scroll bar's thumb, 色相/饱和度
// committed with Return: the view shows the same rows of the photo as
// before the panel, not its top. Screenshot: panel-ok-keeps-scroll.png.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

// 625 x 1500 at 125 %: taller than the maximized view, narrower than it.
const DWORD kTallWidth = 500, kTallHeight = 1200;
const UINT kHueSaturation = 32962;  // 调整与修复/调整工具/色相/饱和度

// The share of the photo's pixels in a capture that are of its lower half
// (blue or yellow): near 1 at its bottom, low at its top.
double LowerHalfShare(const testsupport::Capture& shot)
{
    int lower = 0, photo = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const Quarter quarter = ClassifyPixel(shot.At(x, y));
            photo += quarter != Quarter::None;
            lower += quarter == Quarter::Blue || quarter == Quarter::Yellow;
        }
    return photo ? double(lower) / photo : 0;
}

// Pixels of two captures of the view that differ at all, its lower-left
// quarter left out (the zoom text fades there); every pixel when the
// captures differ in size.
int DifferingOutsideZoomText(const testsupport::Capture& a, const testsupport::Capture& b)
{
    if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (x >= a.width / 2 || y < a.height / 2) differing += (a.At(x, y) & 0xFFFFFF) != (b.At(x, y) & 0xFFFFFF);
    return differing;
}

TEST(PanelOkScroll, AnOkThatKeepsThePhotosSizeKeepsTheViewWhereTheUserLeftIt)
{
    QuarterPhotoRun program(kTallWidth, kTallHeight);
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    HWND mainWindow = program.MainWindow(), view = program.View();
    HWND mdiClient = FindMdiClient(mainWindow);
    ASSERT_TRUE(mdiClient);
    SendMessageW(mdiClient, WM_MDIMAXIMIZE, WPARAM(DocumentWindows(mdiClient).front()), 0);
    ASSERT_TRUE(ClickOn(MiddleOf(view)));
    // Alt+/ gives 100 %, Alt+= one step more: 125 %.
    TypeChord({VK_MENU, VK_OEM_2});
    TypeChord({VK_MENU, VK_OEM_PLUS});
    RECT client = {};
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            GetClientRect(view, &client);
            const RECT photo = FindPhoto(SettledCapture(view, kStepRounds));
            return photo.top <= 0 && photo.bottom >= client.bottom && LowerHalfShare(CaptureVisibleClient(view)) < 0.4;
        },
        kStepRounds))
        << "the photo's top does not fill the view at 125 %";

    // The thumb of the view's vertical scroll bar, at the right edge inside
    // its border (the photo is narrower than the view: no bar below),
    // dragged from the top of its track to the bottom.
    RECT outer = {};
    GetWindowRect(view, &outer);
    const int edge = GetSystemMetrics(SM_CXEDGE), bar = GetSystemMetrics(SM_CXVSCROLL);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL), barX = outer.right - edge - bar / 2;
    ASSERT_TRUE(Drag(POINT{barX, outer.top + edge + arrow + 3}, POINT{barX, outer.bottom - edge - arrow - 3}, 8));
    testsupport::Capture scrolled;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return LowerHalfShare(scrolled = SettledCapture(view, kStepRounds)) > 0.6; }, kStepRounds))
        << "the drag did not scroll to the photo's bottom: the share of its lower half is " << LowerHalfShare(scrolled);

    std::wstring why;
    const int history = ShownHistoryRow(mainWindow);
    ASSERT_GE(history, 0) << "the history shows no current step";
    HWND panel = program.ChoosePanel(kHueSaturation, &why);
    ASSERT_TRUE(panel) << Narrow(why);
    TypeChord({VK_RETURN});
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds)) << "Return did not end the panel";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return HistoryRowOf(mainWindow) == history + 1; }, kStepRounds))
        << "OK added no step to the history";

    // The same rows of the photo as before the panel, to the pixel.
    testsupport::Capture after;
    int differing = 0;
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return (differing = DifferingOutsideZoomText(scrolled, after = SettledCapture(view, kStepRounds))) == 0; },
        kStepRounds))
        << differing << " pixels differ from the view before the panel; the share of the photo's lower half is "
        << LowerHalfShare(after);
    SaveSettledScreenshot(mainWindow, L"panel-ok-keeps-scroll.png");
    CloseConfirmed(program.Run(), mainWindow);
}

}  // namespace
