// The colour picker's palette pop-up, window-free: 191 x 150 pixels (a 1-pixel
// border around a 189 x 148 client area), a 30-pixel header with the swatch,
// the colour text and the more-colours button, then 12 rows of 19 cells of
// 9 x 9 pixels on a 10-pixel grid: a grey ramp in column 0 and the 216 colours
// of channels in steps of 51 in columns 1..18. Cells are numbered by their
// place on the grid counted from the window's top-left corner, row 3 being
// the first row of cells: index = column + 19 x (3 + row).
#pragma once

#include "framework/Afx.h"

namespace palette {

constexpr int kWidth = 191, kHeight = 150;  // the window, border included
constexpr int kHeader = 30;                 // client pixels
constexpr int kColumns = 19, kRows = 12;
constexpr int kFirstRow = 3;                // the header's rows on the grid
constexpr int kPitch = 10, kCell = 9;
constexpr int kNone = -1;

// The colour of a cell index (kFirstRow x kColumns .. + 228), black outside.
COLORREF CellColor(int index);
bool IsCell(int index);
// The cell rectangle in client pixels (kCell square).
CRect CellRect(int index);
// The focus rectangle of a hot index, client pixels (kPitch square).
CRect FocusRect(int index);

// What lies under a point relative to the window's outer top-left corner.
enum class Spot { Outside, Header, Cell, GridLine };
Spot HitTest(CPoint windowPoint, int& index);

// The pop-up's top-left corner on a screen of the given size for a button
// with that screen rectangle: below the button, overlapping its last row,
// kept on the screen.
CPoint PlaceBelow(const CRect& button, int screenWidth, int screenHeight);

// "#RRGGBB".
CString ColorText(COLORREF color);

}  // namespace palette
