// The skinned report list's arithmetic: how far a thumb drag scrolls the
// list, which column title the mouse makes hot, and which bitmaps draw a
// title in each look.
#pragma once

#include "framework/Afx.h"

// One scroll bar's state as the list reports it.
struct ListScrollInfo {
    int max = 0;
    UINT page = 0;
    int pos = 0;
};

// Pixels to scroll for the thumb moved to `track` along a bar whose client
// extent (width or height) is `clientExtent`: the content's size is
// (max + 1) x extent / page (the extent when there is no page), and the
// distance is (track - pos) x content / (max + 1).
int ListThumbScrollPixels(const ListScrollInfo& bar, int track, int clientExtent);

// Columns within 9 pixels of their dividers are not hot.
constexpr int kHeaderHotInset = 9;

// The hot column: the first whose rectangle, shrunk by the inset at both
// ends, holds the point; -1 for none.
int HeaderHotColumn(const CRect* columns, int count, CPoint point);

// Bitmap resources of a title's left edge, middle and right edge.
struct HeaderCells {
    UINT left, middle, right;
};

HeaderCells HeaderCellsFor(bool enabled, bool hot, bool pressed);
// The bitmap stretched behind the titles.
UINT HeaderBackgroundCell(bool enabled);
