// Owner-drawn menus: the deep copy of a menu into owner-drawn pop-ups, the
// records measuring and drawing their items, and keeping the records in
// step when a pop-up's items change while it opens.
#include "SkinTestApp.h"

#include "skin/MenuItemLayout.h"
#include "skin/win/MenuEx.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Rgb;

// Copies a hand-built menu bar into a CMenuEx, then measures, draws and changes the pop-up without
// ever opening it on screen. Each pop-up item carries the address of its record as item data, and
// that pointer links the system's messages to the text, size and sub-menu kept in the record.
// Items inserted by plain Windows calls get a record only when InitMenuPopup runs, so the tests
// call it before they look at records or draw such items. Skin pictures of one flat colour let a
// single pixel tell which picture was used.
constexpr uint32_t kBackgroundPicture = Rgb(0x50, 0x60, 0x70);
constexpr uint32_t kTopCap = Rgb(0x11, 0x99, 0x22);
constexpr uint32_t kSelection = Rgb(0xCC, 0x22, 0x44);

// Takes the colour apart so that the layout's COLORREF constants can be compared with canvas
// pixels.
uint32_t FromColorRef(COLORREF c) { return Rgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A menu bar with one pop-up as the program's resources have them: a
// separator first, commands with accelerators, a check, a grayed item, a
// sub-menu and a separator last.
HMENU MakeSourceMenu()
{
    // Built from the inside out, since MF_POPUP needs the handle of a menu that exists.
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuW(sub, MF_STRING, 103, L"最近文件");
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(file, MF_STRING, 100, L"打开相片\tCtrl+O");
    ::AppendMenuW(file, MF_STRING | MF_CHECKED, 101, L"显示网格");
    ::AppendMenuW(file, MF_STRING | MF_GRAYED, 102, L"撤销\tCtrl+Z");
    ::AppendMenuW(file, MF_POPUP, (UINT_PTR)sub, L"最近");
    ::AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    HMENU bar = ::CreateMenu();
    ::AppendMenuW(bar, MF_POPUP, (UINT_PTR)file, L"文件");
    // The caller owns the bar; destroying it destroys the attached pop-ups with it.
    return bar;
}

ULONG_PTR ItemData(HMENU menu, int pos)
{
    MENUITEMINFOW mii = {};
    mii.cbSize = sizeof(mii);
    // Asks by position, because separators share id 0 and an id could not tell them apart.
    mii.fMask = MIIM_DATA;
    ::GetMenuItemInfoW(menu, pos, TRUE, &mii);
    // Stays 0 from the initialisation when the position does not exist.
    return mii.dwItemData;
}

class MenuExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HMENU source = MakeSourceMenu();
        ASSERT_TRUE(m_menu.LoadFromHandle(source));
        ::DestroyMenu(source);  // the copy is deep
        m_popup = m_menu.GetSubMenuEx(0);
        ASSERT_NE(nullptr, m_popup);
    }

    // Draws item pos of the pop-up into a canvas the item's size.
    std::unique_ptr<testsupport::GdiCanvas> Draw(int pos, UINT state, CRect rect)
    {
        // Sized by the right and bottom edges, so a rectangle that starts lower, such as top 10
        // and bottom 32, still fits with its own coordinates.
        auto canvas = std::make_unique<testsupport::GdiCanvas>(rect.right, rect.bottom);
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_MENU;
        dis.itemID = m_popup->GetMenuItemID(pos);
        dis.itemState = state;
        // For menus, Windows passes the menu's handle in the window field.
        dis.hwndItem = (HWND)m_popup->m_hMenu;
        dis.hDC = canvas->Dc();
        dis.rcItem = rect;
        // The record's address, as the system would hand it over in WM_DRAWITEM.
        dis.itemData = ItemData(m_popup->m_hMenu, pos);
        m_popup->DrawItem(&dis);
        return canvas;
    }

    skintest::SkinFolder m_folder;
    CMenuEx m_menu;
    // Borrowed from m_menu; the fixture never frees it.
    CMenuEx* m_popup = nullptr;
};

TEST_F(MenuExTest, CopyMakesOwnerDrawnRecordsOfEveryItem)
{
    struct Case {
        int id;
        const wchar_t* text;
        int height;
        bool popup;
    };
    // Separators are 10 high and other items 22. The sub-menu's id is -1, the value GetMenuItemID
    // gives for an item that opens a pop-up.
    const Case cases[] = {
        {0, L"", 10, false},         {100, L"打开相片\tCtrl+O", 22, false}, {101, L"显示网格", 22, false},
        {102, L"撤销\tCtrl+Z", 22, false}, {-1, L"最近", 22, true},              {0, L"", 10, false},
    };
    ASSERT_EQ(6, m_popup->GetMenuItemCount());
    ASSERT_EQ(6, m_popup->GetRecordCount());
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        CMenuExItem* r = m_popup->GetItem((UINT)i);
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(c.id, r->id);
        EXPECT_STREQ(c.text, (LPCTSTR)r->text);
        EXPECT_EQ(c.height, r->height);
        EXPECT_EQ(i, r->position);
        EXPECT_EQ(c.popup, r->child != nullptr);
        // Separators, the items with id 0, have width 0, and no other item may.
        EXPECT_EQ(c.id == 0, r->width == 0);
        EXPECT_TRUE(m_popup->GetMenuState(i, MF_BYPOSITION) & MF_OWNERDRAW);
        EXPECT_EQ((ULONG_PTR)r, ItemData(m_popup->m_hMenu, i));
    }
    // States carried over; the sub-menu is a copy of its own.
    EXPECT_TRUE(m_popup->GetMenuState(2, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_TRUE(m_popup->GetMenuState(3, MF_BYPOSITION) & MF_GRAYED);
    CMenuEx* sub = m_popup->GetSubMenuEx(4);
    ASSERT_NE(nullptr, sub);
    // The record's child must wrap the very menu that Windows has attached at this position.
    EXPECT_EQ(sub->m_hMenu, ::GetSubMenu(m_popup->m_hMenu, 4));
    EXPECT_EQ(103, sub->GetItem(0)->id);
    // The top level keeps plain string items.
    EXPECT_FALSE(m_menu.GetMenuState(0, MF_BYPOSITION) & MF_OWNERDRAW);
    // Position 6 is one past the last item; a bad position gives null.
    EXPECT_EQ(nullptr, m_popup->GetSubMenuEx(6));
    EXPECT_EQ(nullptr, m_popup->GetItem(99));
}

TEST_F(MenuExTest, MeasuresOnlyItsOwnRecords)
{
    // Two separators of different menus share id 0: each is measured from
    // its own record, and item data that is no record is left alone.
    CMenuEx other;
    HMENU source = MakeSourceMenu();
    ASSERT_TRUE(other.LoadFromHandle(source));
    ::DestroyMenu(source);
    struct Case {
        const char* name;
        ULONG_PTR data;
        BOOL ours;
        UINT width, height;
    };
    // A valid address that was never a record, so a mere test for null would not be enough to
    // refuse it.
    int stranger = 5;
    CMenuExItem* command = m_popup->GetItem(1);
    const Case cases[] = {
        {"separator of one menu", ItemData(m_popup->m_hMenu, 0), TRUE, 0, 10},
        {"separator of the other", ItemData(other.GetSubMenuEx(0)->m_hMenu, 5), TRUE, 0, 10},
        {"command", (ULONG_PTR)command, TRUE, (UINT)command->width, 22},
        {"not a record", (ULONG_PTR)&stranger, FALSE, 77, 88},
        {"no data", 0, FALSE, 77, 88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MEASUREITEMSTRUCT mis = {};
        mis.CtlType = ODT_MENU;
        mis.itemData = c.data;
        // Sizes that no record here is expected to give, so finding them unchanged shows that a
        // refused item was not written to.
        mis.itemWidth = 77, mis.itemHeight = 88;
        EXPECT_EQ(c.ours, CMenuEx::MeasureAnyItem(&mis));
        EXPECT_EQ(c.width, mis.itemWidth);
        EXPECT_EQ(c.height, mis.itemHeight);
    }
    EXPECT_GT(command->width, 2 * 10);
}

TEST_F(MenuExTest, SyncFollowsItemsChangedWhileOpening)
{
    // As the recent-file list does: items go and others come as strings.
    m_popup->DeleteMenu(2, MF_BYPOSITION);
    // The same position again: the first deletion took 101, and 102 then moved up into its place.
    m_popup->DeleteMenu(2, MF_BYPOSITION);
    ::InsertMenuW(m_popup->m_hMenu, 1, MF_BYPOSITION | MF_STRING, 300, L"1 a.jpg");
    CMenuEx::InitMenuPopup(m_popup, 0, FALSE);
    const int count = m_popup->GetMenuItemCount();
    // Six items less two, plus the inserted one.
    ASSERT_EQ(5, count);
    EXPECT_EQ(count, m_popup->GetRecordCount());
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        CMenuExItem* r = m_popup->GetItem((UINT)i);
        ASSERT_NE(nullptr, r);
        // The cast turns the sub-menu's unsigned id back into the -1 its record holds.
        EXPECT_EQ((int)m_popup->GetMenuItemID(i), r->id);
        EXPECT_TRUE(m_popup->GetMenuState(i, MF_BYPOSITION) & MF_OWNERDRAW);
        EXPECT_EQ((ULONG_PTR)r, ItemData(m_popup->m_hMenu, i));
    }
    EXPECT_EQ(L"1 a.jpg", CString(m_popup->GetItem(1)->text));
    // A separator, the new item, the open command, the sub-menu and the last separator: 86 in all.
    EXPECT_EQ(10 + 22 + 22 + 22 + 10, m_popup->GetMenuHeight());
    EXPECT_EQ(m_popup->GetMenuSize().cy, m_popup->GetMenuHeight());

    // The system menu is never synchronised.
    ::InsertMenuW(m_popup->m_hMenu, 0, MF_BYPOSITION | MF_STRING, 301, L"x");
    CMenuEx::InitMenuPopup(m_popup, 0, TRUE);
    // The menu now has six items, but the TRUE argument marks it as a system menu, so the records
    // stay at five.
    EXPECT_EQ(5, m_popup->GetRecordCount());
}

TEST_F(MenuExTest, InsertingPastTheEndKeepsRecordAndItemTogether)
{
    // Without MF_BYPOSITION the 2 would mean a command id, and such a call is refused.
    EXPECT_FALSE(m_popup->InsertItem(2, MF_STRING, 400, L"by command"));
    // 40 is past the six items, so Windows appends the item at 6; the record must land there as
    // well, not at 40.
    ASSERT_TRUE(m_popup->InsertItem(40, MF_BYPOSITION | MF_STRING, 401, L"last"));
    const int last = m_popup->GetMenuItemCount() - 1;
    EXPECT_EQ(401, (int)m_popup->GetMenuItemID(last));
    EXPECT_EQ(m_popup->GetMenuItemCount(), m_popup->GetRecordCount());
    EXPECT_EQ((ULONG_PTR)m_popup->GetItem((UINT)last), ItemData(m_popup->m_hMenu, last));
}

TEST_F(MenuExTest, BackgroundBeforeTheFirstSyncIsTheColour)
{
    m_folder.WriteStrip("MenuBG.png", 30, 40, {kBackgroundPicture});
    // No height yet: no division by it, the plain colour.
    auto before = Draw(1, 0, CRect(0, 0, 120, 22));
    // The picture is already in the folder, so the plain colour comes from the unknown height, not
    // from a missing file.
    EXPECT_EQ(FromColorRef(menulayout::kBackground), before->At(2, 11));
    CMenuEx::InitMenuPopup(m_popup, 0, FALSE);
    // Starts at 10 because the separator above item 1 is that high.
    auto after = Draw(1, 0, CRect(0, 10, 120, 32));
    EXPECT_EQ(kBackgroundPicture, after->At(2, 20));
}

TEST_F(MenuExTest, SeparatorsAndSelection)
{
    m_folder.WriteStrip("MenuBG1.png", 20, 4, {kTopCap});
    m_folder.WriteStrip("MenuSelBG.png", 10, 10, {kSelection});
    CMenuEx::InitMenuPopup(m_popup, 0, FALSE);

    auto top = Draw(0, 0, CRect(0, 0, 120, 10));
    // The separator at position 0 shows the cap picture instead of a line.
    EXPECT_EQ(kTopCap, top->At(60, 1));

    // A separator in the middle is a line inset 18 pixels.
    ::InsertMenuW(m_popup->m_hMenu, 2, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    CMenuEx::InitMenuPopup(m_popup, 0, FALSE);
    auto line = Draw(2, 0, CRect(0, 0, 120, 10));
    const uint32_t lineColour = FromColorRef(menulayout::kSeparatorLine);
    EXPECT_EQ(lineColour, line->At(18, 4));
    // In a 120-pixel item the line runs from 18 to 120 - 18 - 1 = 101; the pixels at 17 and 102
    // lie just outside it.
    EXPECT_EQ(lineColour, line->At(101, 4));
    EXPECT_NE(lineColour, line->At(17, 4));
    EXPECT_NE(lineColour, line->At(102, 4));

    struct Case {
        const char* name;
        int pos;
        UINT state;
        bool selectionShown;
    };
    // The separator inserted at 2 moved the grayed item from position 3 to 4.
    const Case cases[] = {
        {"selected command", 1, ODS_SELECTED, true},
        {"command not selected", 1, 0, false},
        {"grayed, even when highlighted", 4, ODS_SELECTED | ODS_GRAYED, false},
        {"separator", 0, ODS_SELECTED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = Draw(c.pos, c.state, CRect(0, 0, 120, 22));
        // Sampled near the bottom right corner, away from the start of the text, where the
        // selection picture would show.
        EXPECT_EQ(c.selectionShown, item->At(115, 20) == kSelection);
    }
}

}  // namespace
