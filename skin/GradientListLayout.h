// Where the gradient list's 40 x 40 swatches lie on their 44-pixel pitch, which
// preset a press hits, and how the list scrolls. Every column count is at
// least one, whatever the width, and every scroll position stays within
// 0 .. content height - client height (0 when the content fits).
#pragma once

#include "framework/Afx.h"

struct GradientListLayout {
    static constexpr int kCell = 40;
    static constexpr int kPitch = 44;
    static constexpr int kGap = 4;  // a press this close to a cell's top or left edge misses

    int columns = 1;
    int count = 0;
    int contentHeight = 0;  // at least the client height
    int clientHeight = 0;

    // The cell of preset k (0-based) at the scroll position.
    CRect CellRect(int k, int scroll) const;
    // The 1-based preset under a client point, 0 for none.
    int HitTest(CPoint point, int scroll) const;
    // The largest scroll position.
    int MaxScroll() const { return contentHeight > clientHeight ? contentHeight - clientHeight : 0; }
    int ClampScroll(int scroll) const;
};

GradientListLayout LayOutGradientList(int clientWidth, int clientHeight, int count);

// Content height for a count and a column count, before it is raised to the
// client height.
int GradientContentHeight(int count, int columns);

// The scroll position after a WM_VSCROLL request code (SB_LINEUP .. SB_ENDSCROLL
// values), with the thumb's track position for SB_THUMBTRACK; clamped.
int ScrollGradientList(const GradientListLayout& layout, int scroll, int code, int track);
// After a wheel turn: 10 pixels down for a negative delta, else 10 up; clamped.
int WheelGradientList(const GradientListLayout& layout, int scroll, int delta);
