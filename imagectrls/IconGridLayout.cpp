/*
 * Places the icons row by row in equal cells and maps points and scroll positions back to item
 * indexes; Lay must run first, as the others use its columns.
 */
#include "IconGridLayout.h"

void IconGridLayout::Lay(int clientWidth, int clientHeight, int items)
{
    columns = kAcross.Fit(clientWidth);
    // A partly shown row counts: height 200 holds two whole rows and part of a third, giving 3.
    visibleRows = (clientHeight + 2) / kDown.Pitch() + ((clientHeight - 1) % kDown.Pitch() > 0 ? 1 : 0);
    const int rows = (items + columns - 1) / columns;
    contentHeight = items > 0 ? kDown.margin + rows * kDown.Pitch() - kDown.gap : 0;
}

CRect IconGridLayout::Cell(int i) const
{
    // The cell's own corner (1, 1) moved to its slot.
    const int x = kAcross.Start(i % columns) + 1, y = kDown.Start(i / columns) + 1;
    return CRect(x, y, x + kAcross.cell, y + kDown.cell);
}

int IconGridLayout::IndexAt(int x, int y, int items) const
{
    const int column = kAcross.SlotAt(x), row = kDown.SlotAt(y);
    if (column < 0 || column > columns || row < 0) return -1;
    // Slots are 1-based: with 4 columns, row 2 and column 3 give index 6.
    const int index = columns * (row - 1) + column - 1;
    return index < items ? index : -1;
}

void IconGridLayout::VisibleRange(int p, int& first, int& count) const
{
    const int off = p - kDown.margin;
    first = columns * (off > 0 ? off / kDown.Pitch() : 0);
    // A row cut at the top needs one more below. The count may run past the last item.
    count = columns * visibleRows + (off > 0 && off % kDown.Pitch() > 0 ? columns : 0);
}
