// The marker slider's arithmetic: a position in [minimum, maximum] shown as
// a triangle under a bar, the bar and marker laid out from the client
// height, and the position under the mouse while the marker is dragged.
#pragma once

#include "framework/Afx.h"

class CMarkerSliderModel {
public:
    // The range's ends in either order; the position is kept inside.
    void SetRange(int minimum, int maximum);
    void SetPos(int pos);
    void SetPageSize(int page) { m_page = page; }
    int GetPos() const { return m_pos; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    int GetPageSize() const { return m_page; }
    // The divisor of the mapping: maximum - minimum, at least 1.
    int Range() const;

    // The bar: a quarter of the client height in from each side, and the
    // client's height less its lower half (where the marker goes).
    static CRect Bar(const CRect& client);
    // The marker: h/2 square under the bar, centred on the position's point.
    CRect Marker(const CRect& client) const;

    // A press away from the bar pages the position towards the press: right
    // of the bar up, left of it down; true when the press was on the bar
    // (a drag starts).
    bool Press(CPoint point, const CRect& client);
    // The position under x while the marker is dragged, kept in the range.
    void DragTo(int x, const CRect& client);

private:
    int m_pos = 0, m_min = 0, m_max = 100, m_page = 10;
};
