// Plain tone, portrait and style effects, transcribed step by step.
#include "Reference.h"

#include <algorithm>
#include <cmath>

namespace ref {

namespace {

using P = CEffectProcessor;

// The byte casts keep only the low eight bits, so callers must clamp first or pass values that
// cannot leave 0 to 255.
RGBQUAD Rgb(int r, int g, int b)
{
    // RGBQUAD stores blue first, hence the reversed order against the parameters.
    RGBQUAD c = {BYTE(b), BYTE(g), BYTE(r), 0};
    return c;
}

// The weights add up to 100, so the result stays within 0 to 255 and can index a 256-entry table
// directly. Red 200, green 100, blue 50 gives 12450 / 100 = 124, with the fraction dropped.
int Luma(const RGBQUAD& c) { return (30 * c.rgbRed + 59 * c.rgbGreen + 11 * c.rgbBlue) / 100; }
BYTE At(const std::vector<int>& t, int i) { return BYTE(t[size_t(std::clamp(i, 0, 255))]); }

// The delta is on the 0 to 1 scale of RgbToHsl, so callers multiply their percentages by 0.01. The
// trip through HSL and back is made even for a delta of 0.
RGBQUAD Saturate(RGBQUAD c, double delta)
{
    const HslColor h = P::RgbToHsl(c);
    return P::HslToRgb(h.hue, std::clamp(h.saturation + delta, 0.0, 1.0), h.lightness);
}

void CopyInto(const CDibImage& src, CDibImage& dst)
{
    // With one picture as both source and target the pixels are already in place.
    if (&src == &dst) return;
    for (LONG y = 0; y < LONG(src.GetHeight()); y++)
        for (LONG x = 0; x < LONG(src.GetWidth()); x++) dst.SetPixelColor(x, y, src.GetPixelColor(x, y), false);
}

// The 513 x 513 mask as a 24-bit picture with an alpha plane, scaled with
// Resample mode 1 to the selection box or the picture.
CDibImage ScaledMask(const CDibImage& src, int (*alphaAt)(int x, int y, const int* p), const int* p, LONG& left,
                     LONG& bottom)
{
    CDibImage mask(513, 513, 24);
    mask.AlphaCreate();
    // Only one quarter, 0 to 256 in both directions, is computed; the rest is mirrored through 512
    // - x and 512 - y. Row and column 256 are their own mirror images and simply receive the same
    // value twice.
    for (int y = 0; y <= 256; y++)
        for (int x = 0; x <= 256; x++) {
            const BYTE a = BYTE(alphaAt(x, y, p));
            mask.AlphaSet(x, y, a);
            mask.AlphaSet(512 - x, y, a);
            mask.AlphaSet(x, 512 - y, a);
            mask.AlphaSet(512 - x, 512 - y, a);
        }
    LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    left = bottom = 0;
    if (src.SelectionIsValid()) {
        RECT box;
        src.SelectionGetBox(box);
        // Rows count upwards here, so top is the larger y and the height is top minus bottom. The
        // corner goes back through left and bottom because callers must subtract it from x and y
        // before reading the scaled mask.
        left = box.left, bottom = box.bottom, w = box.right - box.left, h = box.top - box.bottom;
    }
    mask.Resample(w, h, 1);
    return mask;
}

}  // namespace

// Turns a list of knots into a 256-entry lookup table by way of SplineCurve. The table starts as
// the identity, so an entry that SplineCurve does not write maps to itself.
std::vector<int> Curve(std::vector<std::pair<int, int>> points)
{
    // The knot arrays begin with a filler element, so the first real knot sits at index 1 and the
    // count passed on leaves the filler out.
    std::vector<int> t(256), x(1), y(1);
    for (int i = 0; i < 256; i++) t[size_t(i)] = i;
    for (auto& p : points) x.push_back(p.first), y.push_back(p.second);
    P::SplineCurve(int(points.size()), x.data(), y.data(), t.data());
    return t;
}

// The base picks the branch, so swapping the arguments changes the result. Base 64 with top 100
// gives 6400 >> 7 = 50; base 200 with top 100 gives 255 - (55 * 155 >> 7) = 189. For inputs of 0
// to 255 the result stays in that range.
int Overlay(int base, int top) { return base >= 128 ? 255 - ((255 - base) * (255 - top) >> 7) : base * top >> 7; }

void WhiteBalance(const CDibImage& src, CDibImage& dst, int r, int g, int b)
{
    // Each channel is shifted by the distance from its reference value to this grey, so the
    // reference colour itself becomes neutral. For 210, 180, 120 the grey is 164, the shifts are
    // -46, -16 and +44, and all three channels of that colour land on 164.
    const int grey = int(0.108 * r + 0.588 * g + 0.299 * b);
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        c.rgbRed = BYTE(std::clamp(c.rgbRed + grey - r, 0, 255));
        c.rgbGreen = BYTE(std::clamp(c.rgbGreen + grey - g, 0, 255));
        c.rgbBlue = BYTE(std::clamp(c.rgbBlue + grey - b, 0, 255));
        return true;
    }, true);
}

void YellowFilter(const CDibImage& src, CDibImage& dst, int s)
{
    // Blue loses twice as much as green and red is untouched, which tints towards yellow. Strength
    // 70 brings the white end of green to 210 and that of blue to 165.
    const auto g = Curve({{0, 0}, {255, int(255 - 0.64 * s)}}), b = Curve({{0, 0}, {255, int(255 - 1.28 * s)}});
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        c.rgbGreen = At(g, c.rgbGreen);
        c.rgbBlue = At(b, c.rgbBlue);
        return true;
    });
}

void BlackAndWhite(const CDibImage& src, CDibImage& dst, int tonal, int contrast)
{
    // A tonal value of 50 puts the knots on the diagonal, 64 to 64 and 192 to 192. Larger values
    // darken the shadows and lighten the highlights: 80 gives 64 to 52 and 192 to 204.
    const auto t = Curve({{0, 0}, {64, int(84 - 0.4 * tonal)}, {127, 127}, {192, int(172 + 0.4 * tonal)}, {255, 255}});
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        const BYTE v = At(t, int(0.11 * c.rgbBlue + 0.59 * c.rgbGreen + 0.30 * c.rgbRed));
        c.rgbRed = c.rgbGreen = c.rgbBlue = v;
        return true;
    });
    dst.Light(0, contrast);
}

void OldPhoto(const CDibImage& src, CDibImage& dst, int fade, int contrast, int noise)
{
    // A fade of 200 would be fully grey; 140 mixes 70 percent grey with 30 percent of the original
    // channel.
    const float e = float(fade * 0.005);
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        const int grey = (11 * c.rgbBlue + 30 * c.rgbRed + 59 * c.rgbGreen) / 100;
        for (BYTE* v : {&c.rgbRed, &c.rgbGreen, &c.rgbBlue}) *v = BYTE(e * grey + (1 - e) * *v);
        return true;
    });
    // Contrast comes before noise, so the noise itself is not stretched by the contrast step.
    dst.Light(0, contrast);
    dst.Noise(noise);
}

void HueSaturation(const CDibImage& src, CDibImage& dst, int hue, int sat, int light)
{
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        const HslColor h = P::RgbToHsl255(c);
        double s = h.saturation;
        // Negative values scale saturation linearly, so -40 keeps 60 percent. Positive ones
        // divide: 60 turns a saturation of 60 into 60 / 0.4 = 150, and 102 or more is held at 255.
        // Testing for 100 first avoids dividing by zero, and a grey pixel with saturation 0 stays
        // grey.
        if (sat < 0) s = s * (sat + 100) * 0.01;
        else if (sat > 0 && s > 0) s = sat == 100 || s / (1 - sat * 0.01) >= 255 ? 255 : s / (1 - sat * 0.01);
        c = P::HslToRgb255(h.hue + hue, s, h.lightness);
        const double f = light * 0.01;
        for (BYTE* v : {&c.rgbRed, &c.rgbGreen, &c.rgbBlue}) {
            // Brightening mixes towards white, darkening scales towards black. With light 30 a
            // channel of 100 becomes 76.5 + 70 + 0.5 = 147; with -30 it becomes 70.
            if (light > 0) *v = Clip(255 * f + (1 - f) * *v + 0.5);
            else if (light < 0) *v = BYTE((light + 100) * *v / 100);
        }
        return true;
    });
}

void CoolYellowing(const CDibImage& src, CDibImage& dst)
{
    const auto a = Curve({{75, 0}, {115, 127}, {200, 255}}), b = Curve({{5, 0}, {112, 127}, {234, 255}});
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        // All three channels are rebuilt from this one lightness, so the original hue is
        // discarded. At 200, blue is 0.15 * 200 + 0.85 * 136 = 145.6 before Clip, while the red
        // curve's knot at 255 gives 246.75, hence the warm tone.
        const int v = (std::max({c.rgbRed, c.rgbGreen, c.rgbBlue}) + std::min({c.rgbRed, c.rgbGreen, c.rgbBlue})) / 2;
        c.rgbRed = Clip(0.15 * v + 0.85 * At(a, v));
        c.rgbGreen = Clip(0.15 * v + 0.85 * ((At(b, v) * 225) >> 8));
        c.rgbBlue = Clip(0.15 * v + 0.85 * ((v * 175) >> 8));
        return true;
    });
}

void LevelsMidtoneLift(const CDibImage& src, CDibImage& dst)
{
    const auto t = Curve({{0, 0}, {100, 127}, {255, 255}});
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        for (BYTE* v : {&c.rgbRed, &c.rgbGreen, &c.rgbBlue}) *v = At(t, *v);
        return true;
    });
}

static void LightMix(const CDibImage& src, CDibImage& dst, const float* weight, const std::vector<int>& curve)
{
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        // The weight is the share of the original that is kept, the rest coming from the curve. It
        // is read once, before the loop overwrites the channels, so all three use the same weight.
        const float h = weight[Luma(c)];
        for (BYTE* v : {&c.rgbRed, &c.rgbGreen, &c.rgbBlue}) *v = BYTE(float(*v) * h + (1 - h) * float(At(curve, *v)));
        return true;
    });
}

void AddLight(const CDibImage& src, CDibImage& dst, int range, int strength, int boost)
{
    const double d = range * 0.3625 + 110;
    const int top = int(d) + 80;
    int bottom = boost >= 1 ? int(d) : 0;
    // This overrides the boost rule above. Range 300 gives a top of 298, so bottom becomes 255 and
    // the weight is 0 for every luma: the whole picture follows the curve. Range 100 with boost 3
    // gives 146 and 226 instead, so luma 186 gets a weight of 0.5.
    if (top > 255) bottom = 255;
    float w[256];
    for (int i = 0; i < 256; i++) w[i] = i < bottom ? 0.0f : i < top ? float(i - bottom) / float(top - bottom) : 1.0f;
    // The middle knot moves left and up, which brightens. Strength 40 with boost 3 moves it by 16
    // and 24, to (111, 151).
    LightMix(src, dst, w,
             Curve({{0, 0},
                    {127 - int(strength * (boost * 0.032 + 0.32)), 127 + int(strength * (boost * 0.096 + 0.32))},
                    {255, 255}}));
}

void SubLight(const CDibImage& src, CDibImage& dst, int range, int boost)
{
    // The reverse of AddLight: shadows are kept and highlights follow a darkening curve. Range 65
    // gives c = 213 and bottom = 133, so luma 173 is mixed half and half. Where c is 0 or less the
    // ramp branch is not reached, so its divisor cannot be zero there.
    const int c = int((400 - range) * 0.6375), bottom = std::max(c - 80, 0);
    float w[256];
    for (int i = 0; i < 256; i++) w[i] = i < bottom ? 1.0f : i < c ? 1.0f - float(i - bottom) / float(c - bottom) : 0.0f;
    const int k = int(boost * 12.8);
    LightMix(src, dst, w, Curve({{0, 0}, {127 + k, 127 - k}, {255, 255}}));
}

void Afterglow(const CDibImage& src, CDibImage& dst, int threshold, int transition, int vivid)
{
    CopyInto(src, dst);
    const auto t = Curve({{0, 0}, {int(128 + 0.214 * vivid), int(128 - 0.214 * vivid)}, {255, 255}});
    const int n = std::max(threshold - transition - 30, 0);
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        const int i = Luma(c);
        // Equality with the threshold is tested before the division because threshold 0 also makes
        // n 0, and black pixels would otherwise compute 0 / 0.
        const float w = i < n ? 0.0f : i > threshold ? 1.0f : i == threshold ? 1.0f : float(i - n) / float(threshold - n);
        c.rgbRed = BYTE((1 - w) * At(t, c.rgbRed) + w * c.rgbRed);
        // Both green terms use the same curve value, so the weight affects nothing but rounding.
        // Red takes the curve in dark pixels and blue takes it in bright ones.
        c.rgbGreen = BYTE(w * At(t, c.rgbGreen) + (1 - w) * At(t, c.rgbGreen));
        c.rgbBlue = BYTE(w * At(t, c.rgbBlue) + (1 - w) * c.rgbBlue);
        return true;
    });
}

void HdrDetail(const CDibImage& src, CDibImage& dst, int shadow, int highlight)
{
    const auto l = Curve({{0, 128}, {81, 208}, {192, 237}, {255, 255}});
    const auto d = Curve({{0, 0}, {64, 39}, {172, 49}, {255, 115}});
    const float q = float(shadow * 0.01), r = float(highlight * 0.01);
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        for (BYTE* v : {&c.rgbRed, &c.rgbGreen, &c.rgbBlue}) {
            // The old value is saved because both passes need it: m overlays it with the dark
            // curve, then the light curve's value serves as base with m on top. At shadow 50,
            // black gives m = 0, Overlay(128, 0) = 2 and a result of 1.
            const int o = *v;
            const int m = int(o * (1 - r) + r * Overlay(o, At(d, o)));
            *v = BYTE((1 - q) * m + q * Overlay(At(l, o), m));
        }
        return true;
    });
}

void Positive(const CDibImage& src, CDibImage& dst, int detail, int contrast, int exposure, int saturation,
              int portrait)
{
    const int e = exposure * 50 / 100;
    const auto t = Curve({{0, 0}, {160 - e, 160 + e}, {255, 255}});
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        for (BYTE* v : {&c.rgbRed, &c.rgbGreen, &c.rgbBlue}) *v = At(t, *v);
        return true;
    });
    dst.Light(0, contrast);
    // The blur has to follow the curve and the contrast step, since the next pass multiplies dst
    // by its own blurred copy.
    const CDibImage b = Blurred(dst, 4.0);
    const double k = detail * 0.01;
    Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const RGBQUAD X = dst.GetPixelColor(x, y), Y = b.GetPixelColor(x, y);
        // Both forms start from the product scaled by 1 / 255. With k = 0.5, 200 over 150 gives
        // 0.5 * 117 + 0.5 * 200 = 158.5 normally, but about 58.8 in portrait mode, where none of
        // the unblurred value is added back.
        auto f = [&](int a, int bb) { return portrait ? Clip(a * bb * k * 0.003921569) : Clip((1 - k) * (a * bb / 255) + k * a); };
        c = Saturate(Rgb(f(X.rgbRed, Y.rgbRed), f(X.rgbGreen, Y.rgbGreen), f(X.rgbBlue, Y.rgbBlue)), saturation * 0.01);
        return true;
    });
}

void NegativePress(const CDibImage& src, CDibImage& dst, int black, int green, int blue, int portrait)
{
    const auto rt = Curve({{black, 0}, {255, 255}});
    const auto id = Curve({});
    const auto rc = Curve({{50, 0}, {120, 127}, {255, 255}});
    const auto gc = Curve({{40, 0}, {115, 127}, {220, 255}});
    const auto bc = Curve({{25, 0}, {100, 127}, {150, 255}});
    const double g = green * 0.01, b = blue * 0.01;
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        const int G = c.rgbGreen, B = c.rgbBlue;
        c.rgbRed = At(portrait ? id : rc, At(rt, c.rgbRed));
        // The channel is damped more the brighter it is: at 10 percent, green 200 becomes 200 *
        // (255 - 20) / 255 = 184. Outside portrait mode the steeper gc curve then follows.
        c.rgbGreen = At(portrait ? id : gc, int(G * (255 - G * g) * 0.003921569));
        c.rgbBlue = At(portrait ? id : bc, int(B * (255 - B * b) * 0.003921569));
        return true;
    });
    dst.Light(portrait ? -3 : 5, 16);
}

void ReduceRedSaturation(const CDibImage& src, CDibImage& dst, int amount, int saturation)
{
    float t[256];
    for (int k = 0; k < 256; k++) {
        // The fifth power makes the effect fade quickly as green rises: amount 60 gives 0.6 at
        // green 0, about 0.197 at 51 and 0 at 255.
        const double f = (255 - k) / 255.0;
        t[k] = float(amount * 0.01 * (f * f * f * f * f));
    }
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        const HslColor h = P::RgbToHsl(c);
        // Only fairly saturated pixels within 30 degrees of pure red pass; others return false
        // with c untouched. Such a pixel has red as its largest channel and above zero, which the
        // divisions by R below rely on.
        if (!(h.saturation > 0.35 && (h.hue < 0.08333 || h.hue > 0.91667))) return false;
        const int R = c.rgbRed, G = c.rgbGreen, B = c.rgbBlue, m = int(R * t[G]);
        // Green and blue shrink in proportion to red, which roughly keeps the hue. For 200, 51, 60
        // at amount 60, m is 39 and the result before Saturate is 161, 42, 49.
        c = Saturate(Rgb(std::max(R - m, 0), std::max(G - m * G / R, 0), std::max(B - B * m / R, 0)), saturation * 0.01);
        return true;
    });
}

void FadeYellow(const CDibImage& src, CDibImage& dst, int strength, int mode)
{
    const auto t = Curve({{0, 0}, {int(128 - 0.32 * strength), int(0.32 * strength + 128)}, {255, 255}});
    const float factor = float(strength * 0.0015);
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        HslColor h = P::RgbToHsl(c);
        // The limits are 10 and 70 degrees. Mode 0 raises blue inside this band and leaves other
        // pixels alone; the other mode lowers saturation there but sends every pixel through HSL
        // and back.
        const bool yellow = h.hue >= 0.02778 && h.hue <= 0.19444;
        if (mode == 0) {
            if (yellow) c.rgbBlue = At(t, c.rgbBlue);
            return true;
        }
        if (yellow) h.saturation = std::clamp(h.saturation - factor, 0.0, 1.0);
        c = P::HslToRgb(h.hue, h.saturation, h.lightness);
        return true;
    });
}

void AbStyle(const CDibImage& src, CDibImage& dst, int strength)
{
    const double x = strength * 0.305;
    const auto down = Curve({{0, 0}, {70, int(70 - x)}, {255, 255}}), up = Curve({{0, 0}, {70, int(x + 70)}, {255, 255}});
    Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        int R = c.rgbRed;
        const double deg = P::RgbToHsl(c).hue * 360;
        if (deg <= 60 || deg >= 300) {
            const int mn = std::min({c.rgbRed, c.rgbGreen, c.rgbBlue}), mx = std::max({c.rgbRed, c.rgbGreen, c.rgbBlue});
            // If two channels tie, none lies strictly between the extremes and mid stays at the
            // minimum. For 200, 120, 80 mid is 120, h is 17 and red rises to 215.
            int mid = mn;
            if (c.rgbRed > mn && c.rgbRed < mx) mid = c.rgbRed;
            else if (c.rgbGreen > mn && c.rgbGreen < mx) mid = c.rgbGreen;
            else if (c.rgbBlue > mn && c.rgbBlue < mx) mid = c.rgbBlue;
            const int h = int((1 - R * 0.00392156862745098) * (mx - mid));
            R = int(R + 0.9 * h);
        }
        const BYTE g = At(up, c.rgbGreen);
        // Blue takes the curved green value; the original blue matters only through the hue and
        // the red correction.
        c = Rgb(At(down, R), g, g);
        return true;
    });
}

void Lambency(const CDibImage& src, CDibImage& dst, int light, int softness)
{
    const CDibImage b = Blurred(src, 6.0);
    const auto t = Curve({{0, 0}, {40, 40}, {int(192 - 0.18 * light), int(0.18 * light + 192)}, {255, 255}});
    // This is the share of the sharp picture: softness 51 keeps about 64 percent and takes the
    // rest from the blur.
    const float o = float(1 - softness * 0.007 * 256 * 0.00392156862745098);
    Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const RGBQUAD bl = b.GetPixelColor(x, y);
        c = Rgb(At(t, int((1 - o) * bl.rgbRed + o * c.rgbRed)), At(t, int((1 - o) * bl.rgbGreen + o * c.rgbGreen)),
                At(t, int((1 - o) * bl.rgbBlue + o * c.rgbBlue)));
        return true;
    });
}

void Prettify(const CDibImage& src, CDibImage& dst, int smoothing, int whitening, int range, int soften)
{
    const CDibImage b = Blurred(src, smoothing);
    // Pixels darker than t keep part of their unsmoothed colour, in proportion to luma. Range 70
    // gives t = 156; range 25 gives 271, above any luma, so even white is not fully replaced.
    const int t = int(255 - (range * 2.55 - 80));
    const auto curve = Curve({{0, 0}, {int(127 - 0.32 * whitening), int(0.32 * whitening + 127)}, {255, 255}});
    Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const int l = (11 * c.rgbBlue + 30 * c.rgbRed + 59 * c.rgbGreen) / 100;
        const float m = l < t ? float(l) / float(t) : 1.0f;
        const RGBQUAD bl = b.GetPixelColor(x, y);
        c = Rgb(int((1 - m) * c.rgbRed + m * At(curve, bl.rgbRed)), int((1 - m) * c.rgbGreen + m * At(curve, bl.rgbGreen)),
                int((1 - m) * c.rgbBlue + m * At(curve, bl.rgbBlue)));
        return true;
    });
    if (soften == 1) {
        // Lambency reads its source while writing dst, so it gets a separate copy of the finished
        // first pass.
        const CDibImage again(dst);
        Lambency(again, dst, 20, 30);
    }
}

void EnjoyableStyle(const CDibImage& src, CDibImage& dst, int radius, int saturation, int strength)
{
    const CDibImage b = Blurred(src, radius);
    const double k = strength * 0.008 + 0.2;
    Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const RGBQUAD n = Saturate(b.GetPixelColor(x, y), saturation * 0.01);
        // Taking the smaller channel means the saturated blur can darken but not brighten.
        // Strength 100 uses that minimum alone, strength 0 only a fifth of it.
        c = Rgb(Clip(k * std::min(c.rgbRed, n.rgbRed) + (1 - k) * c.rgbRed),
                Clip(k * std::min(c.rgbGreen, n.rgbGreen) + (1 - k) * c.rgbGreen),
                Clip(k * std::min(c.rgbBlue, n.rgbBlue) + (1 - k) * c.rgbBlue));
        return true;
    });
}

void OverlayBlend(const CDibImage& texture, const CDibImage& src, CDibImage& dst, int opacity)
{
    const double m = opacity * 0.01;
    LONG dx = 0, dy = 0;
    // A texture that differs from the picture in both width and height is read relative to the
    // selection box; otherwise picture coordinates are used directly.
    if (src.SelectionIsValid() && texture.GetWidth() != src.GetWidth() && texture.GetHeight() != src.GetHeight()) {
        RECT box;
        src.SelectionGetBox(box);
        dx = box.left, dy = box.bottom;
    }
    Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const RGBQUAD t = texture.GetPixelColor(x - dx, y - dy);
        c = Rgb(Clip(m * Overlay(c.rgbRed, t.rgbRed) + (1 - m) * c.rgbRed),
                Clip(m * Overlay(c.rgbGreen, t.rgbGreen) + (1 - m) * c.rgbGreen),
                Clip(m * Overlay(c.rgbBlue, t.rgbBlue) + (1 - m) * c.rgbBlue));
        return true;
    });
}

void StudioStyle(const CDibImage& src, CDibImage& dst, int strength, int r, int g, int b)
{
    const CDibImage bl = Blurred(src, 4.0);
    const auto k = Curve({{0, 0}, {109, 141}, {255, 255}});
    const float s = float(strength * 0.01);
    Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const RGBQUAD q = bl.GetPixelColor(x, y);
        const int l = (59 * q.rgbGreen + 11 * q.rgbBlue + 30 * q.rgbRed) / 100;
        // The tint is overlaid and mixed in, the curve lifts the result, and that becomes the base
        // for the blurred luma. With strength 50 and tint 23, a value of 109 gives an overlay of
        // 19 and a mix of 64 before the curve.
        auto f = [&](int v, int t) { return Overlay(At(k, int((1 - s) * v + s * Overlay(v, t))), l); };
        c = Rgb(f(c.rgbRed, r), f(c.rgbGreen, g), f(c.rgbBlue, b));
        return true;
    });
}

static int LomoAlpha(int x, int y, const int* p)
{
    const int d = int(std::sqrt(double((x - 257) * (x - 257) + (y - 257) * (y - 257))));
    // Alpha grows with distance from the centre and stops at p[1]. Range 80 sets the radius to
    // 339, and the quarter's corner lies 363 away, so corners reach the full value.
    return d < p[0] ? d * p[1] / p[0] : p[1];
}

void Lomo(const CDibImage& src, CDibImage& dst, int range, int noise, int contrast, int r, int g, int b)
{
    // Light and Noise work on dst in place, so it must hold the picture first. The last pass then
    // reads dst rather than c to pick up their result.
    CopyInto(src, dst);
    const int p[2] = {int(range * 1.05 + 255), int(range * 2.55)};
    dst.Light(-20, contrast);
    dst.Noise(noise);
    // Black as the tint means no tint; any other colour takes a 20 percent share.
    const double k = r == 0 && g == 0 && b == 0 ? 1 : 0.8;
    LONG left, bottom;
    const CDibImage mask = ScaledMask(src, LomoAlpha, p, left, bottom);
    Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const float a = float(1 - mask.AlphaGet(x - left, y - bottom) * 0.00392156862745098);
        const RGBQUAD t = dst.GetPixelColor(x, y);
        c = Rgb(Clip(a * (k * t.rgbRed + (1 - k) * r)), Clip(a * (k * t.rgbGreen + (1 - k) * g)),
                Clip(a * (k * t.rgbBlue + (1 - k) * b)));
        return true;
    });
}

static int VignetteAlpha(int x, int y, const int* p)
{
    const int f = p[0], h = p[1], g = p[2], A = p[3];
    // The corner square fades by distance from (g, g), which rounds the frame's inner corner. Size
    // 50 gives f = 12, h = 55 and g = 67; the straight edges below fall from A at 12 to 0 at 67,
    // and beyond that the mask is clear.
    if (f <= x && x <= g && f <= y && y <= g) {
        const int d = int(std::sqrt(double((x - g) * (x - g) + (y - g) * (y - g))));
        return d < h ? d * A / h : A;
    }
    if (f < y && y < g && x > g) return (g - y) * A / h;
    if (x <= f) return A;
    if (x < g && y > g) return (g - x) * A / h;
    if (y <= f) return A;
    return 0;
}

void Vignette(const CDibImage& src, CDibImage& dst, int size, int density, int r, int g, int b)
{
    CopyInto(src, dst);
    const int p[4] = {size / 4, size + 5, size / 4 + size + 5, int(density * 2.3)};
    LONG left, bottom;
    const CDibImage mask = ScaledMask(src, VignetteAlpha, p, left, bottom);
    Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const int a = mask.AlphaGet(x - left, y - bottom);
        // Shifting by 8 divides by 256, so even with alpha 0 a channel of 255 comes out as 254.
        c = Rgb((c.rgbRed * (255 - a) + a * r) >> 8, (c.rgbGreen * (255 - a) + a * g) >> 8, (c.rgbBlue * (255 - a) + a * b) >> 8);
        return true;
    });
}

void CharcoalDraw(const CDibImage& src, CDibImage& dst, int radius, int density, int charcoal, int level)
{
    CDibImage c2(src);
    const LONG w = LONG(src.GetWidth());
    std::vector<BYTE> grey(size_t(w) * src.GetHeight());
    LONG l = 0, b = 0, r = w, t = LONG(src.GetHeight());
    if (src.SelectionIsValid()) {
        RECT box;
        src.SelectionGetBox(box);
        l = box.left, r = box.right, b = box.bottom, t = box.top;
    }
    const int T = level + 80;
    for (LONG y = b; y < t; y++)
        for (LONG x = l; x < r; x++) {
            const RGBQUAD c = src.GetPixelColor(x, y);
            int g = (59 * c.rgbGreen + 11 * c.rgbBlue + 30 * c.rgbRed) / 100;
            if (charcoal == 1) g = g >= T ? 255 : 0;
            // Indexed by whole-picture coordinates even with a selection, so the last pass can
            // look up x and y unchanged.
            grey[size_t(y) * w + x] = BYTE(g);
            c2.SetPixelColor(x, y, Rgb(255 - g, 255 - g, 255 - g), false);
        }
    const CDibImage c3(c2);
    GaussianBlur(c3, c2, radius, 0, 1);
    const float e = float(density * 0.008);
    Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const int v = c2.GetPixelColor(x, y).rgbRed, bb = grey[size_t(y) * w + x];
        // A flat area turns white: grey 100 over an inverted blur of 155 gives 100 * 256 / 100,
        // capped at 255. Next to an edge, where the blur is 105, it gives 170 and leaves a line.
        // The test for 255 prevents a division by zero.
        const int s = v == 255 ? 255 : std::min(255, bb * 256 / (255 - v));
        c = Rgb(int((1 - e) * s + e * c.rgbRed), int((1 - e) * s + e * c.rgbGreen), int((1 - e) * s + e * c.rgbBlue));
        return true;
    });
}

void Mosaic(const CDibImage& src, CDibImage& dst, int size)
{
    LONG l = 0, b = 0, r = LONG(src.GetWidth()), t = LONG(src.GetHeight());
    if (src.SelectionIsValid()) {
        RECT box;
        src.SelectionGetBox(box);
        l = box.left, r = box.right, b = box.bottom, t = box.top;
    }
    for (LONG cb = b; cb < t; cb += size)
        for (LONG cl = l; cl < r; cl += size) {
            // Cells start at the box corner and are cut off at its far edges, so the corner
            // samples stay inside. The size must be positive or the loops would not advance.
            const LONG w = std::min<LONG>(size, r - cl), h = std::min<LONG>(size, t - cb);
            const RGBQUAD s[5] = {src.GetPixelColor(cl, cb), src.GetPixelColor(cl + w - 1, cb),
                                  src.GetPixelColor(cl, cb + h - 1), src.GetPixelColor(cl + w - 1, cb + h - 1),
                                  src.GetPixelColor(cl + w / 2, cb + h / 2)};
            int sr = 0, sg = 0, sb = 0;
            for (const RGBQUAD& q : s) sr += q.rgbRed, sg += q.rgbGreen, sb += q.rgbBlue;
            // All five samples are read before the cell is written and cells do not overlap, so
            // working in place is possible. The average uses the whole cell, but only selected
            // pixels receive it.
            for (LONG y = cb; y < cb + h; y++)
                for (LONG x = cl; x < cl + w; x++)
                    if (src.SelectionIsInside(x, y)) dst.SetPixelColor(x, y, Rgb(sr / 5, sg / 5, sb / 5), false);
        }
}

}  // namespace ref
