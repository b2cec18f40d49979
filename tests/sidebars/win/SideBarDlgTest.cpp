// The side-bar page base in a real window: commands forwarded to the main
// window, the main window's shortcuts inside a page, Enter and Esc, and the
// messages a page sends its parent.
#include "SidebarTestApp.h"

#include "panels/win/PanelMessages.h"
#include "res/resource.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

using sidebartest::CLogPage;
using sidebartest::CRecordingFrame;

namespace {

TEST(ForwardCommandTest, RunsTheHandlerWithoutAskingWhetherTheItemIsEnabled)
{
    CRecordingFrame frame;
    ForwardCommand(57601);
    EXPECT_EQ(frame.m_commands, std::vector<UINT>{57601});
    EXPECT_TRUE(frame.m_updateQueries.empty());
}

TEST(ForwardCommandTest, DoesNothingWithoutAMainWindow)
{
    ASSERT_EQ(AfxGetMainWnd(), nullptr);
    ForwardCommand(57601);  // must not crash
}

// A parent that records the page messages it receives.
class CRecordingParent : public CRecordingFrame {
public:
    std::vector<std::pair<UINT, HWND>> m_messages;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_PANEL_RESIZED && message <= WM_PANEL_ENDED) m_messages.emplace_back(message, HWND(wParam));
        return CRecordingFrame::WindowProc(message, wParam, lParam);
    }
};

class SideBarPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_page.Create(m_page.GetDialogId(), &m_parent));
        testsupport::PumpPending();
        m_parent.m_messages.clear();
    }

    CRecordingParent m_parent;
    std::vector<std::string> m_log;
    CLogPage m_page{L"Page", m_log};
};

TEST_F(SideBarPageTest, AMainWindowShortcutInsideAPageRunsTheMenuCommand)
{
    MSG msg = {m_page.m_hWnd, WM_KEYDOWN, VK_F11, 0};
    EXPECT_TRUE(m_page.PreTranslateMessage(&msg));
    EXPECT_EQ(m_parent.m_commands, std::vector<UINT>{ID_VIEW_FULLSCREEN});
}

TEST_F(SideBarPageTest, EnterAndEscLeaveThePageOpen)
{
    m_page.ShowWindow(SW_SHOW);
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        MSG msg = {m_page.m_hWnd, WM_KEYDOWN, key, 0};
        if (!m_page.PreTranslateMessage(&msg)) m_page.SendMessage(WM_COMMAND, key == VK_RETURN ? IDOK : IDCANCEL, 0);
        testsupport::PumpPending();
        EXPECT_TRUE(m_page.IsWindowVisible()) << key;
    }
    EXPECT_TRUE(m_parent.m_messages.empty());
}

TEST_F(SideBarPageTest, EveryResizeAndTheDestructionReachTheParent)
{
    m_page.SetWindowPos(nullptr, 0, 0, 50, 40, SWP_NOZORDER);
    m_page.SetWindowPos(nullptr, 0, 0, 60, 40, SWP_NOZORDER);
    testsupport::PumpPending();
    const HWND page = m_page.m_hWnd;
    using Sent = std::vector<std::pair<UINT, HWND>>;
    EXPECT_EQ(m_parent.m_messages, (Sent{{WM_PANEL_RESIZED, page}, {WM_PANEL_RESIZED, page}}));

    m_parent.m_messages.clear();
    m_page.DestroyWindow();
    // Sent while the window still exists, not posted.
    EXPECT_EQ(m_parent.m_messages, (Sent{{WM_PANEL_ENDED, page}}));
}

TEST_F(SideBarPageTest, TheBaseOkAndCancelTellTheParent)
{
    // The base's own OK and Cancel, which every real page replaces.
    m_page.CSideBarDlg::OnOK();
    m_page.CSideBarDlg::OnCancel();
    testsupport::PumpPending();
    const HWND page = m_page.m_hWnd;
    using Sent = std::vector<std::pair<UINT, HWND>>;
    EXPECT_EQ(m_parent.m_messages, (Sent{{WM_PANEL_ENDED, page}, {WM_PANEL_CANCELLED, page}}));
}

}  // namespace
