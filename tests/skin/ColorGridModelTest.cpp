// The colour grid's entries and arrow keys, with and without its boxes.
#include "skin/ColorGridModel.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

namespace {

// Checks how the colour grid maps rows and columns to entries, where it places a cell, and where
// each arrow key leads. An entry is a cell index counted along the rows, or one of the marks D and
// C for the boxes before and after the cells; N stands for no entry. The expected moves form a
// ring: D, the cells, C, then D again, leaving out a box the grid lacks.
constexpr int D = kGridDefaultBox, C = kGridCustomBox, N = kGridNone;

TEST(ColorGridModel, TableAndEntries)
{
    EXPECT_EQ(COLORREF(0x000000), kGridColors[0].color);
    // COLORREF keeps red in the low byte, so 0x0000FF is pure red.
    EXPECT_EQ(COLORREF(0x0000FF), kGridColors[16].color);
    // The trailing space is part of the stored name.
    EXPECT_STREQ(L"Pale green ", kGridColors[35].name);
    EXPECT_EQ(COLORREF(0xFFFFFF), kGridColors[39].color);

    const CColorGridModel grid(40, 8, true, false);
    EXPECT_EQ(5, grid.Rows());
    struct Case {
        int row, column, entry;
    };
    // A cell's entry is row * 8 + column, so (1, 2) gives 10. Rows and columns out of range give
    // N, and a box mark counts only as the row.
    const Case cases[] = {{0, 0, 0}, {1, 2, 10}, {4, 7, 39}, {5, 0, N}, {0, 8, N}, {-1, 0, N}, {D, 0, D}, {0, C, N}};
    for (const Case& c : cases) EXPECT_EQ(c.entry, grid.EntryAt(c.row, c.column)) << c.row << "," << c.column;
    // Entry 10 is row 1, column 2. With 18-pixel cells and a margin of 2 it starts at x = 38; the
    // 20 and a second margin add to y only, giving 42.
    EXPECT_EQ(CRect(2 + 18 * 2, 2 + 18 + 20 + 2, 2 + 18 * 3, 2 + 18 * 2 + 20 + 2), grid.CellRect(10, 18, 2, 20));

    const CColorGridModel ragged(10, 4, false, true);  // the last row holds two cells
    EXPECT_EQ(3, ragged.Rows());
    // Row 2, column 3 would be entry 11, past the ten cells.
    EXPECT_EQ(N, ragged.EntryAt(2, 3));
    EXPECT_EQ(C, ragged.EntryAt(C, 0));
}

TEST(ColorGridModel, ArrowKeys)
{
    using K = GridKey;
    struct Case {
        bool withDefault, withCustom;
        int hot;
        K key;
        int moved;
    };
    // Up and Down move by 8: from 35, Down would reach 43, beyond 39, so it goes to C or, with no
    // boxes, to cell 0. Left and Right run on across row ends, as from 7 to 8.
    const Case cases[] = {
        // Both boxes.
        {true, true, D, K::Down, 0},   {true, true, C, K::Down, D},  {true, true, 5, K::Down, 13},
        {true, true, 35, K::Down, C},  {true, true, D, K::Up, C},    {true, true, C, K::Up, 39},
        {true, true, 3, K::Up, D},     {true, true, 13, K::Up, 5},   {true, true, 7, K::Right, 8},
        {true, true, 39, K::Right, C}, {true, true, C, K::Right, D}, {true, true, 8, K::Left, 7},
        {true, true, 0, K::Left, D},   {true, true, D, K::Left, C},  {true, true, C, K::Left, 39},
        // No boxes: the grid wraps onto itself.
        {false, false, 35, K::Down, 0}, {false, false, 3, K::Up, 39}, {false, false, 39, K::Right, 0},
        {false, false, 0, K::Left, 39},
        // Only the custom box.
        {false, true, 3, K::Up, C},     {false, true, C, K::Down, 0}, {false, true, 0, K::Left, C},
        // Nothing hot yet: from the first cell.
        {true, true, N, K::Right, 1},
    };
    for (const Case& c : cases) {
        const CColorGridModel grid(40, 8, c.withDefault, c.withCustom);
        EXPECT_EQ(c.moved, grid.Move(c.hot, c.key)) << c.hot << " key " << int(c.key) << " boxes " << c.withDefault
                                                    << c.withCustom;
    }
}

}  // namespace
