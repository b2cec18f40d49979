/*
 * Keeps a drag matrix up to date while the mouse moves. A mouse message goes to the base class
 * first, then settles which point is the anchor, and then either pans the matrix while Space is
 * held or reaches the subclass's ApplyStep, for which StepAt and Transform are the building
 * blocks. SetAnchor pairs the anchor's base point with its current point, so it has to run after
 * FollowDrag has moved the current points. SetCursorAt records whether the view is mirrored, and
 * later drag steps read that flag.
 */
#include "HandleTracker.h"

CHandleTracker::CHandleTracker(CWnd* owner, CTrackerCursorTable& cursors, int handleSize, int margin, int outerMargin)
    : CTrackerBase(owner), m_cursors(cursors), m_nHandleSize(handleSize), m_nMargin(margin), m_nOuterMargin(outerMargin)
{
    m_cursors.FillEmpty();
}

void CHandleTracker::SetRect(const RECT* rect, BOOL resetPivot, CDC* dc)
{
    if (dc) DrawHandles(dc);
    CRect r(*rect);
    // Normalising comes before the empty test, so corners given in reverse, such as (50, 50, 10,
    // 10), still count as a visible rectangle. The margin is added after it, or an empty rectangle
    // would pass as visible.
    r.NormalizeRect();
    m_bVisible = !r.IsRectEmpty();
    if (!m_bVisible) return;
    r.InflateRect(m_nMargin, m_nMargin);
    m_rcFrame = r;
    PlaceHandles(resetPivot != FALSE);
    if (dc) DrawHandles(dc);
}

void CHandleTracker::Hide(CDC* dc)
{
    // Drawn before the flag is cleared, because DrawHandles draws only while the tracker is
    // visible.
    if (dc) DrawHandles(dc);
    m_bVisible = 0;
}

void CHandleTracker::SetHandleMetrics(int size, int margin, int outerMargin, CDC* dc)
{
    if (dc) DrawHandles(dc);
    CRect r(m_rcFrame);
    // The frame already holds the old margin, so only the difference is added: going from 4 to 6
    // inflates it by 2, and the owner's rectangle inside stays the same.
    r.InflateRect(margin - m_nMargin, margin - m_nMargin);
    m_rcFrame = r;
    m_nHandleSize = size;
    m_nMargin = margin;
    m_nOuterMargin = outerMargin;
    PlaceHandles(false);
    if (dc) DrawHandles(dc);
}

BOOL CHandleTracker::SetCursorAt(CDC* dc)
{
    if (!m_bVisible || !dc) return FALSE;
    POINT p;
    ::GetCursorPos(&p);
    m_pOwner->ScreenToClient(&p);
    dc->DPtoLP(&p);
    SIZE extent = {1, 1};
    ::GetViewportExtEx(dc->m_hAttribDC ? dc->m_hAttribDC : dc->GetSafeHdc(), &extent);
    // One negative axis mirrors the view; two, as in (-1, -1), amount to a half turn and do not.
    m_bMirrored = (extent.cx < 0) != (extent.cy < 0);
    const int hit = HitTest(p.x, p.y);
    return hit >= 0 && ShowHandleCursor(hit);
}

void CHandleTracker::OnTrackStatus(int kind, float a, float b) { m_strStatus = TrackerStatusText(kind, a, b); }

// Alt and Space have no bit in a mouse message's key flags, so the key state is asked; a negative
// value means the key is down.
bool CHandleTracker::AltDown() { return ::GetKeyState(VK_MENU) < 0; }
bool CHandleTracker::SpaceDown() { return ::GetKeyState(VK_SPACE) < 0; }
bool CHandleTracker::CtrlDown() { return ::GetKeyState(VK_CONTROL) < 0; }

BOOL CHandleTracker::ShowHandleCursor(int handle) const { return m_cursors.Show(CursorEntry(handle)); }

void CHandleTracker::SetDrag(const LayerMatrix& m)
{
    // Both forms of the matrix are written together so that GetDragMatrix and GetDragTransform
    // agree; change the drag through this method only.
    m_drag = m;
    m_dragMatrix.SetElements(m.m[0], m.m[1], m.m[2], m.m[3], m.m[4], m.m[5]);
}

void CHandleTracker::SetAnchor()
{
    m_nAnchor = m_bAnchorAtPivot ? PivotIndex() : AnchorFor(m_nHit);
    m_ptBaseAnchor = BasePoint(m_nAnchor);
    m_ptAnchor = CurrentPoint(m_nAnchor);
    if (m_nMode == kModeRotate) m_fBaseAngle = DirectionDegrees(m_ptBaseAnchor, BasePoint(m_nHit));
}

int CHandleTracker::OnKeyMessage(UINT message, WPARAM key, UINT repeat, UINT flags)
{
    // Updates the cursor at once when Ctrl or Space changes, without waiting for the mouse to
    // move.
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && (key == VK_CONTROL || key == VK_SPACE)) ShowHandleCursor(m_nHit);
    return CTrackerBase::OnKeyMessage(message, key, repeat, flags);
}

int CHandleTracker::OnMouseMessage(UINT message, UINT keyFlags, int x, int y)
{
    const int result = CTrackerBase::OnMouseMessage(message, keyFlags, x, y);
    bool atPivot = (m_nStyle & kTrackAltPivot) && AltDown();
    // With both styles set, a rotation turns about the pivot while Alt is up and about the
    // opposite handle while it is down.
    if (m_nMode == kModeRotate && (m_nStyle & kTrackAltInverted)) atPivot = !atPivot;
    if (BYTE(atPivot) != m_bAnchorAtPivot) {
        m_bAnchorAtPivot = atPivot;
        SetAnchor();
    }
    if (SpaceDown()) {
        LayerMatrix panned = m_drag;
        // Adds only the last mouse movement: from (10, 10) to (13, 8) shifts the drag by (3, -2).
        // ApplyStep is skipped until Space is released.
        panned.AppendTranslate(float(m_ptCurrent.x - m_ptPrevious.x), float(m_ptCurrent.y - m_ptPrevious.y));
        SetDrag(panned);
        OnTrackStatus(1, float(x), float(y));
        m_bPan = 1;
        return result;
    }
    if (m_bPan) {
        // The frame goes on from where the pan left it.
        FollowDrag();
        SetAnchor();
        m_bPan = 0;
    }
    ApplyStep(POINT{x, y}, keyFlags);
    return result;
}

TrackerDragStep CHandleTracker::StepAt(POINT p, UINT keyFlags) const
{
    TrackerDragStep s;
    s.mode = m_nMode;
    s.hit = m_nHit;
    s.shearAlongX = m_bShearAlongX;
    s.baseAnchor = m_ptBaseAnchor;
    s.anchor = m_ptAnchor;
    s.start = m_ptStart;
    s.point = p;
    s.shift = (keyFlags & MK_SHIFT) != 0;
    s.allowNegative = (m_nStyle & kTrackMirrors) != 0;
    s.mirrored = m_bMirrored != 0;
    s.baseAngle = m_fBaseAngle;
    s.frameSize = SIZE{m_rcFrame.right - m_rcFrame.left, m_rcFrame.bottom - m_rcFrame.top};
    return s;
}

TrackerDragResult CHandleTracker::Transform(const TrackerDragStep& step)
{
    const TrackerDragResult r = ComputeTrackerDrag(step);
    // A status kind of 0 means the step gave no transform, so the previous matrix, cursor and
    // readout stay.
    if (!r.statusKind) return r;
    SetDrag(r.drag);
    if (m_nMode == kModeScale && !(m_nHit & 1)) m_cursors.Show(ScaleCornerCursorEntry(m_nHit, m_bMirrored != 0, r.sx, r.sy));
    OnTrackStatus(r.statusKind, r.statusA, r.statusB);
    return r;
}

int CHandleTracker::OnEndTrack(int result)
{
    // A negative result is a cancel. Otherwise the matrix is left in place for the owner to read.
    if (result < 0) {
        SetDrag(LayerMatrix());
        FollowDrag();
    }
    m_nMode = kModeNone;
    m_strStatus.Empty();
    return result;
}
