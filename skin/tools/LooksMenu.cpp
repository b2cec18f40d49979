// Panel and side-bar buttons, pop-up menus and the menu bar's items.
#include "Looks.h"
#include "TextLabel.h"

#include <algorithm>

namespace look {

namespace {

using namespace shape;

// Flat button frames: normal, pressed, focused, hover (a three-frame strip
// has no focused frame: normal, pressed, hover).
enum { kNormal, kPressed, kFocused, kHover };

void Flat(Canvas& c, const LookArgs& a, int state)
{
    const float w = float(a.width), h = float(a.height);
    // A cut of 1 or 0 gives square corners. A cut of 5 gives the border a radius of 4 and the face
    // inside it a radius of 3.
    const float r = a.cut > 1 ? float(a.cut) - 1 : 0;
    const bool lit = state == kHover || state == kFocused;
    const Rgba border = state == kNormal ? a.tone.dark : Hex(palette::kAccent);
    if (a.cut > 0) c.Fill(RoundRect(0, 0, w, h, r), Paint::Solid(border));
    // With no cut there is no border, so the face starts at 0 and fills the whole frame instead of
    // leaving an unpainted rim.
    const float in = a.cut > 0 ? 1.0f : 0.0f;
    // Pressing turns the ramp over, dark above and light below, which makes the face look sunk.
    // Focused and hover are painted alike.
    const Rgba top = state == kPressed ? a.tone.dark : a.tone.light;
    const Rgba bottom = state == kPressed ? a.tone.light : (lit ? Hex(0xE4D8F8) : a.tone.base);
    // The radius shrinks with the inset, so the border keeps its width round the corners. At cut 2
    // the radius r is 1, not above the inset, and the face becomes square.
    c.Fill(RoundRect(in, in, w - in, h - in, r > in ? r - in : 0), Paint::Vertical(top, bottom, in, h - in));
}

void BarItem(Canvas& c, const LookArgs& a, const Rgba& fill)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(RoundRect(0, 0, w, h, float(a.cut)), Paint::Solid(fill));
}

}  // namespace

// The frame number is used directly as the state, so the strip must follow the enum's order.
// Buttons with another order change the frame in a copy of the arguments first.
void FlatButton(Canvas& c, const LookArgs& a) { Flat(c, a, a.frame); }

void ReturnButton(Canvas& c, const LookArgs& a)
{
    const int states[] = {kNormal, kPressed, kHover};
    // Frame 2 becomes state 3, as this strip leaves out the focused frame.
    Flat(c, a, states[a.frame % 3]);
    // A left-pointing arrow and "back": to where the page came from.
    const float dy = a.frame == 1 ? 1.0f : 0.0f;
    // The lambda gets the icon's top-left corner. Its extents must agree with the 11 by 8 passed
    // below, or the icon and text sit off centre.
    const auto arrow = [](float left, float top) {
        const float y = top + 4;
        return Union({ArrowHead({left, y}, -1, 0, 5, 8), Line(left + 2, y, left + 11, y, 2)});
    };
    FillIconAndText(c, arrow, 11, 8, "返回", 13, 6, float(a.width) / 2, float(a.height) / 2 + dy,
                    Paint::Solid(a.tone.ink));
}

namespace {

// An arrow down into a tray beside what the button fetches; frame 0 under
// the mouse, frame 1 at rest.
void DownloadButtonWith(Canvas& c, const LookArgs& a, const char* label)
{
    // Any frame but 0 is drawn at rest; there is no pressed look.
    Flat(c, a, a.frame == 0 ? kHover : kNormal);
    const Rgba ink = a.frame == 0 ? Hex(palette::kAccent) : a.tone.ink;
    const auto tray = [](float left, float top) {
        const float x = left + 10;
        return Union({Line(x, top, x, top + 12, 3), ArrowHead({x, top + 16}, 0, 1, 7, 12),
                      Line(left, top + 20, left + 20, top + 20, 2)});
    };
    // The tray's line lies at 20 with a stroke of 2, so the icon is given a height of 21.
    FillIconAndText(c, tray, 20, 21, label, 15, 10, float(a.width) / 2, float(a.height) / 2, Paint::Solid(ink));
}

}  // namespace

void DownloadFramesButton(Canvas& c, const LookArgs& a) { DownloadButtonWith(c, a, "下载更多相框"); }

void DownloadScenesButton(Canvas& c, const LookArgs& a) { DownloadButtonWith(c, a, "下载更多场景"); }

void DownloadDecorationsButton(Canvas& c, const LookArgs& a) { DownloadButtonWith(c, a, "下载更多装饰物"); }

void TipButton(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    const float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    const bool hover = a.frame == 1;
    c.Fill(Circle(cx, cy, r), Paint::Solid(hover ? Hex(palette::kAccent) : Hex(0xFFFFFF)));
    const Rgba mark = hover ? Hex(0xFFFFFF) : Hex(palette::kAccent);
    // The resting disc is white and needs a ring to stand out. Under the mouse the disc has the
    // accent colour itself.
    if (!hover) c.Fill(Outline(Circle(cx, cy, r), 1.2f), Paint::Solid(mark));
    // The question mark: a hook, its stem and the dot.
    c.Fill(Union({Arc(cx, cy - 2.5f, 3, 3.14159265f, 2.5f * 3.14159265f, 1.6f), Line(cx, cy + 0.5f, cx, cy + 2, 1.6f),
                  Circle(cx, cy + 4.5f, 1.1f)}),
           Paint::Solid(mark));
}

// The composition panels' OK and Close buttons: normal, hover, pressed.
void PanelOkButton(Canvas& c, const LookArgs& a)
{
    // Hover comes before pressed here, unlike in ReturnButton, so the one-pixel drop below goes
    // with frame 2 and the accent ink with frame 1.
    const int states[] = {kNormal, kHover, kPressed};
    Flat(c, a, states[a.frame % 3]);
    const float dy = a.frame == 2 ? 1.0f : 0.0f;
    const auto tick = [](float left, float top) {
        return Union({Line(left, top + 10, left + 8, top + 18, 4), Line(left + 8, top + 18, left + 24, top, 4)});
    };
    const Rgba ink = a.frame == 1 ? Hex(palette::kAccent) : a.tone.ink;
    FillIconAndText(c, tick, 24, 18, "确定", 24, 12, float(a.width) / 2, float(a.height) / 2 + dy, Paint::Solid(ink));
}

void PanelCloseButton(Canvas& c, const LookArgs& a)
{
    const int states[] = {kNormal, kHover, kPressed};
    Flat(c, a, states[a.frame % 3]);
    const float w = float(a.width), h = float(a.height), in = 13;
    const Rgba ink = a.frame == 1 ? Hex(palette::kAccent) : a.tone.ink;
    // The cross stretches with the button but stays 13 pixels from each edge, so the button must
    // be larger than 26 both ways.
    c.Fill(Union({Line(in, in, w - in, h - in, 3), Line(w - in, in, in, h - in, 3)}), Paint::Solid(ink));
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
