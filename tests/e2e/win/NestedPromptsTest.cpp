// The prompts that a modal dialog of the running program opens: each ended
// by Esc and by OK, as a user does, leaves its dialog in front with the main
// window refusing input (a click on the photo's close box does nothing),
// and the dialog's OK then does its work. The character picture's save
// prompt, which its 生成 opens, ended by Esc leaves the dialog in front with
// its settings. And the photo closed by the program's own close command
// while a dialog works on it: the dialog ends first, nothing is committed,
// and the program runs on.
#include "DarkroomSteps.h"
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "SavePrompt.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace e2e;

const int kPhotoCloseBox = 1685;      // the menu bar page's close box of a maximised photo
const int kFolderBrowserPath = 14148;  // the folder browser's typed path

enum class NestedAnswer { SavedFile, OpenedFile, Folder };

struct NestedPromptRow {
    const char* name;
    UINT command;
    int button;          // the dialog's button that opens the prompt
    NestedAnswer answer;  // what OK in the prompt is given
    const char* file;    // the file the answer names, in the test's folder
    bool commits;        // the dialog's OK adds a step to the photo's history (the
                         // batch dialog's OK only closes it)
    const wchar_t* shot;  // a screenshot after the prompt's Esc, when named
};

// The tone dialogs save a preset before they load it.
const NestedPromptRow kNestedPromptRows[] = {
    {"levels, save", ID_TOOL_LEVELS, IDC_LEVEL_SAVE, NestedAnswer::SavedFile, "levels.clv", true, nullptr},
    {"levels, load", ID_TOOL_LEVELS, IDC_LEVEL_LOAD, NestedAnswer::OpenedFile, "levels.clv", true,
     L"levels-after-load-esc.png"},
    {"curves, save", ID_TOOL_CURVES, IDC_CURVE_SAVE, NestedAnswer::SavedFile, "curves.cur", true, nullptr},
    {"curves, load", ID_TOOL_CURVES, IDC_CURVE_LOAD, NestedAnswer::OpenedFile, "curves.cur", true, nullptr},
    {"batch JPEG, source folder", ID_BATCH_JPEG, IDC_ALLTO_BROWSE_SOURCE, NestedAnswer::Folder, "", false,
     L"batch-after-browse-esc.png"},
};

// A visible dialog of the process other than `dialog`: the prompt it opened.
HWND NestedWindow(DWORD processId, HWND dialog)
{
    for (HWND wnd : TopLevelWindows(processId))
        if (wnd != dialog && ClassOf(wnd) == L"#32770") return wnd;
    return nullptr;
}

HWND WaitForNested(DWORD processId, HWND dialog)
{
    HWND nested = nullptr;
    testsupport::PumpUntil([&] { return (nested = NestedWindow(processId, dialog)) != nullptr; }, kStepRounds);
    return nested;
}

// What a user sees after a prompt ended: the dialog in front, taking input,
// and the main window refusing it. Empty when so, else what is wrong.
std::string DialogStillInFront(HWND dialog, HWND mainWindow)
{
    if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return "the dialog went";
    if (!testsupport::PumpUntil([&] { return GetForegroundWindow() == dialog; }, kStepRounds))
        return "the dialog is not the active window; in front: " + Narrow(ClassOf(GetForegroundWindow())) + " \"" +
               Narrow(TextOf(GetForegroundWindow())) + "\"";
    if (!IsWindowEnabled(dialog)) return "the dialog is disabled";
    if (IsWindowEnabled(mainWindow)) return "the main window takes input under the dialog";
    return "";
}

// OK in the prompt with the row's answer typed in, as a user types it.
bool AnswerNested(HWND prompt, const NestedPromptRow& row, const std::wstring& path)
{
    HWND box = row.answer == NestedAnswer::Folder ? FindDescendant(prompt, kFolderBrowserPath) : PromptNameBox(prompt);
    if (!box || !SetTextOf(box, path)) return false;
    if (!ClickOn(MiddleOf(box))) return false;
    TypeChord({VK_RETURN});
    return true;
}

// The photo maximised, as its maximise box does; the menu bar page's close
// box of the photo then, null when it does not show.
HWND MaximisedPhotoCloseBox(HWND mainWindow)
{
    const std::vector<HWND> documents = DocumentWindows(FindMdiClient(mainWindow));
    if (documents.empty()) return nullptr;
    PostMessageW(documents[0], WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    HWND box = nullptr;
    testsupport::PumpUntil([&] { return (box = FindShownDescendant(mainWindow, kPhotoCloseBox)) != nullptr; },
                           kStepRounds);
    return box;
}

std::wstring WithoutSlash(std::wstring folder)
{
    while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    return folder;
}

// The dialog of the command, chosen from the menu bar page; null when it
// did not come.
HWND OpenDialog(QuarterPhotoRun& program, UINT command)
{
    std::wstring why;
    if (!program.Menu().Choose(program.MainWindow(), program.Id(), command, &why)) {
        ADD_FAILURE() << Narrow(why);
        return nullptr;
    }
    HWND dialog = WaitForDialog(program.Id(), kStepRounds);
    EXPECT_TRUE(dialog) << "no dialog; the program shows:\n" << Narrow(DescribeTopLevelWindows(program.Id()));
    return dialog;
}

// The dialog's button clicked, as the pointer does; the prompt it opens.
HWND OpenNested(const QuarterPhotoRun& program, HWND dialog, int button)
{
    // Clicked once the dialog has come up in front and painted.
    if (!testsupport::PumpUntil([&] { return GetForegroundWindow() == dialog; }, kStepRounds)) {
        ADD_FAILURE() << "the dialog did not come in front";
        return nullptr;
    }
    WaitUntilSettled(dialog);
    HWND control = GetDlgItem(dialog, button);
    if (!control || !ClickOn(MiddleOf(control))) {
        ADD_FAILURE() << "no button " << button << " to click:\n" << Narrow(DescribeControls(dialog));
        return nullptr;
    }
    HWND nested = WaitForNested(program.Id(), dialog);
    EXPECT_TRUE(nested) << "no prompt; the program shows:\n" << Narrow(DescribeTopLevelWindows(program.Id()));
    return nested;
}

}  // namespace

TEST(NestedPrompts, APromptEndedByEscOrOkLeavesItsDialogInFrontAndTheDialogsOkWorks)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    const HWND mainWindow = program.MainWindow();
    const DWORD id = program.Id();
    const HWND closeBox = MaximisedPhotoCloseBox(mainWindow);
    ASSERT_TRUE(closeBox) << "no close box of the maximised photo";
    for (const NestedPromptRow& row : kNestedPromptRows) {
        SCOPED_TRACE(row.name);
        // The list shows no current row while something covers it.
        int historyBefore = -1;
        ASSERT_TRUE(testsupport::PumpUntil([&] { return (historyBefore = HistoryRowOf(mainWindow)) >= 0; }, kStepRounds))
            << "the history shows no current step";
        HWND dialog = OpenDialog(program, row.command);
        ASSERT_TRUE(dialog);

        HWND prompt = OpenNested(program, dialog, row.button);
        ASSERT_TRUE(prompt);
        TypeChord({VK_ESCAPE});
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(prompt); }, kStepRounds)) << "Esc left the prompt";
        EXPECT_EQ(DialogStillInFront(dialog, mainWindow), "") << "after Esc";
        if (row.shot) SaveSettledScreenshot(mainWindow, row.shot);

        prompt = OpenNested(program, dialog, row.button);
        ASSERT_TRUE(prompt);
        const std::wstring path = row.answer == NestedAnswer::Folder ? WithoutSlash(program.File("")) : program.File(row.file);
        ASSERT_TRUE(AnswerNested(prompt, row, path)) << "no box to type the answer in:\n"
                                                     << Narrow(DescribeControls(prompt));
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(prompt); }, kStepRounds))
            << "OK left the prompt: " << Narrow(MessageOf(NestedWindow(id, dialog)));
        EXPECT_EQ(DialogStillInFront(dialog, mainWindow), "") << "after OK";
        // The prompt goes before the program writes the preset, which comes
        // whole under its name only once written beside it.
        if (row.answer == NestedAnswer::SavedFile) {
            EXPECT_TRUE(testsupport::PumpUntil(
                [&] { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }, kStepRounds))
                << "the preset was not saved";
        }
        if (row.answer == NestedAnswer::Folder) {
            EXPECT_EQ(WithoutSlash(TextOf(GetDlgItem(dialog, IDC_ALLTO_SOURCE))), path)
                << "the chosen folder is not in the dialog";
        }

        // The close box of the photo under the dialog takes no click.
        ASSERT_TRUE(ClickOn(MiddleOf(closeBox)));
        ASSERT_TRUE(ClickOn(MiddleOf(GetDlgItem(dialog, IDOK))));
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(dialog); }, kStepRounds))
            << "the dialog's OK did not end it";
        ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1) << "the program stopped answering";
        EXPECT_EQ(PhotoCount(mainWindow), 1u) << "the click on the close box under the dialog closed the photo";
        if (row.commits) {
            EXPECT_TRUE(testsupport::PumpUntil([&] { return HistoryRowOf(mainWindow) == historyBefore + 1; },
                                               kStepRounds))
                << "the dialog's OK committed nothing: history row " << HistoryRowOf(mainWindow) << " after "
                << historyBefore;
        }
    }
    CloseConfirmed(program.Run(), mainWindow);
}

TEST(NestedPrompts, EscInTheCharacterPicturesSavePromptKeepsTheDialogWithItsSettings)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    const HWND mainWindow = program.MainWindow();
    // 数码暗房, 字符图像.
    HWND grid = ShowDarkroomGrid(mainWindow, kStepRounds);
    ASSERT_TRUE(grid) << "no darkroom grid";
    ASSERT_TRUE(ClickGridIcon(grid, kDarkroomCharacterPicture, kDarkroomItems));
    HWND dialog = WaitForDialog(program.Id(), kStepRounds);
    ASSERT_TRUE(dialog) << "no dialog; the program shows:\n" << Narrow(DescribeTopLevelWindows(program.Id()));
    // Settings of the user's own, unlike the opening ones ($@o*+:., 8, 12).
    const struct {
        int id;
        const wchar_t* text;
    } settings[] = {{IDC_TEXTPIC_CHARS, L"#=-"}, {IDC_TEXTPIC_WIDTH, L"5"}, {IDC_TEXTPIC_HEIGHT, L"17"}};
    for (const auto& setting : settings) ASSERT_TRUE(SetTextOf(GetDlgItem(dialog, setting.id), setting.text));

    // 生成 opens the save prompt; Esc ends it.
    HWND prompt = OpenNested(program, dialog, IDOK);
    ASSERT_TRUE(prompt);
    TypeChord({VK_ESCAPE});
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(prompt); }, kStepRounds)) << "Esc left the prompt";
    EXPECT_EQ(DialogStillInFront(dialog, mainWindow), "") << "after Esc";
    if (IsWindow(dialog)) {
        for (const auto& setting : settings)
            EXPECT_EQ(TextOf(GetDlgItem(dialog, setting.id)), setting.text) << "a setting was lost";
        SaveSettledScreenshot(mainWindow, L"character-picture-after-save-esc.png");
        // 取消 ends it.
        ASSERT_TRUE(ClickOn(MiddleOf(GetDlgItem(dialog, IDCANCEL))));
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(dialog); }, kStepRounds)) << "取消 left the dialog";
    }
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1) << "the program stopped answering";
    CloseConfirmed(program.Run(), mainWindow);
}

TEST(NestedPrompts, ThePhotoClosedUnderAnOpenDialogEndsItAndCommitsNothing)
{
    const struct {
        const char* name;
        bool promptOpen;
    } cases[] = {{"the dialog alone", false}, {"its load prompt open", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuarterPhotoRun program;
        ASSERT_TRUE(program.Ready()) << "no upright photo";
        const HWND mainWindow = program.MainWindow();
        HWND dialog = OpenDialog(program, ID_TOOL_LEVELS);
        ASSERT_TRUE(dialog);
        HWND prompt = c.promptOpen ? OpenNested(program, dialog, IDC_LEVEL_LOAD) : nullptr;
        if (c.promptOpen) {
            ASSERT_TRUE(prompt);
        }

        // The program's own close command for the photo, as the menu bar
        // page's close box gives it.
        PressButton(FindMenuBarPage(mainWindow), kPhotoCloseBox);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return PhotoCount(mainWindow) == 0; }, kStepRounds))
            << "the photo did not close; the program shows:\n" << Narrow(DescribeTopLevelWindows(program.Id()));
        EXPECT_FALSE(IsWindow(dialog)) << "the dialog outlived its photo";
        if (IsWindow(dialog)) ClickOn(MiddleOf(GetDlgItem(dialog, IDOK)));
        ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1) << "the program stopped answering";
        EXPECT_TRUE(program.Run().Running()) << "the program ended";
        // A commit would have changed the photo, and its close asked first.
        HWND box = FindDialog(program.Id());
        EXPECT_FALSE(box) << Narrow(MessageOf(box));
        CloseConfirmed(program.Run(), mainWindow);
    }
}
