// The icon grid's and the thumbnail grid's layout and hit tests.
#include "imagectrls/IconGridLayout.h"
#include "imagectrls/ThumbnailGridLogic.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

namespace {

TEST(IconGridLayout, ColumnsRowsAndContent)
{
    // Rows repeat every 76 pixels and the last one drops its gap of 3: 5 items in 2 columns need 3
    // rows, so 1 + 3 * 76 - 3 = 226. Without items the height is 0, where the same sum would give
    // -2.
    const struct {
        int w, h, items;
        int columns, visibleRows, content;
    } cases[] = {
        {160, 152, 5, 2, 3, 1 + 3 * 76 - 3},
        {80, 76, 5, 1, 2, 1 + 5 * 76 - 3},
        {243, 300, 6, 3, 4, 1 + 2 * 76 - 3},
        // Narrower than one cell: still one column, never a division by 0.
        {40, 100, 3, 1, 2, 1 + 3 * 76 - 3},
        {0, 0, 3, 1, 0, 1 + 3 * 76 - 3},
        {243, 300, 0, 3, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", " << c.items);
        IconGridLayout lay;
        lay.Lay(c.w, c.h, c.items);
        EXPECT_EQ(c.columns, lay.columns);
        EXPECT_EQ(c.visibleRows, lay.visibleRows);
        EXPECT_EQ(c.content, lay.contentHeight);
    }
}

TEST(IconGridLayout, HitTestMissesTheGaps)
{
    IconGridLayout lay;
    lay.Lay(243, 300, 7);  // 3 columns
    // Cells repeat every 81 pixels across and 76 down. In 3 columns, cell 4 is the second cell of
    // the second row, so it starts at (2 + 81, 2 + 76).
    EXPECT_EQ(CRect(2, 2, 80, 75), lay.Cell(0));
    EXPECT_EQ(CRect(83, 78, 161, 151), lay.Cell(4));
    // A fourth column would start at x = 245; it must miss, or it would be taken for item 3 in the
    // next row. The point (90, 154) falls on index 7, one past the last of 7 items. Negative
    // positions must miss too, although -5 / 81 is 0 in C++.
    const struct {
        int x, y, index;
    } cases[] = {
        {2, 2, 0}, {78, 73, 0}, {79, 40, -1}, {81, 40, -1}, {83, 40, 1}, {1, 40, -1},
        {40, 75, -1}, {40, 78, 3}, {40, 154, 6}, {164, 154, -1}, {245, 40, -1}, {90, 154, -1},
        {-5, -5, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.index, lay.IndexAt(c.x, c.y, 7)) << c.x << "," << c.y;
}

TEST(IconGridLayout, VisibleRangeStartsAtTheTopRow)
{
    IconGridLayout lay;
    lay.Lay(243, 152, 30);  // 3 columns, 3 visible rows
    // Scrolling by 77 passes one row of 76, so the range starts at item 3, and the 1 pixel left
    // over adds no row. At 100 the 24 pixels left over bring in a fourth row, making 12 items.
    const struct {
        int p, first, count;
    } cases[] = {{0, 0, 9}, {1, 0, 9}, {2, 0, 12}, {77, 3, 9}, {100, 3, 12}};
    for (const auto& c : cases) {
        int first = 0, count = 0;
        lay.VisibleRange(c.p, first, count);
        EXPECT_EQ(c.first, first) << c.p;
        EXPECT_EQ(c.count, count) << c.p;
    }
}

TEST(ThumbnailLayout, ColumnsRowsAndContent)
{
    // Rows repeat every 114 pixels and the last drops its gap of 18: 10 items in 4 columns take 3
    // rows, 16 + 3 * 114 - 18 = 340.
    const struct {
        int w, h, items;
        int columns, visibleRows, content;
    } cases[] = {
        {500, 400, 10, 4, 4, 16 + 2 * 114 - 18 + 114},
        {387, 244, 6, 3, 2, 16 + 2 * 114 - 18},
        {60, 100, 2, 1, 1, 16 + 2 * 114 - 18},
        {0, 0, 2, 1, 0, 16 + 2 * 114 - 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", " << c.items);
        ThumbnailLayout lay;
        lay.Lay(c.w, c.h, c.items);
        EXPECT_EQ(c.columns, lay.columns);
        EXPECT_EQ(c.visibleRows, lay.visibleRows);
        EXPECT_EQ(c.content, lay.contentHeight);
    }
}

TEST(ThumbnailLayout, CellsAndTheirInsides)
{
    ThumbnailLayout lay;
    lay.Lay(387, 400, 5);  // 3 columns
    EXPECT_EQ(CRect(141, 130, 237, 226), lay.Cell(4));
    // CellAt counts columns and rows from 1, while Cell takes an index from 0. The border does not
    // count as inside: the first cell spans 16 to 112, so 16 misses while 17 and 111 hit.
    const struct {
        int x, y, column, row;
    } cases[] = {
        {17, 17, 1, 1}, {16, 17, -1, -1}, {111, 17, 1, 1}, {112, 17, -1, -1},
        {142, 131, 2, 2}, {267, 131, -1, -1},  // past the last item
        {17, 115, -1, -1}, {400, 17, -1, -1},
    };
    for (const auto& c : cases) {
        const CPoint cell = lay.CellAt(c.x, c.y, 5);
        EXPECT_EQ(c.column, cell.x) << c.x << "," << c.y;
        EXPECT_EQ(c.row, cell.y) << c.x << "," << c.y;
    }
    // This point hits the first cell when there are items; with none it must give the same (-1,
    // -1) as a miss.
    EXPECT_EQ(CPoint(-1, -1), lay.CellAt(17, 17, 0));
}

}  // namespace
