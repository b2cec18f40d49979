// The cut-out in the real program: a photo, 高级抠图工具 from the menu bar
// page, the brush dragged down the photo's right edge and OK: the saved file
// is narrower by the band the brush cleared and keeps the photo's pixels,
// and one undo brings the whole photo back. Then strokes of the real
// pointer taken back one by one with Ctrl+Z, the steps committed before
// the panel left in place.
#include "PanelSteps.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

const UINT kCutoutCommand = 33037;  // 创意合成/高级抠图工具

// A drag down the photo's last column, as the mouse would send it.
void DragDownRightEdge(HWND canvas, const RECT& photo)
{
    const int x = photo.right - 1, from = photo.top + 1, to = photo.bottom - 2;
    PostMessageW(canvas, WM_MOUSEMOVE, 0, MAKELPARAM(x, from));
    PostMessageW(canvas, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, from));
    for (int y = from; y <= to; y += 4) PostMessageW(canvas, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(canvas, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, to));
    PostMessageW(canvas, WM_LBUTTONUP, 0, MAKELPARAM(x, to));
}

// 高级抠图工具 over the photo: its canvas and where the canvas shows the
// photo; an empty place with the step that failed in `why`.
RECT OpenCutout(QuarterPhotoRun& program, HWND* panel, HWND* canvas, std::wstring* why)
{
    *panel = program.ChoosePanel(kCutoutCommand, why);
    if (!*panel) {
        *why = L"no cut-out panel over the photo: " + *why;
        return RECT{};
    }
    *canvas = FindDescendant(*panel, kPanelView);
    if (!*canvas) {
        *why = DescribeControls(*panel);
        return RECT{};
    }
    const RECT photo = WaitForFittedPhoto(program.View(), *panel, *canvas, kPhotoWidth, kPhotoHeight, kStepRounds);
    if (photo.right <= photo.left) *why = L"the canvas shows no photo";
    return photo;
}

TEST(Cutout, BrushingTheRightEdgeAwayNarrowsThePhotoAsOneUndoStep)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    const CDibImage& opened = program.Opened();
    HWND mainWindow = program.MainWindow();
    std::wstring why;

    HWND panel = nullptr, canvas = nullptr;
    const RECT photo = OpenCutout(program, &panel, &canvas, &why);
    ASSERT_GT(photo.right, photo.left) << Narrow(why);
    const testsupport::Capture before = SettledCapture(canvas, kStepRounds);
    DragDownRightEdge(canvas, photo);
    ASSERT_NE(SendBounded(canvas, WM_NULL), -1);
    // The brush clears the column it went down.
    const POINT cleared = {photo.right - 3, (photo.top + photo.bottom) / 2};
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return CaptureVisibleClient(canvas).At(cleared.x, cleared.y) != before.At(cleared.x, cleared.y); },
        kStepRounds))
        << "the brush cleared nothing";
    SaveSettledScreenshot(mainWindow, L"cutout-panel.png");

    ASSERT_TRUE(EndsWithOk(panel, kStepRounds)) << "OK did not end the panel";
    CDibImage saved;
    ASSERT_TRUE(program.SaveAs("cut.png", &saved, &why)) << Narrow(why);
    // The brush (radius 50, feather 50) clears a core of about 25 columns
    // and thins the next 25: narrower, never by more than the radius.
    EXPECT_EQ(kPhotoHeight, saved.GetHeight());
    EXPECT_LT(saved.GetWidth(), kPhotoWidth - 10);
    EXPECT_GE(saved.GetWidth(), kPhotoWidth - 50);
    for (LONG y = 0; y < LONG(kPhotoHeight); y += 9)
        for (LONG x = 0; x < LONG(kPhotoWidth) / 2; x += 9)
            ASSERT_EQ(ColourAt(opened, x, y), ColourAt(saved, x, y)) << x << "," << y;

    // One undo: the whole photo again.
    EXPECT_TRUE(program.UndoGivesOpenedBack(&why)) << Narrow(why);
}

TEST(Cutout, CtrlZTakesEachStrokeBackAndLeavesTheStepsCommittedBefore)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    HWND mainWindow = program.MainWindow();
    std::wstring why;
    // Two steps committed before the panel, which together leave the photo
    // as it opened: a stray undo of one would mirror it.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(program.Menu().Choose(mainWindow, program.Id(), ID_IMAGE_MIRROR, &why)) << Narrow(why);
        ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    }
    HWND panel = nullptr, canvas = nullptr;
    const RECT photo = OpenCutout(program, &panel, &canvas, &why);
    ASSERT_GT(photo.right, photo.left) << Narrow(why);
    const int history = ShownHistoryRow(mainWindow);
    // The pointer rests beside the photo for every capture compared whole:
    // over it the brush's outline would show.
    ASSERT_TRUE(photo.left > 2 && photo.top > 2) << "the photo fills the canvas";
    const POINT beside = ScreenPointOf(canvas, POINT{2, 2});
    ASSERT_TRUE(PointerTo(beside));
    const testsupport::Capture before = SettledCapture(canvas, kStepRounds);

    // Two strokes across the photo, a quarter from its top and its bottom.
    const int x0 = photo.left + 30, x1 = photo.right - 30, middle = (photo.left + photo.right) / 2;
    const int rows[] = {photo.top + (photo.bottom - photo.top) / 4, photo.bottom - (photo.bottom - photo.top) / 4};
    for (int y : rows) {
        ASSERT_TRUE(FastDrag(ScreenPointOf(canvas, POINT{x0, y}), ScreenPointOf(canvas, POINT{x1, y})))
            << "the pointer did not stay at the press point";
        ASSERT_NE(SendBounded(canvas, WM_NULL), -1);
    }
    auto cleared = [&](int y) {
        return CaptureVisibleClient(canvas).At(middle, y) != before.At(middle, y);
    };
    ASSERT_TRUE(testsupport::PumpUntil([&] { return cleared(rows[0]) && cleared(rows[1]); }, kStepRounds))
        << "the strokes cleared nothing";

    // Ctrl+Z: the second stroke goes, then the first; the photo shows as
    // before them, every pixel.
    TypeChord({VK_CONTROL, 'Z'});
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !cleared(rows[1]); }, kStepRounds))
        << "Ctrl+Z did not take the second stroke back";
    EXPECT_TRUE(cleared(rows[0])) << "Ctrl+Z took the first stroke back too";
    TypeChord({VK_CONTROL, 'Z'});
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !cleared(rows[0]); }, kStepRounds))
        << "Ctrl+Z did not take the first stroke back";
    ASSERT_TRUE(PointerTo(beside));
    EXPECT_EQ(0, DifferentPhotoPixels(before, photo, SettledCapture(canvas, kStepRounds), photo));
    // No stroke left: a third Ctrl+Z leaves the committed steps alone.
    TypeChord({VK_CONTROL, 'Z'});
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    EXPECT_EQ(history, HistoryRowOf(mainWindow));

    // OK commits the photo as it opened, whole and opaque.
    CDibImage saved;
    ASSERT_TRUE(program.OkAndSave(panel, "undone.png", &saved, &why)) << Narrow(why);
    EXPECT_EQ(0, DifferingPixels(program.Opened(), saved));
    EXPECT_EQ(0, SeeThroughPixels(saved));
}

}  // namespace
