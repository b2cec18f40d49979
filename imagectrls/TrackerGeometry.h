// The window-free half of the object trackers: where the handles of the
// matrix tracker (fourteen handles and a body) and of the path tracker (four
// corners, four edges, a pivot and a body) sit, which handle a point hits,
// which point anchors a drag, and which entry of the cursor table a handle
// shows.
#pragma once

#include "imagelib/WinTypes.h"

// Results of CTrackerBase::Track.
enum TrackResult {
    kTrackRefused = -2,    // capture held elsewhere or lost, refused, or quit
    kTrackCancelled = -1,  // Esc or the right button
    kTrackReleased = 1,
    kTrackReleasedCtrl = 2,
    kTrackClicked = 3,     // released without the mouse having moved
};

// Style bits shared by both trackers.
enum TrackerStyle {
    kTrackRotates = 0x01,      // the rotation handle (Ctrl on a corner) rotates
    kTrackShears = 0x02,       // the shear handles (Ctrl on an edge) shear
    kTrackMirrors = 0x04,      // scale factors may turn negative
    kTrackAltPivot = 0x08,     // Alt makes the pivot the anchor
    kTrackPivotHit = 0x10,     // the pivot handle can be hit
    kTrackAltInverted = 0x20,  // while rotating, the Alt state is inverted
    kTrackDottedOutline = 0x80,
    kTrackDefaultStyle = 0xBF,
};

// Drag modes.
enum TrackerMode { kModeNone = 0, kModeMove = 1, kModeScale = 2, kModeRotate = 3, kModeShear = 4, kModePivot = 5 };

// Matrix tracker handle indexes: 0-7 frame, 8 rotation, 9-12 shear, 13 pivot, 14 body.
enum {
    kMatrixHandlePoints = 14,
    kMatrixRotateHandle = 8,
    kMatrixPivot = 13,
    kMatrixBody = 14,
};

// Path tracker handles: 0, 2, 4, 6 corners, 1, 3, 5, 7 edges, 8 pivot, 9 body.
// Its base points are the four corners then the pivot.
enum { kPathBasePoints = 5, kPathPivot = 8, kPathBody = 9 };

POINT RectCentre(const RECT& r);

// True when p lies in the square of the given size centred on c: from
// c - size/2 to c + size/2, right and bottom excluded.
bool InHandleSquare(POINT p, POINT c, int size);

// The fourteen points around the frame rectangle (already inflated by the
// margin): the frame inflated again by the outer margin carries the eight
// frame handles, the rotation and shear handles stand out by size + 8 (the
// rotation handle twice that), and point 13 is the pivot.
void MatrixTrackerHandles(const RECT& frame, int outerMargin, int handleSize, POINT pivot, POINT out[kMatrixHandlePoints]);

// The first handle 0 to 14 whose area holds p; 13 only with kTrackPivotHit
// (otherwise the pivot counts as the body); -1 for none.
int MatrixTrackerHitTest(const POINT handles[kMatrixHandlePoints], const RECT& frame, int handleSize, int style, POINT p);

// The handle that stays put while `hit` is dragged (13 the pivot); 14 keeps
// the previous anchor.
int MatrixAnchorIndex(int hit, int previous);

// The cursor table entry of a matrix tracker handle (Space held: the move cursor).
int MatrixCursorEntry(int handle, bool space);

// The corner cursor entry while scaling from corner `hit`: a negative factor
// or a mirrored context turns the diagonal.
int ScaleCornerCursorEntry(int hit, bool mirrored, float sx, float sy);

// Corners top-left, top-right, bottom-right, bottom-left of the frame, then
// the pivot.
void PathTrackerBasePoints(const RECT& frame, POINT pivot, POINT out[kPathBasePoints]);

// Handle 0 to 8 of the path tracker: a corner, the midpoint of an edge
// (halves toward zero), or the pivot.
POINT PathHandlePoint(const POINT base[kPathBasePoints], int handle);

// As MatrixTrackerHitTest for the path tracker: squares of half-size around
// handles 0 to 8, then the frame; 8 only with kTrackPivotHit.
int PathTrackerHitTest(const POINT base[kPathBasePoints], const RECT& frame, int halfSize, int style, POINT p);

// The anchor of a path tracker drag: the opposite handle.
inline int PathAnchorIndex(int hit) { return hit ^ 4; }

// The cursor table entry of a path tracker handle.
int PathCursorEntry(int handle, int style, int mode, bool ctrl, bool space, bool mirrored);

// A move offset kept so that the frame stays inside the limit: raised to the
// limit's left and top first, then lowered to its right and bottom (so the
// lower bound loses when the frame is larger than the limit).
POINT LimitMoveOffset(POINT offset, const RECT& frame, const RECT& limit);
