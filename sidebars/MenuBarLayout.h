// The menu bar page's arithmetic: where the top-level items of the menu sit,
// which one the pointer is over, where the pointer may highlight them, the
// item a switch opens next, and where the document window's three caption
// buttons go.
#pragma once

#include "framework/Afx.h"

#include <vector>

namespace menubar {
constexpr int kFirstLeft = 2;
constexpr int kItemGap = 0;
constexpr int kTextMargin = 10;  // left and right of an item's text
constexpr int kItemTop = 4;
constexpr int kItemBottom = 23;
constexpr int kButtonSize = 16;
constexpr int kRestoreOffset = 34;  // restore's left from the right edge
// The right end where the caption buttons sit: no item is highlighted there.
constexpr int kButtonArea = 50;
}  // namespace menubar

struct MenuBarItem {
    CRect rect;
    int position;  // in the menu
};

// One item per pop-up entry of the menu, left to right, from the widths of
// the entries' texts; textWidths has one width per menu position, -1 for an
// entry that is not a pop-up (it gets no item).
std::vector<MenuBarItem> LayOutMenuBar(const std::vector<int>& textWidths);
// The index of the item under the point, -1 for none.
int MenuBarItemAt(const std::vector<MenuBarItem>& items, CPoint point);
// Whether the pointer may highlight an item there: the client area less its
// right end.
bool InMenuBarHoverArea(const CRect& client, CPoint point);
// The item to open for an index asked for: below 0 the last, at or past the
// count the first; -1 without items.
int WrapMenuBarIndex(int index, int count);

struct MenuBarButtons {
    CRect minimise, restore, close;
};
// 16 x 16, centred vertically at the right: close at the edge, restore 18
// pixels to its left, minimise right before restore.
MenuBarButtons LayOutMenuBarButtons(const CRect& client);
