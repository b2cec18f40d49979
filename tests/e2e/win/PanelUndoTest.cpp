// Undo, redo and save under an open panel in the real program, with real
// keys: Ctrl+S under 色相/饱和度 (hue 60) writes nothing and says why, the
// panel staying; after OK the restore brush is opened with its
// keys; Ctrl+Z with nothing painted changes nothing, a stroke's Ctrl+Z gives
// back the picture exactly as it was before the stroke and Ctrl+Y brings
// the stroke back, while the panel stays open and the history keeps the
// committed step.
#include "PanelSteps.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"
#include "driver/ScreenCapture.h"
#include "res/resource.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace e2e;

const UINT kHueSaturationCommand = 32962;  // 调整与修复/调整工具/色相/饱和度
const int kHueEdit = 1475;

int DifferingCapturePixels(const testsupport::Capture& a, const testsupport::Capture& b)
{
    if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
    int differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) differing += (a.pixels[i] & 0xFFFFFF) != (b.pixels[i] & 0xFFFFFF);
    return differing;
}

// The canvas as it shows once the pointer rests on the panel's Cancel
// button (off the canvas, so that no brush outline is drawn) and it has
// settled.
testsupport::Capture CanvasAtRest(HWND panel, HWND canvas)
{
    PointerTo(MiddleOf(GetDlgItem(panel, IDCANCEL)));
    return SettledCapture(canvas, kStepRounds);
}

// Until the canvas, at rest, shows `picture` (or, with `same` false, no
// longer shows it); the differing pixels of the last look in `differing`.
bool CanvasComesTo(HWND panel, HWND canvas, const testsupport::Capture& picture, bool same, int* differing)
{
    return testsupport::PumpUntil(
        [&] {
            *differing = DifferingCapturePixels(picture, CanvasAtRest(panel, canvas));
            return (*differing == 0) == same;
        },
        kStepRounds / 100);
}

TEST(PanelUndo, CtrlZAndCtrlYUnderTheRestoreBrushStepThroughItsStrokesAndKeepTheHistory)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    HWND mainWindow = program.MainWindow(), view = program.View();
    std::wstring why;

    // 色相/饱和度 60 and OK: one step in the history.
    HWND hue = program.ChoosePanel(kHueSaturationCommand, &why);
    ASSERT_TRUE(hue) << Narrow(why);
    ASSERT_TRUE(TypeIntoRow(hue, kHueEdit, L"0", L"60", &why)) << Narrow(why);
    const int opened = ShownHistoryRow(mainWindow);

    // Ctrl+S under the panel: the photo's file as it was, a word why, and
    // the panel still open.
    const std::string photo = Narrow(program.File("quarters.png"));
    const std::vector<uint8_t> unsaved = testsupport::ReadFileBytes(photo);
    TypeChord({VK_CONTROL, 'S'});
    HWND told = WaitForDialog(program.Id(), kStepRounds);
    ASSERT_TRUE(told) << "Ctrl+S under the panel said nothing";
    EXPECT_NE(std::wstring::npos, DescribeControls(told).find(L"没有保存")) << Narrow(DescribeControls(told));
    ASSERT_TRUE(ClickOn(MiddleOf(GetDlgItem(told, IDOK))));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(told) || !IsWindowVisible(told); }, kStepRounds))
        << "the word why stayed after OK";
    EXPECT_TRUE(unsaved == testsupport::ReadFileBytes(photo)) << "Ctrl+S under the panel wrote the photo";
    EXPECT_EQ(hue, ShownPanel(view)) << "Ctrl+S closed the panel";
    EXPECT_EQ(opened, HistoryRowOf(mainWindow)) << "Ctrl+S moved the history";

    ASSERT_TRUE(EndsWithOk(hue, kStepRounds)) << "色相/饱和度 stayed after OK";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return HistoryRowOf(mainWindow) == opened + 1; }, kStepRounds))
        << "OK made no step in the history";
    const int committed = HistoryRowOf(mainWindow);

    // 还原笔刷 from its keys, over the photo window.
    ASSERT_TRUE(ClickOn(MiddleOf(view)));
    TypeChord({VK_SHIFT, VK_CONTROL, 'R'});
    HWND panel = nullptr, canvas = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return (panel = ShownPanel(view)) && (canvas = FindShownDescendant(panel, kRestoreBrushCanvas)); }, kStepRounds))
        << "Shift+Ctrl+R showed no restore brush";
    WaitUntilSettled(mainWindow);
    const testsupport::Capture before = CanvasAtRest(panel, canvas);

    // Ctrl+Z with nothing painted, then one stroke across the middle: the
    // keys go in order, so the stroke's change shows after the key's work.
    RECT client = {};
    GetClientRect(canvas, &client);
    const int y = client.bottom / 2;
    TypeChord({VK_CONTROL, 'Z'});
    ASSERT_TRUE(FastDrag(ScreenPointOf(canvas, POINT{client.right / 5, y}),
                         ScreenPointOf(canvas, POINT{client.right * 4 / 5, y})));
    int differing = 0;
    ASSERT_TRUE(CanvasComesTo(panel, canvas, before, false, &differing)) << "the stroke changed nothing";
    const testsupport::Capture stroked = CanvasAtRest(panel, canvas);
    EXPECT_EQ(panel, ShownPanel(view)) << "Ctrl+Z with nothing painted closed the panel";
    EXPECT_EQ(committed, HistoryRowOf(mainWindow)) << "Ctrl+Z with nothing painted moved the history";

    // Ctrl+Z: exactly the picture before the stroke; Ctrl+Y: the stroke.
    TypeChord({VK_CONTROL, 'Z'});
    EXPECT_TRUE(CanvasComesTo(panel, canvas, before, true, &differing))
        << "Ctrl+Z left " << differing << " pixels unlike the picture before the stroke";
    EXPECT_EQ(panel, ShownPanel(view)) << "Ctrl+Z closed the panel";
    EXPECT_EQ(committed, HistoryRowOf(mainWindow)) << "Ctrl+Z moved the document's history";
    SaveSettledScreenshot(mainWindow, L"panel-undo-stroke.png");
    TypeChord({VK_CONTROL, 'Y'});
    EXPECT_TRUE(CanvasComesTo(panel, canvas, stroked, true, &differing))
        << "Ctrl+Y left " << differing << " pixels unlike the stroke";
    EXPECT_EQ(committed, HistoryRowOf(mainWindow)) << "Ctrl+Y moved the document's history";

    // Cancel: the committed step is still the photo's last one.
    ASSERT_TRUE(ClickOn(MiddleOf(GetDlgItem(panel, IDCANCEL))));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ShownPanel(view) == nullptr; }, kStepRounds));
    EXPECT_EQ(committed, HistoryRowOf(mainWindow));
    CloseConfirmed(program.Run(), mainWindow);
}

}  // namespace
