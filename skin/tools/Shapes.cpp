/*
 * Builds shapes as functions that give a point's signed distance to the edge: negative inside,
 * zero on the edge, positive outside. Combining shapes is then arithmetic on distances, and each
 * result owns its parts by value, so it can outlive the arguments. Coordinates are pixels with y
 * growing downwards.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace shape {

namespace {

constexpr float kPi = 3.14159265358979f;

float SegmentDistance(float px, float py, Point a, Point b)
{
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // The nearest point is held between the ends: from (0,0)-(10,0), the point (13,4) gives 1.3,
    // clamped to 1, and distance 5. A segment of no length counts as its first point.
    const float t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

}  // namespace

Shape Rect(float x0, float y0, float x1, float y1)
{
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    return [=](float x, float y) {
        // For Rect(0, 0, 10, 6) the point (13,10) gives 3 and 4, so distance 5; the centre gives
        // -5 and -3, so -3.
        const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
    };
}

Shape RoundRect(float x0, float y0, float x1, float y1, float radius)
{
    // Shrinking first keeps the outer bounds where they were asked for. The radius may be at most
    // half the shorter side, or the inner rectangle turns inside out.
    return Grow(Rect(x0 + radius, y0 + radius, x1 - radius, y1 - radius), radius);
}

Shape Circle(float cx, float cy, float radius)
{
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Shape Line(float x0, float y0, float x1, float y1, float width)
{
    const Point a{x0, y0}, b{x1, y1};
    // The ends come out round and reach half the width past both points.
    return [=](float x, float y) { return SegmentDistance(x, y, a, b) - width / 2; };
}

std::vector<Point> StarCorners(float cx, float cy, float outer, int points, float innerShare)
{
    std::vector<Point> corners;
    for (int i = 0; i < 2 * points; ++i) {
        // Starts at the top and alternates outer and inner corners; 5 points give 10 corners, 36
        // degrees apart.
        const float angle = float(i) * 3.14159265f / float(points) - 3.14159265f / 2;
        const float radius = i % 2 ? outer * innerShare : outer;
        corners.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return corners;
}

Shape Polygon(std::vector<Point> points)
{
    return [pts = std::move(points)](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            best = std::min(best, SegmentDistance(x, y, pts[j], pts[i]));
            const Point& a = pts[i];
            const Point& b = pts[j];
            // Even-odd rule: each edge crossed to the right of the point flips the answer. A level
            // edge fails the first test, so the division never meets zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Shape Arc(float cx, float cy, float radius, float a0, float a1, float width)
{
    const Point start{cx + radius * std::cos(a0), cy + radius * std::sin(a0)};
    const Point end{cx + radius * std::cos(a1), cy + radius * std::sin(a1)};
    return [=](float x, float y) {
        // Brings the angle into the full turn starting at a0, so arcs may cross atan2's jump at
        // pi. It needs a1 >= a0, in radians.
        float angle = std::atan2(y - cy, x - cx);
        while (angle < a0) angle += 2 * kPi;
        while (angle >= a0 + 2 * kPi) angle -= 2 * kPi;
        const bool onArc = angle <= a1;
        const float d = onArc ? std::fabs(std::hypot(x - cx, y - cy) - radius)
                              : std::min(std::hypot(x - start.x, y - start.y), std::hypot(x - end.x, y - end.y));
        return d - width / 2;
    };
}

Shape ArrowHead(Point tip, float dx, float dy, float length, float width)
{
    // The direction may have any length but zero. Tip (10,0), direction (1,0), length 4 and width
    // 6 give base corners (6,3) and (6,-3).
    const float len = std::hypot(dx, dy);
    const float ux = dx / len, uy = dy / len;
    const Point base{tip.x - ux * length, tip.y - uy * length};
    return Polygon({tip, {base.x - uy * width / 2, base.y + ux * width / 2}, {base.x + uy * width / 2, base.y - ux * width / 2}});
}

Shape Outline(Shape s, float width)
{
    // The band straddles the edge, half its width on either side.
    return [s = std::move(s), width](float x, float y) { return std::fabs(s(x, y)) - width / 2; };
}

Shape Grow(Shape s, float amount)
{
    return [s = std::move(s), amount](float x, float y) { return s(x, y) - amount; };
}

Shape Union(std::vector<Shape> parts)
{
    return [p = std::move(parts)](float x, float y) {
        // With no parts the distance stays huge, so the union is empty.
        float d = 1e9f;
        for (const Shape& s : p) d = std::min(d, s(x, y));
        return d;
    };
}

Shape Subtract(Shape from, Shape cut)
{
    return [a = std::move(from), b = std::move(cut)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape Intersect(Shape a, Shape b)
{
    // Beyond a corner where two edges meet, the maximum can fall short of the true distance, so
    // growing the result need not round that corner.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape Translate(Shape s, float dx, float dy)
{
    return [s = std::move(s), dx, dy](float x, float y) { return s(x - dx, y - dy); };
}

}  // namespace shape
