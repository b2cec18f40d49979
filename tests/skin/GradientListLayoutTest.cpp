// The gradient list's grid: columns, content height, cell places, hit tests
// on cells and gaps, and scrolling that never leaves 0 .. max.
#include "skin/GradientListLayout.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

namespace {

TEST(GradientListLayout, ColumnsAndContentHeight)
{
    struct Case {
        int width, height, count;
        int columns, contentHeight;
    };
    const Case cases[] = {
        {357, 10, 8, 8, 48},    // 8 columns: one full row
        {357, 10, 9, 8, 92},    // and one more started
        {357, 10, 0, 8, 10},    // raised to the client height
        {357, 300, 9, 8, 300},
        {48, 10, 3, 1, 136},    // under 49 pixels: still one column
        {0, 0, 2, 1, 92},       // before the first paint
        {-20, 0, 1, 1, 48},
    };
    for (const Case& c : cases) {
        const GradientListLayout l = LayOutGradientList(c.width, c.height, c.count);
        EXPECT_EQ(c.columns, l.columns) << c.width;
        EXPECT_EQ(c.contentHeight, l.contentHeight) << c.width << " " << c.count;
    }
}

TEST(GradientListLayout, CellsAndHits)
{
    const GradientListLayout l = LayOutGradientList(357, 136, 10);  // 8 columns, 2 rows
    EXPECT_EQ(CRect(5, 4, 45, 44), l.CellRect(0, 0));
    EXPECT_EQ(CRect(48, 4, 88, 44), l.CellRect(1, 0));
    EXPECT_EQ(CRect(5, 48 - 20, 45, 88 - 20), l.CellRect(8, 20));

    struct Case {
        int x, y, scroll;
        int index;
    };
    const Case cases[] = {
        {10, 10, 0, 1},  {50, 10, 0, 2},  {350, 40, 0, 8}, {10, 50, 0, 9}, {50, 50, 0, 10},
        {3, 10, 0, 0},   {10, 2, 0, 0},   {45, 10, 0, 0},   // the gaps
        {90, 50, 0, 0},                                      // beyond the count
        {352, 10, 0, 0},                                     // right of the last column
        {10, 10, 40, 9}, {10, 0, 44, 0},                     // the scroll position counts
        {-5, 10, 0, 0},  {10, -50, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.index, l.HitTest(CPoint(c.x, c.y), c.scroll)) << c.x << "," << c.y;

    const GradientListLayout narrow = LayOutGradientList(20, 100, 3);
    EXPECT_EQ(2, narrow.HitTest(CPoint(10, 50), 0));
}

TEST(GradientListLayout, ScrollingStaysInRange)
{
    const GradientListLayout tall = LayOutGradientList(357, 136, 40);  // 5 rows: content 224, max 88
    ASSERT_EQ(88, tall.MaxScroll());
    const GradientListLayout fits = LayOutGradientList(357, 136, 3);
    ASSERT_EQ(0, fits.MaxScroll());

    struct Case {
        const char* name;
        const GradientListLayout& layout;
        int scroll, code, track, expected;
    };
    const Case cases[] = {
        {"line down", tall, 0, 1, 0, 5},        {"line up at the top", tall, 2, 0, 0, 0},
        {"page down", tall, 0, 3, 0, 50},       {"page down to the end", tall, 60, 3, 0, 88},
        {"page up", tall, 60, 2, 0, 10},        {"thumb", tall, 0, 5, 70, 70},
        {"thumb beyond", tall, 0, 5, 500, 88},  {"top", tall, 70, 6, 0, 0},
        {"bottom", tall, 0, 7, 0, 88},          {"other codes", tall, 30, 8, 0, 30},
        {"nothing to scroll", fits, 0, 3, 0, 0}, {"bottom with nothing to scroll", fits, 0, 7, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, ScrollGradientList(c.layout, c.scroll, c.code, c.track)) << c.name;

    EXPECT_EQ(10, WheelGradientList(tall, 0, -120));
    EXPECT_EQ(88, WheelGradientList(tall, 85, -120));
    EXPECT_EQ(0, WheelGradientList(tall, 5, 120));
    EXPECT_EQ(0, WheelGradientList(fits, 0, -120));
}

}  // namespace
