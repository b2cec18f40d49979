// The status-bar progress pane: its place in a pane of the main window's
// status bar after the message, its share of the room, following the bar
// when the window is resized, and the pane's text given back when cleared.
#include "SkinTestApp.h"

#include "skin/win/StatusProgressBar.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PumpPending;

// Sets up a frame window with a status bar of two panes and makes it the application's main window
// for the length of a test.
class StatusProgressBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new CFrameWnd;  // deletes itself with its window
        ASSERT_TRUE(m_frame->Create(nullptr, L"status", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 300)));
        m_frame->ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_status.Create(m_frame));
        const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR};
        ASSERT_TRUE(m_status.SetIndicators(ids, 2));
        m_frame->RecalcLayout();
        m_status.SetPaneText(1, L"was here");
        m_savedMain = AfxGetApp()->m_pMainWnd;
        // The progress bar is given no parent, so it has to find the status bar through the
        // application's main window.
        AfxGetApp()->m_pMainWnd = m_frame;
        PumpPending();
    }
    void TearDown() override
    {
        // Put back before the frame is destroyed, so the application does not keep pointing at a
        // window that is gone.
        AfxGetApp()->m_pMainWnd = m_savedMain;
        if (m_frame) m_frame->DestroyWindow();
        PumpPending();
    }
    CRect Pane(int i)
    {
        CRect r;
        m_status.GetItemRect(i, &r);
        return r;
    }

    CFrameWnd* m_frame = nullptr;
    CStatusBar m_status;
    CWnd* m_savedMain = nullptr;
};

TEST_F(StatusProgressBar, PlaceAndText)
{
    struct Case {
        const char* name;
        const wchar_t* message;
        int share, pane;
        const wchar_t* textAfter;
    };
    // The share is a percentage of the room left after the message, and 250 counts as 100. Pane 1
    // gets its earlier text back, while the first pane ends up empty.
    const Case cases[] = {
        {"message then half the rest", L"saving", 50, 1, L"was here"},
        {"no message: from the pane's left", L"", 100, 1, L"was here"},
        {"share above 100 is the whole rest", L"saving", 250, 1, L"was here"},
        {"first pane gets the idle message back", L"saving", 50, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProgressBar bar;
        ASSERT_TRUE(bar.Create(c.message, c.share, 100, c.pane));
        EXPECT_EQ(CString(c.message), m_status.GetPaneText(c.pane));
        const CRect pane = Pane(c.pane), place = bar.GetPlace();
        CRect onBar;
        bar.GetWindowRect(&onBar);
        // GetPlace is in the status bar's client coordinates, so the window's screen rectangle is
        // converted before the two are compared.
        m_status.ScreenToClient(&onBar);
        EXPECT_EQ(place, onBar);
        if (*c.message) {
            EXPECT_GT(place.left, pane.left);
        } else {
            EXPECT_EQ(pane.left, place.left);
        }
        const int room = pane.right - place.left, share = std::min(c.share, 100);
        // With a room of 200 and a share of 50 the bar ends 100 pixels after its left edge; one
        // pixel is allowed for rounding.
        EXPECT_NEAR(place.left + room * share / 100, place.right, 1);
        EXPECT_GT(place.top, pane.top - 1);
        EXPECT_LT(place.bottom, pane.bottom + 1);
        bar.Clear();
        // Clear hides the bar and gives the text back, but the window remains until DestroyWindow.
        EXPECT_FALSE(bar.IsWindowVisible());
        EXPECT_EQ(CString(c.textAfter), m_status.GetPaneText(c.pane));
        bar.DestroyWindow();
    }
}

TEST_F(StatusProgressBar, FollowsThePaneWhenTheWindowGrows)
{
    CProgressBar bar;
    ASSERT_TRUE(bar.Create(L"saving", 50, 100, 1));
    const int before = bar.GetPlace().right;
    m_frame->SetWindowPos(nullptr, 0, 0, 900, 300, SWP_NOMOVE | SWP_NOZORDER);
    m_frame->RecalcLayout();
    // Forces a repaint after the resize, and the place is read only after that.
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpPending();
    EXPECT_GT(bar.GetPlace().right, before);
    // The share is 50, so the right edge lies halfway between the bar's left and the pane's right:
    // with 600 and 800 it is 800 - 200 / 2 = 700.
    EXPECT_NEAR(Pane(1).right - (Pane(1).right - bar.GetPlace().left) / 2, bar.GetPlace().right, 1);
    bar.DestroyWindow();
}

TEST_F(StatusProgressBar, NoStatusBarNoBar)
{
    AfxGetApp()->m_pMainWnd = nullptr;
    CProgressBar bar;
    EXPECT_FALSE(bar.Create(L"saving", 50, 100, 0));
    // With the main window back, the second refusal can only come from pane 7, as the status bar
    // has two panes.
    AfxGetApp()->m_pMainWnd = m_frame;
    EXPECT_FALSE(bar.Create(L"saving", 50, 100, 7));
}

}  // namespace
