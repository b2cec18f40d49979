// The palette pop-up's cells, colours, hit tests, placement and colour text.
#include "skin/ColorPaletteLayout.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

#include <set>

// The palette's names, for this source's tests alone.
namespace palettetest {

namespace {

using namespace palette;

// Checks the palette pop-up's cell colours, the mapping from points to cells, the pop-up's
// position and the colour text. The tests name cells by row and column, and Index turns these into
// the palette's own index, which counts kColumns to a row and starts kFirstRow rows before the
// first cell. Indexes below that offset are therefore not cells.
int Index(int row, int column) { return column + kColumns * (kFirstRow + row); }

TEST(ColorPaletteLayout, CellColours)
{
    struct Case {
        int row, column;
        COLORREF color;
    };
    // Column 0 holds greys. The other columns form blocks of 6 by 6 in which blue grows by 51 per
    // row and green by 51 per column, while red changes from block to block. Column 18 of row 0 is
    // the sixth column of the third block: green 5 * 51 = 255, red 2 * 51 = 102.
    const Case cases[] = {
        {0, 0, RGB(255, 255, 255)}, {10, 0, RGB(23, 23, 23)}, {11, 0, RGB(0, 0, 0)},
        {0, 1, RGB(0, 0, 0)},       {1, 1, RGB(0, 0, 51)},    {5, 1, RGB(0, 0, 255)},
        {0, 2, RGB(0, 51, 0)},      {0, 7, RGB(51, 0, 0)},    {0, 18, RGB(102, 255, 0)},
        {6, 1, RGB(153, 0, 0)},     {11, 18, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.color, CellColor(Index(c.row, c.column))) << c.row << "," << c.column;

    // A set drops duplicates, so its size reaches 216 = 6 * 6 * 6 only if no colour repeats.
    // Column 0 is left out because its greys, such as 23, are not all steps of 51.
    std::set<COLORREF> colours;
    for (int row = 0; row < kRows; ++row)
        for (int column = 1; column < kColumns; ++column) colours.insert(CellColor(Index(row, column)));
    EXPECT_EQ(216u, colours.size());  // every step-51 colour once
    // The indexes just before the first cell and just after the last one.
    EXPECT_FALSE(IsCell(kFirstRow * kColumns - 1));
    EXPECT_FALSE(IsCell(Index(kRows, 0)));
}

TEST(ColorPaletteLayout, HitTest)
{
    struct Case {
        int x, y;
        Spot spot;
        int index;
    };
    // Cells repeat every 10 pixels, 9 of cell and 1 of line: x = 1 to 9 is column 0 and x = 10 a
    // line. The rows start at y = 31, below the header.
    const Case cases[] = {
        {1, 31, Spot::Cell, Index(0, 0)},     {9, 39, Spot::Cell, Index(0, 0)},
        {11, 31, Spot::Cell, Index(0, 1)},    {189, 149, Spot::Cell, Index(11, 18)},
        {10, 35, Spot::GridLine, kNone},      {5, 40, Spot::GridLine, kNone},
        {190, 35, Spot::GridLine, kNone},     {100, 29, Spot::Header, kNone},
        {0, 0, Spot::Header, kNone},          {-1, 50, Spot::Outside, kNone},
        {191, 50, Spot::Outside, kNone},      {50, 150, Spot::Outside, kNone},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so HitTest must write kNone itself when it finds no
        // cell.
        int index = 42;
        EXPECT_EQ(c.spot, HitTest(CPoint(c.x, c.y), index)) << c.x << "," << c.y;
        EXPECT_EQ(c.index, index) << c.x << "," << c.y;
    }
    // The focus rectangle surrounds its cell, shifted by the border.
    EXPECT_EQ(CRect(10, 30, 20, 40), FocusRect(Index(0, 1)));
    // The cell is 9 by 9, one pixel less than its focus rectangle to the right and below.
    EXPECT_EQ(CRect(10, 30, 19, 39), CellRect(Index(0, 1)));
}

TEST(ColorPaletteLayout, PlacementStaysOnTheScreen)
{
    struct Case {
        const char* name;
        CRect button;
        CPoint at;
    };
    // The pop-up is 191 by 150 and opens at the button's bottom less 1. From 469 it would end at
    // 619, past 600, so it moves up by its height to 319. From 450 it ends at exactly 600, which
    // still fits.
    const Case cases[] = {
        {"below, overlapping the last row", CRect(100, 100, 160, 120), CPoint(100, 119)},
        {"shifted left, flush with the right edge", CRect(700, 100, 760, 120), CPoint(800 - 191, 119)},
        {"a negative left edge", CRect(-30, 100, 30, 120), CPoint(0, 119)},
        {"over the button near the bottom", CRect(100, 450, 160, 470), CPoint(100, 469 - 150)},
        {"149 pixels above the bottom still opens below", CRect(100, 431, 160, 451), CPoint(100, 450)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.at, PlaceBelow(c.button, 800, 600)) << c.name;
}

TEST(ColorPaletteLayout, ColourText)
{
    // Red sits in the low byte of a COLORREF but comes first in the text, so the bytes appear
    // reversed.
    EXPECT_EQ(CString(L"#FF8000"), ColorText(0x000080FF));
    EXPECT_EQ(CString(L"#000000"), ColorText(0));
    EXPECT_EQ(CString(L"#0A0B0C"), ColorText(RGB(10, 11, 12)));
}

}  // namespace

}  // namespace palettetest
