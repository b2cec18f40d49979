// The drop-arrow boxes of the combo-looking controls: the arrow background
// and arrow strips (normal, pressed, focused, hover, disabled) and the
// single-state pictures of the state-image box.
#include "Looks.h"

#include <cmath>

namespace look {

namespace {

using namespace shape;

enum State { kNormal, kPressed, kFocused, kHover, kDisabled };

// The highlight blue of the combo frames (0xFFBC28 as a colour reference).
constexpr uint32_t kHighlight = 0x28BCFF;

void Box(Canvas& c, const LookArgs& a, int state)
{
    const float w = float(a.width), h = float(a.height);
    Rgba top = a.tone.light, bottom = a.tone.base;
    if (state == kPressed) top = a.tone.dark, bottom = a.tone.base;
    if (state == kHover || state == kFocused) bottom = Mix(a.tone.base, Hex(kHighlight), 0.45f);
    if (state == kDisabled) top = bottom = Hex(0xEEEEEE);
    c.Fill(Rect(0, 0, w, h), Paint::Vertical(top, bottom, 0, h));
}

void Arrow(Canvas& c, const LookArgs& a, int state)
{
    const float w = float(a.width), h = float(a.height);
    const Rgba ink = state == kDisabled ? Hex(0xB0B0B0) : state == kNormal ? a.tone.ink : Hex(0x1060C0);
    // A triangle pointing down, filling the frame's width.
    c.Fill(Polygon({{0.5f, h * 0.2f}, {w - 0.5f, h * 0.2f}, {w / 2, h * 0.85f}}), Paint::Solid(ink));
}

}  // namespace

void ComboArrowBackground(Canvas& c, const LookArgs& a) { Box(c, a, a.frame); }
void ComboArrow(Canvas& c, const LookArgs& a) { Arrow(c, a, a.frame); }

void StateBoxNormal(Canvas& c, const LookArgs& a) { Box(c, a, kNormal); }
void StateBoxDown(Canvas& c, const LookArgs& a) { Box(c, a, kPressed); }
void StateBoxDisabled(Canvas& c, const LookArgs& a) { Box(c, a, kDisabled); }
void StateBoxOver(Canvas& c, const LookArgs& a) { Box(c, a, kHover); }
void StateArrowNormal(Canvas& c, const LookArgs& a) { Arrow(c, a, kNormal); }
void StateArrowDown(Canvas& c, const LookArgs& a) { Arrow(c, a, kPressed); }
void StateArrowDisabled(Canvas& c, const LookArgs& a) { Arrow(c, a, kDisabled); }
void StateArrowOver(Canvas& c, const LookArgs& a) { Arrow(c, a, kHover); }

void FontTypeIcons(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Solid(Hex(0xFFFFFF)));
    // Two overlapping "T"s: the TrueType mark; the second cell has one.
    const Rgba ink = Hex(a.frame == 0 ? 0x1060C0 : 0x606060);
    auto tee = [&](float x, float y) {
        return Union({Rect(x, y, x + 8, y + 2), Rect(x + 3, y, x + 5, y + 9)});
    };
    c.Fill(tee(1, 1), Paint::Solid(ink));
    if (a.frame == 0) c.Fill(tee(6, 3), Paint::Solid(Hex(0x808080)));
}

namespace {

// A star of n points, its inner radius a share of the outer one, centred.
void Star(Canvas& c, const LookArgs& a, int points, float inner)
{
    const std::vector<Point> corners = StarCorners(a.width / 2.0f, a.height / 2.0f, a.width * 0.46f, points, inner);
    c.Fill(Polygon(corners), Paint::Solid(Hex(0xFFFFFF)));
}

}  // namespace

void StarShape1(Canvas& c, const LookArgs& a) { Star(c, a, 4, 0.30f); }
void StarShape2(Canvas& c, const LookArgs& a) { Star(c, a, 5, 0.40f); }
void StarShape3(Canvas& c, const LookArgs& a) { Star(c, a, 6, 0.45f); }
void StarShape4(Canvas& c, const LookArgs& a) { Star(c, a, 7, 0.35f); }
void StarShape5(Canvas& c, const LookArgs& a) { Star(c, a, 8, 0.20f); }
void StarShape6(Canvas& c, const LookArgs& a) { Star(c, a, 9, 0.50f); }
void StarShape7(Canvas& c, const LookArgs& a) { Star(c, a, 10, 0.25f); }
void StarShape8(Canvas& c, const LookArgs& a) { Star(c, a, 11, 0.55f); }

}  // namespace look
