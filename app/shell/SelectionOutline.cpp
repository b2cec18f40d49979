/*
 * Turns mouse drags and shape tools into lists of points, and those into a bounded, closed
 * outline. Rectangles are walked straight into the caller's array through OutlineWriter, while
 * polygons, ellipses and rounded rectangles are first built as vectors of any length, a form
 * BoundedOutline can thin to the array's capacity. MaskPolygon then flips an outline for the
 * bottom-up mask. The functions share no state; the caller owns the arrays and must give them
 * kOutlineCapacity places.
 */
#include "SelectionOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

void OutlineWriter::Add(POINT p)
{
    // The count stops at 7998, so Close still finds a free place and ends at 7999 at most. Points
    // added after that replace one another in the last slot.
    m_points[*m_count] = p;
    if (*m_count < kOutlineLastFree) ++*m_count;
}

void OutlineWriter::Close()
{
    // Has to come once, after the last Add, since it uses the place past the counted points.
    m_points[*m_count] = m_points[0];
    ++*m_count;
}

void WalkRectangle(POINT a, POINT b, POINT* points, int* count)
{
    const int x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const int y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    const int step = 9;
    *count = 0;
    OutlineWriter out(points, count);
    // Each edge starts exactly on a corner, even where the steps of the one before fell short:
    // from 0 to 20 the top gives 0, 9 and 18, and the right edge then begins at 20.
    for (int x = x0; x <= x1; x += step) out.Add(POINT{x, y0});
    for (int y = y0; y <= y1; y += step) out.Add(POINT{x1, y});
    for (int x = x1; x >= x0; x -= step) out.Add(POINT{x, y1});
    for (int y = y1; y >= y0; y -= step) out.Add(POINT{x0, y});
    out.Close();
}

float ShapeRatio(int tool)
{
    if (tool == kToolHexagonSelect) return 1.1526f;
    if (tool == kToolTriangleSelect) return 0.886f;
    return 1.0f;
}

RECT ShapeDragRect(POINT start, POINT current, int tool, bool aspectLock)
{
    int x0 = start.x, y0 = start.y, x1 = current.x, y1 = current.y;
    if (aspectLock) {
        const int k = int(float(y1 - y0) / ShapeRatio(tool));
        const int dx = x1 - x0;
        if (std::abs(dx) >= std::abs(k))
            x1 = x0 + (dx < 0 ? -std::abs(k) : std::abs(k));
        else
            y1 = y0 + (k < 0 ? -std::abs(dx) : std::abs(dx));
    }
    return RECT{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

std::vector<POINT> ShapePolygon(int tool, const RECT& r)
{
    // Here right and bottom hold the width and height, whereas ShapeDragRect returns true corners.
    // Its result has to be converted before it is passed to this function, EllipsePath or
    // RoundRectPath.
    const int l = r.left, t = r.top, w = r.right, h = r.bottom;  // left, top, width, height
    const int rr = l + w, b = t + h;
    auto X = [&](float f) { return LONG(l + int(f * float(w))); };
    auto Y = [&](float f) { return LONG(t + int(f * float(h))); };
    switch (tool) {
    case kToolPentagonSelect:
        return {{X(0.5f), t}, {rr, Y(0.37f)}, {X(0.826f), b}, {X(0.174f), b}, {l, Y(0.37f)}};
    case kToolHexagonSelect:
        return {{l + w / 2, t}, {rr, t + h / 4}, {rr, t + 3 * h / 4}, {l + w / 2, b}, {l, t + 3 * h / 4}, {l, t + h / 4}};
    case kToolTriangleSelect:
        return {{l + w / 2, t}, {l, b}, {rr, b}};
    case kToolFivePointStarSelect:
        return {{X(0.5f), t},      {X(0.672f), Y(0.312f)}, {rr, Y(0.37f)}, {X(0.784f), Y(0.643f)}, {X(0.826f), b},
                {X(0.5f), Y(0.859f)}, {X(0.174f), b},      {X(0.217f), Y(0.643f)}, {l, Y(0.37f)}, {X(0.328f), Y(0.312f)}};
    case kToolSixPointStarSelect:
        return {{l + w / 2, t},         {l + 4 * w / 6, t + h / 4}, {rr, t + h / 4},      {l + 5 * w / 6, t + h / 2},
                {rr, t + 3 * h / 4},    {l + 4 * w / 6, t + 3 * h / 4}, {l + w / 2, b},   {l + 2 * w / 6, t + 3 * h / 4},
                {l, t + 3 * h / 4},     {l + w / 6, t + h / 2},     {l, t + h / 4},       {l + 2 * w / 6, t + h / 4}};
    case kToolRhombusSelect:
        return {{l + w / 2, t}, {rr, t + h / 2}, {l + w / 2, b}, {l, t + h / 2}};
    default:
        return {};
    }
}

namespace {

const double kPi = 3.14159265358979323846;

// Points of the arc of the ellipse in the box from `start` degrees sweeping
// `sweep` degrees (clockwise on screen), ends included.
void AddArc(std::vector<POINT>& out, double x, double y, double w, double h, double start, double sweep)
{
    const double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    // The lower bound of 0.5 keeps the step above zero, so an empty box does not divide by zero
    // below.
    const double r = std::max({rx, ry, 0.5});
    // The step whose chord stays within a quarter pixel of the curve.
    const double step = 2 * std::acos(std::max(-1.0, 1 - 0.25 / r));
    // The step shrinks as the radius grows: radius 100 gives about 0.141 radians, so a full turn
    // takes 45 segments and 46 points.
    const int n = std::max(2, int(std::ceil(std::fabs(sweep) * kPi / 180 / step)));
    for (int i = 0; i <= n; ++i) {
        // Since y grows downwards, a growing angle runs clockwise on screen.
        const double a = (start + sweep * i / n) * kPi / 180;
        out.push_back(POINT{LONG(std::lround(cx + rx * std::cos(a))), LONG(std::lround(cy + ry * std::sin(a)))});
    }
}

}  // namespace

std::vector<POINT> EllipsePath(const RECT& r)
{
    std::vector<POINT> out;
    AddArc(out, r.left, r.top, r.right, r.bottom, 0, 360);
    return out;
}

std::vector<POINT> RoundRectPath(const RECT& r)
{
    const int l = r.left, t = r.top, w = r.right, h = r.bottom;
    // d is the side of the arc's box, so the corner radius is half of it: a 100 x 40 rectangle has
    // d 20 and radius 10. The straight sides come from joining the end of one arc to the start of
    // the next.
    const int d = std::min(w, h) / 2, rr = l + w, b = t + h;
    std::vector<POINT> out;
    AddArc(out, rr - d, t, d, d, 270, 90);
    AddArc(out, rr - d, b - d, d, d, 0, 90);
    AddArc(out, l, b - d, d, d, 90, 90);
    AddArc(out, l, t, d, d, 180, 90);
    out.push_back(POINT{l + d, t});
    out.push_back(POINT{rr - d / 2, t});
    return out;
}

int BoundedOutline(const POINT* path, int count, POINT* outline)
{
    if (!path || count < 3) return 0;
    const int room = kOutlineCapacity - 1;  // the closing point takes the last place
    int n = 0;
    if (count <= room) {
        std::copy(path, path + count, outline);
        n = count;
    } else {
        // The index spreads over the whole path and stays below count: 15998 points give every
        // second one. The product is taken in 64 bits because it can pass the range of int for
        // long paths.
        for (int i = 0; i < room; ++i) outline[i] = path[int64_t(i) * count / room];
        n = room;
    }
    outline[n] = outline[0];
    return n + 1;
}

std::vector<POINT> MaskPolygon(const POINT* outline, int count, int height)
{
    std::vector<POINT> rows(outline, outline + std::max(count, 0));
    for (POINT& p : rows) p.y = height - p.y;
    return rows;
}

COLORREF AntsColour(int counter) { return counter >= 1 && counter <= 4 ? RGB(255, 255, 255) : RGB(0, 0, 0); }

LayerMatrix ScreenDragToCanvas(const LayerMatrix& result, float zoom)
{
    // A zoom of zero or less has no inverse, so the matrix is returned as it is.
    if (zoom <= 0.0f) return result;
    LayerMatrix m = result;
    // Canvas units are scaled up to the screen, the drag is applied there, and the result is
    // scaled back. The two scales cancel in the rotating and scaling part, leaving the shift
    // divided: 50 screen pixels at zoom 2 become 25 canvas units.
    m.PrependScale(zoom, zoom);
    LayerMatrix shrink;
    shrink.m[0] = shrink.m[3] = 1.0f / zoom;
    m.Append(shrink);
    return m;
}
