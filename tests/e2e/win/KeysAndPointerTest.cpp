// Real keys and pointer input in the running program, sent as a user's
// mouse and keyboard give them: the shortcuts still work after a panel is
// closed with the menu bar's close box, after a click on a command of the
// left bar and with the pointer resting over a window that follows hover;
// a double click in a panel's number box selects its text and nothing else;
// typed digits and letters after a click on a page command of the left bar
// leave the program answering; a negative angle is typed key by key into
// the rotate dialog.
#include "PanelSteps.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"
#include "driver/ScreenCapture.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cmath>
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

// 旋转任意角度 as a user types into it: the angle's text selected and
// deleted, then -125 key by key (the minus and the emptied edit are no
// number yet and must not be refused), OK clicked. The photo turns 125
// degrees counter-clockwise, as one step of the history: each quarter's
// middle lies where a plain turn of the point puts it on the grown canvas,
// and one undo gives the opened photo back.
TEST(KeysAndPointer, ANegativeAngleIsTypedKeyByKeyIntoTheRotateDialog)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    HWND mainWindow = program.MainWindow();
    const int row = ShownHistoryRow(mainWindow);
    ASSERT_GE(row, 0) << "the history shows no current step";
    std::wstring why;
    ASSERT_TRUE(ChooseCommand(program, kRotateAngle, &why)) << Narrow(why);
    HWND dialog = WaitForDialog(program.Id(), kStepRounds);
    ASSERT_TRUE(dialog) << Narrow(DescribeTopLevelWindows(program.Id()));
    HWND edit = FindDescendant(dialog, IDC_TOOL_VALUE);
    ASSERT_TRUE(edit) << Narrow(DescribeControls(dialog));
    WaitUntilSettled(dialog);
    ASSERT_TRUE(ClickOn(MiddleOf(edit)));
    TypeChord({VK_HOME});
    TypeChord({VK_SHIFT, VK_END});
    const LRESULT length = SendBounded(edit, WM_GETTEXTLENGTH);
    ASSERT_GT(length, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return SendBounded(edit, EM_GETSEL) == MAKELRESULT(0, length); },
                                       kStepRounds))
        << "the angle's text was not selected";

    // Each key's text stands in the edit, with no message over the dialog.
    const struct {
        WORD key;
        const wchar_t* shows;
    } keys[] = {{VK_DELETE, L""}, {VK_OEM_MINUS, L"-"}, {'1', L"-1"}, {'2', L"-12"}, {'5', L"-125"}};
    for (const auto& k : keys) {
        TypeChord({k.key});
        EXPECT_TRUE(testsupport::PumpUntil([&] { return TextOf(edit) == k.shows; }, kStepRounds))
            << "typed towards -125, the edit shows \"" << Narrow(TextOf(edit)) << "\" for \"" << Narrow(k.shows)
            << "\"; the program shows:\n"
            << Narrow(DescribeTopLevelWindows(program.Id()));
        ASSERT_EQ(dialog, FindDialog(program.Id())) << "a message came over the dialog: "
                                                    << Narrow(MessageOf(FindDialog(program.Id())));
    }
    ASSERT_TRUE(ClickOn(MiddleOf(GetDlgItem(dialog, IDOK))));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(dialog); }, kStepRounds)) << "OK left the dialog open";
    EXPECT_TRUE(testsupport::PumpUntil([&] { return HistoryRowOf(mainWindow) == row + 1; }, kStepRounds))
        << "the history did not move on by one step";

    CDibImage turned;
    ASSERT_TRUE(program.SaveAs("turned.png", &turned, &why)) << Narrow(why);
    // A counter-clockwise turn on the screen, whose rows run down: the
    // right-hand side goes up.
    const double kPi = 3.14159265358979323846, a = 125.0 * kPi / 180.0;
    const double w = kPhotoWidth, h = kPhotoHeight;
    const double turnedWidth = w * std::fabs(std::cos(a)) + h * std::sin(a);
    const double turnedHeight = w * std::sin(a) + h * std::fabs(std::cos(a));
    EXPECT_NEAR(turnedWidth, double(turned.GetWidth()), 2.0);
    EXPECT_NEAR(turnedHeight, double(turned.GetHeight()), 2.0);
    const struct {
        double x, y;  // a quarter's middle from the photo's, upright
        Quarter quarter;
    } middles[] = {{-w / 4, -h / 4, Quarter::Red},
                   {w / 4, -h / 4, Quarter::Green},
                   {-w / 4, h / 4, Quarter::Blue},
                   {w / 4, h / 4, Quarter::Yellow}};
    for (const auto& m : middles) {
        const double x = turned.GetWidth() / 2.0 + m.x * std::cos(a) + m.y * std::sin(a);
        const double y = turned.GetHeight() / 2.0 - m.x * std::sin(a) + m.y * std::cos(a);
        const COLORREF c = ColourAt(turned, LONG(x), LONG(y));
        const uint32_t rgb = uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
        EXPECT_EQ(m.quarter, ClassifyPixel(rgb))
            << QuarterName(m.quarter) << "'s middle at " << LONG(x) << ", " << LONG(y) << " shows " << Show(c);
    }
    EXPECT_TRUE(program.UndoGivesOpenedBack(&why)) << Narrow(why);
    CloseConfirmed(program.Run(), mainWindow);
}

}  // namespace
