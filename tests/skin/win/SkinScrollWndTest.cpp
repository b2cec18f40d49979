// Skinned scroll bars on a real window: the skin takes the window's place
// and relays scrolling to it, and comes off again (by the owner, by the
// window's own destruction or an ancestor's) leaving nothing behind.
#include "skin/win/SkinScrollWnd.h"

#include "win/GdiCanvas.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using testsupport::PumpPending;

constexpr int kCell = 17;  // a 153 x 51 skin, as the program's bitmap

// Cell (column, row) of the test skin is a colour of its own.
COLORREF CellColour(int column, int row) { return RGB(20 + 25 * column, 60 + 60 * row, 200 - 10 * column); }

// The same as a captured pixel (0xRRGGBB).
uint32_t CellPixel(int column, int row)
{
    COLORREF c = CellColour(column, row);
    return testsupport::Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

HBITMAP MakeSkin()
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 9 * kCell, 3 * kCell);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 9; ++column) {
            RECT r = {column * kCell, row * kCell, (column + 1) * kCell, (row + 1) * kCell};
            HBRUSH brush = ::CreateSolidBrush(CellColour(column, row));
            ::FillRect(dc, &r, brush);
            ::DeleteObject(brush);
        }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

// A window with its own scrolling code, as the program's views have: it
// records the scroll messages it gets and moves its position by them.
struct TargetLog {
    std::vector<std::pair<UINT, WPARAM>> scrolls;
    std::vector<LPARAM> scrollSources;
    int destroys = 0, ncDestroys = 0;
    HWND parentAtDestroy = nullptr;
};
TargetLog g_log;

LRESULT CALLBACK TargetProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_VSCROLL: {
        g_log.scrolls.push_back({msg, wp});
        g_log.scrollSources.push_back(lp);
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        ::GetScrollInfo(wnd, SB_VERT, &si);
        int pos = si.nPos;
        switch (LOWORD(wp)) {
        case SB_LINEDOWN: ++pos; break;
        case SB_LINEUP: --pos; break;
        case SB_PAGEDOWN: pos += (int)si.nPage; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: pos = HIWORD(wp); break;
        }
        ::SetScrollPos(wnd, SB_VERT, pos, TRUE);
        return 0;
    }
    case WM_DESTROY:
        ++g_log.destroys;
        g_log.parentAtDestroy = ::GetParent(wnd);
        break;
    case WM_NCDESTROY: ++g_log.ncDestroys; break;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

const wchar_t* TargetClass()
{
    static ATOM atom = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = TargetProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"SkinScrollTestTarget";
        wc.hbrBackground = (HBRUSH)::GetStockObject(WHITE_BRUSH);
        return ::RegisterClassW(&wc);
    }();
    return atom ? L"SkinScrollTestTarget" : nullptr;
}

constexpr int kTargetId = 321;

// Counts the frame window's destruction messages, chained in front of it.
struct FrameWatch {
    static inline WNDPROC s_next = nullptr;
    static inline int s_destroys = 0, s_ncDestroys = 0;
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        if (msg == WM_DESTROY) ++s_destroys;
        if (msg == WM_NCDESTROY) ++s_ncDestroys;
        return ::CallWindowProcW(s_next, wnd, msg, wp, lp);
    }
    static void Install(HWND frame)
    {
        s_destroys = s_ncDestroys = 0;
        s_next = (WNDPROC)::SetWindowLongPtrW(frame, GWLP_WNDPROC, (LONG_PTR)Proc);
    }
};

class SkinScrollFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log = TargetLog();
        m_skin = MakeSkin();
        m_host.reset(new testsupport::TestWindow(400, 320, [](HDC, const RECT&) {}));
        m_parent = m_host->Handle();
    }
    void TearDown() override
    {
        if (m_target && ::IsWindow(m_target)) {
            Unskin(m_target);
            ::DestroyWindow(m_target);
        }
        m_host.reset();
        ::DeleteObject(m_skin);
    }

    // A skinned target with a vertical bar, its bar in step with it; the
    // skin and target go at the end of the test.
    CSkinScrollBar& SkinnedVerticalBar()
    {
        m_target = MakeTarget();
        CSkinScrollBar& bar = Skin(m_target)->VertBar();
        testsupport::PumpUntil([&] { return bar.GetState().page == 10; }, 50);
        return bar;
    }

    HWND MakeTarget(DWORD style = WS_VSCROLL, DWORD exStyle = 0)
    {
        HWND target = ::CreateWindowExW(exStyle, TargetClass(), L"", WS_CHILD | WS_VISIBLE | style, 10, 20, 200,
                                        250, m_parent, (HMENU)(INT_PTR)kTargetId, ::GetModuleHandleW(nullptr),
                                        nullptr);
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        si.nMin = 0, si.nMax = 99, si.nPage = 10, si.nPos = 0;
        ::SetScrollInfo(target, SB_VERT, &si, TRUE);
        ::SetScrollInfo(target, SB_HORZ, &si, TRUE);
        return target;
    }

    CSkinScrollWnd* Skin(HWND target)
    {
        m_targetWnd.Attach(target);
        auto* frame = new CSkinScrollWnd;
        EXPECT_TRUE(frame->SkinWndScroll(&m_targetWnd, m_skin));
        m_targetWnd.Detach();
        PumpPending();
        return frame;
    }

    BOOL Unskin(HWND target)
    {
        m_targetWnd.Attach(target);
        BOOL ok = UnskinWndScroll(&m_targetWnd);
        m_targetWnd.Detach();
        PumpPending();
        return ok;
    }

    HWND Frame() const { return ::FindWindowExW(m_parent, nullptr, nullptr, L"SkinScrollBarFrame"); }

    HBITMAP m_skin = nullptr;
    HWND m_target = nullptr;
    std::unique_ptr<testsupport::TestWindow> m_host;
    HWND m_parent = nullptr;
    CWnd m_targetWnd;
};

// A dialog skins its controls before it shows itself: the frame takes the
// target's own visibility, so it shows with the parent.
TEST_F(SkinScrollFixture, TheFrameOfAVisibleTargetInAHiddenParentShowsWithTheParent)
{
    for (bool visible : {true, false}) {
        ::ShowWindow(m_parent, SW_HIDE);
        HWND target = MakeTarget();
        if (!visible) ::ShowWindow(target, SW_HIDE);
        Skin(target);
        ::ShowWindow(m_parent, SW_SHOW);
        EXPECT_EQ(visible, ::IsWindowVisible(Frame()) != FALSE) << visible;
        Unskin(target);
        ::DestroyWindow(target);
    }
}

TEST_F(SkinScrollFixture, FrameTakesTheTargetsPlace)
{
    HWND target = MakeTarget(WS_VSCROLL | WS_HSCROLL | WS_BORDER);
    CSkinScrollWnd* frame = Skin(target);
    HWND hFrame = Frame();
    ASSERT_NE(nullptr, hFrame);
    EXPECT_EQ(frame->m_hWnd, hFrame);
    EXPECT_EQ(kTargetId, ::GetDlgCtrlID(hFrame));
    EXPECT_TRUE(::GetWindowLongW(hFrame, GWL_STYLE) & WS_BORDER);
    EXPECT_FALSE(::GetWindowLongW(target, GWL_STYLE) & WS_BORDER);
    CRect place;
    ::GetWindowRect(hFrame, &place);
    ::MapWindowPoints(nullptr, m_parent, (LPPOINT)&place, 2);
    EXPECT_EQ(CRect(10, 20, 210, 270), place);

    HWND clip = ::GetParent(target);
    EXPECT_EQ(CSkinScrollWnd::kClipId, ::GetDlgCtrlID(clip));
    EXPECT_EQ(hFrame, ::GetParent(clip));
    EXPECT_EQ(frame, CSkinScrollWnd::FromTarget(target));

    EXPECT_EQ(kCell, frame->GetThickness());
    EXPECT_EQ(CSkinScrollWnd::kCornerRight, frame->GetCornerMode());
    CRect vert, horz;
    frame->VertBar().GetWindowRect(&vert);
    frame->HorzBar().GetWindowRect(&horz);
    EXPECT_EQ(kCell, vert.Width());
    EXPECT_EQ(kCell, horz.Height());
    EXPECT_TRUE(frame->VertBar().IsWindowVisible());
    EXPECT_TRUE(frame->HorzBar().IsWindowVisible());
    // The bars mirror the target's state.
    testsupport::PumpUntil([&] { return frame->VertBar().GetState().page == 10; }, 50);
    EXPECT_EQ(99, frame->VertBar().GetState().max);
    EXPECT_EQ(10u, frame->VertBar().GetState().page);

    // The up arrow is drawn from its cell.
    frame->VertBar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    testsupport::Capture bar = testsupport::CaptureClient(frame->VertBar().m_hWnd);
    ASSERT_GT(bar.height, 2 * kCell);
    EXPECT_EQ(CellPixel(0, 0), bar.At(kCell / 2, kCell / 2));

    EXPECT_TRUE(Unskin(target));
    ::DestroyWindow(target);
}

TEST_F(SkinScrollFixture, UnskinGivesThePlaceBackButNotTheBorder)
{
    HWND target = MakeTarget(WS_VSCROLL | WS_BORDER);
    Skin(target);
    EXPECT_TRUE(Unskin(target));
    EXPECT_EQ(nullptr, Frame());
    EXPECT_EQ(m_parent, ::GetParent(target));
    EXPECT_EQ((LONG_PTR)TargetProc, ::GetWindowLongPtrW(target, GWLP_WNDPROC));
    EXPECT_EQ(0, ::GetWindowLongPtrW(target, GWLP_USERDATA));
    EXPECT_FALSE(::GetWindowLongW(target, GWL_STYLE) & WS_BORDER);
    CRect place;
    ::GetWindowRect(target, &place);
    ::MapWindowPoints(nullptr, m_parent, (LPPOINT)&place, 2);
    EXPECT_EQ(CRect(10, 20, 210, 270), place);
    // Not skinned any more: a second removal changes nothing.
    EXPECT_TRUE(Unskin(target));
    EXPECT_EQ(m_parent, ::GetParent(target));
    ::DestroyWindow(target);
}

TEST_F(SkinScrollFixture, SkinningAgainAndAgainLeavesNoHandles)
{
    HWND target = MakeTarget(WS_VSCROLL | WS_HSCROLL);
    Skin(target);  // once first: the window classes and caches settle
    Unskin(target);
    // Wine reports no handle counts (0 always); there the count of windows
    // carries the check, on Windows both do.
    auto count = [] {
        return std::make_pair(testsupport::GdiObjectCount(),
                              ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS));
    };
    auto windows = [&] {
        int n = 0;
        ::EnumChildWindows(m_parent, [](HWND, LPARAM p) { ++*(int*)p; return TRUE; }, (LPARAM)&n);
        return n;
    };
    const auto before = count();
    const int windowsBefore = windows();
    for (int i = 0; i < 5; ++i) {
        Skin(target);
        EXPECT_EQ(windowsBefore + 4, windows());  // frame, clip, two bars
        for (HWND bar : {::GetDlgItem(Frame(), 100), ::GetDlgItem(Frame(), 101)})
            ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Unskin(target);
    }
    EXPECT_EQ(windowsBefore, windows());
    EXPECT_EQ(before, count());
    ::DestroyWindow(target);
}

TEST_F(SkinScrollFixture, DestroyingTheTargetTakesTheSkinOffFirst)
{
    HWND target = MakeTarget();
    Skin(target);
    FrameWatch::Install(Frame());
    ::DestroyWindow(target);
    PumpPending();
    EXPECT_EQ(1, FrameWatch::s_destroys);
    EXPECT_EQ(1, FrameWatch::s_ncDestroys);
    EXPECT_EQ(1, g_log.destroys);
    EXPECT_EQ(1, g_log.ncDestroys);
    // The target's own handler already saw its old parent again.
    EXPECT_EQ(m_parent, g_log.parentAtDestroy);
    EXPECT_EQ(nullptr, Frame());
}

TEST_F(SkinScrollFixture, DestroyingAnAncestorDestroysEverythingOnce)
{
    HWND target = MakeTarget(WS_VSCROLL | WS_HSCROLL);
    Skin(target);
    FrameWatch::Install(Frame());
    m_host.reset();  // the top-level window with the frame and target inside
    PumpPending();
    EXPECT_EQ(1, FrameWatch::s_destroys);
    EXPECT_EQ(1, FrameWatch::s_ncDestroys);
    EXPECT_EQ(1, g_log.destroys);
    EXPECT_EQ(1, g_log.ncDestroys);
    EXPECT_FALSE(::IsWindow(target));
}

TEST_F(SkinScrollFixture, BarScrollsReachTheTargetAsItsOwn)
{
    CSkinScrollBar& bar = SkinnedVerticalBar();
    HWND target = m_target;
    CRect client;
    bar.GetClientRect(&client);
    const int x = kCell / 2;

    // The down arrow: one line down, relayed with no bar handle, mirrored back.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, client.bottom - 2));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, client.bottom - 2));
    ASSERT_EQ(1u, g_log.scrolls.size());
    EXPECT_EQ((WPARAM)SB_LINEDOWN, g_log.scrolls[0].second);
    EXPECT_EQ(0, g_log.scrollSources[0]);
    EXPECT_EQ(1, bar.GetState().pos);

    // A double click is two presses, not three.
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, client.bottom - 2));
    EXPECT_EQ(1u, g_log.scrolls.size());

    // Dragging the thumb all the way down ends on the last page.
    ScrollBarGeometry g = LayOutScrollBar(client.Height(), kCell, bar.GetState());
    int b, e;
    g.Span(kScrollThumb, b, e);
    g_log.scrolls.clear();
    const int grab = (b + e) / 2;
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, grab));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, grab + client.Height()));
    // The pointer leaving the bar during the drag does not move the thumb.
    bar.SendMessage(WM_MOUSELEAVE);
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, grab + client.Height()));
    ASSERT_EQ(2u, g_log.scrolls.size());
    EXPECT_EQ((WPARAM)MAKEWPARAM(SB_THUMBTRACK, 90), g_log.scrolls[0].second);
    EXPECT_EQ((WPARAM)MAKEWPARAM(SB_THUMBPOSITION, 90), g_log.scrolls[1].second);
    EXPECT_EQ(90, bar.GetState().pos);
    EXPECT_EQ(-1, bar.GetState().track);
    EXPECT_EQ(90, ::GetScrollPos(target, SB_VERT));
}

TEST_F(SkinScrollFixture, HeldArrowRepeatsPausesOffItAndStopsAtTheEnd)
{
    CSkinScrollBar& bar = SkinnedVerticalBar();
    HWND target = m_target;
    CRect client;
    bar.GetClientRect(&client);
    const int x = kCell / 2, onArrow = client.bottom - 2;
    auto lines = [] { return (int)g_log.scrolls.size(); };
    // The timers are driven by hand: each WM_TIMER is one tick.
    struct Step {
        const char* name;
        UINT message;
        WPARAM wParam;
        int y;  // for mouse messages
        int scrolls;
    };
    const Step steps[] = {
        {"press: once at once", WM_LBUTTONDOWN, MK_LBUTTON, onArrow, 1},
        {"first delay over: once more", WM_TIMER, CSkinScrollBar::kTimerFirstRepeat, 0, 2},
        {"repeat", WM_TIMER, CSkinScrollBar::kTimerRepeat, 0, 3},
        {"slid off the arrow", WM_MOUSEMOVE, MK_LBUTTON, 5, 3},
        {"paused", WM_TIMER, CSkinScrollBar::kTimerRepeat, 0, 3},
        {"back on it", WM_MOUSEMOVE, MK_LBUTTON, onArrow, 3},
        {"resumed", WM_TIMER, CSkinScrollBar::kTimerRepeat, 0, 4},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        LPARAM lp = st.message == WM_TIMER ? 0 : MAKELPARAM(x, st.y);
        bar.SendMessage(st.message, st.wParam, lp);
        EXPECT_EQ(st.scrolls, lines());
    }
    // At the last page the repeat ends: ticks send nothing more.
    ::SetScrollPos(target, SB_VERT, 90, TRUE);
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    si.nPos = 90;
    bar.SendMessage(SBM_SETSCROLLINFO, FALSE, (LPARAM)&si);
    const int before = lines();
    bar.SendMessage(WM_TIMER, CSkinScrollBar::kTimerRepeat);
    bar.SendMessage(WM_TIMER, CSkinScrollBar::kTimerRepeat);
    EXPECT_EQ(before, lines());
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, onArrow));
}

TEST_F(SkinScrollFixture, HeldTrackPagesUntilTheThumbReachesThePointer)
{
    CSkinScrollBar& bar = SkinnedVerticalBar();
    CRect client;
    bar.GetClientRect(&client);
    const CPoint held(kCell / 2, client.bottom - kCell - 4);
    CPoint screen = held;
    bar.ClientToScreen(&screen);
    ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(held.x, held.y));
    ASSERT_EQ(1u, g_log.scrolls.size());
    EXPECT_EQ((WPARAM)SB_PAGEDOWN, g_log.scrolls[0].second);
    bar.SendMessage(WM_TIMER, CSkinScrollBar::kTimerFirstRepeat);
    for (int tick = 0; tick < 20; ++tick) bar.SendMessage(WM_TIMER, CSkinScrollBar::kTimerRepeat);
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(held.x, held.y));
    // Paged down to the pointer and no further: the thumb holds it now.
    ScrollBarGeometry g = LayOutScrollBar(client.Height(), kCell, bar.GetState());
    EXPECT_EQ(kScrollThumb, g.HitTest(held.y));
    EXPECT_LT(g_log.scrolls.size(), 22u);
}

TEST_F(SkinScrollFixture, ArrowsShowHoverAndPressedLooks)
{
    CSkinScrollBar& bar = SkinnedVerticalBar();
    auto upArrowColour = [&] { return testsupport::CaptureClient(bar.m_hWnd).At(kCell / 2, kCell / 2); };
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(kCell / 2, kCell / 2));
    EXPECT_EQ(CellPixel(0, 1), upArrowColour());
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kCell / 2, kCell / 2));
    EXPECT_EQ(CellPixel(0, 2), upArrowColour());
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(kCell / 2, kCell / 2));
    EXPECT_EQ(CellPixel(0, 0), upArrowColour());
}

// No message reaches the frame in either case. A target moves itself in one
// of its own messages (a list for a key or the wheel), or from outside them
// (a list whose document changed): the system tells nobody of that, so the
// bars follow at the idle update the program gives its windows after each
// round of work, here as the program's idle sends it.
TEST_F(SkinScrollFixture, BarsFollowScrollingTheTargetDoesItself)
{
    const struct {
        const char* how;
        std::function<void(HWND target, HWND parent)> scroll;
    } cases[] = {
        {"in its own message",
         [](HWND target, HWND) { ::SendMessageW(target, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 42), 0); }},
        {"from outside its messages",
         [](HWND target, HWND parent) {
             ::SetScrollPos(target, SB_VERT, 42, TRUE);
             CWnd::FromHandle(parent)->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
         }},
    };
    for (const auto& c : cases) {
        HWND target = MakeTarget();
        CSkinScrollWnd* frame = Skin(target);
        c.scroll(target, m_parent);
        EXPECT_EQ(42, frame->VertBar().GetState().pos) << c.how;
        Unskin(target);
        ::DestroyWindow(target);
    }
}

TEST_F(SkinScrollFixture, RefusesAMissingTarget)
{
    auto* frame = new CSkinScrollWnd;
    EXPECT_FALSE(frame->SkinWndScroll(nullptr, m_skin));
    delete frame;
    EXPECT_TRUE(UnskinWndScroll(nullptr));
}

}  // namespace
