// The browsers' sample materials: a photo frame, a landscape scene (alone,
// or around a window for the photo) and a
// round sticker, each in its row's tone, two black-and-white masks; and the
// snow texture.
#include "Looks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace look {

using namespace shape;

void MaterialFrame(Canvas& c, const LookArgs& a)
{
    const Tone& t = a.tone;
    const float w = float(a.width), h = float(a.height), band = std::min(w, h) * 0.14f;
    c.Fill(Rect(0, 0, w, h), Paint::Linear(t.light, t.dark, 0, 0, w, h));
    c.Fill(Outline(Rect(band * 0.5f, band * 0.5f, w - band * 0.5f, h - band * 0.5f), 1.5f), Paint::Solid(t.ink));
    c.Fill(Rect(band, band, w - band, h - band), Paint::Solid(t.ink));
    c.Fill(Outline(Rect(band, band, w - band, h - band), 2), Paint::Solid(t.dark));
}

void MaterialFrameWindow(Canvas& c, const LookArgs& a)
{
    const Tone& t = a.tone;
    const float w = float(a.width), h = float(a.height), band = std::min(w, h) * 0.14f;
    c.Fill(Union({Rect(0, 0, w, band), Rect(0, h - band, w, h), Rect(0, band, band, h - band),
                  Rect(w - band, band, w, h - band)}),
           Paint::Linear(t.light, t.dark, 0, 0, w, h));
    c.Fill(Outline(Rect(band * 0.5f, band * 0.5f, w - band * 0.5f, h - band * 0.5f), 1.5f), Paint::Solid(t.ink));
    c.Fill(Outline(Rect(band, band, w - band, h - band), 2), Paint::Solid(t.dark));
}

void MaterialScene(Canvas& c, const LookArgs& a)
{
    const Tone& t = a.tone;
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Vertical(t.light, t.base, 0, h));
    c.Fill(Circle(w * 0.7f, h * 0.35f, h * 0.12f), Paint::Solid(t.ink));
    c.Fill(Polygon({{0, h}, {0, h * 0.7f}, {w * 0.3f, h * 0.5f}, {w * 0.55f, h * 0.72f}, {w, h * 0.6f}, {w, h}}),
           Paint::Solid(t.dark));
}

namespace {

// A scene around a rounded window: the sky, a sun in its top right corner
// and hills along the bottom that rise a little into the window, so that
// the scene lies both around and in front of the photo.
Shape SceneWindow(float w, float h) { return RoundRect(w * 0.16f, h * 0.12f, w * 0.84f, h * 0.84f, h * 0.08f); }

void SceneAroundWindow(Canvas& c, const LookArgs& a, bool windowShown)
{
    const Tone& t = a.tone;
    const float w = float(a.width), h = float(a.height);
    const Shape window = SceneWindow(w, h);
    c.Fill(Subtract(Rect(0, 0, w, h), window), Paint::Vertical(t.light, t.base, 0, h));
    if (windowShown) c.Fill(window, Paint::Solid(t.ink));
    c.Fill(Outline(window, 2), Paint::Solid(t.dark));
    c.Fill(Circle(w * 0.92f, h * 0.1f, h * 0.07f), Paint::Solid(t.ink));
    c.Fill(Polygon({{0, h}, {0, h * 0.8f}, {w * 0.3f, h * 0.76f}, {w * 0.55f, h * 0.88f}, {w, h * 0.74f}, {w, h}}),
           Paint::Solid(t.dark));
}

}  // namespace

void MaterialSceneWindow(Canvas& c, const LookArgs& a) { SceneAroundWindow(c, a, false); }

void MaterialSceneThumbnail(Canvas& c, const LookArgs& a) { SceneAroundWindow(c, a, true); }

void MaskWhiteShape(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Solid(Hex(0x000000)));
    c.Fill(Polygon(StarCorners(w * 0.5f, h * 0.52f, w * 0.46f, 5, 0.45f)), Paint::Solid(Hex(0xFFFFFF)));
}

void MaskBlackShape(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Solid(Hex(0xFFFFFF)));
    c.Fill(Circle(w * 0.5f, h * 0.5f, std::min(w, h) * 0.4f), Paint::Solid(Hex(0x000000)));
}

void MaterialSticker(Canvas& c, const LookArgs& a)
{
    const Tone& t = a.tone;
    const float cx = a.width * 0.5f, cy = a.height * 0.5f, r = a.width * 0.44f;
    c.Fill(Circle(cx, cy, r), Paint::Solid(t.base));
    c.Fill(Outline(Circle(cx, cy, r * 0.78f), 2), Paint::Solid(t.ink));
    c.Fill(Circle(cx, cy, r * 0.3f), Paint::Solid(t.light));
}

namespace {

// The same flakes on every build.
struct FlakeRandom {
    uint32_t state = 20260101u;
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    }
};

const uint32_t kSnowGround = 0x080808;
const float kFlakesPerPixel = 0.006f;
const float kFlakeMinRadius = 0.8f, kFlakeRadiusSpread = 1.8f;
const float kFlakeMinLight = 0.45f;

// One flake, drawn in a frame just around it (a fill covers its frame).
void Flake(Canvas& c, float cx, float cy, float radius, const Rgba& colour)
{
    const int left = std::max(0, int(std::floor(cx - radius - 1))), top = std::max(0, int(std::floor(cy - radius - 1)));
    const int right = std::min(c.Width(), int(std::ceil(cx + radius + 1)));
    const int bottom = std::min(c.Height(), int(std::ceil(cy + radius + 1)));
    if (right <= left || bottom <= top) return;
    c.SetFrame(left, top, right - left, bottom - top);
    c.Fill(Circle(cx - float(left), cy - float(top), radius), Paint::Solid(colour));
}

}  // namespace

void SnowTexture(Canvas& c, const LookArgs& a)
{
    const float w = float(a.width), h = float(a.height);
    c.Fill(Rect(0, 0, w, h), Paint::Solid(Hex(kSnowGround)));
    FlakeRandom random;
    const int flakes = int(w * h * kFlakesPerPixel);
    for (int i = 0; i < flakes; ++i) {
        const float x = random.Next() * w, y = random.Next() * h;
        const float radius = kFlakeMinRadius + kFlakeRadiusSpread * random.Next() * random.Next();
        const float light = kFlakeMinLight + (1 - kFlakeMinLight) * random.Next();
        const Rgba colour{light, light, light, 1};
        // Across an edge the flake shows again at the opposite one.
        for (float dx : {-w, 0.0f, w})
            for (float dy : {-h, 0.0f, h}) Flake(c, x + dx, y + dy, radius, colour);
    }
    c.SetFrame(0, 0, a.width, a.height);
}

}  // namespace look
