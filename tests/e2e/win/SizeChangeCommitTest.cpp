// The panels committed with OK after each change of the photo's size or
// orientation that a user makes (quarter turns both ways, free rotation,
// resize, crop), on a photo large enough to preview reduced at its fitted
// zoom, where the changed photo no longer fits the view: the program goes on
// answering, the history holds the panel's step, and the undo of every step
// gives the changed photo back to the pixel. A colour panel's result after a
// turn is its result on the upright photo, turned.
//
// Every panel of the document's table is committed after one of the changes,
// the table dealt over them; TULVANE_E2E_EVERY_PANEL=1 commits every panel
// after every change (five times as long).
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "document/win/PanelCommands.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace e2e;

// At this size the photo previews reduced at its fitted zoom, and a quarter
// turn of it no longer fits the view.
constexpr DWORD kLargePhotoWidth = 3000, kLargePhotoHeight = 2000;
constexpr UINT kCrop = 32820;
constexpr UINT kRestoreBrush = 33031;
// What the restore brush says after a change of the photo's size, and its hint.
const wchar_t kRestoreSizeChanged[] = L"原图片大小已发生变化，无法再使用还原画笔进行还原操作。";
const wchar_t kRestoreSizeHint[] = L"提示：请您确保以后先进行原图片大小修改操作，再进行效果等编辑，以使还原画笔发挥作用。";
// The panel that compares before and after commits nothing.
constexpr UINT kComparison = 32986;

struct SizeChange {
    const char* name;
    bool (*make)(QuarterPhotoRun& program, std::wstring* why);
    // The changed size when it is known beforehand; 0 x 0 when not.
    SIZE size;
};

const SizeChange kChanges[] = {
    {"顺时针旋转90度", [](QuarterPhotoRun& p, std::wstring* why) { return ChooseCommand(p, kTurnRight, why); },
     {LONG(kLargePhotoHeight), LONG(kLargePhotoWidth)}},
    {"逆时针旋转90度", [](QuarterPhotoRun& p, std::wstring* why) { return ChooseCommand(p, kTurnLeft, why); },
     {LONG(kLargePhotoHeight), LONG(kLargePhotoWidth)}},
    {"旋转任意角度",
     [](QuarterPhotoRun& p, std::wstring* why) { return ChooseCommand(p, kRotateAngle, why) && ConfirmDialog(p.Id(), {}, why); },
     {0, 0}},
    {"调整相片大小",
     [](QuarterPhotoRun& p, std::wstring* why) {
         return ChooseCommand(p, kResize, why) && ConfirmDialog(p.Id(), {{kResampleWidth, L"3600"}}, why);
     },
     {0, 0}},
    {"自由裁剪", [](QuarterPhotoRun& p, std::wstring* why) { return CropTo(p, L"2700", L"1800", why); }, {2700, 1800}},
};
constexpr int kChangeCount = int(sizeof(kChanges) / sizeof(kChanges[0]));
// Two slices of the panel table a change: each test's run stays short on a
// slow machine.
constexpr int kSliceCount = 2 * kChangeCount;

bool EveryPanelAfterEveryChange()
{
    const char* every = std::getenv("TULVANE_E2E_EVERY_PANEL");
    return every && std::string(every) == "1";
}

// Until the history's current row is `row`; false when it stays elsewhere.
bool HistoryComesTo(HWND mainWindow, int row)
{
    return testsupport::PumpUntil([&] { return HistoryRowOf(mainWindow) == row; }, kStepRounds);
}

// A brush panel's canvas stroked once across its middle, as a hand does;
// other panels are left as they open.
void StrokeABrushCanvas(HWND panel)
{
    HWND canvas = FindShownDescendant(panel, kRestoreBrushCanvas);
    if (!canvas) return;
    RECT r = {};
    GetWindowRect(canvas, &r);
    const LONG midY = (r.top + r.bottom) / 2, w = r.right - r.left;
    Drag(POINT{r.left + w / 3, midY}, POINT{r.left + 2 * w / 3, midY + 10}, 8);
}

// A command given to the main window as its menu bar page gives it. The
// table opens some eighty panels a run: the menus' own driving is the other
// tests' concern, and under load a long pop-up now and then opened late.
void Give(HWND mainWindow, UINT command) { PostMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(command, 0), 0); }

// The panel of `command` opened, committed with the Return key as a user
// commits it, and its step undone: false with the step that failed in `why`.
bool CommitAndUndo(QuarterPhotoRun& program, UINT command, std::wstring* why)
{
    HWND mainWindow = program.MainWindow();
    const int row = ShownHistoryRow(mainWindow);
    if (row < 0) {
        *why = L"the history shows no current step before the panel";
        return false;
    }
    Give(mainWindow, command);
    if (command == kRestoreBrush) {
        // The brush paints from the photo before its latest change, which no
        // longer lines up: the program says so and opens no panel.
        HWND box = WaitForDialog(program.Id(), kStepRounds);
        if (!box) {
            *why = L"还原笔刷 after a change of size said nothing";
            return false;
        }
        const std::wstring said = MessageOf(box);
        if (said.find(kRestoreSizeChanged) == std::wstring::npos || said.find(kRestoreSizeHint) == std::wstring::npos) {
            *why = L"还原笔刷 after a change of size said something else:\n" + said;
            return false;
        }
        PressButton(box, IDOK);
        return testsupport::PumpUntil([&] { return !IsWindow(box); }, kStepRounds);
    }
    HWND panel = nullptr;
    if (!testsupport::PumpUntil([&] { return (panel = ShownPanel(program.View())) != nullptr; }, kStepRounds)) {
        *why = L"no panel showed; the program shows:\n" + DescribeTopLevelWindows(program.Id());
        return false;
    }
    // The crop panel commits a box typed into it, one inside every changed
    // photo.
    if (command == kCrop && !TypeCropBox(panel, L"1000", L"800", why)) return false;
    StrokeABrushCanvas(panel);
    TypeChord({VK_RETURN});
    if (!testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds)) {
        *why = L"Return did not end the panel; the program shows:\n" + DescribeTopLevelWindows(program.Id());
        return false;
    }
    if (!program.Run().Running() || SendBounded(mainWindow, WM_NULL) == -1) {
        *why = L"the program ended or stopped answering after Return";
        return false;
    }
    if (command == kComparison) return HistoryComesTo(mainWindow, row);
    if (!HistoryComesTo(mainWindow, row + 1)) {
        *why = L"Return added no step: the history's current row is " + std::to_wstring(HistoryRowOf(mainWindow)) +
               L", was " + std::to_wstring(row);
        return false;
    }
    return UndoWithButton(mainWindow, why);
}

// The document's panel commands cut into kSliceCount slices: slice `slice`
// of them.
std::vector<UINT> PanelSlice(int slice)
{
    std::vector<UINT> commands;
    const std::vector<PanelCommand> all = PanelCommands();
    for (size_t i = 0; i < all.size(); ++i)
        if (int(i % kSliceCount) == slice) commands.push_back(all[i].id);
    return commands;
}

// A change and a slice of the panels: each change commits its own two
// slices, or with TULVANE_E2E_EVERY_PANEL=1 every slice.
class SizeChangeCommit : public ::testing::TestWithParam<int> {
protected:
    const SizeChange& Change() const { return kChanges[GetParam() / kSliceCount]; }
    int Slice() const { return GetParam() % kSliceCount; }
    bool Dealt() const { return GetParam() / kSliceCount == Slice() % kChangeCount; }
};

TEST_P(SizeChangeCommit, EveryPanelCommitsAfterTheChangeAndItsUndoGivesTheChangedPhotoBack)
{
    if (!Dealt() && !EveryPanelAfterEveryChange()) GTEST_SKIP() << "another change commits this slice";
    const SizeChange& change = Change();
    QuarterPhotoRun program(kLargePhotoWidth, kLargePhotoHeight);
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    HWND mainWindow = program.MainWindow();
    std::wstring why;
    const int row = ShownHistoryRow(mainWindow);
    ASSERT_GE(row, 0) << "the history shows no current step";
    ASSERT_TRUE(change.make(program, &why)) << Narrow(why);
    ASSERT_TRUE(HistoryComesTo(mainWindow, row + 1)) << "the change added no step";
    CDibImage changed;
    ASSERT_TRUE(program.SaveAs("changed.png", &changed, &why)) << Narrow(why);
    if (change.size.cx) {
        ASSERT_EQ(change.size.cx, LONG(changed.GetWidth()));
        ASSERT_EQ(change.size.cy, LONG(changed.GetHeight()));
    } else {
        ASSERT_NE(kLargePhotoWidth, changed.GetWidth()) << "the change kept the photo's size";
    }
    for (const UINT command : PanelSlice(Slice())) {
        SCOPED_TRACE("panel command " + std::to_string(command));
        ASSERT_TRUE(CommitAndUndo(program, command, &why)) << Narrow(why);
    }
    CDibImage undone;
    ASSERT_TRUE(program.SaveAs("undone.png", &undone, &why)) << Narrow(why);
    EXPECT_EQ(0, DifferingPixels(changed, undone)) << "the undos did not give the changed photo back";
}

// A colour panel's result does not depend on the photo's orientation: OK
// after a quarter turn gives its result on the upright photo, turned.
TEST(SizeChangeCommit, AColourPanelAfterATurnGivesItsUprightResultTurned)
{
    const struct {
        const char* name;
        UINT command;
        int edit;
        const wchar_t* typed;
    } panels[] = {
        {"色相/饱和度", 32962, 1475, L"50"},
        {"亮度/对比度", 32961, 1471, L"30"},
    };
    QuarterPhotoRun program(kLargePhotoWidth, kLargePhotoHeight);
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    HWND mainWindow = program.MainWindow();
    std::wstring why;
    // Each panel's value typed and committed, the photo saved, the step undone.
    const auto commit = [&](const auto& panel, const char* file, CDibImage* saved) {
        const int row = ShownHistoryRow(mainWindow);
        HWND shown = program.ChoosePanel(panel.command, &why);
        if (!shown || !TypeIntoRow(shown, panel.edit, L"0", panel.typed, &why)) return false;
        if (!EndsWithOk(shown, kStepRounds) || !HistoryComesTo(mainWindow, row + 1)) {
            why = L"OK added no step";
            return false;
        }
        return program.SaveAs(file, saved, &why) && UndoWithButton(mainWindow, &why);
    };
    CDibImage upright[2], turned[2];
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(commit(panels[i], "upright.png", &upright[i])) << panels[i].name << ": " << Narrow(why);
    const int row = ShownHistoryRow(mainWindow);
    ASSERT_TRUE(ChooseCommand(program, kTurnRight, &why)) << Narrow(why);
    ASSERT_TRUE(HistoryComesTo(mainWindow, row + 1)) << "the turn added no step";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(panels[i].name);
        ASSERT_TRUE(commit(panels[i], "turned.png", &turned[i])) << Narrow(why);
        ASSERT_TRUE(upright[i].RotateRight());
        EXPECT_EQ(0, DifferingPixels(upright[i], turned[i]));
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, SizeChangeCommit, ::testing::Range(0, kChangeCount * kSliceCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Change" + std::to_string(info.param / kSliceCount) + "Slice" +
                                    std::to_string(info.param % kSliceCount);
                         });

}  // namespace
