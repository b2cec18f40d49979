// What is saved right after a command equals what is saved once the view has
// painted: a text confirmed on the text-art page lies near the photo's
// corner, each command is typed and, in the same report, Ctrl+Alt+S (save as
// decoration, which merges every layer into the file), so that no paint
// comes between. 融合所有图层 (Shift+Alt+M) saves what it shows and is one
// key of Ctrl+Z and of Ctrl+Y (with the one layer here; the document
// library's test merges several).
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"
#include "sidebars/TextArtRules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace e2e;

constexpr DWORD kTextPhotoWidth = 900, kTextPhotoHeight = 600;

// The folder the program saves decorations into.
std::wstring DecorationFolder()
{
    wchar_t windows[MAX_PATH] = {0};
    GetWindowsDirectoryW(windows, MAX_PATH);
    return std::wstring(1, windows[0]) + L":\\winqzdll\\tools\\我的装饰物\\";
}

// Ctrl+Alt+S typed after `command` in one report (alone when there is
// none), the note that names the saved file answered, and the file read
// back; false with the step that failed in `why`.
bool SaveDecoration(DWORD processId, const std::vector<WORD>& command, CDibImage* saved, std::wstring* why)
{
    std::vector<std::vector<WORD>> chords;
    if (!command.empty()) chords.push_back(command);
    chords.push_back({VK_CONTROL, VK_MENU, 'S'});
    TypeChords(chords);
    HWND note = WaitForDialog(processId, kStepRounds);
    if (!note) {
        *why = L"no note of the saved decoration:\n" + DescribeTopLevelWindows(processId);
        return false;
    }
    // "已保存到“我的装饰物”：装饰物_....png"
    const std::wstring text = MessageOf(note);
    const size_t colon = text.find(L'：'), end = text.find(L".png");
    PressButton(note, IDOK);
    if (colon == std::wstring::npos || end == std::wstring::npos || end < colon) {
        *why = L"the note names no file: " + text;
        return false;
    }
    if (!testsupport::PumpUntil([&] { return FindDialog(processId) == nullptr; }, kStepRounds)) {
        *why = L"the note stays";
        return false;
    }
    const std::wstring path = DecorationFolder() + text.substr(colon + 1, end + 4 - colon - 1);
    if (saved->Load(path.c_str(), kPngType)) return true;
    *why = L"the saved decoration cannot be read: " + path;
    return false;
}

// The text "HMHM" typed with the real keys on the text-art page and
// confirmed: it lands at the photo's top left.
bool AddText(HWND mainWindow, std::wstring* why)
{
    const int row = ShownHistoryRow(mainWindow);
    if (row < 0) {
        *why = L"the history shows no current step";
        return false;
    }
    HWND tab = FindShownDescendant(mainWindow, kTextArtTab);
    HWND box = nullptr, confirm = nullptr;
    if (!tab || !ClickOn(MiddleOf(tab)) ||
        !testsupport::PumpUntil(
            [&] {
                box = FindShownDescendant(mainWindow, textart::kTextBox, L"Edit");
                confirm = FindShownDescendant(mainWindow, textart::kConfirm, L"Button");
                return box && confirm;
            },
            kStepRounds)) {
        *why = L"the text-art page did not show:\n" + DescribeControls(mainWindow);
        return false;
    }
    if (!ClickOn(MiddleOf(box))) return false;
    for (WORD key : {'H', 'M', 'H', 'M'}) TypeChord({VK_SHIFT, key});
    if (!testsupport::PumpUntil([&] { return TextOf(box) == L"HMHM"; }, kStepRounds)) {
        *why = L"the text box holds \"" + TextOf(box) + L"\"";
        return false;
    }
    if (!ClickOn(MiddleOf(confirm)) ||
        !testsupport::PumpUntil([&] { return HistoryRowOf(mainWindow) == row + 1; }, kStepRounds)) {
        *why = L"the confirmed text added no step";
        return false;
    }
    return true;
}

// One command typed, at once followed by the save; where the history's
// current row must then be (relative to the row before the command, or
// where an earlier row left it), and which earlier save it must equal.
struct AtOnceKeys {
    const char* name;
    std::vector<WORD> keys;
    int rowChange;            // ignored when backToRowOf is given
    const char* backToRowOf;  // the row this step returns the history to
    const char* sameAs;       // the picture saved at that step (or "start")
};

const AtOnceKeys kAtOnceKeys[] = {
    {"Alt+. turns right", {VK_MENU, VK_OEM_PERIOD}, 1, nullptr, nullptr},
    {"Ctrl+Z after the turn", {VK_CONTROL, 'Z'}, -1, nullptr, "start"},
    {"Ctrl+Y turns again", {VK_CONTROL, 'Y'}, 1, nullptr, "Alt+. turns right"},
    {"Ctrl+Z after the redo", {VK_CONTROL, 'Z'}, -1, nullptr, "start"},
    {"Alt+H mirrors", {VK_MENU, 'H'}, 1, nullptr, nullptr},
    {"Ctrl+Z after the mirror", {VK_CONTROL, 'Z'}, -1, nullptr, "start"},
    {"Alt+, turns left", {VK_MENU, VK_OEM_COMMA}, 1, nullptr, nullptr},
    {"Ctrl+Z after the left turn", {VK_CONTROL, 'Z'}, -1, nullptr, "start"},
    // One Ctrl+Z gives the text layer back, one Ctrl+Y merges again.
    {"Shift+Alt+M merges all", {VK_SHIFT, VK_MENU, 'M'}, 0, nullptr, "start"},
    {"Ctrl+Z after the merge", {VK_CONTROL, 'Z'}, 0, "Ctrl+Z after the left turn", "start"},
    {"Ctrl+Y merges again", {VK_CONTROL, 'Y'}, 0, "Shift+Alt+M merges all", "start"},
};

TEST(MergeAtOnce, WhatIsSavedRightAfterACommandIsWhatIsSavedAfterAPaint)
{
    QuarterPhotoRun program(kTextPhotoWidth, kTextPhotoHeight);
    ASSERT_TRUE(program.Ready());
    HWND mainWindow = program.MainWindow();
    std::wstring why;
    ASSERT_TRUE(AddText(mainWindow, &why)) << Narrow(why);
    // The keys go to the photo window: a click on the photo far from the
    // text, which adds no step.
    const Seen seen = Look(program.View());
    const int textRow = ShownHistoryRow(mainWindow);
    ASSERT_TRUE(ClickOn(ScreenPointOf(program.View(), POINT{seen.photo.right - 30, seen.photo.bottom - 30})));
    WaitUntilSettled(mainWindow);
    ASSERT_EQ(HistoryRowOf(mainWindow), textRow) << "the click changed the photo";

    std::map<std::string, CDibImage> saved;
    std::map<std::string, int> rows;
    ASSERT_TRUE(SaveDecoration(program.Id(), {}, &saved["start"], &why)) << Narrow(why);
    ASSERT_GT(DifferingPixels(saved["start"], program.Opened()), 200) << "no text in the saved picture";
    for (const AtOnceKeys& step : kAtOnceKeys) {
        SCOPED_TRACE(step.name);
        WaitUntilSettled(mainWindow);
        const int row = ShownHistoryRow(mainWindow);
        CDibImage atOnce;
        ASSERT_TRUE(SaveDecoration(program.Id(), step.keys, &atOnce, &why)) << Narrow(why);
        int now = -1;
        if (step.backToRowOf) {
            ASSERT_TRUE(rows.count(step.backToRowOf));
            const int wanted = rows[step.backToRowOf];
            EXPECT_TRUE(testsupport::PumpUntil([&] { return (now = HistoryRowOf(mainWindow)) == wanted; }, kStepRounds))
                << "one key should take the history to row " << wanted << "; it is at " << now;
        } else if (step.rowChange) {
            EXPECT_TRUE(testsupport::PumpUntil([&] { return (now = HistoryRowOf(mainWindow)) == row + step.rowChange; },
                                               kStepRounds))
                << "the history's row is " << now << ", was " << row;
        } else {
            EXPECT_TRUE(testsupport::PumpUntil([&] { return (now = HistoryRowOf(mainWindow)) > row; }, kStepRounds))
                << "the command added no step";
        }
        rows[step.name] = now;

        // The same picture once the view has painted.
        WaitUntilSettled(mainWindow);
        CDibImage painted;
        ASSERT_TRUE(SaveDecoration(program.Id(), {}, &painted, &why)) << Narrow(why);
        EXPECT_EQ(DifferingPixels(atOnce, painted), 0) << "saved at once unlike saved after a paint";
        if (step.sameAs) {
            EXPECT_EQ(DifferingPixels(atOnce, saved[step.sameAs]), 0) << "unlike " << step.sameAs;
        }
        saved[step.name] = atOnce;
        if (std::string(step.name) == "Alt+. turns right") SaveSettledScreenshot(mainWindow, L"merge-at-once-turned.png");
    }
    CloseConfirmed(program.Run(), mainWindow);
}

}  // namespace
