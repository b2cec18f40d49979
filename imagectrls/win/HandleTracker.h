// CHandleTracker: what the matrix and path trackers share on top of the
// capture loop: a frame with handles that is visible once the owner sets a
// rectangle, the anchor that stays put during a drag (Alt can move it to the
// pivot), the Space pan, the drag matrix (the arithmetic is TrackerDrag's;
// the GDI+ matrix carries the result to the owner), handle cursors from a
// cursor table, and the status readout.
#pragma once

#include "TrackerBase.h"
#include "TrackerCursors.h"
#include "document/LayerMatrix.h"
#include "imagectrls/TrackerDrag.h"

#include <gdiplus.h>

class CHandleTracker : public CTrackerBase {
public:
    ~CHandleTracker() override = default;

    // Draws the decoration on dc first when given; takes the normalised
    // rectangle, visible exactly when it is not empty; inflates it by the
    // margin, places the handles (the pivot at the centre when resetPivot)
    // and draws the decoration again when dc is given.
    void SetRect(const RECT* rect, BOOL resetPivot, CDC* dc);
    // Draws the decoration once on dc when given (the owner repaints to
    // remove it) and hides the tracker.
    void Hide(CDC* dc);
    void SetHandleMetrics(int size, int margin, int outerMargin, CDC* dc);
    // The cursor of the handle under the mouse, in dc's logical units; TRUE
    // when one was set.
    BOOL SetCursorAt(CDC* dc);
    // Draws the handle decoration when visible.
    virtual void DrawHandles(CDC* dc) = 0;
    // The handle at (x, y) or -1.
    virtual int HitTest(int x, int y) const = 0;

    BOOL IsVisible() const { return m_bVisible; }
    const CString& GetStatusText() const { return m_strStatus; }
    // Owner coordinates before the drag to after it (identity after a cancel).
    Gdiplus::Matrix* GetDragMatrix() { return &m_dragMatrix; }
    const LayerMatrix& GetDragTransform() const { return m_drag; }
    // The frame rectangle (the owner's rectangle inflated by the margin).
    const RECT& GetFrameRect() const { return m_rcFrame; }

    int m_nStyle = kTrackDefaultStyle;

protected:
    CHandleTracker(CWnd* owner, CTrackerCursorTable& cursors, int handleSize, int margin, int outerMargin);

    // Formats the readout.
    virtual void OnTrackStatus(int kind, float a, float b);

    int OnKeyMessage(UINT message, WPARAM key, UINT repeat, UINT flags) override;
    // The Alt anchor and the Space pan, then ApplyStep.
    int OnMouseMessage(UINT message, UINT keyFlags, int x, int y) override;
    // Back to no drag; a cancel puts the frame back.
    int OnEndTrack(int result) override;

    // The tracker's own points.
    virtual void PlaceHandles(bool resetPivot) = 0;
    virtual POINT BasePoint(int handle) const = 0;
    virtual POINT CurrentPoint(int handle) const = 0;
    // The handle opposite a hit handle, and the pivot's index.
    virtual int AnchorFor(int hit) const = 0;
    virtual int PivotIndex() const = 0;
    virtual int CursorEntry(int handle) const = 0;
    // Makes the current points follow the drag matrix.
    virtual void FollowDrag() = 0;
    // One step of the drag at the mouse point, after the anchor and pan.
    virtual void ApplyStep(POINT p, UINT keyFlags) = 0;

    // Anchor points from the anchor state and the hit handle; the base
    // angle for a rotation.
    void SetAnchor();
    // Shows a handle's cursor; FALSE when its entry is empty.
    BOOL ShowHandleCursor(int handle) const;
    void SetDrag(const LayerMatrix& m);
    TrackerDragStep StepAt(POINT p, UINT keyFlags) const;
    // The step's transform becomes the drag matrix, with the corner cursor
    // of a scale and the readout.
    TrackerDragResult Transform(const TrackerDragStep& step);
    static bool AltDown();
    static bool SpaceDown();
    static bool CtrlDown();

    CTrackerCursorTable& m_cursors;
    BYTE m_bVisible = 0;
    BYTE m_bPan = 0;
    BYTE m_bMirrored = 0;
    BYTE m_bAnchorAtPivot = 0;
    int m_nMode = kModeNone;
    int m_nHit = -1;
    int m_nAnchor = 0;        // the anchor's handle index
    bool m_bShearAlongX = false;
    RECT m_rcFrame = {};
    POINT m_ptBaseAnchor = {};
    POINT m_ptAnchor = {};
    LayerMatrix m_drag;
    Gdiplus::Matrix m_dragMatrix;
    float m_fBaseAngle = 0.0f;
    int m_nHandleSize;
    int m_nMargin;
    int m_nOuterMargin;
    CString m_strStatus;
};
