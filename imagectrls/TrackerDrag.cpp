/*
 * Computes the transform for one mouse position of a drag from the step's values alone, keeping
 * nothing between calls. ComputeTrackerDrag picks a matrix by mode, and About wraps it so that the
 * anchor before the drag lands on the anchor now. The wrapping is done twice, in owner coordinates
 * and with the canvas origin subtracted. A move returns early, because a translation is the same
 * in both systems.
 */
#include "TrackerDrag.h"

#include "TrackerGeometry.h"

#include <cmath>
#include <cstdlib>

namespace {

const double kDegreesPerRadian = 57.29577951308232;

// (num) / (den), 1 for a zero denominator, held at 0 when negative unless
// mirroring is allowed.
float Factor(float num, float den, bool allowNegative)
{
    // A drag that starts level with the anchor has no extent to scale on this axis, so the factor
    // stays neutral.
    if (den == 0.0f) return 1.0f;
    const float f = num / den;
    return f < 0.0f && !allowNegative ? 0.0f : f;
}

// M conjugated: translate by -from, M, translate by to.
LayerMatrix About(const LayerMatrix& m, float fromX, float fromY, float toX, float toY)
{
    LayerMatrix r = LayerMatrix::Translation(-fromX, -fromY);
    r.Append(m);
    r.AppendTranslate(toX, toY);
    return r;
}

LayerMatrix Scaling(float sx, float sy)
{
    LayerMatrix s;
    s.m[0] = sx;
    s.m[3] = sy;
    return s;
}

LayerMatrix Shearing(float shx, float shy)
{
    LayerMatrix s;
    s.m[2] = shx;  // x' = x + shx y
    s.m[1] = shy;  // y' = shy x + y
    return s;
}

}  // namespace

POINT ConstrainToAxisOrDiagonal(POINT start, POINT p)
{
    const int dx = p.x - start.x, dy = p.y - start.y;
    const int ax = std::abs(dx), ay = std::abs(dy);
    // An offset of (10, 4) passes this test and loses its y; (10, 6) fails both tests and becomes
    // (6, 6).
    if (ax > 2 * ay) return POINT{p.x, start.y};
    if (ay > 2 * ax) return POINT{start.x, p.y};
    const int d = ax < ay ? ax : ay;
    return POINT{start.x + (dx < 0 ? -d : d), start.y + (dy < 0 ? -d : d)};
}

float DirectionDegrees(POINT from, POINT to)
{
    return float(std::atan2(double(to.y - from.y), double(to.x - from.x)) * kDegreesPerRadian);
}

float SnapAngle15(float angle)
{
    // Adding 360 + 7.5 makes the sum positive, so the truncating cast rounds to the nearest step;
    // the next line folds the extra turn away. For -20: 347.5 / 15 gives 23, n = 345, which folds
    // to -15.
    int n = 15 * int((angle + 367.5f) / 15.0f);
    if (n > 180) n = ((n + 179) % 360) - 179;
    return float(n);
}

TrackerDragResult ComputeTrackerDrag(const TrackerDragStep& s)
{
    TrackerDragResult out;
    const POINT a0 = s.baseAnchor, a1 = s.anchor;
    POINT p = s.point;
    LayerMatrix m;
    switch (s.mode) {
    case kModeMove: {
        if (s.shift) p = ConstrainToAxisOrDiagonal(s.start, p);
        out.drag = LayerMatrix::Translation(float(p.x - s.start.x), float(p.y - s.start.y));
        out.result = out.drag;
        out.statusKind = 1;
        out.statusA = float(p.x);
        out.statusB = float(p.y);
        return out;
    }
    case kModeScale: {
        float sx = Factor(float(p.x - a1.x), float(s.start.x - a0.x), s.allowNegative);
        float sy = Factor(float(p.y - a1.y), float(s.start.y - a0.y), s.allowNegative);
        // Odd frame handles are edges: 1 and 5 give 1, 3 and 7 give 3. Corners are even and reach
        // the default case.
        switch (s.hit & 3) {
        case 1:  // top and bottom: height only
            sx = s.shift ? sy : 1.0f;
            break;
        case 3:  // left and right: width only
            sy = s.shift ? sx : 1.0f;
            break;
        default:
            if (s.shift) {
                // Both axes take the smaller magnitude but keep their own sign, so factors 2 and
                // -0.5 become 0.5 and -0.5.
                const float f = std::fabs(sx) < std::fabs(sy) ? std::fabs(sx) : std::fabs(sy);
                sx = std::copysign(f, sx);
                sy = std::copysign(f, sy);
            }
        }
        m = Scaling(sx, sy);
        out.sx = sx;
        out.sy = sy;
        out.statusKind = 2;
        out.statusA = float(s.frameSize.cx) * sx;
        out.statusB = float(s.frameSize.cy) * sy;
        break;
    }
    case kModeRotate: {
        // The difference of two directions can fall below -180: a mouse at -170 with a base angle
        // of 100 gives -270, which the loop turns into 90.
        float angle = DirectionDegrees(a1, p) - s.baseAngle;
        while (angle <= -180.0f) angle += 360.0f;
        if (s.shift) angle = SnapAngle15(angle);
        m = LayerMatrix::Rotation(angle);
        out.statusKind = 3;
        out.statusA = s.mirrored ? angle : -angle;
        break;
    }
    case kModeShear: {
        float shx = 0.0f, shy = 0.0f;
        if (s.shearAlongX) {
            // The slope is measured from the current anchor. A mouse 20 to the right and 100 above
            // it gives -0.2, shown as 20 percent. Level with the anchor there is no slope to
            // compute, so the shear is 0.
            shx = p.y == a1.y ? 0.0f : float(p.x - a1.x) / float(p.y - a1.y);
            out.sy = Factor(float(p.y - a1.y), float(s.start.y - a0.y), s.allowNegative);
            out.statusA = shx * -100.0f;
        } else {
            shy = p.x == a1.x ? 0.0f : float(p.y - a1.y) / float(p.x - a1.x);
            out.sx = Factor(float(p.x - a1.x), float(s.start.x - a0.x), s.allowNegative);
            out.statusA = shy * -100.0f;
        }
        // Scaling must precede the shear: it brings the handle to the mouse's distance from the
        // anchor, the distance at which the slope was measured. Shift leaves the shear alone in
        // the matrix.
        if (!s.shift) m = Scaling(out.sx, out.sy);
        m.Append(Shearing(shx, shy));
        out.statusKind = 4;
        break;
    }
    default:
        return out;
    }
    out.drag = About(m, float(a0.x), float(a0.y), float(a1.x), float(a1.y));
    out.result = About(m, float(a0.x - s.origin.x), float(a0.y - s.origin.y), float(a1.x - s.origin.x), float(a1.y - s.origin.y));
    return out;
}

CString TrackerStatusText(int kind, float a, float b)
{
    CString text;
    switch (kind) {
    case 1:
    case 5:
        text.Format(L"x:%d  y:%d", int(a), int(b));
        break;
    case 2:
        text.Format(L"%d \u00D7 %d", int(a), int(b));
        break;
    case 3:
        text.Format(L"%d\u00B0", int(a));
        break;
    case 4:
        text.Format(L"%d%%", int(a));
        break;
    }
    return text;
}
