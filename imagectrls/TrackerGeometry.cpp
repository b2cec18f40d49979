/*
 * Works out handle positions, hits, anchors and cursor entries for two trackers in integer
 * arithmetic, with no state of its own. Both follow one path: frame and pivot become an array of
 * points, the hit test walks the handles in index order and falls back to the frame as the body,
 * and the index found selects anchor and cursor. The matrix tracker keeps all its points and uses
 * lookup tables, while the path tracker keeps corners and pivot and derives the edges from the
 * index bits.
 */
#include "TrackerGeometry.h"

#include <algorithm>

POINT RectCentre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

bool InHandleSquare(POINT p, POINT c, int size)
{
    // An odd size loses a pixel here: size 7 gives h = 3 and a square 6 pixels wide.
    const int h = size / 2;
    return p.x >= c.x - h && p.x < c.x + h && p.y >= c.y - h && p.y < c.y + h;
}

namespace {

bool InRect(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

void MatrixTrackerHandles(const RECT& frame, int outerMargin, int handleSize, POINT pivot, POINT out[kMatrixHandlePoints])
{
    const int l = frame.left - outerMargin, t = frame.top - outerMargin;
    const int r = frame.right + outerMargin, b = frame.bottom + outerMargin;
    const int xc = (l + r) / 2, yc = (t + b) / 2;
    // With a handle size of 8 the shear handles stand 16 pixels outside the outer frame and the
    // rotation handle 32.
    const int d = handleSize + 8;
    const POINT points[kMatrixHandlePoints] = {
        {l, t}, {xc, t}, {r, t}, {r, yc}, {r, b}, {xc, b}, {l, b}, {l, yc},
        {xc, t - 2 * d}, {xc, t - d}, {r + d, yc}, {xc, b + d}, {l - d, yc}, pivot,
    };
    std::copy(points, points + kMatrixHandlePoints, out);
}

int MatrixTrackerHitTest(const POINT handles[kMatrixHandlePoints], const RECT& frame, int handleSize, int style, POINT p)
{
    // Index order settles overlaps: the pivot comes last, so a frame handle lying over it wins.
    for (int i = 0; i < kMatrixHandlePoints; ++i)
        if (InHandleSquare(p, handles[i], handleSize)) return i == kMatrixPivot && !(style & kTrackPivotHit) ? kMatrixBody : i;
    return InRect(frame, p) ? kMatrixBody : -1;
}

int MatrixAnchorIndex(int hit, int previous)
{
    // Frame handles map to the one opposite, rotation to the pivot, and shear handles to the
    // middle of the opposite edge: 9 at the top is held by 5 at the bottom.
    static const int kAnchor[] = {4, 5, 6, 7, 0, 1, 2, 3, 13, 5, 7, 1, 3};
    return hit >= 0 && hit < int(sizeof kAnchor / sizeof kAnchor[0]) ? kAnchor[hit] : previous;
}

int MatrixCursorEntry(int handle, bool space)
{
    static const int kEntry[] = {0, 2, 1, 3, 0, 2, 1, 3, 7, 8, 9, 8, 9, 5, 5};
    if (space || handle < 0 || handle > kMatrixBody) return 5;
    return kEntry[handle];
}

int ScaleCornerCursorEntry(int hit, bool mirrored, float sx, float sy)
{
    // Corners 0 and 4 start at 0, corners 2 and 6 at 1. Each reversal toggles the diagonal, so two
    // negative factors cancel out.
    return ((hit / 2) & 1) ^ int(mirrored) ^ int(sx < 0) ^ int(sy < 0);
}

void PathTrackerBasePoints(const RECT& frame, POINT pivot, POINT out[kPathBasePoints])
{
    out[0] = {frame.left, frame.top};
    out[1] = {frame.right, frame.top};
    out[2] = {frame.right, frame.bottom};
    out[3] = {frame.left, frame.bottom};
    out[4] = pivot;
}

POINT PathHandlePoint(const POINT base[kPathBasePoints], int handle)
{
    if (handle == kPathPivot) return base[4];
    // Half the index is the corner where an edge begins, and the mask wraps the last edge round:
    // handle 7 lies between corners 3 and 0.
    const POINT a = base[(handle / 2) & 3];
    if (!(handle & 1)) return a;
    const POINT b = base[(handle / 2 + 1) & 3];
    return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

int PathTrackerHitTest(const POINT base[kPathBasePoints], const RECT& frame, int halfSize, int style, POINT p)
{
    for (int i = 0; i <= kPathPivot; ++i)
        if (InHandleSquare(p, PathHandlePoint(base, i), 2 * halfSize)) return i == kPathPivot && !(style & kTrackPivotHit) ? kPathBody : i;
    return InRect(frame, p) ? kPathBody : -1;
}

int PathCursorEntry(int handle, int style, int mode, bool ctrl, bool space, bool mirrored)
{
    int entry;
    bool body = false;
    if (space) {
        entry = 5;
        body = true;
    } else if (handle == kPathPivot && (style & kTrackPivotHit)) {
        entry = 4;
    } else if (handle == kPathPivot || handle == kPathBody || handle < 0) {
        entry = 5;
        body = true;
    } else if (!(handle & 1)) {
        entry = (ctrl && (style & kTrackRotates)) || mode == kModeRotate ? 7 : ((handle / 2) & 1) ^ int(mirrored);
    } else {
        // The axis is 0 for the top and bottom edges (1 and 5) and 1 for the right and left ones
        // (3 and 7).
        const int axis = (handle / 2) & 1;
        entry = (ctrl && (style & kTrackShears)) || mode == kModeShear ? 8 + axis : 2 + axis;
    }
    // Ctrl takes effect here for the body, including when Space made any handle count as the body.
    return body && ctrl ? 6 : entry;
}

POINT LimitMoveOffset(POINT offset, const RECT& frame, const RECT& limit)
{
    // For a frame from 20 to 50 in a limit from 0 to 100, an offset of -30 becomes -20 and one of
    // 80 becomes 50.
    offset.x = std::max<LONG>(offset.x, limit.left - frame.left);
    offset.y = std::max<LONG>(offset.y, limit.top - frame.top);
    offset.x = std::min<LONG>(offset.x, limit.right - frame.right);
    offset.y = std::min<LONG>(offset.y, limit.bottom - frame.bottom);
    return offset;
}
