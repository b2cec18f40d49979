/*
 * Stateless geometry on client rectangles. LayoutNavigator gives the thumbnail, NavigatorViewFrame
 * shrinks it to the visible part, MoveNavigatorFrame shifts that frame, and NavigatorFractions
 * turns its corner into values independent of the thumbnail's size. Dragging treats both axes
 * alike through MoveSpan.
 */
#include "CropNavigatorGeometry.h"

#include <algorithm>

namespace {

// Moves [lo, hi) by d inside [min, max), flush against the edge it reaches.
void MoveSpan(LONG& lo, LONG& hi, LONG min, LONG max, int d)
{
    // The size is taken before either end moves, and the opposite end is rebuilt from it, so
    // clamping cannot stretch or shrink the span. Only the edge in the direction of travel is
    // checked.
    const LONG size = hi - lo;
    if (d <= 0) {
        lo += d;
        if (lo <= min) lo = min;
        hi = lo + size;
    } else {
        hi += d;
        if (hi >= max) hi = max;
        lo = hi - size;
    }
}

}  // namespace

NavigatorLayout LayoutNavigator(int cw, int ch, int w, int h)
{
    NavigatorLayout layout;
    if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) return layout;
    // A 400 x 300 picture in a 200 x 200 client takes min(0.5, 0.67) = 0.5, giving a 200 x 150
    // thumbnail with its top at 25.
    layout.scale = w <= cw && h <= ch ? 1.0f : std::min(float(cw) / float(w), float(ch) / float(h));
    const float tw = float(w) * layout.scale, th = float(h) * layout.scale;
    const LONG left = std::max(LONG(0), LONG((float(cw) - tw) / 2));
    const LONG top = std::max(LONG(0), LONG((float(ch) - th) / 2));
    layout.thumbnail = RECT{left, top, LONG(float(left) + tw), LONG(float(top) + th)};
    return layout;
}

RECT NavigatorViewFrame(const RECT& thumbnail, float zoomRatio)
{
    if (zoomRatio == 0.0f) return thumbnail;
    // d is the share of each side that is cut away, half at either end: ratio 2 gives 0.5, so a
    // thumbnail from 0 to 200 gets a frame from 50 to 150.
    const float d = 1.0f - 1.0f / zoomRatio;
    const float tw = float(thumbnail.right - thumbnail.left), th = float(thumbnail.bottom - thumbnail.top);
    return RECT{LONG(float(thumbnail.left) + d * tw / 2), LONG(float(thumbnail.top) + d * th / 2),
                LONG(float(thumbnail.right) - d * tw / 2), LONG(float(thumbnail.bottom) - d * th / 2)};
}

RECT MoveNavigatorFrame(const RECT& frame, const RECT& thumbnail, int dx, int dy)
{
    RECT moved = frame;
    MoveSpan(moved.left, moved.right, thumbnail.left, thumbnail.right, dx);
    MoveSpan(moved.top, moved.bottom, thumbnail.top, thumbnail.bottom, dy);
    return moved;
}

bool NavigatorFractions(const RECT& frame, const RECT& thumbnail, float& fx, float& fy)
{
    const LONG tw = thumbnail.right - thumbnail.left, th = thumbnail.bottom - thumbnail.top;
    if (tw <= 0 || th <= 0) return false;
    fx = float(frame.left - thumbnail.left) / float(tw);
    fy = float(frame.top - thumbnail.top) / float(th);
    return true;
}

bool CropFrameMovesVertically(int rw, int rh, int pw, int ph)
{
    if (rw <= 0 || rh <= 0 || pw <= 0 || ph <= 0) return false;
    // Cross-multiplied to avoid division: 16:9 on 800 x 600 compares 9600 with 7200, so the frame
    // moves vertically.
    return (long long)rw * ph > (long long)pw * rh;
}

float ZoomInStep(float zoom) { return std::min(zoom + 0.2f, 2.0f); }

float ZoomOutStep(float zoom)
{
    const float z = zoom - 0.2f;
    return z <= 0.2f ? 0.2f : z;
}
