// The restore brush in the real program: the colour photo greyed from the
// menu bar page, then the brush dragged across the middle of its canvas and
// OK: the saved file shows the photo's colours along the stroke and grey
// everywhere else, and one undo brings back the all-grey photo. The drag
// comes as many small moves, or as a fast hand gives it with the real
// pointer: a press, one move across and the release. On a 6000 x 4000
// photo, twenty strokes corner to corner keep the program's memory within
// what the stroke history may hold.
#include "PanelSteps.h"
#include "brushpanels/StrokeHistory.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <psapi.h>

#include <algorithm>
#include <string>

namespace {

using namespace e2e;

const UINT kGreyCommand = 32976;           // 数码暗房/单色效果/去色
const UINT kRestoreBrushCommand = 33031;   // 调整与修复/还原笔刷

bool IsGrey(RGBQUAD c) { return c.rgbRed == c.rgbGreen && c.rgbGreen == c.rgbBlue; }

// A drag across the canvas's middle row, from a fifth to four fifths of
// its width, in moves 8 pixels apart.
bool DragAcross(HWND canvas)
{
    RECT client = {};
    GetClientRect(canvas, &client);
    const int y = client.bottom / 2, from = client.right / 5, to = client.right * 4 / 5;
    PostMessageW(canvas, WM_MOUSEMOVE, 0, MAKELPARAM(from, y));
    PostMessageW(canvas, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, y));
    for (int x = from; x <= to; x += 8) PostMessageW(canvas, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(canvas, WM_LBUTTONUP, 0, MAKELPARAM(to, y));
    return true;
}

// The same drag in one move of the real pointer: only its press and its
// end are reported, far apart; false when the pointer did not stay at the
// press point.
bool DragFastAcross(HWND canvas)
{
    RECT client = {};
    GetClientRect(canvas, &client);
    const int y = client.bottom / 2;
    return FastDrag(ScreenPointOf(canvas, POINT{client.right / 5, y}),
                    ScreenPointOf(canvas, POINT{client.right * 4 / 5, y}));
}

// OK clicked with the real pointer, as a user ends the panel; whether the
// panel then went. The click queues behind the drag's own reports, which an
// OK posted at once would overtake (posted messages are taken before input).
bool EndsWithOkClicked(HWND panel)
{
    HWND ok = GetDlgItem(panel, IDOK);
    return ok && ClickOn(MiddleOf(ok)) && testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds);
}

// Whether the photo is grey everywhere but the middle row's band, which
// shows `colour`'s pixels; `why` says where it is not.
bool StrokeShowsColour(const CDibImage& saved, const CDibImage& colour, std::string* why)
{
    if (saved.GetWidth() != kPhotoWidth || saved.GetHeight() != kPhotoHeight) {
        *why = "size " + std::to_string(saved.GetWidth()) + " x " + std::to_string(saved.GetHeight());
        return false;
    }
    const LONG middle = LONG(kPhotoHeight) / 2;
    for (LONG x = LONG(kPhotoWidth) * 2 / 5; x < LONG(kPhotoWidth) * 3 / 5; ++x) {
        const RGBQUAD a = saved.GetPixelColor(x, middle), b = colour.GetPixelColor(x, middle);
        if (a.rgbRed != b.rgbRed || a.rgbGreen != b.rgbGreen || a.rgbBlue != b.rgbBlue) {
            *why = "stroke pixel " + std::to_string(x) + " is not the photo's colour";
            return false;
        }
    }
    for (LONG y : {LONG(5), LONG(kPhotoHeight) - 6})
        for (LONG x = 0; x < LONG(kPhotoWidth); x += 7)
            if (!IsGrey(saved.GetPixelColor(x, y))) {
                *why = "pixel " + std::to_string(x) + "," + std::to_string(y) + " away from the stroke is not grey";
                return false;
            }
    return true;
}

bool AllGrey(const CDibImage& saved)
{
    for (LONG y = 0; y < LONG(saved.GetHeight()); y += 3)
        for (LONG x = 0; x < LONG(saved.GetWidth()); x += 3)
            if (!IsGrey(saved.GetPixelColor(x, y))) return false;
    return saved.IsValid();
}

// 去色, then 还原笔刷 over the grey photo, settled: its canvas; null with
// the step that failed in `why`.
HWND GreyThenRestoreBrush(QuarterPhotoRun& program, HWND* panel, std::wstring* why)
{
    HWND mainWindow = program.MainWindow();
    if (!program.Menu().Choose(mainWindow, program.Id(), kGreyCommand, why)) return nullptr;
    if (SendBounded(mainWindow, WM_NULL) == -1) {
        *why = L"the program did not answer after 去色";
        return nullptr;
    }
    *panel = program.ChoosePanel(kRestoreBrushCommand, why);
    if (!*panel) {
        *why = L"no restore brush over the photo: " + *why;
        return nullptr;
    }
    HWND canvas = FindDescendant(*panel, kRestoreBrushCanvas);
    if (!canvas) {
        *why = DescribeControls(*panel);
        return nullptr;
    }
    WaitUntilSettled(mainWindow);
    return canvas;
}

TEST(RestoreBrush, PaintsBackTheColoursOfAGreyedPhotoAsOneUndoStep)
{
    const struct {
        const char* name;
        bool (*drag)(HWND canvas);
        const wchar_t* screenshot;
    } drags[] = {
        {"moves 8 pixels apart", DragAcross, L"restore-brush.png"},
        {"one fast move of the real pointer", DragFastAcross, nullptr},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.name);
        QuarterPhotoRun program;
        ASSERT_TRUE(program.Ready()) << "no upright photo";
        HWND mainWindow = program.MainWindow();
        std::wstring why;

        HWND panel = nullptr;
        HWND canvas = GreyThenRestoreBrush(program, &panel, &why);
        ASSERT_TRUE(canvas) << Narrow(why);
        ASSERT_TRUE(d.drag(canvas)) << "the pointer did not stay at the press point";
        ASSERT_NE(SendBounded(canvas, WM_NULL), -1);
        if (d.screenshot) SaveSettledScreenshot(mainWindow, d.screenshot);

        ASSERT_TRUE(EndsWithOkClicked(panel)) << "a click on OK did not end the panel";
        CDibImage saved;
        ASSERT_TRUE(program.SaveAs("restored.png", &saved, &why)) << Narrow(why);
        std::string fault;
        EXPECT_TRUE(StrokeShowsColour(saved, program.Opened(), &fault)) << fault;

        // One undo: the all-grey photo again.
        ASSERT_TRUE(UndoWithButton(mainWindow, &why)) << Narrow(why);
        CDibImage undone;
        ASSERT_TRUE(program.SaveAs("undone.png", &undone, &why)) << Narrow(why);
        EXPECT_TRUE(AllGrey(undone));
        EXPECT_EQ(undone.GetWidth(), kPhotoWidth);
    }
}

// The program's resident memory (its working set); 0 when it cannot be read.
size_t ResidentBytes(DWORD processId)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process) return 0;
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    const BOOL read = K32GetProcessMemoryInfo(process, &counters, sizeof(counters));
    CloseHandle(process);
    return read ? counters.WorkingSetSize : 0;
}

TEST(RestoreBrush, TwentyStrokesAcrossALargePhotoStayWithinTheHistorysBudget)
{
    const DWORD width = 6000, height = 4000;
    QuarterPhotoRun program(width, height);
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    std::wstring why;
    HWND panel = nullptr;
    HWND canvas = GreyThenRestoreBrush(program, &panel, &why);
    ASSERT_TRUE(canvas) << Narrow(why);
    const size_t opened = ResidentBytes(program.Id());
    ASSERT_GT(opened, 0u) << "the program's memory cannot be read";

    // The photo fitted and centred in the canvas; the strokes run between
    // points a twentieth in from its corners, each on the other diagonal.
    RECT client = {};
    GetClientRect(canvas, &client);
    const double zoom = std::min(double(client.right) / width, double(client.bottom) / height);
    const double w = width * zoom, h = height * zoom, left = (client.right - w) / 2, top = (client.bottom - h) / 2;
    auto at = [&](double u, double v) { return ScreenPointOf(canvas, POINT{LONG(left + u * w), LONG(top + v * h)}); };
    for (int i = 0; i < 20; ++i) {
        const double v0 = i % 2 ? 0.95 : 0.05;
        ASSERT_TRUE(FastDrag(at(0.05, v0), at(0.95, 1 - v0))) << "stroke " << i + 1;
        ASSERT_NE(SendBounded(canvas, WM_NULL), -1);
    }
    // The strokes brought the red quarter's colour back on their way.
    const POINT onStroke = {LONG(left + 0.25 * w), LONG(top + 0.25 * h)};
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] {
            const uint32_t rgb = CaptureVisibleClient(canvas).At(onStroke.x, onStroke.y);
            return (rgb >> 16 & 0xFF) != (rgb & 0xFF);
        },
        kStepRounds))
        << "the strokes restored no colour";
    const size_t now = ResidentBytes(program.Id());
    const size_t grown = now > opened ? now - opened : 0;
    EXPECT_LE(grown, kStrokeBudgetMax) << "the program grew by " << (grown >> 20) << " MB over twenty strokes";
}

}  // namespace
