// The skinned push buttons of the modal dialogs take a real mouse click:
// the pointer moved onto the button, pressed and released, or the three
// sent at once as soon as the dialog shows (before it has painted), the way
// a fast hand on a busy machine gives them. The save question of a changed
// photo, OK and Cancel of each dialog family reached from the menu, and the
// calendar's special dates.
#include "PanelSteps.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

enum class ClickTiming { Settled, AtOnce };

// The visible dialog of the program once it holds a shown control `id`;
// null when none came within the bound.
HWND WaitForDialogWith(DWORD processId, int id)
{
    HWND dialog = nullptr;
    testsupport::PumpUntil(
        [&] {
            dialog = FindDialog(processId);
            HWND button = dialog ? GetDlgItem(dialog, id) : nullptr;
            return button && IsWindowVisible(button);
        },
        kStepRounds);
    return dialog && GetDlgItem(dialog, id) ? dialog : nullptr;
}

// The button `id` of the dialog clicked as a user clicks it; whether the
// dialog then closed.
bool ClickClosesDialog(HWND dialog, int id, ClickTiming how)
{
    const POINT at = MiddleOf(GetDlgItem(dialog, id));
    if (how == ClickTiming::AtOnce) ClickAtOnce(at);
    else if (!ClickOn(at)) return false;
    return testsupport::PumpUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, kStepRounds);
}


// The question a changed photo asks when its window is closed.
HWND AskToCloseThePhoto(const ProgramRun& run, HWND mainWindow)
{
    const std::vector<HWND> documents = DocumentWindows(FindMdiClient(mainWindow));
    if (documents.empty()) return nullptr;
    PostMessageW(documents[0], WM_CLOSE, 0, 0);
    HWND question = WaitForDialogWith(run.Id(), IDNO);
    return IsSaveQuestion(question) ? question : nullptr;
}

TEST(DialogButtons, TheSaveQuestionTakesRealClicks)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    HWND mainWindow = program.MainWindow();
    std::wstring why;
    ASSERT_TRUE(program.Menu().Choose(mainWindow, program.Id(), ID_IMAGE_MIRROR, &why)) << Narrow(why);
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);

    // Cancel: the pointer onto it, pressed, released; the photo stays.
    HWND question = AskToCloseThePhoto(program.Run(), mainWindow);
    ASSERT_TRUE(question) << "the changed photo asked nothing";
    EXPECT_TRUE(ClickClosesDialog(question, IDCANCEL, ClickTiming::Settled)) << "取消 took no click";
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    EXPECT_EQ(1u, PhotoCount(mainWindow));

    // Don't save, pressed as the user sees it, then released: the photo goes.
    question = AskToCloseThePhoto(program.Run(), mainWindow);
    ASSERT_TRUE(question) << "the changed photo asked nothing the second time";
    HWND discard = GetDlgItem(question, IDNO);
    ASSERT_TRUE(PointerTo(MiddleOf(discard)));
    INPUT press = {};
    press.type = INPUT_MOUSE;
    press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &press, sizeof(INPUT));
    ASSERT_NE(SendBounded(question, WM_NULL), -1);
    SaveSettledScreenshot(mainWindow, L"save-question.png");
    INPUT release = press;
    release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &release, sizeof(INPUT));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(question); }, kStepRounds)) << "不保存 took no click";
    EXPECT_TRUE(testsupport::PumpUntil([&] { return PhotoCount(mainWindow) == 0; }, kStepRounds))
        << "the photo stayed open after 不保存";
    CloseConfirmed(program.Run(), mainWindow);
}

TEST(DialogButtons, EachDialogFamilysOkAndCancelTakeRealClicks)
{
    const UINT kRotate = 32779, kResize = 32792, kCurves = 32938, kPrintSizes = 32982, kPhotoFrame = 33080,
               kBatch = 32928;
    const struct {
        const char* name;
        UINT command;
        int button;
        ClickTiming how;
    } cases[] = {
        {"旋转任意角度 取消", kRotate, IDCANCEL, ClickTiming::Settled},
        {"旋转任意角度 确认", kRotate, IDOK, ClickTiming::AtOnce},
        {"调整相片大小 取消", kResize, IDCANCEL, ClickTiming::AtOnce},
        {"调整相片大小 确认", kResize, IDOK, ClickTiming::Settled},
        {"曲线工具 取消", kCurves, IDCANCEL, ClickTiming::AtOnce},
        {"曲线工具 确定", kCurves, IDOK, ClickTiming::Settled},
        {"冲印尺寸规格表 确定", kPrintSizes, IDOK, ClickTiming::AtOnce},
        {"摄影展示框 取消", kPhotoFrame, IDCANCEL, ClickTiming::AtOnce},
        {"摄影展示框 应用到当前相片", kPhotoFrame, IDOK, ClickTiming::Settled},
        {"批量转换 取消", kBatch, IDOK, ClickTiming::AtOnce},
    };
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    HWND mainWindow = program.MainWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring why;
        ASSERT_TRUE(program.Menu().Choose(mainWindow, program.Id(), c.command, &why)) << Narrow(why);
        HWND dialog = WaitForDialogWith(program.Id(), c.button);
        ASSERT_TRUE(dialog) << "the dialog did not open: " << Narrow(DescribeTopLevelWindows(program.Id()));
        EXPECT_TRUE(ClickClosesDialog(dialog, c.button, c.how)) << "the button took no click";
        if (IsWindow(dialog)) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(dialog); }, kStepRounds));
        ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    }
    CloseConfirmed(program.Run(), mainWindow);
}

TEST(DialogButtons, TheSpecialDatesDialogOfTheCalendarTakesRealClicks)
{
    const UINT kCalendarCommand = 33063;
    const int kDateNotesButton = 1333;
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    HWND mainWindow = program.MainWindow();
    std::wstring why;
    HWND panel = program.ChoosePanel(kCalendarCommand, &why);
    ASSERT_TRUE(panel) << Narrow(why);
    HWND notes = FindDescendant(panel, kDateNotesButton);
    ASSERT_TRUE(notes) << Narrow(DescribeControls(panel));
    WaitUntilSettled(mainWindow);
    const struct {
        const char* name;
        int button;
        ClickTiming how;
    } cases[] = {{"取消", IDCANCEL, ClickTiming::Settled}, {"确定", IDOK, ClickTiming::AtOnce}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ClickOn(MiddleOf(notes)));
        HWND dialog = WaitForDialogWith(program.Id(), c.button);
        ASSERT_TRUE(dialog) << "the panel's 特殊日期 took no click";
        EXPECT_TRUE(ClickClosesDialog(dialog, c.button, c.how)) << "the button took no click";
        if (IsWindow(dialog)) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(dialog); }, kStepRounds));
        ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    }
}

}  // namespace
