// The material browser's groups and items, their layout and hit test.
#include "imagectrls/MaterialLayout.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

namespace {

// Fills a material model by hand, then checks its numbering, the group titles, and the rectangles
// and hits that the layout derives from it. An item has an id from the order of addition and an
// index from the display order, and sorting the groups changes only the index. The layout tests
// share the Browser fixture, whose Lay call writes the group rectangles into the model's groups,
// so Lay has to run again after a change of width.
TEST(MaterialModel, GroupsItemsAndTheirTwoNumberings)
{
    MaterialModel m;
    m.defaultButtonId = 7;
    EXPECT_EQ(nullptr, m.AddItem(L"", L"t", L"p"));
    EXPECT_EQ(nullptr, m.AddItem(L"g", L"", L""));
    MaterialGroup* b = m.AddGroup(L"b", 3);
    // Adding a name that exists returns the group already there, and its button stays 3 rather
    // than 9.
    EXPECT_EQ(b, m.AddGroup(L"b", 9));
    EXPECT_EQ(3, b->buttonId);
    m.AddItem(L"b", L"b0", L"b0.png");
    MaterialItem* a0 = m.AddItem(L"a", L"a0", L"a0.png");  // a new group, default button
    m.AddItem(L"b", L"b1", L"b1.png");
    ASSERT_NE(nullptr, a0);
    EXPECT_EQ(1, a0->id);
    EXPECT_EQ(7, m.FindGroup(L"a")->buttonId);
    // Before the sort the groups stand in order of creation, b then a, so index 1 is b1 although
    // a0 was added earlier and has id 1.
    EXPECT_EQ(L"b1.png", m.GetItemByIndex(1)->path);
    m.SortGroups();
    EXPECT_EQ(L"a", m.GroupAt(0)->name);
    EXPECT_EQ(a0, m.GetItemByIndex(0));
    EXPECT_EQ(L"b0.png", m.GetItemByIndex(1)->path);
    EXPECT_EQ(nullptr, m.GetItemByIndex(3));
    EXPECT_EQ(nullptr, m.GetItemByIndex(-1));
    // The display index of each item follows the sort, not the addition.
    for (int index = 0; index < 3; ++index) EXPECT_EQ(index, m.IndexOf(m.GetItemByIndex(index)));
    EXPECT_EQ(0, m.IndexOf(a0));
    MaterialItem stranger;
    EXPECT_EQ(-1, m.IndexOf(&stranger));
    EXPECT_EQ(-1, m.IndexOf(nullptr));
    EXPECT_TRUE(m.HasGroup(b));
    m.Clear();
    // After Clear the kept pointer b no longer names a group of the model, so it is only asked
    // about here and not read through.
    EXPECT_FALSE(m.HasGroup(b));
    EXPECT_EQ(0, m.ItemCount());
    EXPECT_EQ(0, m.AddGroup(L"x", 0)->id);
}

TEST(MaterialModel, HeaderShowsTheTitleAfterTheSortPrefix)
{
    // The prefix ends at the first dash, so "a-b-c" keeps "b-c"; a name without a dash is shown
    // whole.
    const struct {
        const wchar_t* name;
        const wchar_t* title;
    } cases[] = {{L"01-Frames", L"Frames"}, {L"Frames", L"Frames"}, {L"a-b-c", L"b-c"}, {L"-x", L"x"}};
    for (const auto& c : cases) {
        MaterialGroup g;
        g.name = c.name;
        EXPECT_EQ(CString(c.title), g.Title()) << CString(c.name).ToUtf8();
    }
}

// Groups: "a" open with 5 items and button 4, "b" closed with 2 items, "c"
// open without items or button; 170 wide: 2 columns.
struct Browser {
    MaterialModel m;
    MaterialLayout lay;
    Browser()
    {
        for (int i = 0; i < 5; i++) m.AddItem(L"a", L"a", L"a.png");
        m.AddItem(L"b", L"b", L"b.png");
        m.AddItem(L"b", L"b", L"b.png");
        m.AddGroup(L"c", 0);
        m.FindGroup(L"a")->buttonId = 4;
        m.FindGroup(L"a")->open = TRUE;
        m.FindGroup(L"c")->open = TRUE;
        // Lay comes last because it reads the open flags and the buttons set above.
        lay.Lay(m, 170, 200);
    }
};

TEST(MaterialLayout, GroupsStackWithTheirButtonStrips)
{
    Browser br;
    // Cells are 74 wide at a step of 79 from x = 4, so the second ends at 157 and a third would
    // not fit into 170.
    EXPECT_EQ(2, br.lay.columns);
    EXPECT_EQ(4, br.lay.visibleRows);
    // a: 3 rows, button strip: 2 + 26 + 2 + 180 - 4 + 63.
    EXPECT_EQ(CRect(0, 2, 170, 2 + 26 + 2 + 3 * 60 - 4 + 63), br.m.FindGroup(L"a")->groupRect);
    const int bTop = 269 + 2;  // a is open
    EXPECT_EQ(CRect(0, bTop, 170, bTop + 26), br.m.FindGroup(L"b")->headerRect);
    // A closed group's rectangle still has the full height of its rows, 84 here, but the next
    // group starts right below the header, so the two rectangles overlap.
    EXPECT_EQ(CRect(0, bTop, 170, bTop + 26 + 2 + 60 - 4), br.m.FindGroup(L"b")->groupRect);
    const int cTop = bTop + 26 + 2;
    EXPECT_EQ(CRect(0, cTop, 170, cTop + 26), br.m.FindGroup(L"c")->groupRect);
    EXPECT_EQ(cTop + 26, br.lay.scrollMax);
    // Item 3 in two columns is row 1, column 1: one step of 79 across and one of 60 down.
    EXPECT_EQ(CRect(4 + 79, 2 + 28 + 60, 4 + 79 + 74, 2 + 28 + 60 + 56), br.lay.Cell(*br.m.FindGroup(L"a"), 3));
    EXPECT_EQ(CRect(0, 269 - 20 - 23, 170, 269 - 20), br.lay.ButtonStrip(*br.m.FindGroup(L"a")));
    // A 60 wide button is centred in the strip: (170 - 60) / 2 = 55.
    EXPECT_EQ(CRect(55, 226, 115, 249), br.lay.Button(*br.m.FindGroup(L"a"), 60));
}

TEST(MaterialLayout, NarrowerThanACellStillHasOneColumn)
{
    Browser br;
    // With the column count held at 1, the five items take five rows.
    br.lay.Lay(br.m, 30, 100);
    EXPECT_EQ(1, br.lay.columns);
    EXPECT_EQ(CRect(0, 2, 30, 2 + 28 + 5 * 60 - 4 + 63), br.m.FindGroup(L"a")->groupRect);
}

TEST(MaterialLayout, HitTest)
{
    Browser br;
    // Inside an open group a miss still reports the group, with no item. The point at y = 330 lies
    // in the full rectangle of closed b (271 to 355), yet it reports no group at all.
    const struct {
        const char* name;
        int x, y;
        int result;
        const wchar_t* group;
        int item;  // index inside the group, -1 none
    } cases[] = {
        {"header", 100, 10, kMaterialHeader, L"a", -1},
        {"first cell", 5, 31, kMaterialItem, L"a", 0},
        {"second column", 84, 31, kMaterialItem, L"a", 1},
        {"gap between columns", 79, 31, kMaterialNothing, L"a", -1},
        {"gap between rows", 5, 30 + 57, kMaterialNothing, L"a", -1},
        {"third row, first column", 5, 30 + 121, kMaterialItem, L"a", 4},
        {"empty cell after the last item", 84, 30 + 121, kMaterialNothing, L"a", -1},
        {"button strip, off the button", 2, 240, kMaterialButton, L"a", -1},
        {"a closed group's cells do not answer", 5, 330, kMaterialNothing, nullptr, -1},
        {"below everything", 5, 600, kMaterialNothing, nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MaterialGroup* g = nullptr;
        MaterialItem* item = nullptr;
        EXPECT_EQ(c.result, br.lay.HitTest(br.m, CPoint(c.x, c.y), g, item));
        EXPECT_EQ(c.group ? br.m.FindGroup(c.group) : nullptr, g);
        EXPECT_EQ(c.item < 0 ? nullptr : br.m.FindGroup(L"a")->items[size_t(c.item)].get(), item);
    }
}

TEST(MaterialLayout, RevealPutsTheItemMidView)
{
    Browser br;
    // Index 5 is b's first item: b is 84 high, top 271; a is 267 high.
    EXPECT_EQ(84 * 1 / 2 + 271 - 100, br.lay.RevealPosition(br.m, 5, 200));
    // The item's lower edge, as a share of its group's height, is put at half the view: item 4 of
    // 5 gives 267 * 5 / 5 + 2 - 100 = 169. Index 7 is one past the last item and gives -1.
    EXPECT_EQ(267 * 5 / 5 + 2 - 100, br.lay.RevealPosition(br.m, 4, 200));
    EXPECT_EQ(-1, br.lay.RevealPosition(br.m, 7, 200));
}

}  // namespace
