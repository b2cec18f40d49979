// The dialog captions and the small controls of dialogs and panels: the
// check box and radio button strips.
#include "Looks.h"

namespace look {

namespace {

using namespace shape;

// Check box and radio button frames: unchecked, checked, and the two
// disabled.
bool Checked(int frame) { return frame == 1 || frame == 3; }
bool Disabled(int frame) { return frame >= 2; }

// The box's or dot's colours: greyed when disabled.
Rgba Faded(const Rgba& c, int frame) { return Disabled(frame) ? Mix(c, Hex(0xE4E4E8), 0.6f) : c; }

}  // namespace

void DialogCaption(Canvas& c, const LookArgs& a)
{
    // A band a little lighter at the top, like the frames' captions.
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Vertical(a.tone.light, a.tone.base, 0, h));
    c.Fill(Rect(0, 0, w, 1), Paint::Solid(WithAlpha(Hex(0xFFFFFF), 0.35f)));
}

void CheckBox(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(RoundRect(0, 0, w, h, 2), Paint::Solid(Faded(a.tone.dark, a.frame)));
    c.Fill(RoundRect(1, 1, w - 1, h - 1, 1.5f), Paint::Vertical(Faded(a.tone.light, a.frame), Faded(a.tone.base, a.frame), 1, h - 1));
    if (Checked(a.frame)) {
        const Shape tick = Union({Line(3, h * 0.5f, w * 0.42f, h - 3.5f, 1.8f), Line(w * 0.42f, h - 3.5f, w - 3, 3, 1.8f)});
        c.Fill(tick, Paint::Solid(Faded(a.tone.ink, a.frame)));
    }
}

void RadioButton(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height), r = (w < h ? w : h) / 2;
    c.Fill(Circle(w / 2, h / 2, r), Paint::Solid(Faded(a.tone.dark, a.frame)));
    c.Fill(Circle(w / 2, h / 2, r - 1), Paint::Vertical(Faded(a.tone.light, a.frame), Faded(a.tone.base, a.frame), 1, h - 1));
    if (Checked(a.frame)) c.Fill(Circle(w / 2, h / 2, r * 0.45f), Paint::Solid(Faded(a.tone.ink, a.frame)));
}

}  // namespace look
