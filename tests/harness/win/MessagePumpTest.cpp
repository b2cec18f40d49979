// The tests' message pump is bounded: it handles what was pending when it
// was called (posted messages and a few generations of what they post,
// paints, each due timer once) and returns, however busy a window keeps the
// queue.
#include <gtest/gtest.h>

#include <windows.h>

#include "win/TestWindow.h"

namespace {

const UINT kChain = WM_APP + 1;
const UINT_PTR kSlowTimer = 1;
// Enough for a pump that waits for an empty queue to be seen, not hang.
const int kRunaway = 200;

// A window that keeps its queue busy: each chain message posts the next, and
// each tick of its timer takes longer than the timer's period, so that the
// timer is due again as soon as its tick has been handled.
struct BusyWindow {
    int chained = 0, ticks = 0;
    HWND wnd = nullptr;

    BusyWindow()
    {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TulvaneBusyWindow";
        RegisterClassExW(&wc);
        wnd = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, this);
    }
    ~BusyWindow() { DestroyWindow(wnd); }

    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        if (msg == WM_NCCREATE)
            SetWindowLongPtrW(wnd, GWLP_USERDATA, LONG_PTR(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        auto* self = reinterpret_cast<BusyWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
        if (self && msg == kChain) {
            if (++self->chained < kRunaway) PostMessageW(wnd, kChain, 0, 0);
            return 0;
        }
        if (self && msg == WM_TIMER && wp == kSlowTimer) {
            if (++self->ticks >= kRunaway) KillTimer(wnd, kSlowTimer);
            // A tick slower than the period (USER_TIMER_MINIMUM, 10 ms).
            const ULONGLONG start = GetTickCount64();
            while (GetTickCount64() - start < 2 * USER_TIMER_MINIMUM) {
            }
            return 0;
        }
        return DefWindowProcW(wnd, msg, wp, lp);
    }
};

TEST(MessagePump, FollowsAChainOfPostedNoticesButNotAnEndlessOne)
{
    BusyWindow busy;
    ASSERT_TRUE(busy.wnd);
    PostMessageW(busy.wnd, kChain, 0, 0);
    testsupport::PumpPending();
    EXPECT_GE(busy.chained, 2) << "a notice posted by a notice";
    EXPECT_LT(busy.chained, kRunaway / 2) << "the pump waited for the queue to be empty";
    const int before = busy.chained;
    testsupport::PumpPending();
    EXPECT_GT(busy.chained, before) << "the next pump goes on";
}

TEST(MessagePump, TicksATimerThatIsAlwaysDueOncePerPump)
{
    BusyWindow busy;
    ASSERT_TRUE(busy.wnd);
    SetTimer(busy.wnd, kSlowTimer, USER_TIMER_MINIMUM, nullptr);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return busy.ticks > 0; })) << "the timer never ticked";
    const int before = busy.ticks;
    // Due again, its tick having outlasted its period (waited for on the
    // queue, not slept).
    MSG due;
    const ULONGLONG until = GetTickCount64() + 5000;
    while (!PeekMessageW(&due, busy.wnd, WM_TIMER, WM_TIMER, PM_NOREMOVE) && GetTickCount64() < until)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, USER_TIMER_MINIMUM, QS_TIMER);
    ASSERT_TRUE(PeekMessageW(&due, busy.wnd, WM_TIMER, WM_TIMER, PM_NOREMOVE)) << "the timer was not due within 5 s";
    testsupport::PumpPending();
    EXPECT_EQ(before + 1, busy.ticks);
    KillTimer(busy.wnd, kSlowTimer);
}

TEST(MessagePump, PaintsWhatIsInvalidWhenCalled)
{
    testsupport::TestWindow window(80, 60, [](HDC, const RECT&) {});
    const int before = window.PaintCount();
    InvalidateRect(window.Handle(), nullptr, FALSE);
    testsupport::PumpPending();
    EXPECT_EQ(before + 1, window.PaintCount());
}

}  // namespace
