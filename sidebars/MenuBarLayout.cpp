/*
 * Places the menu bar's items and caption buttons and answers pointer questions about them, from
 * sizes alone and without state. LayOutMenuBar's result feeds MenuBarItemAt, whose answer indexes
 * that list and not the menu; the item's position leads back to the menu.
 */
#include "MenuBarLayout.h"

using namespace menubar;

std::vector<MenuBarItem> LayOutMenuBar(const std::vector<int>& textWidths)
{
    std::vector<MenuBarItem> items;
    int x = kFirstLeft;
    for (size_t i = 0; i < textWidths.size(); ++i) {
        if (textWidths[i] < 0) continue;
        // The first item with a text 30 wide spans 2 to 52, and the next starts at 52; PtInRect
        // leaves out the right edge, so that pixel belongs to the second alone.
        const CRect rect(x, kItemTop, x + textWidths[i] + 2 * kTextMargin, kItemBottom);
        items.push_back({rect, int(i)});
        x = rect.right + kItemGap;
    }
    return items;
}

int MenuBarItemAt(const std::vector<MenuBarItem>& items, CPoint point)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].rect.PtInRect(point)) return int(i);
    return -1;
}

bool InMenuBarHoverArea(const CRect& client, CPoint point)
{
    CRect area = client;
    area.right -= kButtonArea;
    return area.PtInRect(point);
}

int WrapMenuBarIndex(int index, int count)
{
    if (count <= 0) return -1;
    if (index < 0) return count - 1;
    if (index >= count) return 0;
    return index;
}

MenuBarButtons LayOutMenuBarButtons(const CRect& client)
{
    const int top = client.top + (client.Height() - kButtonSize) / 2;
    MenuBarButtons buttons;
    const int closeLeft = client.right - kButtonSize;
    const int restoreLeft = client.right - kRestoreOffset;
    buttons.close = CRect(closeLeft, top, closeLeft + kButtonSize, top + kButtonSize);
    buttons.restore = CRect(restoreLeft, top, restoreLeft + kButtonSize, top + kButtonSize);
    // Its left edge is 50 pixels from the right, exactly where kButtonArea ends the hover area.
    buttons.minimise = CRect(restoreLeft - kButtonSize, top, restoreLeft, top + kButtonSize);
    return buttons;
}
