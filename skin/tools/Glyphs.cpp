/*
 * Builds each glyph as one distance function by joining, cutting and outlining simple shapes, for
 * the canvas to fill later. Positions scale with the box size s, while most stroke widths, arrow
 * heads and small insets are fixed pixel counts, so a glyph's proportions shift with its size.
 * Related glyphs share code: both turns use one arrow, both zooms one magnifier, and redo mirrors
 * undo.
 */
#include "Glyphs.h"

#include <cmath>

namespace glyph {

using namespace shape;

namespace {

// The shape mirrored left to right inside a box of width s.
Shape MirrorX(Shape sh, float s)
{
    // Point x asks the original at s - x, so a tip at 0.18 s appears at 0.82 s. Mirroring keeps
    // distances, so edges stay as sharp. The shape is moved into the closure, which then owns it.
    return [sh = std::move(sh), s](float x, float y) { return sh(s - x, y); };
}

}  // namespace

Shape TurnArrow(float s, float a0, float a1, bool clockwise)
{
    const float cx = s / 2, cy = s / 2, r = s * 0.27f;
    const float at = clockwise ? a1 : a0;
    const Point tip{cx + r * std::cos(at), cy + r * std::sin(at)};
    // The head follows the circle's tangent. Since y grows downwards, angles grow clockwise: at
    // angle 0, the rightmost point, clockwise gives (0, 1), straight down.
    const float dx = clockwise ? -std::sin(at) : std::sin(at), dy = clockwise ? std::cos(at) : -std::cos(at);
    return Union({Arc(cx, cy, r, a0, a1, 2.2f), ArrowHead(tip, dx, dy, 5, 7)});
}

Shape TurnLeft(float s) { return TurnArrow(s, 0.75f * kHalfTurn, 2.1f * kHalfTurn, false); }

Shape TurnRight(float s) { return TurnArrow(s, 0.9f * kHalfTurn, 2.25f * kHalfTurn, true); }

Shape Magnifier(float s, int sign)
{
    const float cx = s * 0.43f, cy = s * 0.43f, r = s * 0.22f;
    // The handle starts 0.7 r along both axes, about 0.99 r from the centre, so it meets the ring.
    std::vector<Shape> parts{Outline(Circle(cx, cy, r), 2), Line(cx + r * 0.7f, cy + r * 0.7f, s * 0.8f, s * 0.8f, 3)};
    if (sign != 0) parts.push_back(Line(cx - r * 0.55f, cy, cx + r * 0.55f, cy, 2));
    if (sign > 0) parts.push_back(Line(cx, cy - r * 0.55f, cx, cy + r * 0.55f, 2));
    return Union(parts);
}

Shape ZoomIn(float s) { return Magnifier(s, 1); }

Shape ZoomOut(float s) { return Magnifier(s, -1); }

Shape FitWindow(float s)
{
    const float lo = s * 0.22f, hi = s * 0.78f;
    return Union({Outline(Rect(lo, lo, hi, hi), 1.5f), ArrowHead({lo + 2, lo + 2}, -1, -1, 5, 6),
                  ArrowHead({hi - 2, hi - 2}, 1, 1, 5, 6)});
}

Shape ActualSize(float s)
{
    return Union({Line(s * 0.28f, s * 0.28f, s * 0.28f, s * 0.72f, 2), Rect(s * 0.47f, s * 0.38f, s * 0.53f, s * 0.44f),
                  Rect(s * 0.47f, s * 0.56f, s * 0.53f, s * 0.62f), Line(s * 0.72f, s * 0.28f, s * 0.72f, s * 0.72f, 2)});
}

Shape Undo(float s)
{
    // Left along the top, round the right-hand bend and back under it.
    const float cx = s * 0.58f, cy = s * 0.5f, r = s * 0.19f;
    // The arc runs from its top point over the right to its bottom point, so the straight lines at
    // these heights join it at x = cx without a step.
    const float top = cy - r, bottom = cy + r;
    return Union({ArrowHead({s * 0.18f, top}, -1, 0, 5, 8), Line(s * 0.26f, top, cx, top, 2),
                  Arc(cx, cy, r, 1.5f * kHalfTurn, 2.5f * kHalfTurn, 2), Line(cx, bottom, s * 0.4f, bottom, 2)});
}

Shape Redo(float s) { return MirrorX(Undo(s), s); }

Shape Compare(float s)
{
    const float lo = s * 0.22f, hi = s * 0.78f, mid = s / 2;
    return Union({Outline(Rect(lo, lo, hi, hi), 1.5f), Rect(lo, lo, mid, hi), Line(mid, lo - 2, mid, hi + 2, 1)});
}

Shape Folder(float s)
{
    const float l = s * 0.14f, r = s * 0.86f, t = s * 0.24f, b = s * 0.78f;
    const Shape body = Polygon({{l, t}, {l + s * 0.26f, t}, {l + s * 0.33f, t + s * 0.08f}, {r, t + s * 0.08f}, {r, b}, {l, b}});
    const Shape front = Polygon({{l, b}, {l + s * 0.1f, t + s * 0.22f}, {r + s * 0.04f, t + s * 0.22f}, {r, b}});
    return Union({Outline(body, 1.5f), front});
}

Shape Disk(float s)
{
    const float l = s * 0.2f, r = s * 0.8f, t = s * 0.2f, b = s * 0.8f;
    // The small bar is added after the cut, or it would vanish with the recess around it. For s =
    // 100 the recess spans x 34 to 66 and the bar 54 to 61.
    return Union({Subtract(RoundRect(l, t, r, b, 2), Union({Rect(l + s * 0.14f, t + 2, r - s * 0.14f, t + s * 0.22f),
                                                              Rect(l + s * 0.1f, b - s * 0.28f, r - s * 0.1f, b - 2)})),
                  Rect(r - s * 0.26f, t + 3, r - s * 0.19f, t + s * 0.18f)});
}

Shape Feather(float s)
{
    const float c = s / 2, ring = s * 0.3f;
    std::vector<Shape> parts{Circle(c, c, s * 0.14f)};
    // Ten steps of a fifth of a half turn (36 degrees) close the circle without repeating the
    // first dot.
    for (int i = 0; i < 10; ++i) {
        const float a = float(i) * kHalfTurn / 5;
        parts.push_back(Circle(c + ring * std::cos(a), c + ring * std::sin(a), 1.1f));
    }
    return Union(parts);
}

Shape StrokeSquare(float s)
{
    return Outline(RoundRect(s * 0.24f, s * 0.24f, s * 0.76f, s * 0.76f, 2), 3);
}

Shape ShadowSquare(float s)
{
    const Shape front = Rect(s * 0.2f, s * 0.2f, s * 0.64f, s * 0.64f);
    const Shape shadow = Rect(s * 0.36f, s * 0.36f, s * 0.8f, s * 0.8f);
    // Cutting away the grown front leaves an L-shaped shadow that begins 1.5 pixels outside the
    // front's edge.
    return Union({Outline(front, 1.5f), Subtract(shadow, Grow(front, 1.5f))});
}

Shape Bin(float s)
{
    const float l = s * 0.28f, r = s * 0.72f, t = s * 0.32f, b = s * 0.8f;
    return Union({Line(s * 0.2f, s * 0.26f, s * 0.8f, s * 0.26f, 2), Line(s * 0.42f, s * 0.18f, s * 0.58f, s * 0.18f, 2),
                  Outline(Polygon({{l, t}, {r, t}, {r - 2, b}, {l + 2, b}}), 1.5f), Line(s * 0.43f, t + 4, s * 0.44f, b - 4, 1.2f),
                  Line(s * 0.57f, t + 4, s * 0.56f, b - 4, 1.2f)});
}

}  // namespace glyph
