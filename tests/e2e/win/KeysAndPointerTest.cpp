// Real keys and pointer input in the running program, sent as a user's
// mouse and keyboard give them: the shortcuts still work after a panel is
// closed with the menu bar's close box, after a click on a command of the
// left bar and with the pointer resting over a window that follows hover;
// a double click in a panel's number box selects its text and nothing else;
// typed digits and letters after a click on a page command of the left bar
// leave the program answering.
#include "PanelSteps.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"
#include "driver/ScreenCapture.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

const int kCloseBox = 1685;      // the menu bar page's close box of a maximised photo
const int kMirrorButton = 1223;  // 水平镜像 on the left bar
const int kTopTab = IDC_TOPTAB_BASE_ADJUST;  // the first mode tab above the pages
const int kComposeTab = IDC_TOPTAB_ORIGINAL_COMPOSE;
const QuarterLayout kMirrored = {{{Quarter::Green, Quarter::Red}, {Quarter::Yellow, Quarter::Blue}}};

bool ShowsLayout(HWND view, const QuarterLayout& layout)
{
    return testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = CaptureVisibleClient(view);
            return ReadLayout(shot, FindPhoto(shot)) == layout;
        },
        kStepRounds);
}

// A click on the middle of the photo window, as a user gives it focus.
bool ClickThePhoto(HWND view) { return ClickOn(MiddleOf(view)); }

TEST(KeysAndPointer, ShortcutsWorkAfterThePanelIsClosedWithTheMenuBarsCloseBox)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    HWND mainWindow = program.MainWindow(), view = program.View();
    std::wstring why;
    HWND panel = program.ChoosePanel(kGaussianBlurCommand, &why);
    ASSERT_TRUE(panel) << Narrow(why);
    HWND closeBox = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return (closeBox = FindShownDescendant(mainWindow, kCloseBox)) != nullptr; }, kStepRounds))
        << "no close box on the menu bar page";
    ASSERT_TRUE(ClickOn(MiddleOf(closeBox)));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ShownPanel(view) == nullptr; }, kStepRounds))
        << "the close box left the panel open";

    // Alt+G brings the Gaussian panel back, with or without a click on the
    // photo first.
    TypeChord({VK_MENU, 'G'});
    EXPECT_TRUE(testsupport::PumpUntil([&] { return ShownPanel(view) != nullptr; }, kStepRounds))
        << "Alt+G did nothing after the close box";
    ASSERT_TRUE(ClickOn(MiddleOf(FindShownDescendant(mainWindow, kCloseBox))));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ShownPanel(view) == nullptr; }, kStepRounds));
    ASSERT_TRUE(ClickThePhoto(view));
    TypeChord({VK_MENU, 'G'});
    EXPECT_TRUE(testsupport::PumpUntil([&] { return ShownPanel(view) != nullptr; }, kStepRounds))
        << "Alt+G did nothing after the close box and a click on the photo";
    CloseConfirmed(program.Run(), mainWindow);
}

TEST(KeysAndPointer, ShortcutsWorkAfterAClickOnACommandOfTheLeftBar)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    HWND mainWindow = program.MainWindow(), view = program.View();
    HWND mirror = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return (mirror = FindShownDescendant(mainWindow, kMirrorButton)) != nullptr; }, kStepRounds))
        << "no 水平镜像 on the left bar";
    ASSERT_TRUE(ClickOn(MiddleOf(mirror)));
    ASSERT_TRUE(ShowsLayout(view, kMirrored)) << "水平镜像 took no click";

    // The pointer still rests on the bar's button: Ctrl+Z undoes.
    TypeChord({VK_CONTROL, 'Z'});
    EXPECT_TRUE(ShowsLayout(view, kUpright)) << "Ctrl+Z did nothing after the bar's command";
    // After a click on the photo: Ctrl+Y redoes, Alt+H mirrors back.
    ASSERT_TRUE(ClickThePhoto(view));
    TypeChord({VK_CONTROL, 'Y'});
    EXPECT_TRUE(ShowsLayout(view, kMirrored)) << "Ctrl+Y did nothing after a click on the photo";
    TypeChord({VK_MENU, 'H'});
    EXPECT_TRUE(ShowsLayout(view, kUpright)) << "Alt+H did nothing after a click on the photo";
    CloseConfirmed(program.Run(), mainWindow);
}

TEST(KeysAndPointer, CtrlZUndoesWithThePointerRestingOverAWindowThatFollowsHover)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    HWND mainWindow = program.MainWindow(), view = program.View();
    // Where the pointer rests: a point of the window itself, not of a child
    // (the EXIF panel's title strip, above its histogram).
    const struct {
        const char* name;
        int id;
        POINT (*restingPoint)(HWND window);
    } windows[] = {
        {"navigator", IDC_INFOBAR_NAVIGATOR, MiddleOf},
        {"EXIF panel", IDC_INFOBAR_EXIF, [](HWND w) { return ScreenPointOf(w, POINT{20, 8}); }},
        {"水平镜像 button", kMirrorButton, MiddleOf},
    };
    for (const auto& w : windows) {
        HWND window = FindShownDescendant(mainWindow, w.id);
        ASSERT_TRUE(window) << "no " << w.name << " showing";
        ASSERT_TRUE(ClickThePhoto(view));
        TypeChord({VK_MENU, 'H'});
        ASSERT_TRUE(ShowsLayout(view, kMirrored)) << "Alt+H did not mirror before the " << w.name;
        ASSERT_TRUE(PointerTo(w.restingPoint(window))) << w.name;
        WaitUntilSettled(mainWindow);
        TypeChord({VK_CONTROL, 'Z'});
        EXPECT_TRUE(ShowsLayout(view, kUpright)) << "Ctrl+Z did nothing with the pointer over the " << w.name;
    }
    CloseConfirmed(program.Run(), mainWindow);
}

TEST(KeysAndPointer, ADoubleClickInAPanelsNumberBoxSelectsItsTextAndNothingElse)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    HWND mainWindow = program.MainWindow();
    std::wstring why;
    HWND panel = program.ChoosePanel(kGaussianBlurCommand, &why);
    ASSERT_TRUE(panel) << Narrow(why);
    HWND edit = FindDescendant(panel, kGaussianRadiusEdit);
    ASSERT_TRUE(edit) << Narrow(DescribeControls(panel));
    HWND tab = FindShownDescendant(mainWindow, kTopTab);
    ASSERT_TRUE(tab) << "no mode tab showing";
    WaitUntilSettled(mainWindow);
    ASSERT_TRUE(DoubleClickOn(MiddleOf(edit)));

    // The edit selects its whole number...
    const LRESULT length = SendBounded(edit, WM_GETTEXTLENGTH);
    ASSERT_GT(length, 0);
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return SendBounded(edit, EM_GETSEL) == MAKELRESULT(0, length); }, kStepRounds))
        << "the double click did not select the number";
    // ... and the window stays as it was: the tabs above the pages show.
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    EXPECT_TRUE(IsWindowVisible(tab)) << "the double click switched to full-screen editing";
    EXPECT_TRUE(IsWindowVisible(panel));
    CloseConfirmed(program.Run(), mainWindow);
}

// Each of the composition column's page commands (特色蒙板照, 数码艺术合成照)
// clicked, its page shown, then keys typed that no control of the bars
// takes: the clicked command's page was put away with the focus in it.
TEST(KeysAndPointer, KeysTypedAfterALeftBarPageCommandLeaveTheProgramAnswering)
{
    SolidPhotosRun program;
    ASSERT_TRUE(program.Ready()) << "the two photos did not show";
    HWND mainWindow = program.MainWindow();
    for (const int command : {1297, 1343}) {
        SCOPED_TRACE(command);
        HWND composeTab = FindShownDescendant(mainWindow, kComposeTab), button = nullptr;
        ASSERT_TRUE(composeTab) << "no 创意合成 tab";
        ASSERT_TRUE(ClickOn(MiddleOf(composeTab)));
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return (button = FindShownDescendant(mainWindow, command)) != nullptr; }, kStepRounds))
            << "the 创意合成 column did not show";
        WaitUntilSettled(mainWindow);
        ASSERT_TRUE(ClickOn(MiddleOf(button)));
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return FindShownDescendant(mainWindow, kMaskBrowser) != nullptr; }, kStepRounds))
            << "the command's page did not show";
        for (const WORD key : {WORD('8'), WORD('5'), WORD('C')}) TypeChord({key});

        // Input is taken in order: a click on the first mode tab, which
        // shows its column, comes through only after the keys.
        HWND firstTab = FindShownDescendant(mainWindow, kTopTab);
        ASSERT_TRUE(firstTab) << "no mode tab showing";
        ASSERT_TRUE(ClickOn(MiddleOf(firstTab)));
        EXPECT_TRUE(testsupport::PumpUntil(
            [&] { return FindShownDescendant(mainWindow, kMirrorButton) != nullptr; }, kStepRounds))
            << "the program took no click after the keys";
        ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1) << "the program does not answer";
    }
    CloseConfirmed(program.Run(), mainWindow);
}

}  // namespace
