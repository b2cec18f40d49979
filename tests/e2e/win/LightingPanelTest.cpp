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
#include <string>
#include <vector>

namespace {

using namespace e2e;

const UINT kLightingCommand = 33005;
const int kPreview = 1115;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

int Brightness(uint32_t rgb) { return int(rgb >> 16 & 0xFF) + int(rgb >> 8 & 0xFF) + int(rgb & 0xFF); }

testsupport::Capture Settled(HWND wnd) { return SettledCapture(wnd, kStepRounds); }

// Pixels of two pictures of the photo (the view grows when a panel opens)
// that differ at all, the lower-left quarter left out: the view's fading
// zoom text comes and goes there. -1 when the photos differ in size.
int DifferentPhotoPixels(const testsupport::Capture& a, const RECT& inA, const testsupport::Capture& b, const RECT& inB)
{
    const int width = inA.right - inA.left, height = inA.bottom - inA.top;
    if (width != inB.right - inB.left || height != inB.bottom - inB.top) return -1;
    int different = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!(x < width / 2 && y >= height / 2))
                different += a.At(inA.left + x, inA.top + y) != b.At(inB.left + x, inB.top + y);
    return different;
}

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
    testsupport::TempDir dir;
    const std::wstring exe = ProgramPath(), photoPath = LPCWSTR(CString::FromUtf8(dir.File("quarters.png")));
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    ASSERT_TRUE(WriteQuarterPhoto(photoPath, 400, 200).IsValid());

    ProgramRun run(exe, Quoted(photoPath));
    ASSERT_TRUE(run.Started());
    const PhotoWindows windows = WaitForPhotoWindows(run.Id(), kStartRounds, kStepRounds);
    HWND mainWindow = windows.mainWindow, view = windows.view;
    ASSERT_TRUE(mainWindow && view);
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = CaptureVisibleClient(view);
            return ReadLayout(shot, FindPhoto(shot)) == kUpright;
        },
        kStepRounds));
    const testsupport::Capture before = Settled(view);
    const RECT photo = FindPhoto(before);
    // The red quarter's middle, the yellow quarter's middle (as far from it
    // as the red's is from the picture's centre) and the far corner.

    // 灯光效果 from the menu bar page: the panel covers the view and lights
    // the picture's centre.
    std::wstring why;
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), kLightingCommand, &why)) << Narrow(why);
    HWND panel = nullptr, preview = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            panel = ShownPanel(view);
            preview = panel ? FindDescendant(panel, kPreview) : nullptr;
            return preview && IsWindowVisible(preview);
        },
        kStepRounds))
        << "no lighting panel in the photo window";
    RECT red = {}, yellow = {};
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = CaptureVisibleClient(preview);
            red = QuarterBox(shot, Quarter::Red);
            yellow = QuarterBox(shot, Quarter::Yellow);
            return red.right - red.left > 20 && yellow.right - yellow.left > 20;
        },
        kStepRounds))
        << "the preview shows no photo";

    // A click in the red quarter: the light moves there, off the yellow one.
    const POINT click = At(red, 4, 4);
    const POINT previewYellow = At(yellow, 4, 4);
    const int litYellow = Brightness(CaptureVisibleClient(preview).At(previewYellow.x, previewYellow.y));
    PostMessageW(preview, WM_MOUSEMOVE, 0, MAKELPARAM(click.x, click.y));
    PostMessageW(preview, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x, click.y));
    PostMessageW(preview, WM_LBUTTONUP, 0, MAKELPARAM(click.x, click.y));
    int yellowNow = 0;
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] {
            yellowNow = Brightness(CaptureVisibleClient(preview).At(previewYellow.x, previewYellow.y));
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
    EXPECT_GT(Brightness(is), Brightness(was) + 60) << "the red quarter's middle is no lighter";
    same(6, 6, &was, &is);
    EXPECT_EQ(was, is) << "the yellow quarter's middle changed";
    const POINT p = {photo.right - 3, photo.bottom - 3}, q = {lit.right - 3, lit.bottom - 3};
    EXPECT_EQ(before.At(p.x, p.y), committed.At(q.x, q.y)) << "the far corner changed";

    // One undo: the photo as it was.
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), ID_EDIT_UNDO_STEP, &why)) << Narrow(why);
    int different = 0;
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = CaptureVisibleClient(view);
            return (different = DifferentPhotoPixels(before, photo, shot, FindPhoto(shot))) == 0;
        },
        kStepRounds))
        << "one undo did not give the photo back: " << different << " pixels differ";

    HWND box = AskToClose(mainWindow, run.Id(), kStepRounds);
    ASSERT_TRUE(box);
    PressButton(box, IDOK);
    EXPECT_TRUE(run.WaitForExit(kExitBoundMs));
}

}  // namespace
