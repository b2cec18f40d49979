// Progress messages reach a real window: the per-row series of the pixel
// loop, the selection box's top as the base, the two series of a blur, and
// a mosaic's series of strips with any number of threads.
#include "../EffectPictures.h"
#include "imagelib/WorkerPool.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

using namespace effecttest;

namespace {

// Global because a window procedure is a plain function with no object to write to. Each new
// ProgressWindow empties it, so one window at a time may be in use.
std::vector<WPARAM> g_reports;

LRESULT CALLBACK RecordProgress(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == EFFECT_PROGRESS_MESSAGE) {
        EXPECT_EQ(lp, 0);
        g_reports.push_back(wp);
        return 0;
    }
    // Other messages need the default handling, without which the window could not even be
    // created.
    return DefWindowProcW(wnd, msg, wp, lp);
}

// A hidden window that records every progress percentage it receives.
class ProgressWindow {
public:
    ProgressWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = RecordProgress;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TulvaneEffectProgressTest";
        // The result is not looked at: from the second window on the class is already registered,
        // and creation finds it by name.
        RegisterClassW(&wc);
        // No visible style is given, so the window stays hidden while still receiving messages.
        m_wnd = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
        g_reports.clear();
    }
    ~ProgressWindow() { DestroyWindow(m_wnd); }
    HWND Handle() const { return m_wnd; }

private:
    HWND m_wnd;
};

// Expected percentages for rows first to end - 1, with whole-number division. For 13 rows of base
// 13 the series starts at 100 / 13 = 7 and ends at 100.
std::vector<WPARAM> Series(LONG first, LONG end, LONG base)
{
    std::vector<WPARAM> s;
    for (LONG y = first; y < end; y++) s.push_back(WPARAM((y + 1) * 100 / base));
    return s;
}

TEST(Progress, OneReportPerRowRelativeToTheHeight)
{
    ProgressWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    auto src = MakePicture(Kind::Photo, 20, 13, 1);
    CDibImage dst(*src);
    CEffectProcessor proc;
    proc.m_hProgressWnd = window.Handle();
    ASSERT_TRUE(proc.YellowFilter(src.get(), &dst, 50));
    // Read straight after the call without pumping a message queue, so the reports must have been
    // delivered during the call, not posted for later.
    EXPECT_EQ(g_reports, Series(0, 13, 13));
}

TEST(Progress, WithASelectionTheBoxTopIsTheBase)
{
    ProgressWindow window;
    auto src = MakePicture(Kind::Photo, 20, 30, 1);
    // The order is left, top, right, bottom, with top above bottom since rows count upward. Rows 5
    // to 16 are processed, and the base 17 makes the reports run from 6 * 100 / 17 = 35 to 100.
    RECT r = {2, 17, 12, 5};
    src->SelectionAddRect(r);
    CDibImage dst(*src);
    CEffectProcessor proc;
    proc.m_hProgressWnd = window.Handle();
    ASSERT_TRUE(proc.HdrDetail(src.get(), &dst, 50, 75));
    EXPECT_EQ(g_reports, Series(5, 17, 17));
}

TEST(Progress, BlurSendsARowSeriesAndAColumnSeries)
{
    ProgressWindow window;
    auto src = MakePicture(Kind::Photo, 300, 7, 1);
    CDibImage dst(*src);
    CEffectProcessor proc;
    proc.m_hProgressWnd = window.Handle();
    ASSERT_TRUE(proc.GaussianBlur(src.get(), &dst, 2.0, 0, 1));
    // The row series reaches 100 before the column series starts again from 100 / 300 = 0, so both
    // content and order are compared.
    std::vector<WPARAM> expected = Series(0, 7, 7);
    const std::vector<WPARAM> columns = Series(0, 300, 300);
    expected.insert(expected.end(), columns.begin(), columns.end());
    EXPECT_EQ(g_reports, expected);
}

TEST(Progress, AMosaicReportsEachStripOfCellsInOrderWithAnyThreads)
{
    ProgressWindow window;
    auto src = MakePicture(Kind::Photo, 20, 100, 1);
    CDibImage dst(*src);
    CEffectProcessor proc;
    proc.m_hProgressWnd = window.Handle();
    // 34 strips of 3 rows from row 0, the last one of 1: several bands.
    std::vector<WPARAM> expected;
    // With a height of 100 each value comes to b + 4: 4, 7 and so on up to 103 for the last strip.
    for (LONG b = 0; b < 100; b += 3) expected.push_back(WPARAM(((b + 3) * 100 + 100) / 100));
    // One thread, a few, and more threads than the 34 strips must all give the same series. The
    // window lives through the three runs, so the record is emptied before each.
    for (const int threads : {1, 3, 64}) {
        workerpool::ScopedThreads forced(threads);
        g_reports.clear();
        ASSERT_TRUE(proc.Mosaic(src.get(), &dst, 3));
        EXPECT_EQ(g_reports, expected) << threads << " threads";
    }
}

TEST(Progress, NoWindowNoMessages)
{
    // The window exists but its handle is not given to the processor, so a report sent to it by
    // mistake would be recorded.
    ProgressWindow window;
    auto src = MakePicture(Kind::Photo, 20, 13, 1);
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.YellowFilter(src.get(), &dst, 50));
    EXPECT_TRUE(g_reports.empty());
}

}  // namespace
