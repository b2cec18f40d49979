// The skinned report list: thumb drags turned into pixels to scroll, the
// header's hot column with its dead zones at the dividers, and the bitmaps
// of each look.
#include "skin/ListHeaderLogic.h"

#include <gtest/gtest.h>

namespace {

TEST(ListHeaderLogic, ThumbScrollPixels)
{
    struct Case {
        const char* name;
        ListScrollInfo bar;
        int track, extent, want;
    };
    const Case cases[] = {
        // 50 lines, 10 visible in 160 pixels: 16 pixels a line.
        {"down three lines", {49, 10, 0}, 3, 160, 48},
        {"back up two lines", {49, 10, 5}, 3, 160, -32},
        {"no move at the same position", {49, 10, 7}, 7, 160, 0},
        {"pixels wide content", {399, 100, 0}, 50, 100, 50},
        {"no page: the extent is the content", {99, 0, 0}, 10, 100, 10},
        {"empty bar", {-1, 0, 0}, 10, 100, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, ListThumbScrollPixels(c.bar, c.track, c.extent)) << c.name;
}

TEST(ListHeaderLogic, HotColumn)
{
    const CRect columns[] = {CRect(0, 0, 100, 18), CRect(100, 0, 180, 18)};
    struct Case {
        CPoint p;
        int want;
    };
    const Case cases[] = {
        {CPoint(50, 9), 0},  {CPoint(140, 9), 1}, {CPoint(9, 9), 0},   {CPoint(8, 9), -1},
        {CPoint(91, 9), -1}, {CPoint(95, 9), -1}, {CPoint(105, 9), -1}, {CPoint(171, 9), -1},
        {CPoint(50, 18), -1}, {CPoint(250, 9), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, HeaderHotColumn(columns, 2, c.p)) << c.p.x << "," << c.p.y;
}

}  // namespace
