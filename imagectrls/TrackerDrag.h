// One step of a tracker drag as arithmetic: from the drag mode, the handle,
// the anchor before and during the drag, the start and the mouse point, the
// transform the object takes (in the owner's coordinates and relative to the
// owner's canvas origin) and the status the tracker shows. Shared by the
// matrix and path trackers; the GDI+ matrices of the trackers only carry the
// result.
#pragma once

#include "document/LayerMatrix.h"
#include "framework/AfxString.h"
#include "imagelib/WinTypes.h"

struct TrackerDragStep {
    int mode = 0;              // TrackerMode: move, scale, rotate or shear
    int hit = -1;              // the handle the drag started on
    bool shearAlongX = false;  // a shear from a top or bottom handle
    POINT baseAnchor = {};     // A0: the anchor before the drag
    POINT anchor = {};         // A1: the anchor now (moved by a pan)
    POINT start = {};          // S
    POINT point = {};          // P, the mouse
    bool shift = false;
    bool allowNegative = false;  // kTrackMirrors
    bool mirrored = false;       // the owner's context has one negative extent
    float baseAngle = 0.0f;      // direction from A0 to the rotation handle
    POINT origin = {};           // the owner's canvas origin
    SIZE frameSize = {};         // for the size readout
};

struct TrackerDragResult {
    LayerMatrix drag;    // owner coordinates before -> after
    LayerMatrix result;  // the same for points relative to the origin
    float sx = 1.0f, sy = 1.0f;
    int statusKind = 0;
    float statusA = 0.0f, statusB = 0.0f;
};

// Shift on a move: only x when |dx| > 2|dy|, only y when |dy| > 2|dx|, else
// along the 45-degree diagonal with the longer offset shortened.
POINT ConstrainToAxisOrDiagonal(POINT start, POINT p);

// Direction from one point to another in degrees, y downwards (atan2).
float DirectionDegrees(POINT from, POINT to);

// The rotation angle snapped to the nearest multiple of 15 degrees, in the
// range (-180, 180].
float SnapAngle15(float angle);

TrackerDragResult ComputeTrackerDrag(const TrackerDragStep& step);

// The readout of a drag: kinds 1 and 5 position, 2 size, 3 angle, 4 percent
// (values truncated); empty for any other kind.
CString TrackerStatusText(int kind, float a, float b);
