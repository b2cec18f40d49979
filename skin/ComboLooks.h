// What the combo-looking controls share without a window: the hover state
// that a polled cursor moves between inside and outside (a repaint only on a
// change), the arrow-box state a paint shows, and the cells of the arrow box
// strips (18 x 18 backgrounds, 9 x 7 arrows) for each look.
#pragma once

#include "framework/Afx.h"

// Arrow-box states passed to the frame painters.
enum ComboBoxState { kComboNormal = 1, kComboHover = 2, kComboDropped = 4 };

class CComboHover {
public:
    // The cursor seen inside or outside; true when the look changes.
    bool Update(bool inside);
    bool IsInside() const { return m_in; }
    // The state a paint shows: dropped wins, then hover.
    int State(bool dropped) const;

private:
    bool m_out = false, m_in = false;
};

// The looks of the strip arrow box, by the cell they take of each strip.
enum class ArrowLook { Normal, Pressed, Hover, Disabled };

struct ArrowCells {
    CRect background;  // source rectangle in the 18 x 18 strip
    CRect arrow;       // source rectangle in the 9 x 7 strip
    int arrowShift;    // pixels the arrow moves right (pressed)
};

ArrowCells ArrowCellsOf(ArrowLook look);

// The 9 x 7 arrow rectangle centred in a box as the painters place it.
CRect CentredArrow(const CRect& box);
