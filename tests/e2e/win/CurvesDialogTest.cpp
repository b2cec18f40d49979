// The curves dialog in the running program: chosen from the menu bar page,
// a drag on its curve previews in the photo window without an undo step,
// OK keeps the adjustment, and one undo from the menu gives the photo back
// exactly.
#include "ProgramSteps.h"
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

namespace {

using namespace e2e;

const int kCurveEditor = 1216;

bool SamePixels(const testsupport::Capture& a, const testsupport::Capture& b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// Pixels of the photo that differ at all, the lower-left quarter left out:
// the view's fading zoom text comes and goes there.
int DifferentPixelsInPhoto(const testsupport::Capture& before, const testsupport::Capture& after, const RECT& photo)
{
    if (before.width != after.width || before.height != after.height) return -1;
    const int midX = (photo.left + photo.right) / 2, midY = (photo.top + photo.bottom) / 2;
    int different = 0;
    for (int y = photo.top; y < photo.bottom; ++y)
        for (int x = photo.left; x < photo.right; ++x)
            if (!(x < midX && y >= midY)) different += before.At(x, y) != after.At(x, y);
    return different;
}

// Pixels whose colour moved by more than a rounding step.
const int kCurvedDistance = 30;

// The view's picture once two captures in a row are alike.
testsupport::Capture SettledView(HWND view)
{
    testsupport::Capture shot = CaptureVisibleClient(view);
    testsupport::PumpUntil(
        [&] {
            testsupport::Capture next = CaptureVisibleClient(view);
            const bool settled = SamePixels(next, shot);
            shot = std::move(next);
            return settled;
        },
        kStepRounds);
    return shot;
}

TEST(CurvesDialog, ADragPreviewsOkKeepsItAndOneUndoGivesThePhotoBack)
{
    testsupport::TempDir dir;
    const std::wstring exe = ProgramPath(), photo = LPCWSTR(CString::FromUtf8(dir.File("curves.jpg")));
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    CDibImage picture = MakeQuarterPhoto(400, 200);
    picture.SetJpegQuality(95);
    ASSERT_TRUE(picture.Save(photo.c_str(), 3));

    ProgramRun run(exe, Quoted(photo));
    ASSERT_TRUE(run.Started());
    HWND mainWindow = WaitForMainWindow(run.Id(), kStartRounds);
    ASSERT_TRUE(mainWindow);
    const std::vector<HWND> documents = WaitForDocuments(mainWindow, 1, kStepRounds);
    ASSERT_EQ(documents.size(), 1u);
    HWND view = FindView(documents[0]);
    ASSERT_TRUE(view);
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = CaptureVisibleClient(view);
            return ReadLayout(shot, FindPhoto(shot)) == kUpright;
        },
        kStepRounds));
    const testsupport::Capture before = SettledView(view);
    const RECT photoRect = FindPhoto(before);

    std::wstring why;
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), ID_TOOL_CURVES, &why)) << Narrow(why);
    HWND dialog = nullptr, curve = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            dialog = FindDialog(run.Id());
            curve = dialog ? FindDescendant(dialog, kCurveEditor) : nullptr;
            return curve && IsWindowVisible(curve);
        },
        kStepRounds))
        << "the curves dialog did not open";
    // Once the menu's pop-ups have gone from over it, the photo shows as it was.
    int different = 0;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return (different = DifferentPixelsInPhoto(before, CaptureVisibleClient(view), photoRect)) == 0; },
        kStepRounds))
        << "the photo changed before the drag: " << different << " pixels";

    // The midpoint of the diagonal dragged up by a quarter of the graph:
    // every tone brightens.
    RECT client = {};
    GetClientRect(curve, &client);
    const int side = std::min(client.right, client.bottom) - 8;
    const POINT from = {4 + side / 2, 4 + side / 2}, to = {4 + side / 2, 4 + side / 4};
    PostMessageW(curve, WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    PostMessageW(curve, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    PostMessageW(curve, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, (from.y + to.y) / 2));
    PostMessageW(curve, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    PostMessageW(curve, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    int changed = 0;
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return (changed = ChangedPixels(before, CaptureVisibleClient(view), kCurvedDistance)) > 5000; },
        kStepRounds))
        << "the view did not follow the curve: " << changed << " pixels changed";
    const testsupport::Capture previewed = SettledView(view);
    SettledView(curve);
    SaveScreenshot(mainWindow, L"curves-dialog.png");

    PressButton(dialog, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, kStepRounds))
        << "OK did not close the dialog";
    const testsupport::Capture committed = SettledView(view);
    EXPECT_EQ(ChangedPixels(previewed, committed, kCurvedDistance), 0) << "the photo differs from its preview after OK";
    EXPECT_GT(ChangedPixels(before, committed, kCurvedDistance), 5000) << "OK lost the adjustment";

    // A preview that had recorded a step of its own would leave the photo
    // adjusted after one undo.
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), ID_EDIT_UNDO_STEP, &why)) << Narrow(why);
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return (different = DifferentPixelsInPhoto(before, CaptureVisibleClient(view), photoRect)) == 0; },
        kStepRounds))
        << "one undo did not give the photo back: " << different << " pixels differ";

    HWND box = AskToClose(mainWindow, run.Id(), kStepRounds);
    ASSERT_TRUE(box);
    PressButton(box, IDOK);
    EXPECT_TRUE(run.WaitForExit(kExitBoundMs));
}

}  // namespace
