// The menu bar's arithmetic: item placement, hit testing, the hover area,
// the switch order and the caption buttons.
#include "sidebars/MenuBarLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuBarLayoutTest, PopupEntriesGetItemsSideBySideWithTheirTextMargins)
{
    // Position 1 is a plain command: it gets no item and takes no room.
    const std::vector<MenuBarItem> items = LayOutMenuBar({30, -1, 0, 12});
    ASSERT_EQ(items.size(), 3u);
    const struct {
        CRect rect;
        int position;
    } expected[] = {
        {CRect(2, 4, 52, 23), 0},
        {CRect(52, 4, 72, 23), 2},  // an empty text still has its margins
        {CRect(72, 4, 104, 23), 3},
    };
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].rect, expected[i].rect) << i;
        EXPECT_EQ(items[i].position, expected[i].position) << i;
    }
    EXPECT_TRUE(LayOutMenuBar({-1, -1}).empty());
}

TEST(MenuBarLayoutTest, HitTestingFindsTheItemUnderThePoint)
{
    const std::vector<MenuBarItem> items = LayOutMenuBar({30, 30});
    const struct {
        CPoint point;
        int item;
    } cases[] = {
        {CPoint(2, 4), 0},    {CPoint(51, 22), 0}, {CPoint(52, 10), 1},  // edges: left/top in, right/bottom out
        {CPoint(1, 10), -1},  {CPoint(20, 3), -1}, {CPoint(20, 23), -1},
        {CPoint(102, 10), -1},
    };
    for (const auto& c : cases) EXPECT_EQ(MenuBarItemAt(items, c.point), c.item) << c.point.x << "," << c.point.y;
    EXPECT_EQ(MenuBarItemAt({}, CPoint(5, 5)), -1);
}

TEST(MenuBarLayoutTest, TheCaptionButtonEndIsNeverAHoverArea)
{
    const CRect client(0, 0, 400, 27);
    EXPECT_TRUE(InMenuBarHoverArea(client, CPoint(349, 10)));
    EXPECT_FALSE(InMenuBarHoverArea(client, CPoint(350, 10)));
    EXPECT_FALSE(InMenuBarHoverArea(client, CPoint(10, 27)));
    EXPECT_FALSE(InMenuBarHoverArea(CRect(0, 0, 40, 27), CPoint(5, 5)));  // all buttons
}

TEST(MenuBarLayoutTest, SwitchingWrapsAroundTheEnds)
{
    const struct {
        int index, count, expected;
    } cases[] = {{-1, 5, 4}, {0, 5, 0}, {4, 5, 4}, {5, 5, 0}, {9, 5, 0}, {-1, 0, -1}, {0, 0, -1}};
    for (const auto& c : cases) EXPECT_EQ(WrapMenuBarIndex(c.index, c.count), c.expected) << c.index << "/" << c.count;
}

TEST(MenuBarLayoutTest, CaptionButtonsSitAtTheRightCentredVertically)
{
    const MenuBarButtons b = LayOutMenuBarButtons(CRect(0, 0, 400, 27));
    EXPECT_EQ(b.close, CRect(384, 5, 400, 21));
    EXPECT_EQ(b.restore, CRect(366, 5, 382, 21));
    EXPECT_EQ(b.minimise, CRect(350, 5, 366, 21));
}

}  // namespace
