/*
 * Turns a press, the moves after it and the release into a matrix for a rectangle with handles.
 * The press picks a mode from the handle hit, the keys and the style bits, and every later step
 * follows that mode. Base points keep the placed positions, and current points are recomputed from
 * them through the drag matrix. Moving the pivot is the exception: it writes its new place into
 * both sets and leaves the matrix alone.
 */
#include "PathTracker.h"

#include "TrackerDecoration.h"
#include "document/AffineMatrix.h"

#include <algorithm>

namespace {

const int kHalfSize = 2;
const int kMargin = 4;
const int kOuterMargin = 2;

}  // namespace

CPathTracker::CPathTracker(CWnd* owner) : CHandleTracker(owner, PathTrackerCursors(), kHalfSize, kMargin, kOuterMargin) {}

void CPathTracker::PlaceHandles(bool resetPivot)
{
    // Index 4 is the pivot: a reset puts it at the frame's centre, otherwise it keeps its place.
    PathTrackerBasePoints(m_rcFrame, resetPivot ? RectCentre(m_rcFrame) : m_ptBase[4], m_ptBase);
    std::copy(m_ptBase, m_ptBase + kPathBasePoints, m_ptCur);
}

void CPathTracker::FollowDrag()
{
    // Starts again from the base points, because the matrix holds the whole drag and would
    // otherwise be applied twice.
    std::copy(m_ptBase, m_ptBase + kPathBasePoints, m_ptCur);
    TransformPoints(m_ptCur, kPathBasePoints, m_drag.m);
}

int CPathTracker::HitTest(int x, int y) const { return PathTrackerHitTest(m_ptBase, m_rcFrame, m_nHandleSize, m_nStyle, POINT{x, y}); }

int CPathTracker::CursorEntry(int handle) const
{
    return PathCursorEntry(handle, m_nStyle, m_nMode, CtrlDown(), SpaceDown(), m_bMirrored != 0);
}

int CPathTracker::OnBeginTrack(UINT keyFlags, int x, int y)
{
    // Replaced before the hit test, so a refused press leaves no matrix of an earlier drag.
    SetDrag(LayerMatrix());
    const int hit = m_bVisible ? HitTest(x, y) : -1;
    if (hit < 0) return kTrackRefused;
    m_nHit = hit;
    if (hit == kPathPivot || hit == kPathBody) {
        m_nMode = hit == kPathPivot ? kModePivot : kModeMove;
        ShowHandleCursor(hit);
        return 0;
    }
    m_nMode = kModeScale;
    // Corners have even numbers and edges odd ones: Ctrl on 2 rotates and on 3 shears. Without the
    // style bit the drag stays a scale.
    if (keyFlags & MK_CONTROL) {
        if ((hit & 1) && (m_nStyle & kTrackShears)) m_nMode = kModeShear;
        if (!(hit & 1) && (m_nStyle & kTrackRotates)) m_nMode = kModeRotate;
    }
    // Edges 1 and 5 (top, bottom) shear along x, 3 and 7 along y.
    m_bShearAlongX = (hit & 3) == 1;
    bool atPivot = (m_nStyle & kTrackAltPivot) && AltDown();
    // With this style a rotation uses the pivot unless Alt, enabled by kTrackAltPivot, is held.
    if (m_nMode == kModeRotate && (m_nStyle & kTrackAltInverted)) atPivot = !atPivot;
    m_bAnchorAtPivot = atPivot;
    SetAnchor();
    ShowHandleCursor(hit);
    return 0;
}

void CPathTracker::ApplyStep(POINT p, UINT keyFlags)
{
    if (m_nMode == kModeMove) {
        if (keyFlags & MK_SHIFT) p = ConstrainToAxisOrDiagonal(m_ptStart, p);
        // Measured from the press, not from the last step: a press at (10, 10) and a pointer at
        // (25, 12) give (15, 2) before the limit.
        const POINT offset = LimitMoveOffset(POINT{p.x - m_ptStart.x, p.y - m_ptStart.y}, m_rcFrame, m_rcLimit);
        SetDrag(LayerMatrix::Translation(float(offset.x), float(offset.y)));
        OnTrackStatus(1, float(p.x), float(p.y));
    } else if (m_nMode == kModePivot) {
        if (keyFlags & MK_SHIFT) p = ConstrainToAxisOrDiagonal(m_ptStart, p);
        m_ptBase[4] = m_ptCur[4] = p;
        OnTrackStatus(5, float(p.x), float(p.y));
    } else {
        Transform(StepAt(p, keyFlags));
    }
}

int CPathTracker::OnEndTrack(int result)
{
    if (result == kTrackReleasedCtrl && m_nMode == kModePivot) result = kTrackReleased;
    return CHandleTracker::OnEndTrack(result);
}

void CPathTracker::DrawTracker(CDC* dc, UINT flags)
{
    if (m_nHit == kPathPivot) return;
    // Comes before the test of dc, so a call without one still updates the current points.
    if (flags & kDrawRecompute) FollowDrag();
    if (!dc) return;
    LOGBRUSH brush = {BS_SOLID, m_clrOutline, 0};
    const DWORD style = (m_nStyle & kTrackDottedOutline) ? PS_COSMETIC | PS_ALTERNATE : PS_COSMETIC | PS_SOLID;
    CPen pen;
    pen.Attach(::ExtCreatePen(style, 1, &brush, 0, nullptr));
    CPen* old = dc->SelectObject(&pen);
    const POINT closed[5] = {m_ptCur[0], m_ptCur[1], m_ptCur[2], m_ptCur[3], m_ptCur[0]};
    dc->Polyline(closed, 5);
    dc->SelectObject(old);
}

void CPathTracker::DrawHandles(CDC* dc)
{
    if (!m_bVisible || !dc) return;
    const int l = m_rcFrame.left, t = m_rcFrame.top, r = m_rcFrame.right, b = m_rcFrame.bottom;
    const int m = m_nHandleSize, hx = (r - l) / 2, hy = (b - t) / 2;
    // Eight segments leave a gap of m on both sides of every handle: with l = 0, r = 100 and m = 2
    // the top runs from 2 to 48 and from 52 to 98.
    const POINT segments[][2] = {
        {{l + m, t}, {l + hx - m, t}}, {{l + hx + m, t}, {r - m, t}}, {{r, t + m}, {r, t + hy - m}}, {{r, t + hy + m}, {r, b - m}},
        {{r - m, b}, {r - hx + m, b}}, {{r - hx - m, b}, {l + m, b}}, {{l, b - m}, {l, b - hy + m}}, {{l, b - hy - m}, {l, t + m}},
    };
    {
        CPen pen(PS_SOLID, 1, m_clrLine);
        CPen* old = dc->SelectObject(&pen);
        for (const auto& s : segments) {
            dc->MoveTo(s[0]);
            dc->LineTo(s[1]);
        }
        dc->SelectObject(old);
    }
    CTrackerDecoration deco(*dc, Gdiplus::Color(0xFF, GetRValue(m_clrHandle), GetGValue(m_clrHandle), GetBValue(m_clrHandle)), 2.0f);
    for (int i = 0; i < kPathPivot; ++i) deco.Circle(PathHandlePoint(m_ptBase, i), 2 * m);
}
