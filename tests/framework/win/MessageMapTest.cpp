// Message maps, the one window procedure, creation, subclassing, reflection,
// pre-translation, timers, capture, scrolling and non-client messages, in
// real windows under Wine.
#include "FrameworkTestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Numbers from WM_APP up are left to applications, so this clashes with no system or control
// message.
const UINT WM_TEST_PING = WM_APP + 1;
// The system hands out this number at run time, so it cannot be a constant; the map entry refers
// to the variable instead.
UINT g_registeredMsg = ::RegisterWindowMessageW(L"TulvaneFrameworkTestMessage");

// Records what each handler was given. SendMessage returns only after the handler has run, so a
// test can read the fields straight after sending; posted messages and timers need the pump first.
class CProbeWnd : public CWnd {
public:
    std::vector<std::wstring> m_log;
    CSize m_lastSize;
    CPoint m_lastPoint;
    UINT_PTR m_lastTimer = 0;
    int m_timerCount = 0;
    int m_commands = 0;
    UINT m_lastRangeId = 0;
    int m_clicks = 0;
    int m_editChanges = 0;
    int m_notifies = 0;
    LRESULT m_lastHitTest = 0;
    int m_ncCalc = 0;
    int m_ncPaints = 0;
    int m_ncActivates = 0;
    int m_nccreate = 0;
    int m_keysSeenByPreTranslate = 0;
    BOOL m_eatKeys = FALSE;
    int m_inset = 0;  // non-client border width taken in WM_NCCALCSIZE

    // TRUE means the key is used up: the walk stops and the message is not dispatched. Messages
    // other than WM_KEYDOWN are passed on uncounted.
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN) {
            ++m_keysSeenByPreTranslate;
            return m_eatKeys;
        }
        return FALSE;
    }

protected:
    // This and the two creation handlers write to the log before calling the base, so m_log keeps
    // the order of arrival.
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* p) { m_log.push_back(L"getminmaxinfo"); CWnd::OnGetMinMaxInfo(p); }
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs) { m_log.push_back(L"nccreate"); ++m_nccreate; return CWnd::OnNcCreate(lpcs); }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) { m_log.push_back(L"create"); return CWnd::OnCreate(lpcs); }
    afx_msg void OnSize(UINT, int cx, int cy) { m_lastSize = CSize(cx, cy); }
    afx_msg void OnLButtonDown(UINT, CPoint point) { m_lastPoint = point; }
    // Killing the timer in its first tick makes it fire once, otherwise it would go on ticking
    // while the test pumps.
    afx_msg void OnTimer(UINT_PTR id) { m_lastTimer = id; ++m_timerCount; KillTimer(id); }
    afx_msg LRESULT OnPing(WPARAM wParam, LPARAM lParam) { return (LRESULT)(wParam + lParam); }
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) { return (LRESULT)(wParam * 2); }
    afx_msg void OnCommandOne() { ++m_commands; }
    afx_msg void OnRange(UINT nID) { m_lastRangeId = nID; }
    afx_msg void OnButtonClicked() { ++m_clicks; }
    afx_msg void OnEditChange() { ++m_editChanges; }
    // The value put in *pResult becomes the result of WM_NOTIFY; 77 is there to tell a handled
    // notification from the default 0.
    afx_msg void OnCustomNotify(NMHDR* pNMHDR, LRESULT* pResult) { ++m_notifies; *pResult = 77; }
    afx_msg LRESULT OnNcHitTest(CPoint point) { m_lastHitTest = CWnd::OnNcHitTest(point); return m_lastHitTest; }
    // The base works out the usual client rectangle first, then the inset is taken off each side.
    // rgrc[0] is the right rectangle for both values of bCalc: when it is FALSE the message
    // carries a single RECT, which sits at the same address.
    afx_msg void OnNcCalcSize(BOOL bCalc, NCCALCSIZE_PARAMS* p) {
        ++m_ncCalc;
        CWnd::OnNcCalcSize(bCalc, p);
        if (m_inset) ::InflateRect(&p->rgrc[0], -m_inset, -m_inset);
    }
    afx_msg void OnNcPaint() { ++m_ncPaints; CWnd::OnNcPaint(); }
    afx_msg BOOL OnNcActivate(BOOL bActive) { ++m_ncActivates; return CWnd::OnNcActivate(bActive); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_WM_GETMINMAXINFO()
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_MESSAGE(WM_TEST_PING, OnPing)
    ON_REGISTERED_MESSAGE(g_registeredMsg, OnRegistered)
    ON_COMMAND(ID_TEST_FRAMEONLY, OnCommandOne)
    ON_COMMAND_RANGE(ID_TEST_RANGE_FIRST, ID_TEST_RANGE_LAST, OnRange)
    ON_BN_CLICKED(100, OnButtonClicked)
    ON_EN_CHANGE(101, OnEditChange)
    ON_NOTIFY(NM_CLICK, 102, OnCustomNotify)
    ON_WM_NCHITTEST()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

// A derived class: its own entry wins, the base's entries still work.
class CDerivedProbe : public CProbeWnd {
public:
    int m_derivedSizes = 0;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy) {
        ++m_derivedSizes;
        // The base handler has to be called by name: the derived entry hides the base's one, and
        // m_lastSize would stay unset without this call.
        CProbeWnd::OnSize(nType, cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedProbe, CProbeWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

// A button that handles its own click (reflected) and colours itself.
class CReflectButton : public CWnd {
public:
    int m_reflectedClicks = 0;
    BOOL m_passOn = FALSE;  // when TRUE the parent also gets the click
    CBrush m_brush{RGB(1, 2, 3)};
    int m_ctlColors = 0;
    HBRUSH m_returned = nullptr;

protected:
    // TRUE keeps the click from the parent and FALSE lets it through, hence the negated flag.
    afx_msg BOOL OnClickedEx() {
        ++m_reflectedClicks;
        return !m_passOn;
    }
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) {
        ++m_ctlColors;
        pDC->SetTextColor(RGB(255, 0, 0));
        // The caller paints with this brush after the handler has returned, so it belongs to a
        // member and not to a local.
        m_returned = (HBRUSH)m_brush.m_hObject;
        return m_returned;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectButton, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClickedEx)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// A subclassed foreign window that watches WM_SETTEXT.
class CTextWatcher : public CWnd {
public:
    std::vector<CString> m_texts;
    int m_destroyed = 0;

protected:
    afx_msg LRESULT OnSetText(WPARAM, LPARAM lParam) {
        m_texts.push_back((LPCTSTR)lParam);
        // Default passes the message being handled on to the procedure the window had before, so
        // the text really changes after it has been recorded.
        return Default();
    }
    // Runs once the window is gone. It only counts, as the watchers live on the stack and must not
    // be deleted here.
    void PostNcDestroy() override { ++m_destroyed; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTextWatcher, CWnd)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

// Popups by default: a captioned window is slow to destroy under Wine.
BOOL CreateTopLevel(CWnd& wnd, DWORD style = WS_POPUP | WS_VISIBLE, int w = 300, int h = 200) {
    AfxEndDeferRegisterClass();
    return wnd.CreateEx(0, AFX_WND_CLASS, L"probe", style, CRect(50, 50, 50 + w, 50 + h), nullptr, 0);
}

}  // namespace

TEST(MessageMapTest, FirstMessagesReachTheObjectThroughTheCreationHook) {
    CProbeWnd wnd;
    // An overlapped, sizable window is asked for its size limits before WM_NCCREATE, so the object
    // must be attached before the very first message. The helper's default popup style would not
    // serve this check.
    ASSERT_TRUE(CreateTopLevel(wnd, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    ASSERT_GE(wnd.m_log.size(), 3u);
    EXPECT_EQ(L"getminmaxinfo", wnd.m_log[0]);  // sent before WM_NCCREATE
    EXPECT_EQ(1, wnd.m_nccreate);
    EXPECT_NE(wnd.m_log.end(), std::find(wnd.m_log.begin(), wnd.m_log.end(), L"create"));
    EXPECT_GE(wnd.m_ncCalc, 1);
    EXPECT_EQ(1, (int)::SendMessageW(wnd.m_hWnd, WM_QUERYAFXWNDPROC, 0, 0));
}

TEST(MessageMapTest, ArgumentsAreDecodedOnceIntoTypedHandlers) {
    CProbeWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    // Sent by hand, so the window keeps its real size; only the decoding of the packed arguments
    // is under test.
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(123, 45));
    EXPECT_EQ(CSize(123, 45), wnd.m_lastSize);
    // MAKELPARAM keeps 16 bits of each coordinate, so -5 travels as 0xFFFB. The decoder has to
    // extend the sign, or the handler would see 65531.
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 7));
    EXPECT_EQ(CPoint(-5, 7), wnd.m_lastPoint);
    EXPECT_EQ(30, wnd.SendMessage(WM_TEST_PING, 10, 20));
    EXPECT_EQ(42, wnd.SendMessage(g_registeredMsg, 21, 0));
    // A message with no entry goes to the default procedure.
    wnd.SendMessage(WM_SETTEXT, 0, (LPARAM)L"新标题");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, L"新标题");
}

TEST(MessageMapTest, DerivedEntriesOverrideAndBaseEntriesStay) {
    CDerivedProbe wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    // Creation may already have sent WM_SIZE, so the test compares with a count taken now instead
    // of with 1.
    int before = wnd.m_derivedSizes;
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(7, 8));
    EXPECT_EQ(before + 1, wnd.m_derivedSizes);
    EXPECT_EQ(CSize(7, 8), wnd.m_lastSize);  // the base handler ran through the derived one
    // Only the base map has an entry for this message, so the lookup must go on from the derived
    // map to the base's.
    EXPECT_EQ(3, wnd.SendMessage(WM_TEST_PING, 1, 2));
}

TEST(MessageMapTest, CommandsRangesControlsAndNotifications) {
    CProbeWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    wnd.SendMessage(WM_COMMAND, ID_TEST_FRAMEONLY, 0);
    EXPECT_EQ(1, wnd.m_commands);
    wnd.SendMessage(WM_COMMAND, ID_TEST_RANGE_FIRST + 3, 0);
    EXPECT_EQ(ID_TEST_RANGE_FIRST + 3, wnd.m_lastRangeId);
    // The range ends at 32819 and this sends 32820, so the id recorded from the message before
    // (32813) must stay.
    wnd.SendMessage(WM_COMMAND, ID_TEST_RANGE_LAST + 1, 0);  // outside the range
    EXPECT_EQ(ID_TEST_RANGE_FIRST + 3, wnd.m_lastRangeId);

    CWnd button, edit;
    ASSERT_TRUE(button.Create(L"BUTTON", L"OK", WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 80, 30), &wnd, 100));
    ASSERT_TRUE(edit.Create(L"EDIT", L"", WS_VISIBLE | WS_BORDER, CRect(5, 40, 150, 60), &wnd, 101));
    // BM_CLICK makes the button notify its parent before it returns, so no pumping is needed.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(1, wnd.m_clicks);
    edit.SetWindowText(L"abc");
    EXPECT_EQ(1, wnd.m_editChanges);

    // The edit only lends its handle as sender. The entry is matched by the id 102 and the code,
    // not by the edit's own id 101.
    NMHDR nm = {edit.m_hWnd, 102, (UINT)NM_CLICK};
    EXPECT_EQ(77, wnd.SendMessage(WM_NOTIFY, 102, (LPARAM)&nm));
    EXPECT_EQ(1, wnd.m_notifies);
    nm.code = (UINT)NM_DBLCLK;  // no entry: not handled
    EXPECT_EQ(0, wnd.SendMessage(WM_NOTIFY, 102, (LPARAM)&nm));
    EXPECT_EQ(1, wnd.m_notifies);
}

TEST(MessageMapTest, ReflectedNotificationsReachTheControlFirst) {
    CProbeWnd parent;
    ASSERT_TRUE(CreateTopLevel(parent));
    // Made with the plain API so that no object is attached yet. The id 100 is the one the parent
    // has a click entry for, so a click that is not held back by the button shows up in
    // parent.m_clicks.
    HWND hButton = ::CreateWindowExW(0, L"BUTTON", L"B", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 5, 5, 80, 25,
                                     parent.m_hWnd, (HMENU)100, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, hButton);
    CReflectButton button;
    ASSERT_TRUE(button.SubclassDlgItem(100, &parent));
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(1, button.m_reflectedClicks);
    EXPECT_EQ(0, parent.m_clicks);  // taken by the button
    button.m_passOn = TRUE;
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(2, button.m_reflectedClicks);
    EXPECT_EQ(1, parent.m_clicks);  // _EX returned FALSE: the parent gets it too

    CClientDC dc(&button);
    int colours = button.m_ctlColors;  // the button's own painting asks too
    // Sends the parent what a button sends before it paints. The parent must hand it to the
    // button's own handler, return that handler's brush and leave the text colour set in the same
    // DC.
    LRESULT brush = parent.SendMessage(WM_CTLCOLORBTN, (WPARAM)dc.m_hDC, (LPARAM)button.m_hWnd);
    EXPECT_EQ(colours + 1, button.m_ctlColors);
    EXPECT_EQ((LRESULT)button.m_returned, brush);
    EXPECT_EQ(RGB(255, 0, 0), ::GetTextColor(dc.m_hDC));
}

TEST(MessageMapTest, SubclassAndUnsubclassAForeignWindow) {
    HWND hStatic = ::CreateWindowExW(0, L"STATIC", L"old", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, hStatic);
    // Kept to prove later that unsubclassing puts back exactly this procedure.
    WNDPROC original = (WNDPROC)::GetWindowLongPtrW(hStatic, GWLP_WNDPROC);
    {
        CWnd* temp = CWnd::FromHandle(hStatic);  // a temporary wrapper, not the owner
        // Looking a handle up with FromHandle must not make the temporary wrapper its permanent
        // owner, or SubclassWindow below would find the window already taken.
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hStatic));
        EXPECT_EQ(hStatic, temp->m_hWnd);
    }
    CTextWatcher watcher;
    ASSERT_TRUE(watcher.SubclassWindow(hStatic));
    EXPECT_EQ((LONG_PTR)&AfxWndProc, ::GetWindowLongPtrW(hStatic, GWLP_WNDPROC));
    EXPECT_EQ(&watcher, CWnd::FromHandle(hStatic));
    ::SetWindowTextW(hStatic, L"new");
    ASSERT_EQ(1u, watcher.m_texts.size());
    EXPECT_EQ(watcher.m_texts[0], L"new");
    wchar_t buf[16] = {};
    ::GetWindowTextW(hStatic, buf, 16);
    EXPECT_STREQ(L"new", buf);  // the original procedure did its work

    // Gives the window back alive: the handle is returned, the object is left empty, and from here
    // on the test itself has to destroy the window.
    EXPECT_EQ(hStatic, watcher.UnsubclassWindow());
    EXPECT_EQ((LONG_PTR)original, ::GetWindowLongPtrW(hStatic, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, watcher.m_hWnd);
    ::SetWindowTextW(hStatic, L"after");
    EXPECT_EQ(1u, watcher.m_texts.size());  // no longer seen
    ::DestroyWindow(hStatic);
    // The object was detached before the window was destroyed, so its PostNcDestroy must not run.
    EXPECT_EQ(0, watcher.m_destroyed);
    AfxDeleteTempMaps();
}

TEST(MessageMapTest, DestroyingTheWindowDetachesTheObject) {
    CTextWatcher watcher;
    AfxEndDeferRegisterClass();
    ASSERT_TRUE(watcher.CreateEx(0, AFX_WND_CLASS, L"w", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // Saved first, because m_hWnd is null once the window has been destroyed.
    HWND h = watcher.m_hWnd;
    EXPECT_TRUE(watcher.DestroyWindow());
    EXPECT_EQ(1, watcher.m_destroyed);
    EXPECT_EQ(nullptr, watcher.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(h));
}

TEST(MessageMapTest, PreTranslateMessageWalksUpTheParentChain) {
    CProbeWnd parent, child;
    ASSERT_TRUE(CreateTopLevel(parent));
    AfxEndDeferRegisterClass();
    ASSERT_TRUE(child.Create(AFX_WND_CLASS, L"child", WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 5));
    MSG msg = {};
    msg.hwnd = child.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = 'A';
    // The walk starts at the window in msg.hwnd and ends with the one passed in, so child and
    // parent each see the key once; neither eats it, hence FALSE.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(parent.m_hWnd, &msg));
    EXPECT_EQ(1, child.m_keysSeenByPreTranslate);
    EXPECT_EQ(1, parent.m_keysSeenByPreTranslate);
    parent.m_eatKeys = TRUE;
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(parent.m_hWnd, &msg));
    // Through the application's pump: the parent eats the posted key.
    child.PostMessage(WM_KEYDOWN, 'B', 0);
    // PostMessage only queues the key, so this count does not include it yet; the two direct walks
    // above are already in it.
    int before = parent.m_keysSeenByPreTranslate;
    EXPECT_TRUE(PumpApp([&] { return parent.m_keysSeenByPreTranslate > before; }));
}

TEST(MessageMapTest, TimersCaptureAndScrolling) {
    CProbeWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, WS_POPUP | WS_VISIBLE | WS_VSCROLL));
    wnd.SetTimer(7, 1);
    EXPECT_TRUE(PumpApp([&] { return wnd.m_timerCount > 0; }));
    EXPECT_EQ(7u, wnd.m_lastTimer);

    wnd.SetCapture();
    EXPECT_EQ(&wnd, CWnd::GetCapture());
    ::ReleaseCapture();
    EXPECT_EQ(nullptr, CWnd::GetCapture());

    SCROLLINFO si = {};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 10;
    si.nPos = 0;
    wnd.SetScrollInfo(SB_VERT, &si);
    // The highest position that still shows a full page: nMax - (nPage - 1) = 99 - 9 = 90.
    EXPECT_EQ(90, wnd.GetScrollLimit(SB_VERT));
    wnd.SetScrollPos(SB_VERT, 40);
    EXPECT_EQ(40, wnd.GetScrollPos(SB_VERT));
}

TEST(MessageMapTest, NonClientMessages) {
    CProbeWnd wnd;
    // Must be set before creation, since the first WM_NCCALCSIZE arrives while the window is being
    // created.
    wnd.m_inset = 10;
    ASSERT_TRUE(CreateTopLevel(wnd, WS_POPUP | WS_VISIBLE, 200, 100));
    CRect rc;
    wnd.GetClientRect(&rc);
    EXPECT_EQ(180, rc.Width());  // the handler took 10 pixels on each side
    EXPECT_EQ(80, rc.Height());
    CRect wr;
    wnd.GetWindowRect(&wr);
    // WM_NCHITTEST takes screen coordinates, so the points start from the window rectangle. 100
    // pixels in is well past the 10 pixel inset, 2 pixels in is still within it.
    wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(wr.left + 100, wr.top + 50));
    EXPECT_EQ(HTCLIENT, wnd.m_lastHitTest);
    wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(wr.left + 2, wr.top + 50));
    EXPECT_EQ(HTNOWHERE, wnd.m_lastHitTest);  // the border we made has no meaning for the system
    int paints = wnd.m_ncPaints;
    // Nothing moves, resizes or changes order; SWP_FRAMECHANGED alone makes the system work out
    // the frame again and have it repainted.
    wnd.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_DRAWFRAME);
    EXPECT_TRUE(PumpApp([&] { return wnd.m_ncPaints > paints; }));
    int acts = wnd.m_ncActivates;
    wnd.SendMessage(WM_NCACTIVATE, FALSE);
    EXPECT_EQ(acts + 1, wnd.m_ncActivates);
}

TEST(WinAppTest, RunPumpsUntilQuitWithIdleTimeAndReturnsTheExitCode) {
    CFrameworkTestApp& app = TestApp();
    CProbeWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, WS_POPUP));
    wnd.PostMessage(WM_TEST_PING, 1, 2);
    wnd.PostMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(3, 4));
    MSG stale;
    // A WM_QUIT left in the queue would end Run at once, with its own exit code instead of 7.
    while (::PeekMessageW(&stale, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}  // from a main frame closed earlier
    int idle = app.m_idleCalls;
    // Idle time comes only when the queue is empty, so both posted messages are dispatched before
    // the application posts WM_QUIT with 7. OnIdle then resets the field to -1, so later pumping
    // does not quit again.
    app.m_quitOnIdle = 7;
    EXPECT_EQ(7, app.Run());
    EXPECT_GT(app.m_idleCalls, idle);
    EXPECT_EQ(CPoint(3, 4), wnd.m_lastPoint);  // the posted messages were dispatched first
}

TEST(WinAppTest, TemporaryWrappersLiveUntilIdleUnlessLocked) {
    HWND h = ::CreateWindowExW(0, L"STATIC", L"t", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, h);
    CWnd* a = CWnd::FromHandle(h);
    EXPECT_EQ(a, CWnd::FromHandle(h));  // the same temporary until idle
    AfxLockTempMaps();
    AfxDeleteTempMaps();  // locked: kept
    EXPECT_EQ(h, a->m_hWnd);
    EXPECT_TRUE(AfxUnlockTempMaps());  // the last lock frees them
    // a is no longer valid here. The new wrapper may happen to get the same address, so the test
    // compares handles and not pointers.
    CWnd* b = CWnd::FromHandle(h);
    EXPECT_EQ(h, b->m_hWnd);
    AfxDeleteTempMaps();
    ::DestroyWindow(h);
}
