// The collage board in the running program: 相片文件 > 新建拼贴画板 on the
// menu bar page asks the board's size; a size that is no number is refused
// with a message while the dialog stays, and a good one opens a new board.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "TestFiles.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

TEST(CollageBoard, ARefusedSizeKeepsTheDialogAndAGoodOneOpensABoard)
{
    testsupport::TempDir dir;
    const std::wstring exe = ProgramPath(), photo = Wide(dir.File("board.jpg"));
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    ASSERT_TRUE(WritePhoto(photo));
    ProgramRun run(exe, Quoted(photo));
    ASSERT_TRUE(run.Started());
    const HWND mainWindow = WaitForPhotoWindows(run.Id(), kStartRounds, kStepRounds).mainWindow;
    ASSERT_TRUE(mainWindow);

    std::wstring why;
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), ID_NEW_COLLAGE_BOARD, &why)) << Narrow(why);
    HWND dialog = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            dialog = FindDialog(run.Id());
            return dialog && GetDlgItem(dialog, IDC_BOARD_WIDTH);
        },
        kStepRounds))
        << "the collage board dialog did not open";

    SetDlgItemTextW(dialog, IDC_BOARD_WIDTH, L"640px");
    PressButton(dialog, IDOK);
    HWND box = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            box = FindDialog(run.Id());
            return box && box != dialog;
        },
        kStepRounds))
        << "a size with letters was taken";
    EXPECT_NE(std::wstring::npos, MessageOf(box).find(L"30000")) << Narrow(MessageOf(box));
    PressButton(box, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return FindDialog(run.Id()) == dialog; }, kStepRounds));

    SetDlgItemTextW(dialog, IDC_BOARD_WIDTH, L"640");
    SetDlgItemTextW(dialog, IDC_BOARD_HEIGHT, L"480");
    PressButton(dialog, IDOK);
    EXPECT_EQ(WaitForDocuments(mainWindow, 2, kStepRounds).size(), 2u) << "no board opened";
    CloseConfirmed(run, mainWindow);
}

}  // namespace
