// Layout and hit test of the icon grid: 78 x 73 cells from (1, 1) with gaps
// of 3, in content coordinates (y measured from the top of the scrolled
// content).
#pragma once

#include "GridAxis.h"
#include "framework/Afx.h"

struct IconGridLayout {
    static constexpr GridAxis kAcross = {1, 78, 3};
    static constexpr GridAxis kDown = {1, 73, 3};
    static constexpr int kEdgeZone = 71;  // top and bottom bands that scroll
    // A tile is drawn one pixel inside its cell: its picture takes the top
    // kPreviewHeight rows, its name the band below.
    static constexpr int kPreviewHeight = 44;

    int columns = 1;
    int visibleRows = 1;
    int contentHeight = 0;  // 0 without items

    void Lay(int clientWidth, int clientHeight, int items);
    // Cell of item i in content coordinates.
    CRect Cell(int i) const;
    // The item under a content point, -1 for none.
    int IndexAt(int x, int y, int items) const;
    // First item to draw and how many, at scroll position p.
    void VisibleRange(int p, int& first, int& count) const;
};
