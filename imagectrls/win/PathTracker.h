// CPathTracker: a rectangle with four corner handles, four edge handles, a
// pivot and a body. A drag moves the rectangle inside a limit rectangle or
// scales it; with Ctrl held at the press a corner rotates and an edge
// shears; the pivot itself can be dragged. The owner reads the drag matrix
// after a drag that returned above 0 and derives its new rectangle from it.
#pragma once

#include "HandleTracker.h"

class CPathTracker : public CHandleTracker {
public:
    explicit CPathTracker(CWnd* owner);

    // The rectangle a move may not leave.
    void SetLimitRect(int left, int top, int right, int bottom) { m_rcLimit = RECT{left, top, right, bottom}; }

    void DrawHandles(CDC* dc) override;
    int HitTest(int x, int y) const override;

    COLORREF m_clrLine = RGB(0xC0, 0xC0, 0xC0);
    COLORREF m_clrHandle = RGB(0, 0, 0);
    COLORREF m_clrOutline = RGB(0, 0, 0);

protected:
    int OnBeginTrack(UINT keyFlags, int x, int y) override;
    int OnEndTrack(int result) override;
    void DrawTracker(CDC* dc, UINT flags) override;

    void PlaceHandles(bool resetPivot) override;
    POINT BasePoint(int handle) const override { return PathHandlePoint(m_ptBase, handle); }
    POINT CurrentPoint(int handle) const override { return PathHandlePoint(m_ptCur, handle); }
    int AnchorFor(int hit) const override { return hit >= 0 && hit < kPathPivot ? PathAnchorIndex(hit) : m_nAnchor; }
    int PivotIndex() const override { return kPathPivot; }
    int CursorEntry(int handle) const override;
    void FollowDrag() override;
    void ApplyStep(POINT p, UINT keyFlags) override;

private:
    POINT m_ptBase[kPathBasePoints] = {};
    POINT m_ptCur[kPathBasePoints] = {};
    RECT m_rcLimit = {};
};
