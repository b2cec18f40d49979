/*
 * Tracks a frame's handles to scale, rotate, shear or move it, keeping the outcome as a matrix.
 * PlaceHandles sets the base points, OnBeginTrack turns the handle hit into a mode and an anchor,
 * and ApplyStep stores the result of a drag step. m_ptBase holds the points at rest and m_ptCur
 * the same points under the drag matrix.
 */
#include "MatrixTracker.h"

#include "TrackerDecoration.h"
#include "document/AffineMatrix.h"

#include <algorithm>

namespace {

const int kHandleSize = 10;
const int kMargin = 4;
const int kOuterMargin = 2;
// The five connectors of the rotation and shear handles.
const int kConnectors[][2] = {{1, 9}, {9, 8}, {3, 10}, {5, 11}, {7, 12}};

}  // namespace

CMatrixTracker::CMatrixTracker(CWnd* owner) : CHandleTracker(owner, MatrixTrackerCursors(), kHandleSize, kMargin, kOuterMargin) {}

void CMatrixTracker::PlaceHandles(bool resetPivot)
{
    // The pivot is read before the call below, which is given m_ptBase to fill, so a pivot that
    // was moved survives.
    const POINT pivot = resetPivot ? RectCentre(m_rcFrame) : m_ptBase[kMatrixPivot];
    MatrixTrackerHandles(m_rcFrame, m_nOuterMargin, m_nHandleSize, pivot, m_ptBase);
    std::copy(m_ptBase, m_ptBase + kMatrixHandlePoints, m_ptCur);
}

// An index out of range gives the nearest valid handle, so -1 reads handle 0.
POINT CMatrixTracker::BasePoint(int handle) const { return m_ptBase[std::clamp(handle, 0, kMatrixHandlePoints - 1)]; }

POINT CMatrixTracker::CurrentPoint(int handle) const { return m_ptCur[std::clamp(handle, 0, kMatrixHandlePoints - 1)]; }

void CMatrixTracker::FollowDrag()
{
    // Restarts from the base points, because the drag matrix describes the whole drag and would
    // otherwise be applied repeatedly.
    std::copy(m_ptBase, m_ptBase + kMatrixHandlePoints, m_ptCur);
    TransformPoints(m_ptCur, kMatrixHandlePoints, m_drag.m);
}

int CMatrixTracker::HitTest(int x, int y) const
{
    return MatrixTrackerHitTest(m_ptBase, m_rcFrame, m_nHandleSize, m_nStyle, POINT{x, y});
}

int CMatrixTracker::OnBeginTrack(UINT, int x, int y)
{
    // Cleared before the refusals below, so a refused press leaves no result of an earlier drag.
    SetDrag(LayerMatrix());
    m_result = LayerMatrix();
    m_resultMatrix.Reset();
    if (!m_bVisible) return kTrackRefused;
    const int hit = HitTest(x, y);
    if (hit < 0) return kTrackRefused;
    m_nHit = hit;
    m_bAnchorAtPivot = 0;
    if (hit == kMatrixRotateHandle && (m_nStyle & kTrackRotates)) {
        m_nMode = kModeRotate;
        m_bAnchorAtPivot = 1;
    } else if ((m_nStyle & kTrackShears) && hit >= 9 && hit <= 12) {
        m_nMode = kModeShear;
        // Handles 9 and 11 shear along x, 10 and 12 along y.
        m_bShearAlongX = hit == 9 || hit == 11;
    } else if (hit == kMatrixPivot || hit == kMatrixBody) {
        m_nMode = kModeMove;
        // A move needs no fixed point, so it returns before SetAnchor.
        ShowHandleCursor(hit);
        return 0;
    } else {
        m_nMode = kModeScale;
        // Alt is sampled here, at the press, to choose the pivot as the anchor for scaling.
        m_bAnchorAtPivot = (m_nStyle & kTrackAltPivot) && AltDown();
    }
    SetAnchor();
    ShowHandleCursor(hit);
    return 0;
}

void CMatrixTracker::ApplyStep(POINT p, UINT keyFlags)
{
    TrackerDragStep step = StepAt(p, keyFlags);
    step.origin = m_ptOrigin;
    const TrackerDragResult r = Transform(step);
    // A step without a status leaves the last result standing.
    if (!r.statusKind) return;
    m_result = r.result;
    m_resultMatrix.SetElements(m_result.m[0], m_result.m[1], m_result.m[2], m_result.m[3], m_result.m[4], m_result.m[5]);
}

void CMatrixTracker::DrawTracker(CDC* dc, UINT flags)
{
    // Recomputed even without a device context, so m_ptCur can be brought up to date without
    // drawing.
    if (flags & kDrawRecompute) FollowDrag();
    if (dc) dc->Polygon(m_ptCur, 8);
}

void CMatrixTracker::DrawHandles(CDC* dc)
{
    if (!m_bVisible || !dc) return;
    CTrackerDecoration deco(*dc, Gdiplus::Color(0xFF, 0xE4, 0xFF, 0x00), 3.0f);
    const float h = float(m_nHandleSize / 2);
    // The modulo closes the outline by joining point 7 to point 0.
    for (int i = 0; i < 8; ++i) deco.Segment(m_ptBase[i], m_ptBase[(i + 1) % 8], h);
    for (const auto& c : kConnectors) deco.Segment(m_ptBase[c[0]], m_ptBase[c[1]], h);
    // Stops short of the pivot, which gets no circle here.
    for (int i = 0; i < kMatrixPivot; ++i) deco.Circle(m_ptBase[i], m_nHandleSize);
}
