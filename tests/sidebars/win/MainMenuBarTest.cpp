// The menu bar page in a real window with the program's document menu: the
// items laid out from the menu, the hover highlight, and real pop-ups that
// switch as the pointer moves along the bar and close with Esc.
#include "SidebarTestApp.h"

#include "sidebars/win/MainMenuBar.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

using sidebartest::CRecordingFrame;

namespace {

const int kBarWidth = 600;
const int kBarHeight = 27;

class MainMenuBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_page.Create(CMainMenuBar::IDD, &m_frame));
        m_page.Place(0, 0, kBarWidth, kBarHeight);
        m_page.OnShow();
        ASSERT_GE(m_page.GetItems().size(), 2u);
    }
    void TearDown() override
    {
        if (CWnd::GetCapture() == &m_page) ::ReleaseCapture();
    }

    CPoint Centre(int item) { return m_page.GetItems()[size_t(item)].rect.CenterPoint(); }
    void MoveTo(CPoint point) { m_page.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y)); }

    CRecordingFrame m_frame;
    CMainMenuBar m_page;
};

TEST_F(MainMenuBarTest, EveryPopupOfTheDocumentMenuGetsAnItem)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(CMainMenuBar::kDocumentMenu));
    const std::vector<MenuBarItem>& items = m_page.GetItems();
    ASSERT_EQ(int(items.size()), menu.GetMenuItemCount());
    EXPECT_EQ(items.front().rect.left, menubar::kFirstLeft);
    for (size_t i = 1; i < items.size(); ++i) {
        EXPECT_EQ(items[i].rect.left, items[i - 1].rect.right) << i;
        EXPECT_GT(items[i].rect.Width(), 2 * menubar::kTextMargin) << i;  // room for a text
    }
}

TEST_F(MainMenuBarTest, TheHoverHighlightFollowsThePointerButNotOverTheButtons)
{
    MoveTo(Centre(1));
    EXPECT_EQ(m_page.GetHoverItem(), 1);
    MoveTo(CPoint(1, 1));  // between items
    EXPECT_EQ(m_page.GetHoverItem(), -1);
    MoveTo(Centre(0));
    EXPECT_EQ(m_page.GetHoverItem(), 0);
    MoveTo(CPoint(kBarWidth - 10, kBarHeight / 2));  // over the caption buttons
    EXPECT_EQ(m_page.GetHoverItem(), -1);
}

// Inside the first pop-up's loop the pointer moves onto the next item (the
// move handed to the loop's message filter, as the loop itself does with
// pointer input); inside the second one Esc is pressed. Each loop reports
// once that it waits, so every step happens exactly once.
TEST_F(MainMenuBarTest, MovingAlongTheBarSwitchesPopupsAndEscEndsThem)
{
    m_frame.SetForegroundWindow();
    CPoint next = Centre(1);
    m_page.ClientToScreen(&next);
    std::vector<int> openInLoops;
    m_frame.m_onMenuIdle = [&] {
        openInLoops.push_back(m_page.GetOpenItem());
        if (openInLoops.size() == 1) {
            MSG move = {};
            move.hwnd = m_frame.m_hWnd;
            move.message = WM_MOUSEMOVE;
            move.pt = next;
            ::CallMsgFilterW(&move, MSGF_MENU);
        } else if (openInLoops.size() == 2) {
            m_frame.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        } else {
            ::EndMenu();  // a third loop is already a failure; don't hang in it
        }
    };

    // Only a broken switch reaches this: it ends the loop the test would hang in.
    const UINT_PTR guard = ::SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });

    const CPoint first = Centre(0);
    m_page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.x, first.y));
    testsupport::PumpUntil([&] { return openInLoops.size() >= 2 && !m_page.IsMenuOpen(); });
    testsupport::PumpPending();
    ::KillTimer(nullptr, guard);
    m_frame.m_onMenuIdle = nullptr;

    EXPECT_EQ(openInLoops, (std::vector<int>{0, 1}));
    // No item is shown open any more (the pointer may still hover one).
    EXPECT_EQ(m_page.GetOpenItem(), -1);
    EXPECT_FALSE(m_page.IsMenuOpen());
}

}  // namespace
