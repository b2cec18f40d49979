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

// An open hand seen from its back: the palm, the thumb and four fingers.
Shape OpenHand()
{
    const float finger = 9;
    std::vector<Shape> parts = {RoundRect(8, 14, 24, 28, 5), Line(8, 20, 5, 14, 3.5f)};
    for (int i = 0; i < 4; i++) {
        const float x = 10 + 4.0f * float(i);
        parts.push_back(Line(x, 16, x, 16 - finger, 3.5f));
    }
    return Union(parts);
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

void ScaleOtherDiagonalCursor(Canvas& c, const LookArgs& a) { CursorGlyph(c, a.tone, DoubleArrow({26, 6}, {6, 26})); }

void NorthSouthCursor(Canvas& c, const LookArgs& a) { CursorGlyph(c, a.tone, DoubleArrow({16, 3}, {16, 29})); }

void WestEastCursor(Canvas& c, const LookArgs& a) { CursorGlyph(c, a.tone, DoubleArrow({3, 16}, {29, 16})); }

// The four-way arrows around a square: the object moves whole.
void HandMoveCursor(Canvas& c, const LookArgs& a)
{
    CursorGlyph(c, a.tone, Union({DoubleArrow({16, 3}, {16, 29}), DoubleArrow({3, 16}, {29, 16}), Outline(Rect(11, 11, 21, 21), 2)}));
}

// A thin cross with a level line through it: draw what should be horizontal.
void LevelLineCursor(Canvas& c, const LookArgs& a)
{
    CursorGlyph(c, a.tone, Union({Line(16, 4, 16, 28, 1.5f), Line(4, 16, 28, 16, 1.5f), Line(20, 24, 30, 24, 2), Line(20, 8, 30, 8, 2)}));
}

// A loop with a trailing rope; the hot spot is the rope's end.
void LassoCursor(Canvas& c, const LookArgs& a)
{
    CursorGlyph(c, a.tone, Union({Arc(19, 11, 8, 0.0f, 6.2832f, 2), Line(13, 17, 4, 28, 2)}));
}

void CrossCursor(Canvas& c, const LookArgs& a)
{
    CursorGlyph(c, a.tone, Union({Line(16, 3, 16, 13, 1.5f), Line(16, 19, 16, 29, 1.5f), Line(3, 16, 13, 16, 1.5f), Line(19, 16, 29, 16, 1.5f)}));
}

// A lens with a handle; the hot spot is the lens's centre.
void MagnifierCursor(Canvas& c, const LookArgs& a)
{
    CursorGlyph(c, a.tone, Union({Arc(13, 13, 8, 0.0f, 6.2832f, 2.5f), Line(19, 19, 28, 28, 3.5f), Line(9, 13, 17, 13, 1.5f)}));
}

// The preview controls' cursors: placing a centre, picking a colour, and the
// navigator's frame under the pointer.

void CrosshairCursor(Canvas& c, const LookArgs& a)
{
    CursorGlyph(c, a.tone, Union({Line(16, 3, 16, 12, 2), Line(16, 20, 16, 29, 2), Line(3, 16, 12, 16, 2),
                                  Line(20, 16, 29, 16, 2), Circle(16, 16, 1.5f)}));
}

void PickCursor(Canvas& c, const LookArgs& a)
{
    // An eyedropper with its tip at the bottom-left corner.
    CursorGlyph(c, a.tone, Union({Line(3, 28, 17, 14, 2.5f), Line(14, 11, 20, 17, 3),
                                  RoundRect(17, 5, 27, 15, 3)}));
}

void HandCursor(Canvas& c, const LookArgs& a) { CursorGlyph(c, a.tone, OpenHand()); }

void GroupCursor(Canvas& c, const LookArgs& a)
{
    CursorGlyph(c, a.tone, Union({DoubleArrow({16, 4}, {16, 28}), Rect(8, 15, 24, 17)}));
}

}  // namespace look
