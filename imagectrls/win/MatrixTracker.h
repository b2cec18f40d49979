// CMatrixTracker: a frame with fourteen handles around an object that turns
// a drag into a 2-D affine transform: the body moves, the frame handles
// scale, the top handle rotates about the pivot, the four outer handles
// shear. After a drag that returned above 0 the owner clones the result
// matrix, which maps points relative to the origin set before Track.
#pragma once

#include "HandleTracker.h"

class CMatrixTracker : public CHandleTracker {
public:
    explicit CMatrixTracker(CWnd* owner);

    // The owner's canvas origin, in the mouse's coordinates.
    void SetOrigin(int x, int y) { m_ptOrigin = POINT{x, y}; }
    Gdiplus::Matrix* GetResultMatrix() { return &m_resultMatrix; }
    const LayerMatrix& GetResultTransform() const { return m_result; }

    void DrawHandles(CDC* dc) override;
    int HitTest(int x, int y) const override;

    COLORREF m_clrFrame = RGB(0xC0, 0xC0, 0xC0);

protected:
    int OnBeginTrack(UINT keyFlags, int x, int y) override;
    void DrawTracker(CDC* dc, UINT flags) override;

    void PlaceHandles(bool resetPivot) override;
    POINT BasePoint(int handle) const override;
    POINT CurrentPoint(int handle) const override;
    int AnchorFor(int hit) const override { return MatrixAnchorIndex(hit, m_nAnchor); }
    int PivotIndex() const override { return kMatrixPivot; }
    int CursorEntry(int handle) const override { return MatrixCursorEntry(handle, SpaceDown()); }
    void FollowDrag() override;
    void ApplyStep(POINT p, UINT keyFlags) override;

private:
    POINT m_ptBase[kMatrixHandlePoints] = {};
    POINT m_ptCur[kMatrixHandlePoints] = {};
    LayerMatrix m_result;
    Gdiplus::Matrix m_resultMatrix;
    POINT m_ptOrigin = {};
};
