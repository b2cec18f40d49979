// The dialogs' captions and the pictures of the dialog controls: check box
// and radio button strips, slider tracks and thumbs, the hue ribbon, the
// angle dial's plate and knob, the slider edit's drop button and pop-up, the
// progress bar's frame and fill, and the report list header's cells.
#include "Looks.h"

#include <cmath>

namespace look {

namespace {

using namespace shape;

// The drop button's frames: normal, pressed, (unused), hover, disabled.
enum { kDropNormal, kDropPressed, kDropUnused, kDropHover, kDropDisabled };

// The header cells' rows, top to bottom (0xRRGGBB).
constexpr uint32_t kHeaderGrey[] = {0xFFFFFF, 0xFEFEFE, 0xFCFCFC, 0xFAFAFA, 0xF8F8F8, 0xF6F6F6,
                                    0xF3F3F3, 0xF1F1F1, 0xF0F0F0, 0xEDEDED, 0xEBEBEB, 0xE8E8E8,
                                    0xE4E4E4, 0xDFDFDF, 0xD9D9D9, 0xD4D4D4, 0xCECECE, 0xC9C9C9};
constexpr uint32_t kHeaderPressed[] = {0xD2D2D2, 0xD5D5D5, 0xDADADA, 0xDDDDDD, 0xDEDEDE, 0xDFDFDF,
                                       0xE0E0E0, 0xE2E2E2, 0xE3E3E3, 0xE4E4E4, 0xE5E5E5, 0xE6E6E6,
                                       0xE8E8E8, 0xE9E9E9, 0xEAEAEA, 0xEBEBEB, 0xECECEC, 0xEDEDED};
constexpr uint32_t kHeaderHot[] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                   0xFFFFFF, 0xFFFFFF, 0xFEFEFE, 0xFBFCFE, 0xF7F9FE, 0xF3F6FF,
                                   0xEEF2FE, 0xE9EEFC, 0xE5EAF8, 0xE3E6F0, 0xE1E2E5, 0xFFBA00};
constexpr int kHeaderRows = 18;

void HeaderRows(Canvas& c, const LookArgs& a, const uint32_t (&rows)[kHeaderRows])
{
    for (int y = 0; y < kHeaderRows && y < a.height; ++y)
        c.Fill(Rect(0, float(y), float(a.width), float(y + 1)), Paint::Solid(Hex(rows[y])));
}

// A hue of the rainbow, 0..360 degrees, at full saturation and value.
Rgba HueColour(float hue)
{
    const float h = std::fmod(hue, 360.0f) / 60.0f;
    const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
    float r = 0, g = 0, b = 0;
    switch (int(h)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
    }
    return Rgba{r, g, b, 1};
}

// A thumb pointing up at the track above it: a rounded body with a peak.
Shape Thumb(float w, float h)
{
    const float m = w / 2;
    return Union({RoundRect(0.5f, h * 0.35f, w - 0.5f, h - 0.5f, 2), Polygon({{0.5f, h * 0.4f}, {m, 0.5f}, {w - 0.5f, h * 0.4f}})});
}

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

void SliderTrack(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    // Square ends: the columns beside the 2-pixel caps stretch cleanly.
    c.Fill(Rect(0, 0, w, h), Paint::Solid(a.tone.dark));
    c.Fill(Rect(1, 1, w - 1, h - 1), Paint::Vertical(a.tone.base, a.tone.light, 1, h - 1));
}

void SliderThumb(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(Thumb(w, h), Paint::Solid(a.tone.dark));
    c.Fill(Grow(Thumb(w, h), -1), Paint::Vertical(a.tone.light, a.tone.base, 0, h));
}

void HueRibbon(Canvas& c, const LookArgs& a)
{
    // The caps repeat the ribbon's ends so that the hue under the thumb's
    // centre is the hue of its position.
    const int cap = 3;
    const int inner = a.width - 2 * cap;
    for (int x = 0; x < a.width; ++x) {
        const int along = x < cap ? 0 : x >= a.width - cap ? inner - 1 : x - cap;
        const float hue = inner > 1 ? 360.0f * float(along) / float(inner - 1) : 0.0f;
        c.Fill(Rect(float(x), 0, float(x + 1), float(a.height)), Paint::Solid(HueColour(hue)));
    }
}

void DialPlate(Canvas& c, const LookArgs& a)
{
    const float r = float(a.width) / 2;
    c.Fill(Circle(r, r, r - 0.5f), Paint::Solid(a.tone.dark));
    c.Fill(Circle(r, r, r - 1.5f), Paint::Vertical(a.tone.light, a.tone.base, 0, float(a.height)));
    // Ticks every 45 degrees.
    for (int i = 0; i < 8; ++i) {
        const float t = float(i) * 3.14159265f / 4;
        const float s = std::sin(t), co = std::cos(t);
        c.Fill(Line(r + s * (r - 6), r - co * (r - 6), r + s * (r - 3), r - co * (r - 3), 1.2f), Paint::Solid(a.tone.dark));
    }
}

void DialKnob(Canvas& c, const LookArgs& a)
{
    const float r = float(a.width) / 2;
    c.Fill(Circle(r, r, r - 0.5f), Paint::Solid(a.tone.dark));
    c.Fill(Circle(r, r, r - 2), Paint::Solid(a.tone.light));
}

void DropButton(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    const bool disabled = a.frame == kDropDisabled;
    const Rgba back = a.frame == kDropPressed ? a.tone.dark : a.frame == kDropHover ? a.tone.light : a.tone.base;
    c.Fill(Rect(0, 0, w, h), Paint::Solid(back));
    c.Fill(Outline(Rect(0.5f, 0.5f, w - 0.5f, h - 0.5f), 1), Paint::Solid(disabled ? Hex(0xD2D0D8) : a.tone.dark));
    const float dy = a.frame == kDropPressed ? 1.0f : 0.0f;
    c.Fill(ArrowHead({w / 2, h / 2 + 2.5f + dy}, 0, 1, 4, 7), Paint::Solid(WithAlpha(a.tone.ink, disabled ? 0.35f : 1.0f)));
}

void PopupBackground(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Solid(a.tone.dark));
    c.Fill(Rect(1, 1, w - 1, h - 1), Paint::Vertical(a.tone.light, a.tone.base, 1, h - 1));
}

void ProgressFrame(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(RoundRect(0, 0, w, h, 3), Paint::Solid(a.tone.dark));
    c.Fill(RoundRect(1, 1, w - 1, h - 1, 2), Paint::Solid(a.tone.light));
}

void ProgressFill(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Linear(a.tone.light, a.tone.base, 0, 0, w, 0));
    c.Fill(Rect(0, 0, w, h / 2), Paint::Solid(Hex(0xFFFFFF, 0.25f)));
}

void HeaderCell(Canvas& c, const LookArgs& a) { HeaderRows(c, a, kHeaderGrey); }

void GrayRamp(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    const Paint ramp = a.width >= a.height ? Paint::Linear(Hex(0x000000), Hex(0xFFFFFF), 0, 0, w, 0)
                                           : Paint::Linear(Hex(0x000000), Hex(0xFFFFFF), 0, h, 0, 0);
    c.Fill(Rect(0, 0, w, h), ramp);
}

void HeaderDivider(Canvas& c, const LookArgs& a)
{
    HeaderRows(c, a, kHeaderGrey);
    c.Fill(Rect(2, 3, 3, 14), Paint::Solid(Hex(0xC4C4C4)));
    c.Fill(Rect(3, 3, 4, 14), Paint::Solid(Hex(0xFFFFFF)));
}

void HeaderPressedCell(Canvas& c, const LookArgs& a) { HeaderRows(c, a, kHeaderPressed); }

void HeaderHotCell(Canvas& c, const LookArgs& a) { HeaderRows(c, a, kHeaderHot); }

}  // namespace look
