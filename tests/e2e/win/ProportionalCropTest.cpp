// The ID-photo layout's hand crop in the running program: the crop button
// of photo 1 opens the proportional crop over the photo with a 5:7 frame
// (style 0); OK crops the layout's copy of the photo, which the choice
// window then shows narrower, and the photo's own document is untouched.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace e2e;

TEST(ProportionalCrop, TheHandCropCutsTheLayoutsCopyToTheStylesRatio)
{
    // Declared before the program run, so the folder is destroyed after it.
    testsupport::TempDir dir;
    const std::wstring exe = ProgramPath(), photo = Wide(dir.File("crop.png"));
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    // The 2:1 shape matters below: the wait on the choice window looks for this ratio, and a
    // picture wider than tall cannot pass for the cropped copy.
    ASSERT_TRUE(WriteQuarterPhoto(photo, 400, 200).IsValid());
    ProgramRun run(exe, Quoted(photo));
    ASSERT_TRUE(run.Started());
    const PhotoWindows windows = WaitForPhotoWindows(run.Id(), kStartRounds, kStepRounds);
    ASSERT_TRUE(windows.mainWindow && windows.view);

    std::wstring why;
    ASSERT_TRUE(menu.Choose(windows.mainWindow, run.Id(), ID_TOOL_DOCUMENT_LAYOUT, &why)) << Narrow(why);
    HWND layout = nullptr;
    // The dialog can be found before its photo is ready, so the wait also needs the crop button to
    // exist and be enabled.
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            layout = FindDialog(run.Id());
            return layout && GetDlgItem(layout, IDC_LAYOUT_CROP1) && IsWindowEnabled(GetDlgItem(layout, IDC_LAYOUT_CROP1));
        },
        kStepRounds))
        << "the ID-photo layout did not open with a photo";
    // The choice window shows the 2:1 photo.
    HWND choice = GetDlgItem(layout, IDC_LAYOUT_CHOICE);
    // FindPhoto gives an empty rectangle while no photo shows, so the height is checked before it
    // divides. A photo shown 200 by 100 gives 2.0 and passes; the ratio may be off by less than
    // 0.1.
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            const RECT shown = FindPhoto(CaptureVisibleClient(choice));
            return shown.bottom > shown.top &&
                   std::abs(double(shown.right - shown.left) / (shown.bottom - shown.top) - 2.0) < 0.1;
        },
        kStepRounds))
        << "the choice window does not show the photo";

    // Posted: the crop runs modally inside the handler of the notice.
    PostMessageW(layout, WM_COMMAND, MAKEWPARAM(IDC_LAYOUT_CROP1, BN_CLICKED), LPARAM(GetDlgItem(layout, IDC_LAYOUT_CROP1)));
    HWND crop = nullptr;
    // The layout stays open under the crop, so the crop is told apart by holding the preview
    // control, and it must be visible as well.
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            for (HWND w : TopLevelWindows(run.Id()))
                if (IsWindowVisible(w) && GetDlgItem(w, IDC_PROPCUT_VIEW)) crop = w;
            return crop != nullptr;
        },
        kStepRounds))
        << "the crop did not open";
    HWND view = GetDlgItem(crop, IDC_PROPCUT_VIEW);
    // A missing photo measures 0 wide, so this waits for a real preview and not just for the
    // window.
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = CaptureVisibleClient(view);
            return FindPhoto(shot).right - FindPhoto(shot).left > 200;
        },
        kStepRounds))
        << "the crop's preview does not show the photo";
    // The screenshot and OK wait until the window has stopped changing.
    WaitUntilSettled(crop);
    SaveScreenshot(crop, L"proportional-crop.png");
    // The frame is not moved first, so OK takes the crop the dialog opened with.
    PressButton(crop, IDOK);
    // A hidden window counts as closed, as does a destroyed one.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(crop) || !IsWindowVisible(crop); }, kStepRounds));

    // The copy is now 5:7.
    RECT after{};
    // The rectangle that ends the wait stays in `after`, and the ratio is measured on it. Being
    // taller than wide is enough to tell the copy from the 2:1 photo still shown until the crop is
    // applied.
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            after = FindPhoto(CaptureVisibleClient(choice));
            return after.bottom > after.top && after.right - after.left < after.bottom - after.top;
        },
        kStepRounds))
        << "the choice window does not show the cropped copy";
    // 5:7 is about 0.714, so ratios from about 0.634 to 0.794 pass, which leaves room for rounding
    // to whole screen pixels.
    EXPECT_NEAR(double(after.right - after.left) / (after.bottom - after.top), 5.0 / 7, 0.08);

    PressButton(layout, IDCANCEL);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(layout) || !IsWindowVisible(layout); }, kStepRounds));
    // The layout is cancelled before the photo's own view is read, and that view must still show
    // red and green over blue and yellow.
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] {
            const testsupport::Capture own = CaptureVisibleClient(windows.view);
            return ReadLayout(own, FindPhoto(own)) == kUpright;
        },
        kStepRounds))
        << "the photo's document changed";
    CloseConfirmed(run, windows.mainWindow);
}

}  // namespace
