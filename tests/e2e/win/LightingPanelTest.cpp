// The lighting panel in the running program: chosen from the menu bar page,
// a click on its preview in the red quarter moves the light there, OK keeps
// it lit and leaves the far corner as it was, and one undo from the menu
// gives the photo back exactly.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "framework/Afx.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace e2e;

const UINT kLightingCommand = 33005;

int ChannelSum(uint32_t rgb) { return int(rgb >> 16 & 0xFF) + int(rgb >> 8 & 0xFF) + int(rgb & 0xFF); }

testsupport::Capture Settled(HWND wnd) { return SettledCapture(wnd, kStepRounds); }

// The bounding box of a quarter's colour in a capture: the rows and columns
// holding at least a few of its pixels (the brush circle and the light's
// pale middle do not count); empty when none.
RECT QuarterBox(const testsupport::Capture& shot, Quarter quarter)
{
    const int kFew = 8;
    std::vector<int> rows(size_t(shot.height), 0), columns(size_t(shot.width), 0);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (ClassifyPixel(shot.At(x, y)) == quarter) {
                ++rows[size_t(y)];
                ++columns[size_t(x)];
            }
    RECT box = {shot.width, shot.height, 0, 0};
    for (int y = 0; y < shot.height; ++y)
        if (rows[size_t(y)] >= kFew) box.top = std::min<LONG>(box.top, y), box.bottom = y + 1;
    for (int x = 0; x < shot.width; ++x)
        if (columns[size_t(x)] >= kFew) box.left = std::min<LONG>(box.left, x), box.right = x + 1;
    return box.right > box.left && box.bottom > box.top ? box : RECT{};
}

// Points of the photo at fractions of its width and height.
POINT At(const RECT& photo, int xEighths, int yEighths)
{
    return {photo.left + (photo.right - photo.left) * xEighths / 8, photo.top + (photo.bottom - photo.top) * yEighths / 8};
}

TEST(LightingPanel, AClickOnThePreviewLightsThereOkKeepsItAndOneUndoGivesThePhotoBack)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    MenuBarDriver& menu = program.Menu();
    HWND mainWindow = program.MainWindow(), view = program.View();
    const testsupport::Capture before = Settled(view);
    const RECT photo = FindPhoto(before);
    // The red quarter's middle, the yellow quarter's middle (as far from it
    // as the red's is from the picture's centre) and the far corner.

    // 灯光效果 from the menu bar page: the panel covers the view and lights
    // the picture's centre.
    std::wstring why;
    ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), kLightingCommand, &why)) << Narrow(why);
    HWND panel = nullptr, preview = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            panel = ShownPanel(view);
            preview = panel ? FindDescendant(panel, kPanelView) : nullptr;
            return preview && IsWindowVisible(preview);
        },
        kStepRounds))
        << "no lighting panel in the photo window";
    // Until the preview's first paint reaches the screen, its place may still
    // show the photo where the view showed it before the window was
    // maximized: the photo counts once it shows fitted in the preview's
    // middle, where it stays.
    RECT red = {}, yellow = {};
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = CaptureVisibleClient(preview);
            red = QuarterBox(shot, Quarter::Red);
            yellow = QuarterBox(shot, Quarter::Yellow);
            return red.right - red.left > 20 && yellow.right - yellow.left > 20 &&
                   std::abs(red.left + yellow.right - shot.width) <= 2 &&
                   std::abs(red.top + yellow.bottom - shot.height) <= 2;
        },
        kStepRounds))
        << "the preview shows no photo in its middle: red from " << red.left << ", " << red.top << ", yellow to "
        << yellow.right << ", " << yellow.bottom;

    // A click in the red quarter: the light moves there, off the yellow one.
    const POINT click = At(red, 4, 4);
    const POINT previewYellow = At(yellow, 4, 4);
    // The panel's first render (the light at the centre) has reached the
    // preview once the yellow quarter no longer shows as in the photo; a
    // click before it would be measured against the unlit picture.
    const POINT photoYellow = At(photo, 6, 6);
    const int unlitYellow = ChannelSum(before.At(photoYellow.x, photoYellow.y));
    int litYellow = 0;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            litYellow = ChannelSum(CaptureVisibleClient(preview).At(previewYellow.x, previewYellow.y));
            return std::abs(litYellow - unlitYellow) > 30;
        },
        kStepRounds))
        << "the preview shows no light: " << unlitYellow << " then " << litYellow;
    PostMessageW(preview, WM_MOUSEMOVE, 0, MAKELPARAM(click.x, click.y));
    PostMessageW(preview, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x, click.y));
    PostMessageW(preview, WM_LBUTTONUP, 0, MAKELPARAM(click.x, click.y));
    int yellowNow = 0;
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] {
            yellowNow = ChannelSum(CaptureVisibleClient(preview).At(previewYellow.x, previewYellow.y));
            return yellowNow + 30 < litYellow;
        },
        kStepRounds))
        << "the light stayed on the yellow quarter: " << litYellow << " then " << yellowNow;
    Settled(view);
    SaveScreenshot(mainWindow, L"lighting-panel.png");

    // OK: lighter about the click, the yellow quarter and far corner as they were.
    PressButton(panel, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel) || !IsWindowVisible(panel); }, kStepRounds))
        << "OK did not end the panel";
    const testsupport::Capture committed = Settled(view);
    const RECT lit = FindPhoto(committed);
    ASSERT_EQ(lit.right - lit.left, photo.right - photo.left);
    ASSERT_EQ(lit.bottom - lit.top, photo.bottom - photo.top);
    // The same place of the photo in both pictures.
    const auto same = [&](int xEighths, int yEighths, uint32_t* was, uint32_t* is) {
        const POINT p = At(photo, xEighths, yEighths), q = At(lit, xEighths, yEighths);
        *was = before.At(p.x, p.y);
        *is = committed.At(q.x, q.y);
    };
    uint32_t was = 0, is = 0;
    same(2, 2, &was, &is);
    EXPECT_GT(ChannelSum(is), ChannelSum(was) + 60) << "the red quarter's middle is no lighter";
    same(6, 6, &was, &is);
    EXPECT_EQ(was, is) << "the yellow quarter's middle changed";
    const POINT p = {photo.right - 3, photo.bottom - 3}, q = {lit.right - 3, lit.bottom - 3};
    EXPECT_EQ(before.At(p.x, p.y), committed.At(q.x, q.y)) << "the far corner changed";

    // One undo: the photo as it was.
    EXPECT_TRUE(UndoGivesPhotoBack(program, before, photo, &why, kStepRounds)) << Narrow(why);

    HWND box = AskToClose(mainWindow, program.Id(), kStepRounds);
    ASSERT_TRUE(box);
    PressButton(box, IDOK);
    EXPECT_TRUE(program.Run().WaitForExit(kExitBoundMs));
}

}  // namespace
