// The print layout in the running program on a printer Wine offers without
// hardware (its PostScript driver writing to a file): 相片文件 > 排版与打印
// on the menu bar page opens the layout with the page preview showing the
// photo on white paper; 打印 writes one page with the photo on it.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "TestFiles.h"
#include "framework/win/AfxWin.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "win/FilePrinter.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

const int kPrinterList = 1506;

TEST(PrintLayout, ThePhotoIsLaidOutOnThePageAndPrinted)
{
    testsupport::TempDir dir;
    testsupport::FilePrinter printer(L"Tulvane Page Printer", dir.File("page.ps"));
    if (!printer.Ready()) GTEST_SKIP() << printer.Why();
    const std::wstring exe = ProgramPath(), photo = LPCWSTR(CString::FromUtf8(dir.File("print.png")));
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    ASSERT_TRUE(WriteQuarterPhoto(photo, 400, 600).IsValid());
    ProgramRun run(exe, Quoted(photo));
    ASSERT_TRUE(run.Started());
    const HWND mainWindow = WaitForPhotoWindows(run.Id(), kStartRounds, kStepRounds).mainWindow;
    ASSERT_TRUE(mainWindow);

    std::wstring why;
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), ID_FILE_PRINT, &why)) << Narrow(why);
    HWND dialog = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            dialog = FindDialog(run.Id());
            return dialog && FindDescendant(dialog, kPrinterList);
        },
        kStepRounds))
        << "the print layout did not open";
    // The page preview: white paper with the photo's four quarters on it.
    HWND preview = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            preview = FindWindowExW(dialog, nullptr, L"#32770", nullptr);
            if (!preview || !IsWindowVisible(preview)) return false;
            const testsupport::Capture shot = CaptureVisibleClient(preview);
            const RECT at = FindPhoto(shot);
            return at.right - at.left > 20 && ReadLayout(shot, at) == kUpright;
        },
        kStepRounds))
        << "the page preview does not show the photo";
    WaitUntilSettled(dialog);
    SaveScreenshot(dialog, L"print-layout.png");

    PressButton(dialog, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return printer.Output().find("%%EOF") != std::string::npos; },
                                       kStepRounds))
        << "nothing was printed";
    const std::string page = printer.Output();
    EXPECT_NE(std::string::npos, page.find("%%Orientation: Portrait"));
    EXPECT_NE(std::string::npos, page.find("%%Pages: 1"));
    EXPECT_NE(std::string::npos, page.find("image"));
    EXPECT_EQ(FindDialog(run.Id()), dialog) << "printing showed a message";

    PressButton(dialog, IDCANCEL);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, kStepRounds));
    CloseConfirmed(run, mainWindow);
}

}  // namespace
