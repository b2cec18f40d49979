// Timing of the real program with a 6000 x 4000 photo, driven from outside as
// the end-to-end test drives it: from the process start to the first paint of
// the photo in its view (the splash included), and, at fit zoom and at 100 %,
// the wait for the view after a scroll message (the message and the
// repaint that UpdateWindow asks for) and a whole repaint of the view at that
// place (medians). Prints a small table.
#include "BenchPhotoFile.h"
#include "bench/BenchPhoto.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include "WinTiming.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kScrollRuns = 21;
const double kStartBoundMs = 60000;
const int kMarkerSide = 800;

// The benchmark photo with a magenta square in its middle: the moment the
// view first shows it is the moment that square appears in the view's middle.
CDibImage MarkedPhoto()
{
    CDibImage photo(BenchPhoto());
    const int x0 = int(kBenchWidth) / 2 - kMarkerSide / 2, y0 = int(kBenchHeight) / 2 - kMarkerSide / 2;
    for (int y = y0; y < y0 + kMarkerSide; ++y) {
        BYTE* row = photo.GetBits(DWORD(y));
        for (int x = x0; x < x0 + kMarkerSide; ++x) row[3 * x] = 255, row[3 * x + 1] = 0, row[3 * x + 2] = 255;
    }
    return photo;
}

bool ShowsMarker(HWND view)
{
    const RECT visible = e2e::VisibleClientRect(view);
    const int cx = (visible.left + visible.right) / 2, cy = (visible.top + visible.bottom) / 2;
    const testsupport::Capture middle = e2e::CaptureScreen(RECT{cx - 2, cy - 2, cx + 3, cy + 3});
    if (middle.width == 0) return false;
    const uint32_t rgb = middle.At(2, 2);
    return (rgb >> 16 & 0xFF) > 200 && (rgb >> 8 & 0xFF) < 60 && (rgb & 0xFF) > 200;
}

void YieldToDisplay() { MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT); }

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct ScrollTimes {
    double message;  // the scroll message, answered (with any painting it does itself)
    double repaint;  // a whole repaint there: the view invalidated, then UpdateWindow
};

// Medians over page-down and page-up scroll messages in turn, so that every
// run has somewhere to go.
ScrollTimes TimeScrolling(HWND view)
{
    std::vector<double> messages, repaints;
    int unpainted = 0;
    for (int i = 0; i < kScrollRuns; ++i) {
        const double start = NowMs();
        e2e::SendBounded(view, WM_VSCROLL, i % 2 ? SB_PAGEUP : SB_PAGEDOWN);
        UpdateWindow(view);
        messages.push_back(NowMs() - start);
        InvalidateRect(view, nullptr, FALSE);
        const double invalidated = NowMs();
        UpdateWindow(view);
        repaints.push_back(NowMs() - invalidated);
        if (GetUpdateRect(view, nullptr, FALSE)) ++unpainted;
    }
    if (unpainted) std::printf("  (%d of %d runs left part of the view unpainted)\n", unpainted, kScrollRuns);
    return {Median(messages), Median(repaints)};
}

void Row(const char* step, double ms, const char* aim) { std::printf("%-50s %10.1f ms   %s\n", step, ms, aim); }

}  // namespace

int main()
{
    const CBenchPhotoFile photo(MarkedPhoto());
    if (!photo.Written()) return 1;

    const std::wstring exe = e2e::ProgramPath();
    const double start = NowMs();
    e2e::ProgramRun run(exe, e2e::Quoted(photo.Path()));
    if (!run.Started()) {
        std::printf("cannot start %ls\n", exe.c_str());
        return 1;
    }
    HWND mainWindow = nullptr, view = nullptr;
    double mainShown = 0, firstPaint = 0;
    while (!firstPaint && run.Running() && NowMs() - start < kStartBoundMs) {
        YieldToDisplay();
        if (!mainWindow && (mainWindow = e2e::FindMainWindow(run.Id()))) mainShown = NowMs();
        if (mainWindow && !view) {
            const HWND client = e2e::FindMdiClient(mainWindow);
            const std::vector<HWND> documents = client ? e2e::DocumentWindows(client) : std::vector<HWND>();
            if (!documents.empty()) view = e2e::FindView(documents[0]);
        }
        if (view && ShowsMarker(view)) firstPaint = NowMs();
    }
    if (!firstPaint) {
        std::printf("the photo never showed in a view (main window %s)\n", mainWindow ? "shown" : "missing");
        return 1;
    }

    std::printf("%-50s %13s   %s\n", "6000 x 4000 JPEG photo", "time", "aim");
    Row("start to main window shown (splash included)", mainShown - start, "");
    Row("start to first paint of the photo", firstPaint - start, "< 1000 ms");
    Row("main window shown to first paint", firstPaint - mainShown, "");
    const ScrollTimes fit = TimeScrolling(view);
    Row("fit zoom: scroll message and repaint (median)", fit.message, "< 30 ms");
    Row("fit zoom: whole repaint (median)", fit.repaint, "");
    e2e::SendBounded(mainWindow, WM_COMMAND, ID_VIEW_ZOOM_ACTUAL);
    UpdateWindow(view);
    const ScrollTimes actual = TimeScrolling(view);
    Row("100 %: scroll message and repaint (median)", actual.message, "< 16 ms");
    Row("100 %: whole repaint (median)", actual.repaint, "");

    if (HWND box = e2e::AskToClose(mainWindow, run.Id(), 500)) e2e::PressButton(box, IDOK);
    run.WaitForExit(10000);
    return 0;
}
