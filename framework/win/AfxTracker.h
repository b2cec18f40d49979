// CRectTracker: a rectangle the user moves and resizes with the mouse:
// drawing with its handles, hit testing, the cursor for a hit, and the
// modal Track / TrackRubberBand loops.
#pragma once

#include "win/AfxWnd.h"

class CRectTracker {
public:
    enum StyleFlags {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    // Hit codes: the corners clockwise from the top-left, then the edges
    // clockwise from the top, then the inside.
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRect m_rect;
    CSize m_sizeMin;       // smallest size a resize leaves
    int m_nHandleSize = 5;
    UINT m_nStyle = 0;

    CRectTracker() {}
    CRectTracker(LPCRECT lpSrcRect, UINT nStyle) : m_rect(*lpSrcRect), m_nStyle(nStyle) {}
    virtual ~CRectTracker() {}

    void Draw(CDC* pDC) const;
    // The rectangle with its outside handles and lines: what Draw touches.
    void GetTrueRect(LPRECT lpTrueRect) const;
    // In WM_SETCURSOR: the resize or move cursor over a handle or the
    // inside; FALSE (nothing set) elsewhere or outside the client area.
    BOOL SetCursor(CWnd* pWnd, UINT nHitTest) const;
    int HitTest(CPoint point) const;
    // The hit as seen on the normalized rectangle (an inverted rectangle
    // swaps its sides).
    int NormalizeHit(int nHandle) const;

    // Moves or resizes from the hit at point until the left button is
    // released (TRUE, m_rect updated) or Esc, the right button or a lost
    // capture cancel (FALSE, m_rect unchanged). Messages of other kinds are
    // dispatched meanwhile.
    BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr);
    // A new rectangle from point; TRUE when released with a non-empty one.
    BOOL TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert = TRUE);

    // The feedback while tracking (drawn twice to erase: XOR).
    virtual void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd);
    // A last say on the rectangle while tracking with nHandle.
    virtual void AdjustRect(int nHandle, LPRECT lpRect) {}
    virtual void OnChangedRect(const CRect& rectOld) {}
    // Bit n set: handle n is shown (mid-edge handles hide on short sides).
    virtual UINT GetHandleMask() const;

protected:
    virtual int GetHandleSize(LPCRECT lpRect = nullptr) const { return m_nHandleSize; }
    void GetHandleRect(int nHandle, CRect* pHandleRect) const;
    BOOL TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo, BOOL bAllowInvert);
};
