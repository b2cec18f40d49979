// The program and document icons and the tracker cursors.
#include "Looks.h"

#include <cmath>

namespace look {

namespace {

using namespace shape;


// The little landscape of the program's pictures, on a 48-unit box scaled to
// the icon: a sun and two hills.
void Landscape(Canvas& c, const Shape& clip, float k, const Rgba& sun, const Rgba& far, const Rgba& near)
{
    c.Fill(Intersect(clip, Circle(31 * k, 17 * k, 4.5f * k)), Paint::Solid(sun));
    c.Fill(Intersect(clip, Polygon({{6 * k, 38 * k}, {19 * k, 22 * k}, {28 * k, 31 * k}, {33 * k, 27 * k}, {42 * k, 36 * k}, {42 * k, 38 * k}})),
           Paint::Solid(far));
    c.Fill(Intersect(clip, Polygon({{6 * k, 38 * k}, {6 * k, 33 * k}, {13 * k, 27 * k}, {24 * k, 38 * k}})), Paint::Solid(near));
}

// A cursor: black glyph with a white outline, so that it shows on any picture.
void CursorGlyph(Canvas& c, const Tone& t, const Shape& glyph)
{
    c.Fill(Grow(glyph, 1.5f), Paint::Solid(t.light));
    c.Fill(glyph, Paint::Solid(t.base));
}

// A double arrow from a to b, heads at both ends.
Shape DoubleArrow(Point a, Point b)
{
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy), ux = dx / len, uy = dy / len;
    const float head = 6;
    return Union({Line(a.x + ux * head * 0.8f, a.y + uy * head * 0.8f, b.x - ux * head * 0.8f, b.y - uy * head * 0.8f, 2),
                  ArrowHead(b, dx, dy, head, 9), ArrowHead(a, -dx, -dy, head, 9)});
}

// A single arrow from a to b.
Shape Arrow(Point a, Point b)
{
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    const float head = 6;
    return Union({Line(a.x, a.y, b.x - dx / len * head * 0.8f, b.y - dy / len * head * 0.8f, 2), ArrowHead(b, dx, dy, head, 9)});
}

}  // namespace

void ProgramIcon(Canvas& c, const LookArgs& a)
{
    const Tone& t = a.tone;
    const float s = float(a.width), k = s / 48;
    const Shape tile = RoundRect(1.5f * k, 1.5f * k, s - 1.5f * k, s - 1.5f * k, 10 * k);
    c.Fill(tile, Paint::Linear(t.light, t.dark, 0, 0, s, s));
    const Shape photo = RoundRect(8 * k, 11 * k, 40 * k, 37 * k, 3 * k);
    c.Fill(photo, Paint::Solid(t.ink));
    const Shape view = Grow(photo, -2.5f * k);
    Landscape(c, view, k, Hex(0xFFC94D), t.light, t.base);
}

void DocumentIcon(Canvas& c, const LookArgs& a)
{
    const Tone& t = a.tone;
    const float s = float(a.width), k = s / 48;
    const float fold = 12 * k;
    const Shape page = Polygon({{8 * k, 2 * k}, {40 * k - fold, 2 * k}, {40 * k, 2 * k + fold}, {40 * k, 46 * k}, {8 * k, 46 * k}});
    c.Fill(Grow(page, 1.0f), Paint::Solid(Hex(0x8A8396)));
    c.Fill(page, Paint::Vertical(Hex(0xFFFFFF), Hex(0xF1ECF8), 0, s));
    c.Fill(Polygon({{40 * k - fold, 2 * k}, {40 * k - fold, 2 * k + fold}, {40 * k, 2 * k + fold}}), Paint::Solid(Hex(0xD9CFEA)));
    const Shape view = Rect(13 * k, 20 * k, 35 * k, 40 * k);
    c.Fill(view, Paint::Vertical(Hex(0xD8C6F8), Hex(0xF4EFFD), 20 * k, 40 * k));
    Landscape(c, view, k, Hex(0xFFC94D), t.light, t.base);
}

void MoveCursor(Canvas& c, const LookArgs& a)
{
    CursorGlyph(c, a.tone, Union({DoubleArrow({16, 3}, {16, 29}), DoubleArrow({3, 16}, {29, 16})}));
}

void ScaleCursor(Canvas& c, const LookArgs& a) { CursorGlyph(c, a.tone, DoubleArrow({6, 6}, {26, 26})); }

void RotateCursor(Canvas& c, const LookArgs& a)
{
    const float cx = 16, cy = 16, r = 9, a0 = -3.9f, a1 = 1.2f;
    const Point end{cx + r * std::cos(a1), cy + r * std::sin(a1)};
    const float tx = -std::sin(a1), ty = std::cos(a1);  // clockwise tangent at the end
    CursorGlyph(c, a.tone, Union({Arc(cx, cy, r, a0, a1, 2), ArrowHead({end.x + tx * 4, end.y + ty * 4}, tx, ty, 7, 9),
                                  Circle(cx, cy, 1.5f)}));
}

void ShearHorizontalCursor(Canvas& c, const LookArgs& a)
{
    CursorGlyph(c, a.tone, Union({Arrow({5, 11}, {27, 11}), Arrow({27, 21}, {5, 21})}));
}

void ShearVerticalCursor(Canvas& c, const LookArgs& a)
{
    CursorGlyph(c, a.tone, Union({Arrow({11, 27}, {11, 5}), Arrow({21, 5}, {21, 27})}));
}

void GroupCursor(Canvas& c, const LookArgs& a)
{
    CursorGlyph(c, a.tone, Union({DoubleArrow({16, 4}, {16, 28}), Rect(8, 15, 24, 17)}));
}

}  // namespace look
