// The right and bottom bars' own pictures: the layer list's visibility eye
// and the small icons beside the bottom bar's toggle captions.
#include "Looks.h"

namespace look {

using namespace shape;

void Eye(Canvas& c, const LookArgs& a)
{
    const float cx = float(a.width) / 2, cy = float(a.height) / 2;
    const Rgba ink = a.frame == 0 ? a.tone.ink : Hex(0x999999);
    if (a.frame == 0) {
        // Open: the lid's outline with the pupil inside.
        c.Fill(Union({Arc(cx, cy + 5, 8, 3.14159265f * 1.15f, 3.14159265f * 1.85f, 1.4f),
                      Arc(cx, cy - 5, 8, 3.14159265f * 0.15f, 3.14159265f * 0.85f, 1.4f), Circle(cx, cy, 2.6f)}),
               Paint::Solid(ink));
    } else {
        // Closed: the lower lid and its lashes.
        c.Fill(Union({Arc(cx, cy - 5, 8, 3.14159265f * 0.15f, 3.14159265f * 0.85f, 1.4f),
                      Line(cx - 4, cy + 2, cx - 5, cy + 5, 1.2f), Line(cx, cy + 3, cx, cy + 6, 1.2f),
                      Line(cx + 4, cy + 2, cx + 5, cy + 5, 1.2f)}),
               Paint::Solid(ink));
    }
}

void BarIcon(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(Outline(RoundRect(1, 2, w - 1, h - 2, 2), 1.5f), Paint::Solid(a.tone.ink));
    c.Fill(Rect(3, 4, w / 2 - 1, h - 4), Paint::Solid(Hex(palette::kAccent)));
}

}  // namespace look
