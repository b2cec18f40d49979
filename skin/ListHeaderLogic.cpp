#include "skin/ListHeaderLogic.h"

int ListThumbScrollPixels(const ListScrollInfo& bar, int track, int clientExtent)
{
    const long long units = (long long)bar.max + 1;
    if (units <= 0) return 0;
    const long long content = bar.page ? units * clientExtent / bar.page : clientExtent;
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
    if (hot && pressed) return {424, 425, 423};
    if (hot) return {428, 426, 427};
    if (enabled) return {422, 432, 430};
    return {433, 431, 429};
}

UINT HeaderBackgroundCell(bool enabled) { return enabled ? 432 : 431; }
