/*
 * Stacks the groups down the scrolled content and stores the rectangles in the groups themselves,
 * then answers hits, cell places and scroll targets from them. Lay must run first, and again after
 * a change of width, items or open state, because the other methods read its column count and
 * rectangles.
 */
#include "MaterialLayout.h"

#include <algorithm>

void MaterialLayout::Lay(MaterialModel& model, int clientWidth, int clientHeight)
{
    columns = std::max(1, (clientWidth + kAcross.gap) / kAcross.Pitch());
    // A row cut off by the client's edge still counts as visible.
    visibleRows = (clientHeight + kDown.gap) / kDown.Pitch() + ((clientHeight + kDown.gap) % kDown.Pitch() ? 1 : 0);
    int y = kTopMargin;
    for (int i = 0; i < model.GroupCount(); i++) {
        MaterialGroup& g = *model.GroupAt(i);
        const int n = g.ItemCount();
        // Rounded up: 5 items in 2 columns take (5 + 1) / 2 = 3 rows.
        const int rows = (n + columns - 1) / columns;
        const int cells = kHeaderHeight + 2 + rows * kDown.Pitch() - kDown.gap;
        int bottom = y + cells;
        if (g.buttonId)
            bottom += kAboveButton + kButtonHeight + kBelowButton;
        else if (n == 0)
            bottom = y + kHeaderHeight;
        g.headerRect = CRect(0, y, clientWidth, y + kHeaderHeight);
        // The rectangle has the open height even for a closed group and then overlaps the groups
        // below; only y advances by the header alone.
        g.groupRect = CRect(0, y, clientWidth, bottom);
        y += (g.open ? g.groupRect.Height() : kHeaderHeight) + kGroupGap;
    }
    scrollMax = std::max(y - kGroupGap, clientHeight);
}

CRect MaterialLayout::Cell(const MaterialGroup& g, int k) const
{
    const int x = kAcross.Start(k % columns), y = g.groupRect.top + kDown.Start(k / columns);
    return CRect(x, y, x + kAcross.cell, y + kDown.cell);
}

CRect MaterialLayout::ButtonStrip(const MaterialGroup& g) const
{
    const int bottom = g.groupRect.bottom - kBelowButton;
    return CRect(g.groupRect.left, bottom - kButtonHeight, g.groupRect.right, bottom);
}

CRect MaterialLayout::Button(const MaterialGroup& g, int frameWidth) const
{
    CRect strip = ButtonStrip(g);
    const int left = (strip.left + strip.right - frameWidth) / 2;
    return CRect(left, strip.top, left + frameWidth, strip.bottom);
}

int MaterialLayout::HitTest(const MaterialModel& model, CPoint pt, MaterialGroup*& group, MaterialItem*& item) const
{
    int result = kMaterialNothing;
    group = nullptr, item = nullptr;
    for (int i = 0; i < model.GroupCount(); i++) {
        MaterialGroup* g = model.GroupAt(i);
        if (g->headerRect.PtInRect(pt)) {
            group = g, result = kMaterialHeader;
            continue;
        }
        // Without the open test a closed group's rectangle would catch points that belong to later
        // groups.
        if (!g->open || !g->groupRect.PtInRect(pt)) continue;
        group = g;
        if (g->buttonId && ButtonStrip(*g).PtInRect(pt)) {
            result = kMaterialButton;
            continue;
        }
        const int column = kAcross.SlotAt(pt.x), row = kDown.SlotAt(pt.y - g->groupRect.top);
        if (column < 0 || column > columns || row < 0) continue;
        // Slots count from 1: with 3 columns, row 2 and column 1 give index 3.
        const int index = columns * (row - 1) + column - 1;
        if (index < g->ItemCount()) item = g->items[size_t(index)].get(), result = kMaterialItem;
    }
    return result;
}

int MaterialLayout::RevealPosition(const MaterialModel& model, int index, int clientHeight) const
{
    int r = index + 1;
    for (int i = 0; i < model.GroupCount(); i++) {
        const MaterialGroup& g = *model.GroupAt(i);
        if (g.ItemCount() < r) {
            r -= g.ItemCount();
            continue;
        }
        // An estimate by the item's share of the group's height: index 4 over groups of 2 and 5
        // items is the third of 5, so 3/5 down the second group.
        return g.groupRect.Height() * r / g.ItemCount() + g.groupRect.top - clientHeight / 2;
    }
    return -1;
}
