// The menu bar page in a real window with the program's document menu: the
// items laid out from the menu, the hover highlight, and real pop-ups that
// switch as the pointer moves along the bar and close with Esc.
#include "SidebarTestApp.h"

#include "driver/MenuBarDriver.h"
#include "sidebars/win/MainMenuBar.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// However a pop-up's loop ends (a command chosen, Esc, the loop ended from
// elsewhere, as the system does when the window loses the input), the item
// no longer shows open, and the next click on it opens its pop-up again: a
// page still taking the item for open would swallow that click.
TEST_F(MainMenuBarTest, AClickOnTheItemOfAClosedPopupOpensItAgain)
{
    const struct {
        const char* ending;
        std::function<void(CWnd&)> end;
    } kEndings[] = {
        {"a command chosen",
         [](CWnd& frame) {
             frame.PostMessage(WM_KEYDOWN, VK_DOWN, 0);
             frame.PostMessage(WM_KEYDOWN, VK_RETURN, 0);
         }},
        {"Esc", [](CWnd& frame) { frame.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"the loop ended from elsewhere", [](CWnd&) { ::EndMenu(); }},
    };
    m_frame.SetForegroundWindow();
    const UINT_PTR guard = ::SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
    const CPoint item = Centre(0);
    for (const auto& ending : kEndings) {
        int loops = 0;
        m_frame.m_onMenuIdle = [&] {
            if (++loops == 1)
                ending.end(m_frame);
            else
                m_frame.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        };
        m_page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.x, item.y));
        testsupport::PumpPending();
        ASSERT_EQ(loops, 1) << ending.ending;
        EXPECT_EQ(m_page.GetOpenItem(), -1) << ending.ending;
        EXPECT_FALSE(m_page.IsMenuOpen()) << ending.ending;

        m_page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.x, item.y));
        testsupport::PumpPending();
        EXPECT_EQ(loops, 2) << "the click after " << ending.ending << " opened no pop-up";
    }
    ::KillTimer(nullptr, guard);
    m_frame.m_onMenuIdle = nullptr;
}

// A command of the document menu and the way to it: its positions from the
// top level down, and its caption for the failure messages.
struct MenuEntry {
    std::vector<int> path;
    UINT command;
    std::wstring caption;
};

std::wstring Caption(HMENU menu, int position)
{
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, UINT(position), text, 256, MF_BYPOSITION);
    return text;
}

bool IsCommand(HMENU menu, int position)
{
    return !::GetSubMenu(menu, position) && !e2e::IsMenuSeparator(menu, position);
}

// The first and last command of every pop-up and sub-menu below `menu`, and
// every command of the sub-menus named `every`.
void CollectEntries(HMENU menu, std::vector<int> path, const std::wstring& every, bool all,
                    std::vector<MenuEntry>* entries)
{
    const int count = ::GetMenuItemCount(menu);
    int first = -1, last = -1;
    for (int i = 0; i < count; ++i)
        if (IsCommand(menu, i)) last = i, first = first < 0 ? i : first;
    for (int i = 0; i < count; ++i) {
        path.push_back(i);
        if (HMENU sub = ::GetSubMenu(menu, i))
            CollectEntries(sub, path, every, Caption(menu, i) == every, entries);
        else if (IsCommand(menu, i) && (all || i == first || i == last))
            entries->push_back({path, ::GetMenuItemID(menu, i), Caption(menu, i)});
        path.pop_back();
    }
}

// The arrow-key presses that take the highlight from the first entry of a
// pop-up to the one at a position: the arrows skip separators.
int ArrowStepsTo(HMENU menu, int position)
{
    int steps = 0;
    for (int i = 0; i < position; ++i)
        if (!e2e::IsMenuSeparator(menu, i)) ++steps;
    return steps;
}

// The keys that choose an entry in a freshly opened pop-up: nothing is
// highlighted there, so the first Down reaches its first entry; a sub-menu
// opens on its first entry. Separators are skipped by the arrows.
std::vector<WPARAM> KeysTo(HMENU top, const std::vector<int>& path)
{
    std::vector<WPARAM> keys;
    HMENU menu = ::GetSubMenu(top, path[0]);
    for (size_t level = 1; level < path.size(); ++level) {
        const int downs = (level == 1 ? 1 : 0) + ArrowStepsTo(menu, path[level]);
        keys.insert(keys.end(), size_t(downs), VK_DOWN);
        if (level + 1 < path.size()) {
            keys.push_back(VK_RIGHT);
            menu = ::GetSubMenu(menu, path[level]);
        }
    }
    keys.push_back(VK_RETURN);
    return keys;
}

// Each command is chosen from the keyboard through the page's own pop-ups,
// as a user does after a click on the bar, and the command that reaches the
// main window is checked: the first and last entry of every pop-up and
// sub-menu and every entry of the composition sub-menu.
TEST_F(MainMenuBarTest, KeysChooseTheFirstAndLastEntryOfEveryPopupAndEveryCompositionEntry)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(CMainMenuBar::kDocumentMenu));
    std::vector<MenuEntry> entries;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        if (HMENU sub = ::GetSubMenu(menu.m_hMenu, i)) CollectEntries(sub, {i}, L"创意合成", false, &entries);
    ASSERT_GT(entries.size(), 40u);
    size_t composition = 0;
    for (const MenuEntry& entry : entries) composition += entry.command == 32905 || entry.command == 32897;
    ASSERT_EQ(composition, 2u) << "the composition sub-menu's entries are not all in the table";

    const testsupport::PointerKept pointer;
    m_frame.SetForegroundWindow();
    const UINT_PTR guard = ::SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
    for (const MenuEntry& entry : entries) {
        const std::vector<WPARAM> keys = KeysTo(menu.m_hMenu, entry.path);
        m_frame.m_commands.clear();
        m_frame.m_onMenuIdle = [&] {
            for (WPARAM key : keys) m_frame.PostMessage(WM_KEYDOWN, key, 0);
        };
        // Clicked with the pointer on the item, as a user does.
        const CPoint item = m_page.GetItems()[size_t(entry.path[0])].rect.CenterPoint();
        CPoint onScreen = item;
        m_page.ClientToScreen(&onScreen);
        ::SetCursorPos(onScreen.x, onScreen.y);
        m_page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.x, item.y));
        testsupport::PumpUntil([&] { return !m_frame.m_commands.empty(); });
        EXPECT_EQ(m_frame.m_commands, std::vector<UINT>{entry.command}) << testing::PrintToString(entry.path);
        EXPECT_FALSE(m_page.IsMenuOpen());
    }
    ::KillTimer(nullptr, guard);
    m_frame.m_onMenuIdle = nullptr;
}

}  // namespace
