// The thumbnail grid's layout and its multiple selection: 96 x 96 cells from
// (16, 16) with gaps of 29 across and 18 down; click, Ctrl+click toggles,
// Shift+click selects a range from the anchor, a rubber band over empty
// space selects the cells whose centre it holds. Points are in content
// coordinates (y with the scroll position added).
#pragma once

#include "GridAxis.h"
#include "framework/Afx.h"

#include <vector>

struct ThumbnailLayout {
    static constexpr GridAxis kAcross = {16, 96, 29};
    static constexpr GridAxis kDown = {16, 96, 18};

    int columns = 1;
    int visibleRows = 1;
    int contentHeight = 0;

    void Lay(int clientWidth, int clientHeight, int items);
    CRect Cell(int i) const;
    // 1-based (column, row) of the cell under a content point; (-1, -1) off
    // every cell or past the last item.
    CPoint CellAt(int x, int y, int items) const;
    int IndexOf(CPoint cell) const { return (cell.y - 1) * columns + cell.x - 1; }
    void VisibleRange(int p, int& first, int& count) const;
};

class ThumbnailSelection {
public:
    enum State { kIdle = 0, kBand = 1, kSelected = 2, kPressed = 3 };
    // What a press asks of the window besides a repaint.
    enum Press { kPressNothing, kPressCapture, kPressStartsSelection };

    // Re-creates the selection all clear when the item count differs.
    void Fit(int items);
    bool IsSelected(int i) const { return i >= 0 && i < int(m_sel.size()) && m_sel[i]; }
    int State() const { return m_state; }
    const CRect& BandRect() const { return m_band; }

    // A press at content point pt. kPressStartsSelection: capture, and post
    // the grid's selection-start message.
    Press Down(const ThumbnailLayout& lay, CPoint pt, bool ctrl, bool shift);
    // A move during a rubber band: the band spans the press and pt, and
    // exactly the cells whose centre it holds are selected.
    bool Move(const ThumbnailLayout& lay, CPoint pt);
    // A release at content point pt; true when the capture is released.
    bool Up(const ThumbnailLayout& lay, CPoint pt, bool ctrl);
    void SelectAll();

private:
    void ClearAll();
    void SelectRange(int from, int to);

    std::vector<BYTE> m_sel;
    int m_state = kIdle;
    CPoint m_press;
    CRect m_band;
    CPoint m_anchor = CPoint(1, 1);
    CPoint m_corner = CPoint(1, 1);
};
