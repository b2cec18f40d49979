// Captions, caption buttons, the dialog background and the push button.
#include "Looks.h"

namespace look {

namespace {

using namespace shape;

// Caption button frames: normal, pressed, hover, disabled.
enum { kNormal, kPressed, kHover, kDisabled };

void CaptionButton(Canvas& c, const LookArgs& a, const Shape& glyph)
{
    const float w = float(a.width), h = float(a.height);
    if (a.frame == kPressed || a.frame == kHover) {
        const Rgba& back = a.frame == kPressed ? a.tone.dark : a.tone.light;
        c.Fill(RoundRect(0, 0, w, h, 3), Paint::Solid(back));
    }
    // The glyph sinks by a pixel while pressed.
    const float dy = a.frame == kPressed ? 1.0f : 0.0f;
    const float alpha = a.frame == kDisabled ? 0.4f : 1.0f;
    c.Fill(Translate(glyph, (w - 16) / 2, (h - 16) / 2 + dy), Paint::Solid(WithAlpha(a.tone.ink, alpha)));
}

// Glyphs on a 16 x 16 box.
Shape BoxOutline(float x0, float y0, float x1, float y1)
{
    // A two-pixel top edge, like a window's caption.
    return Subtract(Rect(x0, y0, x1, y1), Rect(x0 + 1, y0 + 2, x1 - 1, y1 - 1));
}

// Push button frames (five-frame strip): normal, pressed, focused, hover, disabled.
struct ButtonLook {
    uint32_t border;
    uint32_t ring;  // inner ring of the focused button; 0 none
    uint32_t top, bottom;
};

const ButtonLook kButtonLooks[] = {
    {0xB3A3D3, 0, 0xFFFFFF, 0xEEE8F7},
    {palette::kAccent, 0, 0xD8CAF1, 0xE9E1F7},
    {palette::kAccent, 0xD6C0F6, 0xFFFFFF, 0xEEE8F7},
    {0xA46AE9, 0, 0xFFFFFF, 0xF4EDFE},
    {0xD2D0D8, 0, 0xF5F5F7, 0xEEEEF1},
};

}  // namespace

void CaptionBackground(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Vertical(a.tone.light, a.tone.base, 0, h));
    c.Fill(Rect(0, h - 1, w, h), Paint::Solid(a.tone.dark));
}

void CloseButton(Canvas& c, const LookArgs& a)
{
    CaptionButton(c, a, Union({Line(4.5f, 4.5f, 11.5f, 11.5f, 1.7f), Line(11.5f, 4.5f, 4.5f, 11.5f, 1.7f)}));
}

void MaximizeButton(Canvas& c, const LookArgs& a) { CaptionButton(c, a, BoxOutline(4, 4, 12, 12)); }

void MinimizeButton(Canvas& c, const LookArgs& a) { CaptionButton(c, a, Rect(4, 10, 12, 12)); }

void RestoreButton(Canvas& c, const LookArgs& a)
{
    const Shape front = BoxOutline(3, 6, 10, 13);
    const Shape back = Subtract(BoxOutline(6, 3, 13, 10), Rect(3, 6, 10, 13));
    CaptionButton(c, a, Union({front, back}));
}

void DialogBackground(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Vertical(a.tone.light, a.tone.base, 0, h));
    // A light inner edge at the top and left, a shade at the bottom and
    // right: all inside the cut, so the stretched parts keep them crisp.
    c.Fill(Union({Rect(0, 0, w, 1), Rect(0, 0, 1, h)}), Paint::Solid(Hex(0xFFFFFF, 0.9f)));
    c.Fill(Union({Rect(0, h - 1, w, h), Rect(w - 1, 0, w, h)}), Paint::Solid(WithAlpha(a.tone.dark, 0.8f)));
}

void PushButton(Canvas& c, const LookArgs& a)
{
    const ButtonLook& b = kButtonLooks[a.frame];
    const float w = float(a.width), h = float(a.height);
    const float r = float(a.cut) - 1;  // the rounding stays inside the corner parts
    c.Fill(RoundRect(0, 0, w, h, r), Paint::Solid(Hex(b.border)));
    float inset = 1;
    if (b.ring) {
        c.Fill(RoundRect(inset, inset, w - inset, h - inset, r - inset), Paint::Solid(Hex(b.ring)));
        inset = 2;
    }
    c.Fill(RoundRect(inset, inset, w - inset, h - inset, r - inset), Paint::Vertical(Hex(b.top), Hex(b.bottom), inset, h - inset));
}

void PanelCloseTip(Canvas& c, const LookArgs& a)
{
    const Tone& t = a.tone;
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Solid(Hex(0xFFFFFF)));
    // The menu bar with the page's entry highlighted, where the panel comes back.
    c.Fill(Rect(8, 8, w - 8, 26), Paint::Solid(t.light));
    c.Fill(RoundRect(24, 10, 84, 24, 3), Paint::Solid(t.base));
    // The panel: its caption with the close box crossed out.
    const float px = w * 0.45f, py = 44;
    c.Fill(Grow(RoundRect(px, py, w - 12, h - 10, 5), 1), Paint::Solid(t.dark));
    c.Fill(RoundRect(px, py, w - 12, h - 10, 5), Paint::Vertical(Hex(0xFFFFFF), t.light, py, h - 10));
    c.Fill(RoundRect(px, py, w - 12, py + 18, 5), Paint::Solid(t.base));
    const float cx = w - 24, cy = py + 9;
    c.Fill(Union({Line(cx - 4, cy - 4, cx + 4, cy + 4, 2), Line(cx - 4, cy + 4, cx + 4, cy - 4, 2)}),
           Paint::Solid(t.ink));
    // An arrow from the close box back up to the menu entry.
    c.Fill(Union({Line(cx, py - 4, cx, 36, 3), Line(cx, 36, 54, 36, 3), Line(54, 36, 54, 34, 3)}), Paint::Solid(t.dark));
    c.Fill(ArrowHead({54, 26}, 0, -1, 10, 10), Paint::Solid(t.dark));
}

}  // namespace look
