// The view's surround and checkerboard, the empty desk's logo and hint, and
// the scroll-bar skin.
#include "Looks.h"

#include <cmath>
#include <cstdint>

namespace look {

namespace {

using namespace shape;

// A repeatable small noise in [-1, 1] for a pixel.
float Grain(int x, int y)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 32767.5f - 1.0f;
}

// Scroll-bar skin: 9 columns by 3 rows of square cells.
enum Column { kUp, kDown, kVThumb, kVTrack, kLeft, kRight, kHThumb, kHTrack, kCorner, kColumns };
enum Row { kRowNormal, kRowHover, kRowPressed, kRows };

struct ScrollLook {
    uint32_t arrowBack;  // 0: none
    uint32_t arrowInk;
    uint32_t thumb;
};

const ScrollLook kScrollLooks[kRows] = {
    {0, 0x857D99, 0xC6BADB},
    {0xE2D9F1, 0x6434B4, 0xA88ED6},
    {palette::kAccent, 0xFFFFFF, palette::kAccent},
};

void ScrollCell(Canvas& c, Column column, Row row, float s, const Tone& tone)
{
    const ScrollLook& look = kScrollLooks[row];
    const bool vertical = column <= kVTrack;
    c.Fill(Rect(0, 0, s, s), Paint::Solid(tone.base));
    // The bar's edge towards the content: left of a vertical bar, top of a
    // horizontal one; the corner box has both, on the side of its bar.
    const bool barOnLeft = row == 1;  // corner row 1: the vertical bar is on the left
    const Shape vEdge = barOnLeft ? Rect(s - 1, 0, s, s) : Rect(0, 0, 1, s);
    if (column == kCorner) c.Fill(Union({vEdge, Rect(0, 0, s, 1)}), Paint::Solid(tone.dark));
    else c.Fill(vertical ? Rect(0, 0, 1, s) : Rect(0, 0, s, 1), Paint::Solid(tone.dark));

    const float m = s / 2;
    switch (column) {
    case kUp:
    case kDown:
    case kLeft:
    case kRight: {
        if (look.arrowBack) c.Fill(RoundRect(2, 2, s - 2, s - 2, 3), Paint::Solid(Hex(look.arrowBack)));
        const float dx = column == kLeft ? -1.0f : column == kRight ? 1.0f : 0.0f;
        const float dy = column == kUp ? -1.0f : column == kDown ? 1.0f : 0.0f;
        c.Fill(ArrowHead({m + dx * 2.5f, m + dy * 2.5f}, dx, dy, 4.5f, 8.0f), Paint::Solid(Hex(look.arrowInk)));
        break;
    }
    case kVThumb:
    case kHThumb: {
        // The rounded ends lie within the 3-pixel caps that are copied
        // unscaled; the rows between them repeat along the thumb.
        const float across0 = 4, across1 = s - 4;
        const Shape pill = column == kVThumb ? RoundRect(across0, 0.5f, across1, s - 0.5f, 2.5f)
                                             : RoundRect(0.5f, across0, s - 0.5f, across1, 2.5f);
        c.Fill(pill, Paint::Solid(Hex(look.thumb)));
        break;
    }
    default:
        break;
    }
}

}  // namespace

void DarkTexture(Canvas& c, const LookArgs& a)
{
    c.Fill(Rect(0, 0, float(a.width), float(a.height)), Paint::Solid(a.tone.base));
    // A faint grain and diagonal weave keep the large flat area from looking dead.
    for (int y = 0; y < a.height; y++) {
        for (int x = 0; x < a.width; x++) {
            c.SetFrame(x, y, 1, 1);
            const float v = Grain(x, y) * 0.15f + ((x + y) % 4 == 0 ? 0.2f : 0.0f);
            c.Fill(Rect(0, 0, 1, 1), Paint::Solid(WithAlpha(v > 0 ? a.tone.light : a.tone.dark, std::fabs(v))));
        }
    }
    c.Whole();
}

void Checkerboard(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height), hw = w / 2, hh = h / 2;
    c.Fill(Rect(0, 0, w, h), Paint::Solid(a.tone.light));
    c.Fill(Union({Rect(0, 0, hw, hh), Rect(hw, hh, w, h)}), Paint::Solid(a.tone.base));
}

void OpenLogo(Canvas& c, const LookArgs& a)
{
    const Tone& t = a.tone;
    // A soft shadow under the picture card, built from a few grown layers.
    const Shape card = RoundRect(36, 40, 220, 204, 14);
    for (int i = 1; i <= 4; i++) c.Fill(Translate(Grow(card, float(i * 2)), 0, 5), Paint::Solid(Hex(0x000000, 0.035f)));
    c.Fill(card, Paint::Solid(Hex(0xFFFFFF)));

    // The photo inside the card: sky, sun and two hills.
    const Shape photo = RoundRect(50, 54, 206, 178, 6);
    c.Fill(photo, Paint::Vertical(Hex(0xD8C6F8), Hex(0xF4EFFD), 54, 178));
    c.Fill(Circle(168, 88, 14), Paint::Solid(Hex(0xFFC94D)));
    c.Fill(Intersect(photo, Polygon({{50, 178}, {102, 108}, {140, 148}, {162, 128}, {206, 170}, {206, 178}})),
           Paint::Vertical(t.light, Hex(0xD4BCF7), 108, 178));
    c.Fill(Intersect(photo, Polygon({{50, 178}, {50, 160}, {84, 132}, {132, 178}})), Paint::Vertical(t.base, t.dark, 132, 178));

    // The badge: a plus on the accent, ringed in white.
    c.Fill(Circle(198, 194, 34), Paint::Solid(Hex(0xFFFFFF)));
    c.Fill(Circle(198, 194, 30), Paint::Linear(t.light, t.dark, 176, 172, 220, 216));
    c.Fill(Union({Rect(184, 191, 212, 197), Rect(195, 180, 201, 208)}), Paint::Solid(t.ink));
}

void OpenHint(Canvas& c, const LookArgs& a)
{
    const Tone& t = a.tone;
    const float w = float(a.width), body = float(a.height) - 16;
    // A speech bubble whose tail points down to the lower left.
    const Shape bubble = Union({RoundRect(1, 1, w - 1, body, 10), Polygon({{18, body - 2}, {42, body - 2}, {6, float(a.height) - 1}})});
    c.Fill(Grow(bubble, 1.5f), Paint::Solid(t.base));
    c.Fill(bubble, Paint::Vertical(Hex(0xFFFFFF), Hex(0xF3EDFC), 0, body));

    // A mouse with its left button lit and two click marks: double-click...
    const Shape mouse = RoundRect(22, 14, 44, 48, 10);
    c.Fill(Grow(mouse, 1.2f), Paint::Solid(t.dark));
    c.Fill(mouse, Paint::Solid(Hex(0xFFFFFF)));
    c.Fill(Intersect(mouse, Rect(22, 14, 33, 28)), Paint::Solid(t.base));
    c.Fill(Union({Rect(32.5f, 14, 33.5f, 28), Rect(22, 27.5f, 44, 28.5f)}), Paint::Solid(t.dark));
    c.Fill(Union({Line(14, 12, 18, 16, 1.6f), Line(12, 21, 17, 21, 1.6f)}), Paint::Solid(t.base));

    // ...and an arrow to an opened picture.
    c.Fill(Union({Line(56, 31, 86, 31, 2.2f), ArrowHead({94, 31}, 1, 0, 9, 11)}), Paint::Solid(t.base));
    const Shape frame = RoundRect(106, 12, 166, 50, 4);
    c.Fill(frame, Paint::Solid(t.dark));
    const Shape inner = Rect(109, 15, 163, 47);
    c.Fill(inner, Paint::Vertical(Hex(0xD8C6F8), Hex(0xF4EFFD), 15, 47));
    c.Fill(Circle(152, 23, 4), Paint::Solid(Hex(0xFFC94D)));
    c.Fill(Intersect(inner, Polygon({{109, 47}, {130, 27}, {148, 47}})), Paint::Solid(t.base));
    c.Fill(Intersect(inner, Polygon({{134, 47}, {148, 34}, {163, 47}})), Paint::Solid(t.light));
}

void CompanionNotice(Canvas& c, const LookArgs& a)
{
    const Tone& t = a.tone;
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Vertical(Hex(0xFFFFFF), Hex(0xEEE6FB), 0, h));
    // A menu bar with one menu open, its companion entry lit.
    c.Fill(Rect(16, 16, 200, 34), Paint::Solid(t.base));
    const Shape menu = Rect(30, 34, 170, 150);
    c.Fill(Grow(menu, 1), Paint::Solid(t.dark));
    c.Fill(menu, Paint::Solid(Hex(0xFFFFFF)));
    for (int row = 0; row < 5; ++row) {
        const float y = 44 + row * 21.0f;
        if (row == 2) c.Fill(Rect(32, y - 6, 168, y + 12), Paint::Solid(t.light));
        c.Fill(Rect(44, y, 44 + (row % 2 ? 80 : 104), y + 6), Paint::Solid(row == 2 ? t.dark : Hex(0xB8B8C0)));
    }
    // An arrow to three pictures of the buffer.
    c.Fill(Union({Line(180, 97, 236, 97, 3), ArrowHead({248, 97}, 1, 0, 12, 14)}), Paint::Solid(t.base));
    for (int i = 0; i < 3; ++i) {
        const float x = 260 + i * 52.0f;
        c.Fill(RoundRect(x, 72, x + 44, 122, 3), Paint::Solid(t.dark));
        const Shape inner = Rect(x + 3, 75, x + 41, 119);
        c.Fill(inner, Paint::Vertical(Hex(0xD8C6F8), Hex(0xF4EFFD), 75, 119));
        c.Fill(Intersect(inner, Polygon({{x + 3, 119}, {x + 20, 95}, {x + 36, 119}})), Paint::Solid(t.base));
    }
    // Room below for the link and the OK button.
    c.Fill(Rect(16, h - 80, w - 16, h - 79), Paint::Solid(t.light));
}

void ScrollSkin(Canvas& c, const LookArgs& a)
{
    const int s = a.width / kColumns;
    for (int row = 0; row < kRows; row++) {
        for (int column = 0; column < kColumns; column++) {
            c.SetFrame(column * s, row * s, s, s);
            ScrollCell(c, Column(column), Row(row), float(s), a.tone);
        }
    }
    c.Whole();
}

}  // namespace look
