/*
 * Converts a thumb drag into list pixels, finds the title under the mouse and picks the bitmaps
 * for its look, without keeping state.
 */
#include "skin/ListHeaderLogic.h"

#include "res/resource.h"

int ListThumbScrollPixels(const ListScrollInfo& bar, int track, int clientExtent)
{
    const long long units = (long long)bar.max + 1;
    if (units <= 0) return 0;
    const long long content = bar.page ? units * clientExtent / bar.page : clientExtent;
    // With max 99, page 10 and extent 200 the content is 100 * 200 / 10 = 2000 pixels, so a thumb
    // moved from 10 to 30 scrolls 20 * 2000 / 100 = 400.
    return int(((long long)track - bar.pos) * content / units);
}

int HeaderHotColumn(const CRect* columns, int count, CPoint point)
{
    for (int i = 0; i < count; ++i) {
        CRect zone = columns[i];
        zone.left += kHeaderHotInset;
        zone.right -= kHeaderHotInset;
        if (zone.PtInRect(point)) return i;
    }
    return -1;
}

HeaderCells HeaderCellsFor(bool enabled, bool hot, bool pressed)
{
    // Pressed counts only together with hot; alone it falls through to the plain or disabled look.
    if (hot && pressed) return {IDB_HEADER_PRESSED_LEFT, IDB_HEADER_PRESSED_MIDDLE, IDB_HEADER_PRESSED_RIGHT};
    if (hot) return {IDB_HEADER_HOT_LEFT, IDB_HEADER_HOT_MIDDLE, IDB_HEADER_HOT_RIGHT};
    if (enabled) return {IDB_HEADER_LEFT, IDB_HEADER_MIDDLE, IDB_HEADER_RIGHT};
    return {IDB_HEADER_DISABLED_LEFT, IDB_HEADER_DISABLED_MIDDLE, IDB_HEADER_DISABLED_RIGHT};
}

UINT HeaderBackgroundCell(bool enabled) { return enabled ? IDB_HEADER_MIDDLE : IDB_HEADER_DISABLED_MIDDLE; }
