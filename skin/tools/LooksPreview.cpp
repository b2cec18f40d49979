// The before/after panel's navigator: the shade over the parts of the
// navigator outside its view frame, its title bar, and the three view
// buttons on it (both pictures, the source, the effect).
#include "Looks.h"

namespace look {

namespace {

using namespace shape;

// View-button faces: 0 normal, 1 pressed, 3 hovered, 5 selected, 6 pressed
// while selected; the other frames look normal.
enum { kNormal = 0, kPressed = 1, kHover = 3, kSelected = 5, kSelectedPressed = 6 };

// The button face and two small picture panes on it; `lit` says which
// panes are the ones the button zooms (1 left, 2 right, 3 both).
void ViewButton(Canvas& c, const LookArgs& a, int lit)
{
    const Tone& t = a.tone;
    const float w = float(a.width), h = float(a.height);
    const int face = a.frame;
    const bool selected = face == kSelected || face == kSelectedPressed;
    const bool pressed = face == kPressed || face == kSelectedPressed;
    if (selected || pressed || face == kHover) {
        const Rgba fill = selected ? Hex(palette::kAccent) : t.light;
        c.Fill(RoundRect(1, 1, w - 1, h - 1, 3), Paint::Solid(pressed ? Mix(fill, Hex(0x000000), 0.2f) : fill));
    }
    const Rgba on = selected ? Hex(0xFFFFFF) : Hex(palette::kAccent);
    const Rgba off = selected ? WithAlpha(Hex(0xFFFFFF), 0.45f) : t.dark;
    const float y0 = 5, y1 = h - 5, mid = w / 2;
    c.Fill(Outline(Rect(5, y0, mid - 1, y1), 1.2f), Paint::Solid(lit & 1 ? on : off));
    c.Fill(Outline(Rect(mid + 1, y0, w - 5, y1), 1.2f), Paint::Solid(lit & 2 ? on : off));
}

}  // namespace

void NavigatorShade(Canvas& c, const LookArgs& a)
{
    c.Fill(Rect(0, 0, float(a.width), float(a.height)), Paint::Solid(WithAlpha(a.tone.dark, 0.55f)));
}

void NavigatorTitle(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height), r = float(a.cut);
    // Rounded only at the top; the caps keep the corners.
    c.Fill(Union({RoundRect(0, 0, w, h, r), Rect(0, h - r, w, h)}), Paint::Vertical(a.tone.light, a.tone.base, 0, h));
}

void BothViewsButton(Canvas& c, const LookArgs& a) { ViewButton(c, a, 3); }
void SourceViewButton(Canvas& c, const LookArgs& a) { ViewButton(c, a, 1); }
void EffectViewButton(Canvas& c, const LookArgs& a) { ViewButton(c, a, 2); }

}  // namespace look
