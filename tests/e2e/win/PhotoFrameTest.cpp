// End to end: the photo display frame of the real program. On an open
// photo, 基本编辑 > 创意合成 > 摄影展示框 on the menu bar page, a title
// typed, "应用到当前相片": the saved photo is w x (h + H + B) with black
// bands and the photo area unchanged pixel for pixel; one undo brings the
// photo back.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "res/resource.h"

#include "framework/AfxString.h"

#include <gtest/gtest.h>

#include <string>

using namespace e2e;

namespace {

// The band sizes of a 400 x 200 photo: B = round(200 x 0.0615), H = B / 2.
const LONG kBorder = 12, kBand = 6;

TEST(PhotoFrameProgram, TheTitledFrameIsAppliedAndUndone)
{
    testsupport::TempDir dir;
    const std::wstring folder = CString::FromUtf8(dir.Path()).GetString();
    const std::wstring photoPath = folder + L"\\frame.png";
    const CDibImage photo = WriteQuarterPhoto(photoPath, kPhotoWidth, kPhotoHeight);
    ASSERT_TRUE(photo.IsValid());

    const std::wstring exe = ProgramPath();
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    ProgramRun run(exe, Quoted(photoPath));
    ASSERT_TRUE(run.Started());
    const PhotoWindows windows = WaitForPhotoWindows(run.Id(), kStartRounds, kStepRounds);
    ASSERT_TRUE(windows.mainWindow && windows.view);
    std::wstring why;

    ASSERT_TRUE(menu.Choose(windows.mainWindow, run.Id(), ID_TOOL_PHOTO_FRAME, &why)) << Narrow(why);
    HWND dialog = WaitForDialog(run.Id(), kStepRounds);
    ASSERT_TRUE(dialog) << "the command showed no dialog";
    HWND title = FindDescendant(dialog, IDC_FRAME_TITLE);
    ASSERT_TRUE(title) << Narrow(DescribeControls(dialog));
    ASSERT_TRUE(SetTextOf(title, L"黄山日出"));
    SaveSettledScreenshot(dialog, L"photo-frame.png");
    PressButton(dialog, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(dialog); }, kStepRounds)) << "the dialog stayed open";

    CDibImage framed;
    ASSERT_TRUE(SaveAsPng(menu, windows.mainWindow, run.Id(), folder + L"\\framed.png", &framed, &why, kStepRounds))
        << Narrow(why);
    ASSERT_EQ(kPhotoWidth, framed.GetWidth());
    ASSERT_EQ(kPhotoHeight + kBand + kBorder, framed.GetHeight());
    // The photo area, rows kBand to kBand + h from the top, is the photo.
    CDibImage inner(framed);
    ASSERT_TRUE(inner.Crop(0, kBand, LONG(kPhotoWidth), kBand + LONG(kPhotoHeight)));
    EXPECT_EQ(0, DifferingPixels(inner, photo));
    // The bands are black: the top band and the bottom band's middle (rows
    // are read bottom-up).
    for (const POINT p : {POINT{3, LONG(framed.GetHeight()) - 2}, POINT{200, 1}}) {
        const RGBQUAD c = framed.GetPixelColor(p.x, p.y);
        EXPECT_EQ(0, c.rgbRed + c.rgbGreen + c.rgbBlue) << p.x << "," << p.y;
    }

    ASSERT_TRUE(menu.Choose(windows.mainWindow, run.Id(), ID_EDIT_UNDO_STEP, &why)) << Narrow(why);
    CDibImage undone;
    ASSERT_TRUE(SaveAsPng(menu, windows.mainWindow, run.Id(), folder + L"\\undone.png", &undone, &why, kStepRounds))
        << Narrow(why);
    EXPECT_EQ(0, DifferingPixels(undone, photo));
    CloseConfirmed(run, windows.mainWindow);
}

}  // namespace
