// The left bar's command pages: the selection-tool pop-up (background, the
// picture of its tools, each tool's button), the columns' pop-up toggle, the
// darkroom's switches and the command icons of the columns and grids.
#include "Looks.h"
#include "TextLabel.h"

#include <cmath>

namespace look {

namespace {

using namespace shape;

// The places, the cases of ToolShape and the LariatTool instantiations all share the numbers 0 to
// 11. A new tool needs an entry in each.
constexpr int kToolCount = 12;
// Where each tool sits in the pop-up (its button's top-left corner), in
// the order of the tools' looks.
const Point kToolPlaces[kToolCount] = {{14, 9},  {59, 9},  {104, 9},  {14, 45},  {59, 44},   {104, 44},
                                       {14, 79}, {59, 79}, {104, 79}, {13, 113}, {59, 114}, {103, 114}};
constexpr float kToolSize = 34;
// The tools' picture is centred on the pop-up's 151 x 157 background.
constexpr Point kToolPictureOrigin = {10, 5};

// The selection shape of tool i in a square of side s at (x, y).
Shape ToolShape(int tool, float x, float y, float s)
{
    // The radius of 0.42 leaves 8% of the side free all round, which gives the stroke room inside
    // the square.
    const float cx = x + s / 2, cy = y + s / 2, r = s * 0.42f;
    switch (tool) {
    case 0: return Outline(Rect(x + s * 0.12f, y + s * 0.22f, x + s * 0.88f, y + s * 0.78f), 1.6f);
    case 1: return Outline(RoundRect(x + s * 0.12f, y + s * 0.22f, x + s * 0.88f, y + s * 0.78f, s * 0.16f), 1.6f);
    case 2: return Outline(Circle(cx, cy, r), 1.6f);
    // With three points, an inner ratio of 0.5 puts the inner corners on the straight sides, so
    // the star becomes a plain triangle. Its centre is moved down because a triangle reaches r to
    // a corner but only half of r to the opposite side.
    case 3: return Outline(Polygon(StarCorners(cx, cy + s * 0.06f, r, 3, 0.5f)), 1.6f);
    case 4: return Outline(Polygon({{cx, y + s * 0.08f}, {x + s * 0.92f, cy}, {cx, y + s * 0.92f}, {x + s * 0.08f, cy}}), 1.6f);
    // 0.81 is about the cosine of 36 degrees, so the five-pointed star flattens into a pentagon.
    // Likewise 0.87, near the cosine of 30 degrees, makes tool 7 a hexagon, while the smaller
    // ratios of 6 and 8 leave real points.
    case 5: return Outline(Polygon(StarCorners(cx, cy, r, 5, 0.81f)), 1.6f);
    case 6: return Outline(Polygon(StarCorners(cx, cy, r, 5, 0.4f)), 1.6f);
    case 7: return Outline(Polygon(StarCorners(cx, cy, r, 6, 0.87f)), 1.6f);
    case 8: return Outline(Polygon(StarCorners(cx, cy, r, 6, 0.55f)), 1.6f);
    // The arc runs from 0.3 to 6.0 radians and leaves a gap of about 33 degrees. Tools 10 and 11
    // use the same open ring, with a dot or a dash inside.
    case 9: return Arc(cx, cy, r, 0.3f, 6.0f, 1.6f);
    case 10: return Union({Arc(cx, cy, r, 0.3f, 6.0f, 1.6f), Circle(cx, cy, s * 0.1f)});
    default: return Union({Arc(cx, cy, r, 0.3f, 6.0f, 1.6f), Line(cx - s * 0.14f, cy, cx + s * 0.14f, cy, 2.0f)});
    }
}

// A glyph centred on (cx, cy); nothing without the label font.
void FillGlyph(Canvas& c, const char* glyph, int size, float cx, float cy, const Rgba& colour)
{
    TextMask mask;
    // Returning here leaves the canvas as it was, so the caller's face or tile still shows, only
    // without its glyph.
    if (!RenderText(glyph, size, mask)) return;
    // Whole-pixel positions keep the mask's pixels on the canvas's pixels; a half-pixel offset
    // would blur the thin strokes.
    const float left = std::round(cx - float(mask.width) / 2), top = std::round(cy - float(mask.height) / 2);
    c.Fill(TextShape(mask, left, top), Paint::Solid(colour));
}

// A colour for a glyph, one of a few by its bytes, so that neighbouring
// icons differ.
Rgba GlyphColour(const char* glyph)
{
    static const uint32_t kColours[] = {0x8A3FD8, 0x3F6FD8, 0x2E9E8F, 0xD8703F, 0xC23F7A, 0x5A8F2E, 0x7A5AD8, 0xD8A03F};
    unsigned hash = 2166136261u;
    // This is the FNV-1a hash. The cast matters because UTF-8 bytes above 127 may be negative as
    // plain char, and the colours would then depend on the compiler.
    for (const char* p = glyph; *p; ++p) hash = (hash ^ unsigned(static_cast<unsigned char>(*p))) * 16777619u;
    // Two glyphs can still share a colour. Adding or removing a colour changes the divisor and so
    // recolours most icons.
    return Hex(kColours[hash % (sizeof kColours / sizeof kColours[0])]);
}

}  // namespace

void LariatBackground(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    // The plain fill comes first, so that the corners outside the rounded panel are painted too.
    c.Fill(Rect(0, 0, w, h), Paint::Solid(Hex(0xF3F3F3)));
    c.Fill(RoundRect(1, 1, w - 1, h - 1, 4), Paint::Vertical(Hex(0xFFFFFF), Hex(0xEEE8F8), 1, h - 1));
    c.Fill(Outline(RoundRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, 4), 1), Paint::Solid(Hex(0xD8CEEA)));
}

void LariatTools(Canvas& c, const LookArgs& a)
{
    for (int i = 0; i < kToolCount; ++i) {
        // The places are given in the pop-up's coordinates and the picture has its own origin. The
        // first tool, at (14, 9), lands at (4, 4) in the picture.
        const float x = kToolPlaces[i].x - kToolPictureOrigin.x, y = kToolPlaces[i].y - kToolPictureOrigin.y;
        c.Fill(RoundRect(x, y, x + kToolSize, y + kToolSize, 3), Paint::Solid(a.tone.light));
        // The inset of 6 on each side leaves a shape of 22 in the tile of 34. LariatTool uses the
        // same inset, so at a height of 34 its resting shape has the same size and offset.
        c.Fill(ToolShape(i, x + 6, y + 6, kToolSize - 12), Paint::Solid(Hex(palette::kAccent)));
    }
}

template <int kTool>
void LariatTool(Canvas& c, const LookArgs& a)
{
    FlatButton(c, a);
    // The side follows the height alone, so on a wider button the shape stays at the left.
    const float s = float(a.height) - 12, dy = a.frame == 1 ? 1.0f : 0.0f;
    c.Fill(ToolShape(kTool, 6, 6 + dy, s), Paint::Solid(a.frame == 0 ? a.tone.ink : Hex(palette::kAccent)));
}
// The template's body is only in this source file, so each number used elsewhere must be
// instantiated here, or the program will not link.
template void LariatTool<0>(Canvas&, const LookArgs&);
template void LariatTool<1>(Canvas&, const LookArgs&);
template void LariatTool<2>(Canvas&, const LookArgs&);
template void LariatTool<3>(Canvas&, const LookArgs&);
template void LariatTool<4>(Canvas&, const LookArgs&);
template void LariatTool<5>(Canvas&, const LookArgs&);
template void LariatTool<6>(Canvas&, const LookArgs&);
template void LariatTool<7>(Canvas&, const LookArgs&);
template void LariatTool<8>(Canvas&, const LookArgs&);
template void LariatTool<9>(Canvas&, const LookArgs&);
template void LariatTool<10>(Canvas&, const LookArgs&);
template void LariatTool<11>(Canvas&, const LookArgs&);

void LariatToggle(Canvas& c, const LookArgs& a)
{
    // Eight states: normal, pressed, focused, hover, disabled, and the three
    // checked ones (shown pressed while the pop-up is unfolded).
    const int looks[] = {0, 1, 2, 3, 0, 1, 1, 3};
    LookArgs flat = a;
    // Disabled frame 4 gets the normal face, frames 5 and 6 the pressed one and frame 7 the hover
    // one.
    flat.frame = looks[a.frame % 8];
    FlatButton(c, flat);
    // A small arrow at the right: down when folded, up when unfolded.
    const float x = float(a.width) - 14, y = float(a.height) / 2;
    // The original frame is tested because the mapped one no longer tells checked from unchecked:
    // frames 1 and 5 both become 1.
    const bool open = a.frame >= 5;
    c.Fill(ArrowHead({x, open ? y - 3 : y + 3}, 0, open ? -1.0f : 1.0f, 5, 8), Paint::Solid(a.tone.ink));
}

template <int kLate>
void DarkRoomSwitch(Canvas& c, const LookArgs& a)
{
    const int states[] = {0, 1, 3};
    LookArgs flat = a;
    // Frame 2 of this strip is hover, which FlatButton knows as 3.
    flat.frame = states[a.frame % 3];
    FlatButton(c, flat);
    const char* const names[] = {u8"炫彩特效", u8"后期特效"};
    TextMask mask;
    if (!RenderText(names[kLate], 13, mask)) return;
    const float left = std::round((float(a.width) - float(mask.width)) / 2);
    // The pressed offset is added after rounding, so the text moves by exactly one pixel.
    const float top = std::round((float(a.height) - float(mask.height)) / 2) + (a.frame == 1 ? 1 : 0);
    c.Fill(TextShape(mask, left, top), Paint::Solid(a.frame == 0 ? a.tone.ink : Hex(palette::kAccent)));
}
template void DarkRoomSwitch<0>(Canvas&, const LookArgs&);
template void DarkRoomSwitch<1>(Canvas&, const LookArgs&);

void CommandIcon(Canvas& c, int frame, int width, int height, const char* glyph)
{
    // The tile is the largest square that fits, centred: a 40 by 30 icon gets a side of 30 at x =
    // 5, y = 0.
    const float w = float(width), h = float(height), side = std::min(w, h);
    const float x = (w - side) / 2, y = (h - side) / 2;
    // Hovered, the tile lights up.
    const Rgba colour = GlyphColour(glyph);
    // Only the top of the ramp is lightened; the darker bottom is the same in every frame.
    const Rgba top = frame == 0 ? colour : Mix(colour, Hex(0xFFFFFF), 0.35f);
    c.Fill(RoundRect(x + 1, y + 1, x + side - 1, y + side - 1, side * 0.2f),
           Paint::Vertical(top, Mix(colour, Hex(0x000000), 0.2f), y, y + side));
    FillGlyph(c, glyph, int(side * 0.62f), w / 2, h / 2, Hex(0xFFFFFF));
}

template <int kGlyph>
void TextArtToggle(Canvas& c, const LookArgs& a)
{
    // Five states: normal, pressed, hover, checked, checked and pressed;
    // a checked toggle looks pressed.
    const int looks[] = {0, 1, 3, 1, 1};
    LookArgs flat = a;
    flat.frame = looks[a.frame % 5];
    FlatButton(c, flat);
    // The template number picks the glyph, so the order here must match the instantiations 0 to 8.
    const char* const glyphs[] = {"B", "I", "U", "S", u8"左", u8"中", u8"右", u8"横", u8"竖"};
    // Frame 3 has the pressed face but no drop; only the frames really held down, 1 and 4, move
    // the glyph.
    const float dy = a.frame == 1 || a.frame == 4 ? 1.0f : 0.0f;
    FillGlyph(c, glyphs[kGlyph], a.height - 8, float(a.width) / 2, float(a.height) / 2 + dy,
              a.frame >= 3 ? Hex(palette::kAccent) : a.tone.ink);
}
template void TextArtToggle<0>(Canvas&, const LookArgs&);
template void TextArtToggle<1>(Canvas&, const LookArgs&);
template void TextArtToggle<2>(Canvas&, const LookArgs&);
template void TextArtToggle<3>(Canvas&, const LookArgs&);
template void TextArtToggle<4>(Canvas&, const LookArgs&);
template void TextArtToggle<5>(Canvas&, const LookArgs&);
template void TextArtToggle<6>(Canvas&, const LookArgs&);
template void TextArtToggle<7>(Canvas&, const LookArgs&);
template void TextArtToggle<8>(Canvas&, const LookArgs&);

void TextTexture(Canvas& c, const LookArgs& a)
{
    // A warm metallic ramp crossed by fine diagonal strokes.
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Linear(Hex(0xF6D365), Hex(0xB8860B), 0, 0, w, h));
    // Each stroke leans right by the full height, so the first must start at -h to cover the top
    // left corner. For 100 by 40, x runs from -40 to 98, which makes 24 strokes.
    for (float x = -h; x < w; x += 6)
        c.Fill(Line(x, h, x + h, 0, 1.2f), Paint::Solid(WithAlpha(Hex(0xFFFFFF), 0.25f)));
}

namespace {

// The free-doodle panel's shape of tool k in a square of side s at (x, y).
Shape DoodleShape(int tool, float x, float y, float s)
{
    // Here w is the stroke's thickness, not a width.
    const float cx = x + s / 2, cy = y + s / 2, r = s * 0.46f, w = 1.4f;
    switch (tool) {
    case 0: return Union({Line(x + s * 0.05f, y + s * 0.7f, x + s * 0.35f, y + s * 0.3f, w),
                          Line(x + s * 0.35f, y + s * 0.3f, x + s * 0.65f, y + s * 0.7f, w),
                          Line(x + s * 0.65f, y + s * 0.7f, x + s * 0.95f, y + s * 0.3f, w)});
    case 1: return Line(x + s * 0.08f, y + s * 0.92f, x + s * 0.92f, y + s * 0.08f, w);
    // The shaft stops at 0.7, short of the head's point at 0.95, so that its blunt end stays
    // hidden in the head.
    case 2: return Union({Line(x + s * 0.08f, y + s * 0.92f, x + s * 0.7f, y + s * 0.3f, w),
                          ArrowHead({x + s * 0.95f, y + s * 0.05f}, 1, -1, s * 0.4f, s * 0.4f)});
    case 3: return Union({Line(x + s * 0.2f, y + s * 0.8f, x + s * 0.7f, y + s * 0.3f, w),
                          ArrowHead({x + s * 0.95f, y + s * 0.05f}, 1, -1, s * 0.4f, s * 0.4f),
                          Line(x + s * 0.2f, y + s * 0.8f, x + s * 0.02f, y + s * 0.8f, w),
                          Line(x + s * 0.2f, y + s * 0.8f, x + s * 0.2f, y + s * 0.98f, w)});
    case 4: return Outline(Rect(x + s * 0.08f, y + s * 0.2f, x + s * 0.92f, y + s * 0.8f), w);
    case 5: return Outline(RoundRect(x + s * 0.08f, y + s * 0.2f, x + s * 0.92f, y + s * 0.8f, s * 0.18f), w);
    case 6: return Outline(Circle(cx, cy, r), w);
    // The ratios work as in ToolShape: 0.5, 0.81 and 0.87 give a triangle, a pentagon and a
    // hexagon. The last case's 0.58 is near 1 / sqrt(3), where the star's edges line up like two
    // crossed triangles.
    case 7: return Outline(Polygon(StarCorners(cx, cy + s * 0.08f, r, 3, 0.5f)), w);
    case 8: return Outline(Polygon(StarCorners(cx, cy, r, 5, 0.81f)), w);
    case 9: return Outline(Polygon(StarCorners(cx, cy, r, 5, 0.4f)), w);
    case 10: return Outline(Polygon(StarCorners(cx, cy, r, 6, 0.87f)), w);
    default: return Outline(Polygon(StarCorners(cx, cy, r, 6, 0.58f)), w);
    }
}

}  // namespace

template <int kTool>
void DoodleTool(Canvas& c, const LookArgs& a)
{
    // Five states: normal, pressed, focused, hover, chosen; the chosen tool
    // looks pressed.
    const int looks[] = {0, 1, 2, 3, 1};
    LookArgs flat = a;
    flat.frame = looks[a.frame % 5];
    FlatButton(c, flat);
    const float s = float(a.height) - 8, dy = a.frame == 1 || a.frame == 4 ? 1.0f : 0.0f;
    // The accent starts at hover, so the pressed and focused frames keep the tone's ink. The
    // chosen frame differs from the pressed one by this colour alone.
    c.Fill(DoodleShape(kTool, 4, 4 + dy, s), Paint::Solid(a.frame >= 3 ? Hex(palette::kAccent) : a.tone.ink));
}
template void DoodleTool<0>(Canvas&, const LookArgs&);
template void DoodleTool<1>(Canvas&, const LookArgs&);
template void DoodleTool<2>(Canvas&, const LookArgs&);
template void DoodleTool<3>(Canvas&, const LookArgs&);
template void DoodleTool<4>(Canvas&, const LookArgs&);
template void DoodleTool<5>(Canvas&, const LookArgs&);
template void DoodleTool<6>(Canvas&, const LookArgs&);
template void DoodleTool<7>(Canvas&, const LookArgs&);
template void DoodleTool<8>(Canvas&, const LookArgs&);
template void DoodleTool<9>(Canvas&, const LookArgs&);
template void DoodleTool<10>(Canvas&, const LookArgs&);
template void DoodleTool<11>(Canvas&, const LookArgs&);

}  // namespace look
