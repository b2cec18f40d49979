// Control bars in a frame under Wine: a dialog bar docked on each side of
// the frame with the pane laid out around it, hidden and shown again; a
// bar that sizes itself by the dock side it is asked about; the bar's
// button routed to the frame and updated at idle time; a status bar.
#include "FrameworkTestApp.h"
#include "FrameworkTestRes.h"

#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A bar that remembers the layout modes asked and answers like the
// program's docking bars: full length when stretched, else its size.
class CModeBar : public CDialogBar {
public:
    std::vector<DWORD> m_modes;
    CSize m_docked{90, 40};
    // Without LM_STRETCH the answer is the plain size. With it, LM_HORZ picks the axis that gets
    // 32767, a length meant to be cut down to the room there is. A mode of LM_STRETCH and
    // LM_VERTDOCK has no LM_HORZ, so it gives 90 by 32767, and the tests then expect a bar 90 wide
    // and as tall as the client area.
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override {
        m_modes.push_back(nMode);
        if (nMode & (LM_HORZDOCK | LM_VERTDOCK)) {
            if (!(nMode & LM_STRETCH)) return m_docked;
            return (nMode & LM_HORZ) ? CSize(32767, m_docked.cy) : CSize(m_docked.cx, 32767);
        }
        return m_docked;
    }
};

// A frame holding its pane and bars as members, so their objects live exactly as long as the frame
// object. A test creates just the bars it needs; the pane is made with the frame.
class CBarFrame : public CFrameWnd {
public:
    CWnd m_pane;
    CDialogBar m_bar;
    CModeBar m_modeBar;
    CStatusBar m_status;
    int m_barCommands = 0;
    BOOL m_bBarCmdEnabled = TRUE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
        if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
        LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
        // The id marks this child as the one the frame's layout fits into the space the bars
        // leave, so the 10 by 10 rectangle is only a starting value. Returning -1 makes the
        // frame's own creation fail, which SetUp then reports.
        if (!m_pane.Create(cls, L"pane", WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST)) return -1;
        EnableDocking(CBRS_ALIGN_ANY);
        return 0;
    }
    afx_msg void OnBarCmd() { ++m_barCommands; }
    // Copies the flag to the button whenever the framework asks for its state, so a test changes
    // the flag and waits instead of touching the button.
    afx_msg void OnUpdateBarCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bBarCmdEnabled); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_TEST_BAR_CMD, OnBarCmd)
    ON_UPDATE_COMMAND_UI(ID_TEST_BAR_CMD, OnUpdateBarCmd)
END_MESSAGE_MAP()

class BarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // On the heap because the frame deletes itself once its window is destroyed; a local or
        // member object would be freed twice.
        m_frame = new CBarFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, L"bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_frame->ShowWindow(SW_SHOW);
        m_saveMain = TestApp().m_pMainWnd;
        TestApp().m_pMainWnd = m_frame;  // idle updates reach its tree
    }
    void TearDown() override {
        // Put back before the frame goes, so that the application is not left pointing at a
        // deleted window.
        TestApp().m_pMainWnd = m_saveMain;
        if (m_frame) m_frame->DestroyWindow();  // deletes itself
        PumpApp([] { return true; }, 2);
    }
    CRect ClientRectOf(CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        // Window rectangles come in screen coordinates. Converting them to the frame's client area
        // lets a bar nested in a dock bar be compared with the pane, wherever the frame stands on
        // the screen.
        m_frame->ScreenToClient(&r);
        return r;
    }
    CBarFrame* m_frame = nullptr;
    CWnd* m_saveMain = nullptr;
};

}  // namespace

TEST_F(BarTest, DialogBarDockedOnEachSideLaysThePaneOutAroundIt) {
    ASSERT_TRUE(m_frame->m_bar.Create(m_frame, IDD_TEST_BAR, WS_CHILD | WS_VISIBLE | CBRS_TOP, 123));
    // The expected rectangles are built from this measured size because a dialog template's size
    // in pixels depends on the font.
    CSize size = m_frame->m_bar.m_sizeDefault;
    ASSERT_GT(size.cx, 0);
    ASSERT_GT(size.cy, 0);
    m_frame->m_bar.EnableDocking(CBRS_ALIGN_ANY);
    CRect client;
    m_frame->GetClientRect(&client);
    struct Case {
        UINT dockBar;
        CRect bar;   // expected, in frame client coordinates
        CRect pane;
    } cases[] = {
        {AFX_IDW_DOCKBAR_TOP, {0, 0, client.right, size.cy}, {0, size.cy, client.right, client.bottom}},
        {AFX_IDW_DOCKBAR_BOTTOM, {0, client.bottom - size.cy, client.right, client.bottom}, {0, 0, client.right, client.bottom - size.cy}},
        {AFX_IDW_DOCKBAR_LEFT, {0, 0, size.cx, client.bottom}, {size.cx, 0, client.right, client.bottom}},
        {AFX_IDW_DOCKBAR_RIGHT, {client.right - size.cx, 0, client.right, client.bottom}, {0, 0, client.right - size.cx, client.bottom}},
    };
    // The same bar moves from side to side without being created again, so each round after the
    // first also shows that the side it left gave its space back to the pane.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.dockBar);
        m_frame->DockControlBar(&m_frame->m_bar, c.dockBar);
        // A docked bar becomes a child of the dock bar on its side, and that window's control id
        // is the side's id.
        EXPECT_EQ((int)c.dockBar, ::GetDlgCtrlID(::GetParent(m_frame->m_bar.m_hWnd)));
        EXPECT_EQ(m_frame, m_frame->m_bar.GetDockingFrame());
        EXPECT_EQ(c.bar, ClientRectOf(m_frame->m_bar));
        EXPECT_EQ(c.pane, ClientRectOf(m_frame->m_pane));
    }
    // Hidden, the bar leaves the whole client to the pane; shown, it is back.
    m_frame->ShowControlBar(&m_frame->m_bar, FALSE, FALSE);
    EXPECT_EQ(client, ClientRectOf(m_frame->m_pane));
    m_frame->ShowControlBar(&m_frame->m_bar, TRUE, TRUE);  // at the next idle time
    EXPECT_EQ(client, ClientRectOf(m_frame->m_pane));
    // The last case is the right side, where the loop left the bar. The delayed show takes effect
    // only while messages are pumped, hence the unchanged pane just before.
    EXPECT_TRUE(PumpApp([&] { return ClientRectOf(m_frame->m_pane) == cases[3].pane; }));
}

TEST_F(BarTest, TwoBarsOnOneSideStackAndTheFrameResizeKeepsTheirThickness) {
    CDialogBar& a = m_frame->m_bar;
    CModeBar& b = m_frame->m_modeBar;
    ASSERT_TRUE(a.Create(m_frame, IDD_TEST_BAR, WS_CHILD | WS_VISIBLE | CBRS_TOP, 123));
    ASSERT_TRUE(b.Create(m_frame, IDD_TEST_BAR, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, 124));
    // Docking order sets the stacking: a goes against the frame's edge at x 0 and b starts where a
    // ends.
    m_frame->DockControlBar(&a, AFX_IDW_DOCKBAR_LEFT);
    m_frame->DockControlBar(&b, AFX_IDW_DOCKBAR_LEFT);
    CRect client;
    m_frame->GetClientRect(&client);
    EXPECT_EQ(CRect(0, 0, a.m_sizeDefault.cx, client.bottom), ClientRectOf(a));
    EXPECT_EQ(CRect(a.m_sizeDefault.cx, 0, a.m_sizeDefault.cx + 90, client.bottom), ClientRectOf(b));
    EXPECT_EQ(CRect(a.m_sizeDefault.cx + 90, 0, client.right, client.bottom), ClientRectOf(m_frame->m_pane));
    // The dynamic bar was asked for a stretched vertical dock layout.
    ASSERT_FALSE(b.m_modes.empty());
    EXPECT_EQ((DWORD)(LM_STRETCH | LM_VERTDOCK), b.m_modes.back());

    // The frame is resized without an explicit layout call, so the size message has to bring the
    // bars and pane up to date. Both widths stay, while the heights and the pane's right edge
    // follow the new client area.
    m_frame->SetWindowPos(nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    m_frame->GetClientRect(&client);
    EXPECT_EQ(CRect(a.m_sizeDefault.cx, 0, a.m_sizeDefault.cx + 90, client.bottom), ClientRectOf(b));
    EXPECT_EQ(CRect(a.m_sizeDefault.cx + 90, 0, client.right, client.bottom), ClientRectOf(m_frame->m_pane));
}

TEST_F(BarTest, BarButtonIsRoutedToTheFrameAndUpdatedAtIdle) {
    ASSERT_TRUE(m_frame->m_bar.Create(m_frame, IDD_TEST_BAR, WS_CHILD | WS_VISIBLE | CBRS_TOP, 123));
    m_frame->DockControlBar(&m_frame->m_bar, AFX_IDW_DOCKBAR_TOP);
    // The button is a child of the bar, so its click reaches the bar first and the command has to
    // be routed on to the frame. The click is sent, not posted, so the count can be checked
    // without pumping messages.
    HWND hButton = ::GetDlgItem(m_frame->m_bar.m_hWnd, ID_TEST_BAR_CMD);
    ASSERT_NE(nullptr, hButton);
    ::SendMessageW(hButton, BM_CLICK, 0, 0);
    EXPECT_EQ(1, m_frame->m_barCommands);
    m_frame->m_bBarCmdEnabled = FALSE;
    EXPECT_TRUE(PumpApp([&] { return !::IsWindowEnabled(hButton); }));
    m_frame->m_bBarCmdEnabled = TRUE;
    EXPECT_TRUE(PumpApp([&] { return ::IsWindowEnabled(hButton) != FALSE; }));
}

TEST_F(BarTest, StatusBarTakesTheBottomAndShowsItsPanes) {
    CStatusBar& status = m_frame->m_status;
    ASSERT_TRUE(status.Create(m_frame));
    // Index 0 is the separator, which becomes the stretching pane for free text; index 1 takes its
    // first text from the string resource with its id. With two panes, index 2 is refused further
    // down.
    const UINT ids[] = {ID_SEPARATOR, IDS_TEST_READY};
    ASSERT_TRUE(status.SetIndicators(ids, 2));
    // The bar was created after the frame was first laid out, so the pane has to be fitted again
    // above it.
    m_frame->RecalcLayout();
    CRect client;
    m_frame->GetClientRect(&client);
    CRect bar = ClientRectOf(status);
    EXPECT_EQ(client.bottom, bar.bottom);
    EXPECT_EQ(client.right, bar.right);
    EXPECT_GT(bar.Height(), 8);
    EXPECT_EQ(bar.top, ClientRectOf(m_frame->m_pane).bottom);
    EXPECT_EQ(status.GetPaneText(1), L"就绪");
    EXPECT_EQ(1, status.CommandToIndex(IDS_TEST_READY));
    EXPECT_TRUE(status.SetPaneText(0, L"打开了 3 张照片"));
    EXPECT_EQ(status.GetPaneText(0), L"打开了 3 张照片");
    EXPECT_FALSE(status.SetPaneText(2, L"无此格"));
    // The stretching pane takes what the fixed one leaves.
    CRect pane0, pane1;
    status.GetItemRect(0, &pane0);
    status.GetItemRect(1, &pane1);
    EXPECT_GT(pane0.Width(), pane1.Width());
}
