// The shapes the skin pictures are drawn from, as signed distance functions
// for Canvas::Fill (coordinates in pixels, y down).
#pragma once

#include "Canvas.h"

#include <vector>

struct Point {
    float x, y;
};

namespace shape {

// Axis-aligned rectangle [x0, x1) x [y0, y1); on whole pixels it is exact.
Shape Rect(float x0, float y0, float x1, float y1);
Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
Shape Circle(float cx, float cy, float radius);
// A stroke of the given width between two points, with round ends.
Shape Line(float x0, float y0, float x1, float y1, float width);
// A closed polygon (any winding, may be concave).
Shape Polygon(std::vector<Point> points);
// The corners of a star of `points` points around (cx, cy), the first one
// straight up at `outer`, the inner ones at `innerShare` of it.
std::vector<Point> StarCorners(float cx, float cy, float outer, int points, float innerShare);
// An arc of a circle's outline from angle a0 to a1 (radians, clockwise on
// screen), `width` wide, with round ends.
Shape Arc(float cx, float cy, float radius, float a0, float a1, float width);
// An arrow head: a triangle with its tip at `tip`, pointing along (dx, dy),
// `length` long and `width` wide at its base.
Shape ArrowHead(Point tip, float dx, float dy, float length, float width);

// The band of the given width centred on a shape's edge.
Shape Outline(Shape s, float width);
// The shape grown by `amount` pixels on every side.
Shape Grow(Shape s, float amount);
Shape Union(std::vector<Shape> parts);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
Shape Translate(Shape s, float dx, float dy);

}  // namespace shape
