/*
 * Places a brush canvas's two pictures and turns client points into picture points and drags into
 * dabs. PlaceBrushPictures fills the caller's BrushPlacement; the pointer, scroll and coordinate
 * functions work from it, so their results mean something only after it has succeeded. The stroke
 * and overlap functions keep no state and need no placement.
 */
#include "BrushCanvasRule.h"

#include "imagectrls/PreviewGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int TruncToInt(double v)
{
    // Casting a double outside the int range is undefined, so both ends are cut off first. The
    // negated test also catches NaN, which becomes INT_MIN.
    if (!(v > double(INT_MIN))) return INT_MIN;
    if (!(v < double(INT_MAX))) return INT_MAX;
    return int(v);
}

// The back picture follows the front one to the same edge and keeps its
// own size (the restore brush's two pictures may differ by 2 pixels).
CRect Scrolled(const CRect& rect, const CRect& moved, int bar)
{
    CRect r = rect;
    if (bar == 0) {
        r.left = moved.left;
        r.right = moved.left + rect.Width();
    } else if (bar == 1) {
        r.top = moved.top;
        r.bottom = moved.top + rect.Height();
    }
    return r;
}

}  // namespace

bool PlaceBrushPictures(BrushPlacement& place, float z, const BrushPictureSizes& sizes, CSize client)
{
    if (!sizes.Set()) return false;
    if (z <= 0.0f) {
        z = FitZoom(std::max(sizes.front.cx, sizes.back.cx), std::max(sizes.front.cy, sizes.back.cy), client.cx,
                    client.cy);
    }
    if (z > 0.0f) place.zoom = z;
    place.front = CentreImage(sizes.front.cx, sizes.front.cy, place.zoom, client.cx, client.cy);
    place.back = CentreImage(sizes.back.cx, sizes.back.cy, place.zoom, client.cx, client.cy);
    return true;
}

CPoint BrushImagePoint(const BrushPlacement& place, CPoint p)
{
    if (!(place.zoom > 0.0f)) return CPoint(0, 0);
    return CPoint(TruncToInt(double(float(p.x - place.front.left) / place.zoom)),
                  TruncToInt(double(float(place.front.bottom - p.y) / place.zoom)));
}

bool BrushPointerInside(const BrushPlacement& place, CPoint p) { return place.front.PtInRect(p) != FALSE; }

void ScrollBrushPictures(BrushPlacement& place, int bar, int pos)
{
    const CRect front = ScrollImage(place.front, bar, pos);
    // The back picture takes the front's new edge, so a centring offset between unequal pictures
    // is lost: lefts of 10 and 11 become one.
    place.back = Scrolled(place.back, front, bar);
    place.front = front;
}

int DabSpacing(int radius) { return std::max(1, radius / 4); }

std::vector<CPoint> StrokeDabs(CPoint from, CPoint to, int spacing)
{
    const int kMostSteps = 65536;
    const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double step = std::max(1, spacing);
    // Points k steps along, k = 1, 2, ... while a whole step is left before `to`.
    const bool capped = length / step > kMostSteps;
    // One less than the steps needed, since `to` is left out: length 10 at step 4 gives ceil(2.5)
    // - 1 = 2 dabs, at 4 and 8.
    const int count = capped ? kMostSteps - 1 : int(std::ceil(length / step)) - 1;
    std::vector<CPoint> dabs;
    // Equal points give -1 and leave here, before the loop divides by a length of 0.
    if (count <= 0) return dabs;
    dabs.reserve(size_t(count));
    for (int k = 1; k <= count; ++k) {
        const double t = capped ? double(k) / kMostSteps : k * step / length;
        dabs.emplace_back(int(std::lround(from.x + dx * t)), int(std::lround(from.y + dy * t)));
    }
    return dabs;
}

int RectsOverlap(const RECT& a, const RECT& b)
{
    return a.right >= b.left && a.bottom >= b.top && a.left <= b.right && a.top <= b.bottom ? 1 : 0;
}
