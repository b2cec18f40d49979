// A scroll-bar control drawn from the scroll-bar skin bitmap. It keeps its
// own scroll state (SBM_SETSCROLLINFO / SBM_GETSCROLLINFO work on it), does
// its own hit testing, arrow repeat and thumb drag, and tells its parent
// with WM_VSCROLL / WM_HSCROLL as a standard bar would.
#pragma once

#include "framework/win/AfxCtrl.h"
#include "skin/ScrollBarGeometry.h"

#include <initializer_list>

class CSkinScrollBar : public CScrollBar {
    DECLARE_DYNAMIC(CSkinScrollBar)
public:
    CSkinScrollBar();
    ~CSkinScrollBar() override;

    // Takes the skin (not owned) and resizes the bar to its thickness.
    void SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const { return m_bitmap; }
    int GetCellSize() const { return m_cell; }
    bool IsDragging() const { return m_dragging; }
    const ScrollState& GetState() const { return m_state; }
    bool IsVertical() const { return (GetStyle() & SBS_VERT) != 0; }

    enum { kTimerFirstRepeat = 200, kTimerRepeat = 100 };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    ScrollBarGeometry Geometry() const { return LayOutScrollBar(m_length, m_cell, m_state); }
    int Along(CPoint p) const { return IsVertical() ? p.y : p.x; }
    CRect PartRect(const ScrollBarGeometry& g, int part) const;
    // Draws parts in the given look; the track is always in its normal look.
    void DrawPart(CDC& dc, HDC skin, const ScrollBarGeometry& g, int part, int row);
    void Redraw(std::initializer_list<int> parts, int row);
    // False when the bar is gone after the parent handled the message.
    bool Notify(int code, int pos = 0);
    void TrackMove(CPoint point);
    void RepeatStep();
    void StopRepeat();

    HBITMAP m_bitmap = nullptr;
    int m_cell = 0;
    int m_cellHeight = 0;
    int m_length = 0;
    ScrollState m_state;
    bool m_dragging = false;
    CPoint m_dragStart;
    int m_dragStartPos = 0;
    int m_held = kScrollNoPart;
    bool m_repeating = false;
    int m_hover = kScrollNoPart;
    bool m_paused = false;
    bool m_tracking = false;
};
