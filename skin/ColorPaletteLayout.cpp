/*
 * Computes the palette pop-up's colours, rectangles, hit results and screen position from one grid
 * index. HitTest turns a window point into an index, which CellColor, CellRect and FocusRect then
 * take. Points are window pixels while rectangles are client pixels, one pixel apart because of
 * the border.
 */
#include "ColorPaletteLayout.h"

namespace palette {

namespace {

constexpr BYTE kGreyRamp[kRows] = {255, 232, 209, 186, 163, 140, 117, 94, 71, 48, 23, 0};
constexpr int kFirstIndex = kFirstRow * kColumns;

}  // namespace

bool IsCell(int index) { return index >= kFirstIndex && index < kFirstIndex + kRows * kColumns; }

COLORREF CellColor(int index)
{
    if (!IsCell(index)) return 0;
    const int row = index / kColumns - kFirstRow, column = index % kColumns;
    if (column == 0) return RGB(kGreyRamp[row], kGreyRamp[row], kGreyRamp[row]);
    const int k = column - 1;
    // The colours form six 6 x 6 blocks, three across and two down, with red fixed in each, green
    // growing rightwards and blue downwards. Row 7, column 8 has k = 7 and gives RGB(204, 51, 51).
    return RGB(51 * (3 * (row / 6) + k / 6), 51 * (k % 6), 51 * (row % 6));
}

CRect CellRect(int index)
{
    const int row = index / kColumns - kFirstRow, column = index % kColumns;
    const int left = column * kPitch, top = kHeader + row * kPitch;
    return CRect(left, top, left + kCell, top + kCell);
}

CRect FocusRect(int index)
{
    const int left = (index % kColumns) * kPitch, top = (index / kColumns) * kPitch;
    return CRect(left, top, left + kPitch, top + kPitch);
}

Spot HitTest(CPoint p, int& index)
{
    index = kNone;
    if (p.x < 0 || p.y < 0 || p.x >= kWidth || p.y >= kHeight) return Spot::Outside;
    if (p.y < kHeader) return Spot::Header;
    // The border shifts client cells by one pixel, so window coordinates 1..9 of each pitch are
    // cell and 0 is line.
    if (p.x % kPitch == 0 || p.y % kPitch == 0) return Spot::GridLine;
    const int candidate = p.x / kPitch + kColumns * (p.y / kPitch);
    if (p.x / kPitch >= kColumns || !IsCell(candidate)) return Spot::GridLine;
    index = candidate;
    return Spot::Cell;
}

CPoint PlaceBelow(const CRect& button, int screenWidth, int screenHeight)
{
    int left = button.left;
    if (left > screenWidth - kWidth) left = screenWidth - kWidth;
    // Runs after the right-edge limit so that the left edge wins on a screen narrower than the
    // pop-up.
    if (left < 0) left = 0;
    int top = button.bottom - 1;
    if (top > screenHeight - kHeight) top -= kHeight;
    return CPoint(left, top);
}

CString ColorText(COLORREF color)
{
    CString text;
    text.Format(L"#%02X%02X%02X", int(GetRValue(color)), int(GetGValue(color)), int(GetBValue(color)));
    return text;
}

}  // namespace palette
