// Plain layer blend modes: the blend value and the compositing of each
// pixel computed afresh through GetPixelColor and AlphaGet.
#include "PlainEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace plain {

namespace {

// 1/255, which takes a byte to the range 0 to 1.
const double k = 0.00392156862745098;

int clamp(int v) { return std::min(255, std::max(0, v)); }
double tr(double v) { return std::trunc(v); }
// Cuts the fraction after limiting to 0..255. A NaN, which a quotient of zeros can give, becomes 0
// explicitly.
BYTE clampd(double v) { return BYTE(std::isnan(v) ? 0 : std::min(255.0, std::max(0.0, v))); }

// Hue in degrees from 0 up to 360, with 0 for greys, where the divisor would be zero. When red is
// largest and blue exceeds green the angle would be negative, so 360 is added: red 255, green 0,
// blue 128 gives about -30.1 + 360 = 329.9.
double HueOf(RGBQUAD c)
{
    const double r = c.rgbRed * k, g = c.rgbGreen * k, b = c.rgbBlue * k;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    if (mx == mn) return 0;
    if (mx == r) return 60 * (g - b) / (mx - mn) + (g < b ? 360 : 0);
    if (mx == g) return 60 * (b - r) / (mx - mn) + 120;
    return 60 * (r - g) / (mx - mn) + 240;
}

// Rows of the hue table: the channel order of the hue source, falling.
RGBQUAD FromHue(RGBQUAD src, double h, double C, double Y)
{
    const int r = src.rgbRed, g = src.rgbGreen, b = src.rgbBlue;
    const double d60 = 0.016666666666666666;
    double R, G, B;
    // The first match wins on ties. A grey source has hue 0 and lands in row 1, where green equals
    // blue, so any chroma given to it comes out as red.
    int row = r >= g && g >= b ? 1 : r >= b && b >= g ? 2 : g >= r && r >= b ? 3 : g >= b && b >= r ? 4
            : b >= r && r >= g ? 5 : 6;
    switch (row) {
    case 1:
        // Finds the lowest channel from luma, adds the chroma for the highest and places the
        // middle one by hue. For h = 30, C = 60, Y = 100: B = tr(100 - 18 - 17.7) = 64, R = 124, G
        // = 94. The other rows follow the same pattern with the channels exchanged.
        B = tr(Y - 0.3 * C - C * h * 0.009833333333333333), R = B + C, G = tr(C * h * d60 + B);
        // A highest channel above 255 is pinned there and the other two are computed again; G
        // reads the new B, so the order counts. The next line then tests that new B and pins a
        // negative one at 1.
        if (R > 255) R = 255, B = tr((Y - 76.5 - 2.5075 * h) / (0.7 - 0.0099 * h)), G = tr((1 - 0.0167 * h) * B + 4.25 * h);
        if (B < 0) B = 1, R = tr((Y - 0.7 - 0.0099 * h) / (0.0099 * h + 0.3)), G = tr((R + 1) * h * 0.0167 + 1);
        break;
    case 2: {
        // P is the signed distance from the hue of the largest channel: 360 here, 120 for green,
        // 240 for blue. In this row it runs from -60 to 0, hence the minus sign that lifts B above
        // G.
        const double P = h - 360;
        G = tr(Y - 0.3 * C + C * P * 0.0018333333333333333), R = G + C, B = tr(G - C * P * d60);
        if (R > 255) R = 255, G = tr((0.4675 * h + Y - 244.8) / (0.0018 * h + 0.05)), B = tr(G - (255 - G) * P * d60);
        if (G < 0) G = 1, R = tr((Y - 0.04 - 0.0018 * h) / (0.948 - 0.0018 * h)), B = tr(1 - (R - 1) * P * d60);
        break;
    }
    case 3: {
        const double P = h - 120;
        B = tr(Y - 0.59 * C + C * P * 0.005), R = tr(B - C * P * d60), G = B + C;
        if (G > 255) G = 255, B = tr((1.275 * h + Y - 303.45) / (0.005 * h - 0.19)), R = tr(B - (255 - B) * P * d60);
        if (B < 0) B = 1, G = tr((Y - 0.005 * h + 0.49) / (1.09 - 0.005 * h)), R = tr(1 - (G - 1) * P * d60);
        break;
    }
    case 4: {
        const double P = h - 120;
        R = tr(Y - 0.59 * C - C * P * 0.0018333333333333333), G = R + C, B = tr(C * P * d60 + R);
        if (G > 255) G = 255, R = tr((Y - 94.35 - 0.4675 * h) / (0.63 - 0.0018 * h)), B = tr((255 - R) * P * d60 + R);
        if (R < 0) R = 1, G = tr((Y - 0.52 + 0.0018 * h) / (0.0018 * h + 0.37)), B = tr((G - 1) * P * d60 + 1);
        break;
    }
    case 5: {
        const double P = h - 240;
        G = tr(Y - C * P * 0.005 - 0.11 * C), R = tr(C * P * d60 + G), B = G + C;
        if (B > 255) B = 255, G = tr((Y + 277.95 - 1.275 * h) / (2.09 - 0.005 * h)), R = tr((255 - G) * P * d60 + G);
        if (G < 0) G = 1, B = tr((Y - 2.09 + 0.005 * h) / (0.005 * h - 1.09)), R = tr((B - 1) * P * d60 + 1);
        break;
    }
    default: {
        const double P = h - 240;
        R = tr(C * P * 0.009833333333333333 + Y - 0.11 * C), G = tr(R - C * P * d60), B = R + C;
        if (B > 255) B = 255, R = tr((2.5075 * h + Y - 629.85) / (0.0098 * h - 1.47)), G = tr(R - (255 - R) * P * d60);
        if (R < 0) R = 1, B = tr((Y + 1.47 - 0.0098 * h) / (2.47 - 0.0098 * h)), G = tr(1 - (B - 1) * P * d60);
        break;
    }
    }
    // RGBQUAD is filled in the order blue, green, red.
    RGBQUAD out = {clampd(B), clampd(G), clampd(R), 0};
    return out;
}

// Shifts all channels by d, then pulls them towards the luma L if one leaves the byte range, which
// keeps their order.
RGBQUAD ToLuma(RGBQUAD s, double Yt, double d)
{
    double c[3] = {tr(s.rgbRed + d + 0.5), tr(s.rgbGreen + d + 0.5), tr(s.rgbBlue + d + 0.5)};
    const double mx = std::max({c[0], c[1], c[2]}), mn = std::min({c[0], c[1], c[2]}), L = tr(Yt);
    // mx stays the value from before the loop, so all three channels shrink by the same factor.
    // With L = 200 and mx = 300, 300 becomes 255 and 250 becomes 228. The next line does the same
    // at the lower end, bringing mn to 0.
    for (int i = 0; i < 3 && mx > 255; i++) c[i] = tr(L + (c[i] - L) * (255 - L) / (mx - L) + 0.5);
    for (int i = 0; i < 3 && mn < 0; i++) c[i] = tr(L - L * (c[i] - L) / (mn - L) + 0.5);
    RGBQUAD out = {clampd(c[2]), clampd(c[1]), clampd(c[0]), 0};
    return out;
}

// The 0.5 makes a later truncation round to nearest; it cancels out in the differences BlendPixel
// passes to ToLuma.
double Y(RGBQUAD p) { return 0.587 * p.rgbGreen + 0.299 * p.rgbRed + 0.114 * p.rgbBlue + 0.5; }
int Chroma(RGBQUAD p) { return std::max({p.rgbRed, p.rgbGreen, p.rgbBlue}) - std::min({p.rgbRed, p.rgbGreen, p.rgbBlue}); }
// Unlike Y, this uses the weights 0.30, 0.59 and 0.11 that the factors in FromHue are built on,
// and adds no rounding.
double Luma30(RGBQUAD p) { return 0.30 * p.rgbRed + 0.11 * p.rgbBlue + 0.59 * p.rgbGreen; }
// A brightness that ignores blue, used to choose between whole pixels. Cutting to an integer turns
// near values into ties.
int RG(RGBQUAD p) { return int(0.413 * p.rgbRed + 0.587 * p.rgbGreen); }

}  // namespace

// Blends one channel, t from the top and b from the bottom, in integer arithmetic that drops
// fractions. Modes that need the whole pixel are handled by BlendPixel; an unlisted mode gives -1,
// which becomes 255 when BlendPixel casts it to BYTE.
int BlendChannel(int mode, int t, int b)
{
    switch (mode) {
    case 2: return t < b ? t : b;
    case 3: return (t * b) / 255;
    case 4: return t == 0 ? 0 : clamp((255 * (t + b - 255)) / t);
    case 5: return clamp(t + b - 255);
    case 7: return t > b ? t : b;
    case 8: return 255 - ((255 - t) * (255 - b)) / 255;
    case 9: return t == 255 ? 255 : clamp((255 * b) / (255 - t));
    case 10: return clamp(t + b);
    case 12: return clamp(b > 128 ? 255 - ((255 - t) * (255 - b)) / 128 : (t * b) / 128);
    case 13:
        // The second term is an integer division, cut before the sum. For t = 200, b = 64: 0.501 x
        // 145 = 72.64, plus 3520 / 128 = 27, gives 99.
        if (t > 128) return int(tr(std::pow(b * k, 0.5) * (2 * t - 255) + ((255 - t) * b) / 128));
        if (t == 128) return b;
        return int(tr(std::pow(b * k, 2.0) * (255 - 2 * t) + (t * b) / 128));
    case 14: return clamp(t > 128 ? 255 - ((255 - t) * (255 - b)) / 128 : (t * b) / 128);
    case 15:
        // The ends are settled first because 2 * t and 255 - t are divisors below. For t = 100, b
        // = 200 the darker half gives 255 x -55 / 200 + 255 = 185.
        if (t == 0) return 0;
        if (t == 128) return b;
        if (t == 255) return 255;
        if (t < 128) return clamp((255 * (b - 255)) / (2 * t) + 255);
        return clamp((128 * b) / (255 - t));
    case 16: return clamp(b + 2 * t - 255);
    case 17:
        // A dark top sets a ceiling of 2t, a light one a floor of 2t - 255: with t = 200 a bottom
        // of 100 rises to 145, while 180 stays.
        if (t <= 128) return b < 2 * t ? b : clamp(2 * t);
        return b > 2 * t - 255 ? b : clamp(2 * t - 255);
    case 18:
        if (t + b > 255) return 255;
        if (t + b < 255) return 0;
        return b >= 128 ? 255 : 0;
    case 19: return std::abs(t - b);
    // Dividing by 128 rather than 127.5 makes white on white 510 - 508 = 2, not 0.
    case 20: return t + b - (t * b) / 128;
    default: return -1;
    }
}

RGBQUAD BlendPixel(int mode, RGBQUAD t, RGBQUAD b)
{
    switch (mode) {
    // Takes the darker pixel whole, the bottom one on a tie; mode 11 takes the lighter one and
    // gives ties to the top.
    case 6: return RG(b) > RG(t) ? t : b;
    case 11: return RG(b) <= RG(t) ? t : b;
    // Hue from the top, chroma and luma from the bottom. Mode 22 takes only the chroma from the
    // top; 23 and 24 keep one pixel's colour and shift it to the other's luma.
    case 21: return FromHue(t, HueOf(t), Chroma(b), Luma30(b));
    case 22: return FromHue(b, HueOf(b), Chroma(t), Luma30(b));
    case 23: return ToLuma(t, Y(b), Y(b) - Y(t));
    case 24: return ToLuma(b, Y(t), Y(t) - Y(b));
    case 1: return t;
    default: {
        RGBQUAD v = {BYTE(BlendChannel(mode, t.rgbBlue, b.rgbBlue)), BYTE(BlendChannel(mode, t.rgbGreen, b.rgbGreen)),
                     BYTE(BlendChannel(mode, t.rgbRed, b.rgbRed)), 0};
        return v;
    }
    }
}

void BlendLayers(int mode, const CDibImage& top, CDibImage& bottom, LONG x, LONG y)
{
    const LONG Wt = LONG(top.GetWidth()), Ht = LONG(top.GetHeight());
    const LONG Wb = LONG(bottom.GetWidth()), Hb = LONG(bottom.GetHeight());
    if (x + Wt < 0 || Hb - y < 0) return;
    // y counts down from the top edge while rows count up from the bottom, so the layer's lowest
    // row falls on Hb - Ht - y. With Hb = 100, Ht = 20, y = 10 it covers rows 70 to 89. The limits
    // clip it to the bottom picture.
    for (LONG row = std::max(Hb - Ht - y, LONG(0)); row <= std::min(Hb - y, Hb) - 1; row++)
        for (LONG col = std::max(x, LONG(0)); col <= std::min(x + Wt, Wb) - 1; col++) {
            const LONG tx = col - x, ty = row - (Hb - Ht - y);
            const RGBQUAD t = top.GetPixelColor(tx, ty), b = bottom.GetPixelColor(col, row);
            int at = top.AlphaGet(tx, ty);
            const int ab = bottom.AlphaGet(col, row);
            // Dissolve makes each pixel fully opaque or fully clear at random. The remainder runs
            // from 0 to 254, so alpha 255 always shows and 0 never does. One rand() is drawn per
            // pixel, so the visiting order affects the result for a given seed.
            if (mode == 1) at = rand() % 255 < at ? 255 : 0;
            const RGBQUAD B = BlendPixel(mode, t, b);
            const double At = at * k, Ab = ab * k;
            auto ch = [&](int tc, int Bc, int bc) {
                if (at == 0 && ab == 0) return BYTE(0);
                // Weighs three parts: top alone, both overlapping (the blended value) and bottom
                // alone, divided by the joint coverage. The check above avoids 0 / 0 where both
                // pixels are clear.
                return BYTE(tr((At * (1 - Ab) * tc + At * Ab * Bc + Ab * (1 - At) * bc) / (At + Ab * (1 - At))));
            };
            RGBQUAD o = {ch(t.rgbBlue, B.rgbBlue, b.rgbBlue), ch(t.rgbGreen, B.rgbGreen, b.rgbGreen),
                         ch(t.rgbRed, B.rgbRed, b.rgbRed), 0};
            bottom.SetPixelColor(col, row, o, false);
            bottom.AlphaSet(col, row, at == 0 && ab == 0 ? BYTE(0) : BYTE(tr(255 * (At + Ab * (1 - At)))));
        }
}

}  // namespace plain
