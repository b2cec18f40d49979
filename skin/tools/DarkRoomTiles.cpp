/*
 * Draws a darkroom tile's two-frame strip by running the tile's effect on a small painted scene
 * and laying the result over a card. A table links picture file names to effect functions; small
 * wrappers give processor calls and picture methods one signature, and can confine an effect to a
 * circle, its surroundings or the right half. The entry function looks up the row, makes one
 * preview and uses it in both frames, so the effect runs once per tile. An unknown name, a refused
 * effect or a failed picture comes back as false with a text in the error argument.
 */
#include "DarkRoomTiles.h"

#include "Canvas.h"
#include "Palette.h"
#include "Shapes.h"

#include "effects/EffectProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

using namespace shape;

// One effect on the sample: src is the scene, dst a copy of it to change.
using TileEffect = std::function<bool(CEffectProcessor& fx, const CDibImage& src, CDibImage& dst)>;

// A scene with what most effects act on: a sky, a sun, hills, a red house and
// a tree, in bright colours with hard edges.
bool DrawSample(int width, int height, CDibImage& image)
{
    // Positions and sizes are fractions of the picture, so the scene keeps its layout at other
    // sizes. The order of the fills matters: each one is composited over those before it.
    const float w = float(width), h = float(height);
    Canvas c(width, height);
    c.Fill(Rect(0, 0, w, h), Paint::Vertical(Hex(0x3C7FD8), Hex(0xBFE3FF), 0, h * 0.6f));
    c.Fill(Circle(w * 0.8f, h * 0.22f, h * 0.13f), Paint::Solid(Hex(0xFFD23C)));
    // The hills are circles centred below the picture, so only their caps show: this one peaks at
    // 1.25 - 0.75 = 0.5 of the height, the next at 1.35 - 0.8 = 0.55.
    c.Fill(Circle(w * 0.25f, h * 1.25f, h * 0.75f), Paint::Solid(Hex(0x4FA83A)));
    c.Fill(Circle(w * 0.85f, h * 1.35f, h * 0.8f), Paint::Solid(Hex(0x2F7F2A)));
    c.Fill(Rect(w * 0.42f, h * 0.5f, w * 0.64f, h * 0.8f), Paint::Solid(Hex(0xF2EBDD)));
    // The roof's base at 0.52 lies below the wall's top edge at 0.5, so no sky shows between them.
    c.Fill(Polygon({{w * 0.38f, h * 0.52f}, {w * 0.53f, h * 0.3f}, {w * 0.68f, h * 0.52f}}), Paint::Solid(Hex(0xD23C2E)));
    c.Fill(Rect(w * 0.5f, h * 0.62f, w * 0.56f, h * 0.8f), Paint::Solid(Hex(0x7A4A2A)));
    c.Fill(Rect(w * 0.14f, h * 0.5f, w * 0.18f, h * 0.78f), Paint::Solid(Hex(0x6A4226)));
    c.Fill(Circle(w * 0.16f, h * 0.42f, h * 0.15f), Paint::Solid(Hex(0x1E6B2A)));
    // The sky already covers the whole canvas, so the picture needs no alpha and the black backing
    // does not show.
    return c.ToImage(image, false);
}

// A routine applied inside a soft circle in the middle (a brush or a local
// tool) or, with outside, everywhere but there (a focus).
TileEffect Local(TileEffect inner, bool outside = false)
{
    // The inner effect is captured by value because the returned function is kept in the table
    // long after this call has ended.
    return [inner, outside](CEffectProcessor& fx, const CDibImage& src, CDibImage& dst) {
        // The inner effect works on its own copy; dst receives only the blend of that copy with
        // the source, and stays untouched when the inner effect fails.
        CDibImage changed(src);
        if (!inner(fx, src, changed)) return false;
        const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
        const float cx = float(w) / 2, cy = float(h) / 2, r = float(h) * 0.36f;
        for (LONG y = 0; y < h; y++)
            for (LONG x = 0; x < w; x++) {
                // Distance of the pixel's centre from the circle's edge, negative inside; the half
                // pixel matches how the canvas samples its shapes.
                const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) - r;
                // The edge is three pixels wide: d = -1.5 gives 1 (fully changed), d = 0 gives 0.5
                // and d = 1.5 gives 0 (source only).
                float t = std::clamp(0.5f - d / 3, 0.0f, 1.0f);
                if (outside) t = 1 - t;
                const RGBQUAD a = src.GetPixelColor(x, y), b = changed.GetPixelColor(x, y);
                // The bytes are promoted to int, so q - p may be negative: p = 200, q = 100, t =
                // 0.25 gives 175. With t in 0..1 the result lies between p and q and fits a byte.
                auto mix = [t](BYTE p, BYTE q) { return BYTE(std::lround(p + (q - p) * t)); };
                dst.SetPixelColor(x, y, RGBQUAD{mix(a.rgbBlue, b.rgbBlue), mix(a.rgbGreen, b.rgbGreen), mix(a.rgbRed, b.rgbRed), 0});
            }
        return true;
    };
}

// The left half as it was and the right half changed: the comparison.
TileEffect Split(TileEffect inner)
{
    return [inner](CEffectProcessor& fx, const CDibImage& src, CDibImage& dst) {
        if (!inner(fx, src, dst)) return false;
        // The effect has changed all of dst; the columns left of the middle are now put back from
        // the source. With an odd width the middle column stays changed: 55 restores columns 0 to
        // 26.
        const LONG middle = LONG(src.GetWidth()) / 2;
        for (LONG y = 0; y < LONG(src.GetHeight()); y++)
            for (LONG x = 0; x < middle; x++) dst.SetPixelColor(x, y, src.GetPixelColor(x, y));
        return true;
    };
}

// A routine of the picture itself, run on the copy.
template <class F>
TileEffect Own(F f)
{
    // The routine sees only dst, so it relies on the caller having filled dst with the sample
    // beforehand.
    return [f](CEffectProcessor&, const CDibImage&, CDibImage& dst) { return f(dst); };
}

// An effect processor routine from the sample to its copy; centres and
// radii of the warps are percentages of the picture.
#define FX(call) [](CEffectProcessor& fx, const CDibImage& src, CDibImage& dst) { return bool(fx.call); }

struct TileRow {
    // Looked up by exact text, case included.
    const char* file;
    TileEffect effect;
};

// Built on the first call and kept for the rest of the run, so references and iterators into the
// table stay valid between calls.
const std::vector<TileRow>& Tiles()
{
    // Effects used by several rows are made once here. The text given to FX must call its pictures
    // src and dst, since it is pasted into a lambda with those parameter names.
    static const TileEffect blur = FX(GaussianBlur(&src, &dst, 2.5, 0, 0));
    static const TileEffect grey = Own([](CDibImage& d) { return d.GrayScale(); });
    static const TileEffect sepia = FX(Sepia(&src, &dst));
    auto colorize = [](BYTE hue, BYTE sat) { return Own([hue, sat](CDibImage& d) { return d.Colorize(hue, sat); }); };
    auto hue = [](int shift) {
        return TileEffect([shift](CEffectProcessor& fx, const CDibImage& src, CDibImage& dst) {
            return bool(fx.HueSaturation(&src, &dst, shift, 20, 0));
        });
    };
    // Wraps a 3 x 3 convolution, so k must hold nine weights.
    auto kernel = [](std::vector<LONG> k, LONG factor, LONG offset) {
        return Own([k, factor, offset](CDibImage& d) {
            // The captured weights are const inside the lambda, while the filter is handed a
            // writable array; each run therefore gets a fresh copy.
            std::vector<LONG> copy = k;
            return d.Filter(copy.data(), 3, factor, offset);
        });
    };
    // The file names are the lookup keys, and the first match wins. Where a row chains calls with
    // &&, the first one that fails stops the chain and the tile is reported as refused.
    static const std::vector<TileRow> rows = {
        {"contrast.png", Split(sepia)},
        {"contrast2.png", Split(kernel({0, 0, -1, 0, 0, 0, 1, 0, 0}, 0, 127))},
        {"dreamstyle.png", FX(Lambency(&src, &dst, 60, 80))},
        {"focalizeex.png", Local(blur, true)},
        {"colorbecloud.png", Local(grey, true)},
        {"replacecolor.png", hue(120)},
        {"mycolor.png", hue(-90)},
        {"airfilter.png", FX(WhiteBalance(&src, &dst, 240, 200, 150))},
        {"snow.png", Own([](CDibImage& d) {
             // The flakes come from fixed arithmetic instead of a random generator, so each run
             // gives the same tile. The remainders keep them inside: in a picture 40 wide, i = 1
             // gives x = 48 % 40 = 8.
             for (LONG i = 0; i < 60; i++) {
                 const LONG x = (i * 37 + 11) % LONG(d.GetWidth()), y = (i * 23 + 5) % LONG(d.GetHeight());
                 d.SetPixelColor(x, y, RGBQUAD{255, 255, 255, 0});
                 // Every third flake is two pixels wide, unless the second pixel would fall off
                 // the right edge.
                 if (i % 3 == 0 && x + 1 < LONG(d.GetWidth())) d.SetPixelColor(x + 1, y, RGBQUAD{255, 255, 255, 0});
             }
             return true;
         })},
        {"gold.png", FX(WhiteBalance(&src, &dst, 140, 170, 240))},
        {"afterglow.png", FX(Afterglow(&src, &dst, 50, 50, 50))},
        {"ambilight.png", FX(AddLight(&src, &dst, 60, 60, 5))},
        {"polaroid.png", Own([](CDibImage& d) { return d.Light(10, 25) && d.ShiftRGB(10, 0, -15); })},
        {"magicpurple.png", FX(WhiteBalance(&src, &dst, 160, 235, 150))},
        {"silver.png", Own([](CDibImage& d) { return d.GrayScale() && d.Light(0, 40); })},
        {"positive.png", FX(Positive(&src, &dst, 50, 50, 50, 50, 0))},
        {"negativepress.png", FX(NegativePress(&src, &dst, 50, 50, 50, 0))},
        {"shadow.png", FX(Vignette(&src, &dst, 50, 80, 0, 0, 0))},
        {"lambency.png", FX(Lambency(&src, &dst, 80, 40))},
        {"abstyle.png", FX(AbStyle(&src, &dst, 80))},
        {"studiostyle.png", FX(StudioStyle(&src, &dst, 60, 255, 200, 150))},
        {"starmirror.png", Own([](CDibImage& d) {
             // Rays across the sun.
             const LONG sx = LONG(d.GetWidth() * 0.8), sy = LONG(d.GetHeight() * 0.78);
             // Picture rows count from the bottom, so sy at 0.78 of the height meets the sun that
             // the sample draws at 0.22 from the top.
             const LONG steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
             for (LONG k = -12; k <= 12; k++)
                 for (const auto& step : steps) {
                     // Diagonal rays get half the steps, 6 against 12 each way, which makes them
                     // shorter than the straight ones.
                     const LONG len = step[0] && step[1] ? k / 2 : k, x = sx + step[0] * len, y = sy + step[1] * len;
                     // The sun is near the right edge, so rays can leave the picture: with a width
                     // of 50 the centre is at 40 and the ray reaches 52.
                     if (x >= 0 && x < LONG(d.GetWidth()) && y >= 0 && y < LONG(d.GetHeight()))
                         d.SetPixelColor(x, y, RGBQUAD{255, 255, 255, 0});
                 }
             return true;
         })},
        {"lighting.png", FX(Lighting(&src, &dst, 80, 300, 35, 40))},
        {"removespot.png", Local(blur)},
        {"teethwhiten.png", Local(Own([](CDibImage& d) { return d.Light(50, 0); }))},
        {"lipgloss.png", Local(colorize(0, 200))},
        {"foundation.png", Local(FX(Prettify(&src, &dst, 4, 50, 50, 0)))},
        {"localfuzzy.png", Local(FX(GaussianBlur(&src, &dst, 4.0, 0, 0)))},
        {"prettify.png", FX(Prettify(&src, &dst, 6, 60, 50, 1))},
        {"fadeyellow.png", FX(FadeYellow(&src, &dst, 80, 0))},
        {"haircolor.png", Local(colorize(200, 160))},
        {"expandeye.png", FX(Spherize(&src, &dst, 50, 50, 30, 80))},
        {"fuzzybrush.png", Local(FX(GaussianBlur(&src, &dst, 6.0, 0, 0)))},
        {"pupildilation.png", FX(Pinch(&src, &dst, 25, 30, 50))},
        {"colorpen.png", Local(colorize(40, 220))},
        {"soften.png", Own([](CDibImage& d) {
             // Nine equal weights with a factor of 9, their sum.
             LONG k[] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
             return d.Filter(k, 3, 9, 0);
         })},
        {"gaussian.png", blur},
        {"motionblur.png", FX(MotionBlur(&src, &dst, 0, 10))},
        {"radialblurzoom.png", FX(RadialBlurZoom(&src, &dst, 30, 50, 50, 4))},
        {"radialblurspin.png", FX(RadialBlurSpin(&src, &dst, 20, 50, 50, 1))},
        {"negative.png", Own([](CDibImage& d) { return d.Negative(); })},
        {"infrared.png", FX(HueSaturation(&src, &dst, 180, 60, 10))},
        {"nightvision.png", Own([](CDibImage& d) { return d.GrayScale() && d.Colorize(85, 255) && d.Noise(30); })},
        {"addnoise1.png", FX(AddMonoNoise(&src, &dst, 60))},
        {"addnoise.png", Own([](CDibImage& d) { return d.Noise(80); })},
        {"grayscale.png", grey},
        {"lomo.png", FX(Lomo(&src, &dst, 50, 20, 60, 40, 20, 0))},
        {"oldstyle.png", FX(OldPhoto(&src, &dst, 60, 40, 30))},
        {"coolyellow.png", FX(CoolYellowing(&src, &dst))},
        {"sepia.png", sepia},
        {"twotone.png", Own([](CDibImage& d) { return d.GrayScale() && d.Colorize(170, 120) && d.Light(0, 50); })},
        {"subcolor.png", colorize(0, 0)},
        {"brown.png", colorize(21, 64)},
        {"lakeblue.png", colorize(140, 64)},
        {"purple.png", colorize(223, 64)},
        {"singlecolor.png", colorize(100, 90)},
        {"pinch.png", FX(Pinch(&src, &dst, 70, 50, 50))},
        {"spherize.png", FX(Spherize(&src, &dst, 50, 50, 70, 100))},
        {"swirl.png", FX(Swirl(&src, &dst, 150, 50, 50))},
        {"wave.png", FX(Wave(&src, &dst, 4))},
        {"moirefringe.png", FX(MoireFringe(&src, &dst, 5, 50, 50, 50))},
        {"threshold.png", Own([](CDibImage& d) { return d.Threshold(128); })},
        {"restorebrush.png", Local(sepia, true)},
        {"imagetotext.png", Own([](CDibImage& d) { return d.GrayScale() && d.Threshold(140) && d.Erode(2); })},
        {"thirdparty.png", Own([](CDibImage& d) { return d.HistogramEqualize() && d.ShiftRGB(-30, 30, 0); })},
        {"enjoyablestyle.png", FX(EnjoyableStyle(&src, &dst, 3, 60, 70))},
        {"charcoaldraw.png", FX(CharcoalDraw(&src, &dst, 2, 50, 1, 50))},
        {"cosaic.png", FX(Mosaic(&src, &dst, 6))},
        {"yellowfilter.png", FX(YellowFilter(&src, &dst, 60))},
        {"jitter.png", Own([](CDibImage& d) { return d.Jitter(2); })},
        {"erode.png", Own([](CDibImage& d) { return d.Erode(3); })},
        {"dilate.png", Own([](CDibImage& d) { return d.Dilate(3); })},
        {"median.png", Own([](CDibImage& d) { return d.Median(5); })},
        {"contour.png", Own([](CDibImage& d) { return d.Contour(); })},
        {"emboss.png", kernel({0, 0, -1, 0, 0, 0, 1, 0, 0}, 0, 127)},
        {"edge.png", kernel({-1, -1, -1, -1, 8, -1, -1, -1, -1}, -1, 255)},
        {"dither.png", Own([](CDibImage& d) { return d.Dither(0); })},
        {"ellipse.png", FX(Spherize(&src, &dst, 50, 50, 100, 20))},
        {"pseudocolors.png", Own([](CDibImage& d) { return d.GrayScale() && d.Colorize(0, 255) && d.ShiftRGB(0, 60, -40); })},
    };
    return rows;
}

#undef FX

// The effect's preview: the sample through the tile's routine.
bool Preview(const TileRow& row, int width, int height, CDibImage& preview, std::string& error)
{
    CDibImage sample;
    if (!DrawSample(width, height, sample)) {
        error = "cannot draw the sample";
        return false;
    }
    // The effect must start from a full copy: some routines read only dst, and the local ones rely
    // on its size and depth.
    preview.Copy(sample);
    CEffectProcessor fx;
    if (!row.effect(fx, sample, preview)) {
        error = std::string("the effect refused the sample: ") + row.file;
        return false;
    }
    // Some routines leave a palette picture; the tile is true colour.
    if (preview.GetBpp() != 24 && !preview.IncreaseBpp(24)) {
        error = std::string("cannot widen the preview: ") + row.file;
        return false;
    }
    return true;
}

}  // namespace

// The width must exceed 2 and the height must hold the preview with its margin, as neither is
// checked here. The strip is written only after the preview has succeeded.
bool DrawDarkRoomTile(const char* file, int width, int height, CDibImage& strip, std::string& error)
{
    // Begin and end come from separate calls, which works because both return the same static
    // table.
    auto row = std::find_if(Tiles().begin(), Tiles().end(), [file](const TileRow& r) { return std::strcmp(r.file, file) == 0; });
    if (row == Tiles().end()) {
        error = std::string("no effect for the tile ") + file;
        return false;
    }
    // One pixel is left free on each side so that the card's outline stays visible around the
    // preview.
    const int inner = width - 2, previewHeight = kGridPreviewHeight - 2;
    CDibImage preview;
    if (!Preview(*row, inner, previewHeight, preview, error)) return false;
    // The card: white at rest, the accent's light tint hovered, the name's
    // band below the preview.
    Canvas c(2 * width, height);
    for (int f = 0; f < 2; ++f) {
        c.SetFrame(f * width, 0, width, height);
        const float w = float(width), h = float(height);
        // The hovered face is four fifths white and one fifth accent, the same share the preview's
        // tint uses below.
        c.Fill(RoundRect(0, 0, w, h, 4), Paint::Solid(f == 0 ? Hex(0xFFFFFF) : Mix(Hex(palette::kAccent), Hex(0xFFFFFF), 0.8f)));
        // The half-pixel inset runs the outline's path through the centres of the outermost
        // pixels.
        c.Fill(Outline(RoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, 4), 1),
               Paint::Solid(f == 0 ? Hex(0xD8D8D8) : Hex(palette::kAccent)));
    }
    c.Whole();
    if (!c.ToImage(strip, true)) {
        error = "cannot make the picture";
        return false;
    }
    // The preview over the card's top, hovered tinted with the accent; the
    // picture's rows run bottom-up.
    const RGBQUAD kAccent = {BYTE(palette::kAccent), BYTE(palette::kAccent >> 8), BYTE(palette::kAccent >> 16), 0};
    // The accent was split with blue from the low byte, as 0xRRGGBB has it: 0x3366CC would give
    // blue 0xCC, green 0x66 and red 0x33.
    for (int f = 0; f < 2; ++f)
        for (int y = 0; y < previewHeight; y++)
            for (int x = 0; x < inner; x++) {
                // Here y counts down from the top, so y = 0 reads the preview's highest row.
                RGBQUAD p = preview.GetPixelColor(LONG(x), LONG(previewHeight - 1 - y));
                if (f == 1) {
                    // Moves a channel a fifth of the way to the accent: 200 towards 100 gives 200
                    // - 20 = 180. The division drops fractions, so differences below 5 leave the
                    // value as it is.
                    auto tint = [](BYTE v, BYTE accent) { return BYTE(v + (accent - v) / 5); };
                    p = RGBQUAD{tint(p.rgbBlue, kAccent.rgbBlue), tint(p.rgbGreen, kAccent.rgbGreen),
                                tint(p.rgbRed, kAccent.rgbRed), 0};
                }
                // With a width of 80 the preview fills columns 1 to 78 of the first frame and 81
                // to 158 of the second. Row height - 1 is the top outline, so the preview starts
                // at height - 2.
                const LONG sx = LONG(f * width + 1 + x), sy = LONG(height - 2 - y);
                strip.SetPixelColor(sx, sy, p);
                // The preview is made opaque whatever coverage the card's rounded corners left at
                // these pixels.
                strip.AlphaSet(sx, sy, 255);
            }
    return true;
}
