// The stroke tool in the real program: a decoration over a photo, the tool
// from the menu bar with its white stroke previewed at once, Cancel giving
// the view back as it was, OK keeping the stroke and the bottom bar's undo
// taking it back.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;


HWND OpenStrokeTool(MenuBarDriver& menu, HWND mainWindow, DWORD processId)
{
    std::wstring why;
    EXPECT_TRUE(menu.Choose(mainWindow, processId, ID_LAYER_STROKE, &why)) << Narrow(why);
    HWND tool = nullptr;
    testsupport::PumpUntil(
        [&] {
            tool = FindDialog(processId);
            return tool && GetDlgItem(tool, IDC_STROKETOOL_STROKE);
        },
        kStepRounds);
    return tool;
}

TEST(StrokeTool, OutlinesADecorationWithAPreviewCancelAndOneUndoStep)
{
    testsupport::TempDir dir;
    const std::wstring exe = ProgramPath(), photo = Wide(dir.File("stroke.jpg"));
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    CDibImage picture = MakeQuarterPhoto(400, 200);
    ASSERT_TRUE(picture.Save(photo.c_str(), kJpegType));
    ProgramRun run(exe, Quoted(photo));
    ASSERT_TRUE(run.Started());
    const PhotoWindows windows = WaitForUprightPhoto(run.Id(), kStartRounds, kStepRounds);
    const HWND mainWindow = windows.mainWindow, view = windows.view;
    ASSERT_TRUE(mainWindow && view);
    const testsupport::Capture photoOnly = SettledCapture(view, kStepRounds);

    // A decoration over the photo, the floating layer to outline.
    std::wstring why;
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), ID_COMPOSE_DECORATIONS, &why)) << Narrow(why);
    HWND browser = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (browser = FindShownDescendant(mainWindow, 1644, L"Button")); },
                                       kStepRounds));
    ASSERT_NO_FATAL_FAILURE(ChooseFirstMaterial(mainWindow, browser));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ChangedPixels(photoOnly, CaptureVisibleClient(view)) > 200; },
                                       kStepRounds))
        << "no decoration over the photo";
    const testsupport::Capture decorated = SettledCapture(view, kStepRounds);

    // Opened: the stroke is previewed at once; Cancel gives the view back.
    HWND tool = OpenStrokeTool(menu, mainWindow, run.Id());
    ASSERT_TRUE(tool) << "the stroke tool did not open";
    EXPECT_TRUE(testsupport::PumpUntil([&] { return ChangedPixels(decorated, CaptureVisibleClient(view)) > 50; },
                                       kStepRounds))
        << "no stroke previewed";
    SaveScreenshot(mainWindow, L"stroke-tool.png");
    PressButton(tool, IDCANCEL);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return ChangedPixels(decorated, CaptureVisibleClient(view)) == 0; },
                                       kStepRounds))
        << "Cancel left " << ChangedPixels(decorated, CaptureVisibleClient(view)) << " pixels changed";

    // OK keeps the stroke; the bottom bar's undo takes it back in one step.
    tool = OpenStrokeTool(menu, mainWindow, run.Id());
    ASSERT_TRUE(tool) << "the stroke tool did not open again";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ChangedPixels(decorated, CaptureVisibleClient(view)) > 50; },
                                       kStepRounds));
    PressButton(tool, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return FindDialog(run.Id()) == nullptr; }, kStepRounds));
    EXPECT_GT(ChangedPixels(decorated, SettledCapture(view, kStepRounds)), 50) << "OK did not keep the stroke";
    HWND undo = FindShownDescendant(mainWindow, IDC_OPENLIST_UNDO, L"Button");
    ASSERT_TRUE(undo);
    ClickButton(undo);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return ChangedPixels(decorated, CaptureVisibleClient(view)) == 0; },
                                       kStepRounds))
        << "undo left " << ChangedPixels(decorated, CaptureVisibleClient(view)) << " pixels changed";
    CloseConfirmed(run, mainWindow);
}

}  // namespace
