// The proportional crop's fourteen icon buttons: a rounded face per frame
// (normal, pressed, focused, hover, and for the placement buttons
// disabled) with a glyph for the button's action; and the print layout's
// two orientation pictures.
#include "Glyphs.h"
#include "Looks.h"

namespace look {

using namespace shape;

namespace {

// The face of a frame; returns the glyph's ink.
Rgba CropIconFace(Canvas& c, const LookArgs& a)
{
    const uint32_t faces[] = {0xF4F4F4, 0xD2D2D2, 0xF4F4F4, 0xFFFFFF, 0xE6E6E6};
    const uint32_t edges[] = {0x9A9A9A, 0x5A5A5A, 0x3C7FB1, 0x3C7FB1, 0xC4C4C4};
    const int f = a.frame % 5;
    const float w = float(a.width), h = float(a.height);
    c.Fill(RoundRect(0, 0, w, h, 4), Paint::Solid(Hex(edges[f])));
    c.Fill(RoundRect(1, 1, w - 1, h - 1, 3), Paint::Vertical(Hex(0xFFFFFF), Hex(faces[f]), 1, h - 1));
    return f == 4 ? Hex(0xB0B0B0) : Hex(0x2F4F6F);
}

// A glyph drawn on the face; s is the frame's side and o its offset of a
// pressed frame.
template <class Glyph>
void CropIcon(Canvas& c, const LookArgs& a, Glyph draw)
{
    const Rgba ink = CropIconFace(c, a);
    const float s = float(a.width), o = a.frame % 5 == 1 ? 1.0f : 0.0f;
    c.Fill(Translate(draw(s), o, o), Paint::Solid(ink));
}

// A bar with a small box placed on it along one axis: 0 start, 1 middle, 2 end.
Shape PlacementGlyph(float s, bool vertical, int place)
{
    const float lo = s * 0.2f, hi = s * 0.8f, box = s * 0.26f;
    const float at = place == 0 ? lo : place == 1 ? (s - box) / 2 : hi - box;
    if (vertical)
        return Union({Outline(Rect(lo, lo, hi, hi), 1.2f), Rect(lo + 2, at, hi - 2, at + box)});
    return Union({Outline(Rect(lo, lo, hi, hi), 1.2f), Rect(at, lo + 2, at + box, hi - 2)});
}

}  // namespace

void CropTurnLeft(Canvas& c, const LookArgs& a) { CropIcon(c, a, glyph::TurnLeft); }

void CropTurnRight(Canvas& c, const LookArgs& a) { CropIcon(c, a, glyph::TurnRight); }

void CropTurnHalf(Canvas& c, const LookArgs& a)
{
    CropIcon(c, a, [](float s) {
        return Union({glyph::TurnArrow(s, 0.3f * glyph::kHalfTurn, 1.8f * glyph::kHalfTurn, true), Circle(s / 2, s / 2, 1.5f)});
    });
}

void CropFitWindow(Canvas& c, const LookArgs& a) { CropIcon(c, a, glyph::FitWindow); }

void CropActualSize(Canvas& c, const LookArgs& a) { CropIcon(c, a, glyph::ActualSize); }

void CropZoomOut(Canvas& c, const LookArgs& a) { CropIcon(c, a, glyph::ZoomOut); }

void CropZoomIn(Canvas& c, const LookArgs& a) { CropIcon(c, a, glyph::ZoomIn); }

void CropPlaceLeft(Canvas& c, const LookArgs& a)
{
    CropIcon(c, a, [](float s) { return PlacementGlyph(s, false, 0); });
}

void CropPlaceCentreH(Canvas& c, const LookArgs& a)
{
    CropIcon(c, a, [](float s) { return PlacementGlyph(s, false, 1); });
}

void CropPlaceRight(Canvas& c, const LookArgs& a)
{
    CropIcon(c, a, [](float s) { return PlacementGlyph(s, false, 2); });
}

void CropPlaceTop(Canvas& c, const LookArgs& a)
{
    CropIcon(c, a, [](float s) { return PlacementGlyph(s, true, 0); });
}

void CropPlaceCentreV(Canvas& c, const LookArgs& a)
{
    CropIcon(c, a, [](float s) { return PlacementGlyph(s, true, 1); });
}

void CropPlaceBottom(Canvas& c, const LookArgs& a)
{
    CropIcon(c, a, [](float s) { return PlacementGlyph(s, true, 2); });
}

void CropExchange(Canvas& c, const LookArgs& a)
{
    CropIcon(c, a, [](float s) {
        const float lo = s * 0.25f, hi = s * 0.75f;
        return Union({Line(lo, s * 0.38f, hi - 3, s * 0.38f, 2), ArrowHead({hi, s * 0.38f}, 1, 0, 5, 7),
                      Line(lo + 3, s * 0.62f, hi, s * 0.62f, 2), ArrowHead({lo, s * 0.62f}, -1, 0, 5, 7)});
    });
}

// A page with a folded corner and a picture on it.
void PrintPage(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height), fold = 6;
    c.Fill(Rect(0, 0, w, h), Paint::Solid(Hex(0xECE9D8)));
    c.Fill(Polygon({{2, 2}, {w - 2 - fold, 2}, {w - 2, 2 + fold}, {w - 2, h - 2}, {2, h - 2}}), Paint::Solid(Hex(0x6A6A6A)));
    c.Fill(Polygon({{3, 3}, {w - 3 - fold, 3}, {w - 3, 3 + fold}, {w - 3, h - 3}, {3, h - 3}}), Paint::Solid(Hex(0xFFFFFF)));
    c.Fill(Rect(6, h * 0.45f, w - 6, h - 6), Paint::Solid(Hex(0x5B8DB8)));
}

}  // namespace look
