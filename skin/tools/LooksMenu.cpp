// Panel and side-bar buttons, pop-up menus and the menu bar's items.
#include "Looks.h"

namespace look {

namespace {

using namespace shape;

// Flat button frames: normal, pressed, focused, hover (a three-frame strip
// has no focused frame: normal, pressed, hover).
enum { kNormal, kPressed, kFocused, kHover };

void Flat(Canvas& c, const LookArgs& a, int state)
{
    const float w = float(a.width), h = float(a.height);
    const float r = a.cut > 1 ? float(a.cut) - 1 : 0;
    const bool lit = state == kHover || state == kFocused;
    const Rgba border = state == kNormal ? a.tone.dark : Hex(palette::kAccent);
    if (a.cut > 0) c.Fill(RoundRect(0, 0, w, h, r), Paint::Solid(border));
    const float in = a.cut > 0 ? 1.0f : 0.0f;
    const Rgba top = state == kPressed ? a.tone.dark : a.tone.light;
    const Rgba bottom = state == kPressed ? a.tone.light : (lit ? Hex(0xE4D8F8) : a.tone.base);
    c.Fill(RoundRect(in, in, w - in, h - in, r > in ? r - in : 0), Paint::Vertical(top, bottom, in, h - in));
}

void BarItem(Canvas& c, const LookArgs& a, const Rgba& fill)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(RoundRect(0, 0, w, h, float(a.cut)), Paint::Solid(fill));
}

}  // namespace

void FlatButton(Canvas& c, const LookArgs& a) { Flat(c, a, a.frame); }

void ReturnButton(Canvas& c, const LookArgs& a)
{
    const int states[] = {kNormal, kPressed, kHover};
    Flat(c, a, states[a.frame % 3]);
    // A left-pointing arrow: back to where the panel came from.
    const float w = float(a.width), h = float(a.height);
    const float dy = a.frame == 1 ? 1.0f : 0.0f;
    c.Fill(Union({ArrowHead({w / 2 - 5, h / 2 + dy}, -1, 0, 5, 8), Line(w / 2 - 3, h / 2 + dy, w / 2 + 6, h / 2 + dy, 2)}),
           Paint::Solid(a.tone.ink));
}

void DownloadButton(Canvas& c, const LookArgs& a)
{
    // Frame 0 under the mouse, frame 1 at rest.
    Flat(c, a, a.frame == 0 ? kHover : kNormal);
    // An arrow down into a tray, then three lines of a page listing.
    const float h = float(a.height), x = 24, y = h / 2;
    const Rgba ink = a.frame == 0 ? Hex(palette::kAccent) : a.tone.ink;
    c.Fill(Union({Line(x, y - 10, x, y + 2, 3), ArrowHead({x, y + 6}, 0, 1, 7, 12),
                  Line(x - 10, y + 10, x + 10, y + 10, 2)}),
           Paint::Solid(ink));
    for (int i = 0; i < 3; ++i) {
        const float ly = y - 7 + float(i) * 7;
        c.Fill(RoundRect(48, ly - 1.5f, float(a.width) - 18 - float(i) * 22, ly + 1.5f, 1.5f), Paint::Solid(ink));
    }
}

void MenuBackground(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Vertical(a.tone.light, a.tone.base, 0, h));
    // The check-mark column, a shade darker.
    c.Fill(Rect(0, 0, 22, h), Paint::Solid(WithAlpha(a.tone.dark, 0.35f)));
}

void MenuAccent(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Vertical(Hex(0xAC62F0), Hex(palette::kAccent), 0, h));
}

void MenuBarHover(Canvas& c, const LookArgs& a) { BarItem(c, a, a.tone.light); }

void MenuBarHit(Canvas& c, const LookArgs& a) { BarItem(c, a, a.tone.dark); }

}  // namespace look
