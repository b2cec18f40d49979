// The mode tab page: the tabs (an icon and the mode's name, wide and narrow),
// the current mode's badge, the help button and the page's background.
#include "Looks.h"
#include "TextLabel.h"

#include <cmath>

namespace look {

namespace {

using namespace shape;

// The tabs' frames: the button's states as its frame map orders them.
enum { kTabNormal, kTabPressed, kTabChecked, kTabCheckedHover, kTabDisabled, kTabHover, kTabCheckedPressed };
// The help button's: the five-frame default order.
enum { kHelpNormal, kHelpPressed, kHelpFocused, kHelpHover, kHelpDisabled };

const char* const kModeNames[] = {u8"基础调整", u8"相机校正", u8"超级修复", u8"创意合成", u8"数码暗房", u8"文字艺术"};

const uint32_t kInk = 0x4F4766;
const uint32_t kMuted = 0xB4ADC4;
const uint32_t kHoverFill = 0xF1EBFB;
const uint32_t kPressedFill = 0xE3D8F7;
const uint32_t kCardBorder = 0xD8CEEA;

// The mode's icon in a square of side s at (x, y).
Shape ModeIcon(int mode, float x, float y, float s)
{
    switch (mode) {
    case 0:  // sliders
        return Union({Line(x + 1, y + s * 0.22f, x + s - 1, y + s * 0.22f, 1.6f), Circle(x + s * 0.32f, y + s * 0.22f, s * 0.14f),
                      Line(x + 1, y + s * 0.5f, x + s - 1, y + s * 0.5f, 1.6f), Circle(x + s * 0.7f, y + s * 0.5f, s * 0.14f),
                      Line(x + 1, y + s * 0.78f, x + s - 1, y + s * 0.78f, 1.6f), Circle(x + s * 0.45f, y + s * 0.78f, s * 0.14f)});
    case 1:  // a camera
        return Union({Outline(RoundRect(x + 1, y + s * 0.3f, x + s - 1, y + s * 0.9f, 2.5f), 1.6f),
                      Rect(x + s * 0.3f, y + s * 0.14f, x + s * 0.62f, y + s * 0.31f),
                      Outline(Circle(x + s * 0.5f, y + s * 0.6f, s * 0.18f), 1.6f)});
    case 2:  // a wand with a spark
        return Union({Line(x + s * 0.14f, y + s * 0.86f, x + s * 0.58f, y + s * 0.42f, 2.2f),
                      Polygon(StarCorners(x + s * 0.74f, y + s * 0.26f, s * 0.26f, 4, 0.34f))});
    case 3:  // two overlapping layers
        return Union({Outline(RoundRect(x + 1, y + s * 0.32f, x + s * 0.68f, y + s - 1, 2.5f), 1.6f),
                      RoundRect(x + s * 0.32f, y + 1, x + s - 1, y + s * 0.68f, 2.5f)});
    case 4:  // a half-lit disc
        return Union({Outline(Circle(x + s / 2, y + s / 2, s * 0.42f), 1.6f),
                      Intersect(Circle(x + s / 2, y + s / 2, s * 0.42f), Rect(x, y, x + s / 2, y + s))});
    default:  // a T
        return Union({Rect(x + s * 0.12f, y + s * 0.1f, x + s * 0.88f, y + s * 0.28f),
                      Rect(x + s * 0.4f, y + s * 0.1f, x + s * 0.6f, y + s * 0.9f),
                      Rect(x + s * 0.3f, y + s * 0.8f, x + s * 0.7f, y + s * 0.9f)});
    }
}

// The icon and the name side by side, centred on (cx, cy); the icon alone
// when no text can be drawn.
void IconAndName(Canvas& c, int mode, float cx, float cy, float iconSize, int textSize, const Rgba& colour)
{
    FillIconAndText(
        c, [&](float left, float top) { return ModeIcon(mode, left, top, iconSize); }, iconSize, iconSize,
        kModeNames[mode], textSize, std::round(iconSize / 3), cx, cy, Paint::Solid(colour));
}

void ModeTabFrame(Canvas& c, const LookArgs& a, int mode)
{
    const float w = float(a.width), h = float(a.height);
    const bool wide = a.width > 100;
    const bool checked = a.frame == kTabChecked || a.frame == kTabCheckedHover || a.frame == kTabCheckedPressed;
    const float r = float(a.cut);
    if (checked) {
        // A card rising from the page's bottom edge, with the accent below the name.
        const uint32_t fills[] = {0xFFFFFF, 0xFBF8FF, 0xF3EDFC};
        const uint32_t fill = fills[a.frame == kTabChecked ? 0 : a.frame == kTabCheckedHover ? 1 : 2];
        c.Fill(RoundRect(1, 4, w - 1, h + r, r), Paint::Solid(Hex(kCardBorder)));
        c.Fill(RoundRect(2, 5, w - 2, h + r, r - 1), Paint::Vertical(Hex(fill), Hex(0xFFFFFF), 5, h));
        c.Fill(RoundRect(w * 0.2f, h - 3, w * 0.8f, h, 1.5f), Paint::Linear(Hex(0xAC62F0), Hex(palette::kAccent), w * 0.2f, 0, w * 0.8f, 0));
    } else if (a.frame == kTabHover || a.frame == kTabPressed) {
        c.Fill(RoundRect(3, 6, w - 3, h - 3, r), Paint::Solid(Hex(a.frame == kTabHover ? kHoverFill : kPressedFill)));
    }
    const uint32_t ink = a.frame == kTabDisabled ? kMuted : checked || a.frame == kTabPressed ? palette::kAccent
                         : a.frame == kTabHover ? 0x6A2BB8 : kInk;
    const float dy = a.frame == kTabPressed || a.frame == kTabCheckedPressed ? 1.0f : 0.0f;
    IconAndName(c, mode, w / 2, h / 2 + 1 + dy, wide ? 18.0f : 15.0f, wide ? 14 : 12, Hex(ink));
}

}  // namespace

template <int kMode>
void ModeTab(Canvas& c, const LookArgs& a)
{
    ModeTabFrame(c, a, kMode);
}
template void ModeTab<0>(Canvas&, const LookArgs&);
template void ModeTab<1>(Canvas&, const LookArgs&);
template void ModeTab<2>(Canvas&, const LookArgs&);
template void ModeTab<3>(Canvas&, const LookArgs&);
template void ModeTab<4>(Canvas&, const LookArgs&);
template void ModeTab<5>(Canvas&, const LookArgs&);

void ModeBadge(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(RoundRect(0, 0, w, h, h / 2), Paint::Vertical(a.tone.light, a.tone.dark, 0, h));
    c.Fill(Outline(RoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, h / 2 - 0.5f), 1), Paint::Solid(WithAlpha(a.tone.ink, 0.25f)));
    IconAndName(c, a.frame, w / 2, h / 2, 16.0f, 13, a.tone.ink);
}

void HelpButton(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    const float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
    const Shape disc = Circle(cx, cy, r);
    Rgba mark = Hex(palette::kAccent);
    switch (a.frame) {
    case kHelpPressed:
        c.Fill(disc, Paint::Solid(Hex(0x7A2CC8)));
        mark = Hex(0xFFFFFF);
        break;
    case kHelpHover: c.Fill(disc, Paint::Solid(Hex(kHoverFill))); break;
    case kHelpFocused: c.Fill(disc, Paint::Solid(Hex(0xFFFFFF))); break;
    case kHelpDisabled: mark = Hex(kMuted); break;
    default: break;
    }
    if (a.frame != kHelpPressed) c.Fill(Outline(disc, 1.5f), Paint::Solid(mark));
    // The question mark: a hook, its stem and the dot.
    c.Fill(Union({Arc(cx, cy - 3, 3.5f, 3.14159265f, 2.5f * 3.14159265f, 2), Line(cx, cy + 0.5f, cx, cy + 2, 2),
                  Circle(cx, cy + 5, 1.3f)}),
           Paint::Solid(mark));
}

void TabBarBackground(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Vertical(a.tone.light, a.tone.base, 0, h));
    c.Fill(Rect(0, h - 1, w, h), Paint::Solid(Hex(kCardBorder)));
}

}  // namespace look
