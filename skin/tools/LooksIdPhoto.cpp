// The ID-photo layout dialog's pictures: the placeholders behind the two
// chosen photos, the divider between their buttons, and the crop and
// remove buttons (normal, pressed, hover, disabled).
#include "Looks.h"

#include <algorithm>

namespace look {

using namespace shape;

namespace {

// The small buttons' face for a frame: normal, pressed, hover, disabled.
Rgba SmallButtonFace(const LookArgs& a, Canvas& c)
{
    const uint32_t faces[] = {0xF4F4F4, 0xD6D6D6, 0xFFFFFF, 0xE4E4E4};
    const uint32_t edges[] = {0x8A8A8A, 0x5A5A5A, 0x3C7FB1, 0xB4B4B4};
    const int f = a.frame % 4;
    const float w = float(a.width), h = float(a.height), r = float(a.cut);
    c.Fill(RoundRect(0, 0, w, h, r), Paint::Solid(Hex(edges[f])));
    c.Fill(RoundRect(1, 1, w - 1, h - 1, r), Paint::Vertical(Hex(0xFFFFFF), Hex(faces[f]), 1, h - 1));
    return f == 3 ? Hex(0xA0A0A0) : Hex(0x404040);
}

}  // namespace

void LayoutPlaceholder(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Solid(Hex(0xB7B7B7)));
    // A head-and-shoulders outline, as a portrait is framed.
    const float cx = w / 2, head = std::min(w, h) / 6;
    const Rgba mark = Hex(0xCFCFCF);
    c.Fill(Circle(cx, h * 0.38f, head), Paint::Solid(mark));
    c.Fill(RoundRect(cx - head * 2, h * 0.38f + head * 1.2f, cx + head * 2, h * 0.9f, head), Paint::Solid(mark));
}

void LayoutDivider(Canvas& c, const LookArgs& a)
{
    c.Fill(Rect(0, 0, float(a.width), float(a.height)), Paint::Vertical(Hex(0xB7B7B7), Hex(0x8A8A8A), 0, float(a.height)));
}

void CropButton(Canvas& c, const LookArgs& a)
{
    const Rgba ink = SmallButtonFace(a, c);
    const float w = float(a.width), h = float(a.height);
    // Two crop corners crossing.
    c.Fill(Union({Line(w * 0.32f, h * 0.18f, w * 0.32f, h * 0.68f, 2), Line(w * 0.32f, h * 0.68f, w * 0.82f, h * 0.68f, 2),
                  Line(w * 0.18f, h * 0.32f, w * 0.68f, h * 0.32f, 2), Line(w * 0.68f, h * 0.32f, w * 0.68f, h * 0.82f, 2)}),
           Paint::Solid(ink));
}

void RemoveButton(Canvas& c, const LookArgs& a)
{
    SmallButtonFace(a, c);
    const float w = float(a.width), h = float(a.height);
    const Rgba ink = a.frame % 4 == 3 ? Hex(0xC0A0A0) : Hex(0xC0392B);
    c.Fill(Union({Line(w * 0.3f, h * 0.3f, w * 0.7f, h * 0.7f, 2.4f), Line(w * 0.7f, h * 0.3f, w * 0.3f, h * 0.7f, 2.4f)}),
           Paint::Solid(ink));
}

}  // namespace look
