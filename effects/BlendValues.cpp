// The blend values of the 24 layer blend modes and their compositing weights.
#include "BlendModes.h"
#include "ToneMath.h"

#include <algorithm>
#include <cmath>

namespace blend {

namespace {

// Channel values of the whole-pixel modes stay doubles holding whole numbers
// until the end, so that no intermediate value overflows an int.
double T(double v) { return std::trunc(v); }
// Truncates rather than rounds. The negated form of the test sends a NaN to 0, since v > 0.0 is
// false for it.
BYTE ClampReal(double v) { return v > 0.0 ? (v < 255.0 ? BYTE(v) : BYTE(255)) : BYTE(0); }

RGBQUAD Channels(double r, double g, double b) { return Rgb(ClampReal(r), ClampReal(g), ClampReal(b)); }

// Darker and lighter colour weigh red and green only.
int DarkLight(const RGBQUAD& c) { return int(0.413 * c.rgbRed + 0.587 * c.rgbGreen); }

// The closing 0.5 makes the later truncation in MoveToLuma round to nearest. It cancels out in the
// difference of two such lumas that PixelValue passes as d.
double Y601(const RGBQUAD& c) { return 0.587 * c.rgbGreen + 0.299 * c.rgbRed + 0.114 * c.rgbBlue + 0.5; }

// The source's channels moved by d, then pulled back into 0..255 about the
// luma L = trunc(target luma).
RGBQUAD MoveToLuma(const RGBQUAD& source, double targetLuma, double d)
{
    double c[3] = {T(source.rgbRed + d + 0.5), T(source.rgbGreen + d + 0.5), T(source.rgbBlue + d + 0.5)};
    const double mx = std::max({c[0], c[1], c[2]}), mn = std::min({c[0], c[1], c[2]});
    const double L = T(targetLuma);
    // Scales the distances from L so that the largest channel lands on 255 and a channel equal to
    // L stays put. With L = 100 and mx = 300, a channel of 200 becomes 100 + 100 * 155 / 200 + 0.5
    // = 178. L is at most 255, so mx - L can't be 0 here.
    if (mx > 255)
        for (double& v : c) v = T(L + (v - L) * (255 - L) / (mx - L) + 0.5);
    // Here the smallest channel lands on 0. mn was taken before the scaling above, which is sound
    // because the channels lie at most 255 apart: a move that pushes one past 255 can't push
    // another below 0.
    if (mn < 0)
        for (double& v : c) v = T(L - L * (v - L) / (mn - L) + 0.5);
    return Channels(c[0], c[1], c[2]);
}

// A colour of hue h, chroma C and luma Y whose channel order is that of the
// hue source (rows 1..6: RGB, RBG, GRB, GBR, BRG, BGR by falling size).
RGBQUAD HueChromaLuma(const RGBQUAD& hueSource, double h, double C, double Y)
{
    // The channel order picks the formula, so h has to be the hue of this same hueSource. Ties go
    // to the earlier row; a grey, with h = 0, takes the first.
    const int r = hueSource.rgbRed, g = hueSource.rgbGreen, b = hueSource.rgbBlue;
    const double s60 = 0.016666666666666666;
    double R, G, B;
    if (r >= g && g >= b) {
        // Solves 0.3 R + 0.59 G + 0.11 B = Y for the smallest channel, given R = B + C and G = B +
        // C * h / 60; 0.00983 is 0.59 / 60. With h = 20, C = 100 and Y = 100, B is 50, R is 150
        // and G is 83.
        B = T(Y - 0.3 * C - C * h * 0.009833333333333333);
        R = B + C;
        G = T(C * h * s60 + B);
        // When the colour doesn't fit, R is held at 255 and the luma is solved again for B, giving
        // up chroma to keep the luma. With h = 0, C = 200 and Y = 200, B = 140 would need R = 340;
        // instead B and G become 176.
        if (R > 255) {
            R = 255;
            B = T((Y - 76.5 - 2.5075 * h) / (0.7 - 0.0099 * h));
            G = T((1 - 0.0167 * h) * B + 4.25 * h);
        }
        if (B < 0) {
            B = 1;
            R = T((Y - 0.7 - 0.0099 * h) / (0.0099 * h + 0.3));
            G = T((R + 1) * h * 0.0167 + 1);
        }
    } else if (r >= b && b >= g) {
        // P is the signed angle from the hue of the largest channel, here from -60 up to just
        // below 0, so subtracting C * P * s60 raises the middle channel above the smallest.
        const double P = h - 360;
        G = T(Y - 0.3 * C + C * P * 0.0018333333333333333);
        R = G + C;
        B = T(G - C * P * s60);
        if (R > 255) {
            R = 255;
            G = T((0.4675 * h + Y - 244.8) / (0.0018 * h + 0.05));
            B = T(G - (255 - G) * P * s60);
        }
        // The smallest channel is held at 1, not 0, and R is solved from the luma with G = 1.
        if (G < 0) {
            G = 1;
            R = T((Y - 0.04 - 0.0018 * h) / (0.948 - 0.0018 * h));
            B = T(1 - (R - 1) * P * s60);
        }
    } else if (g >= r && r >= b) {
        const double P = h - 120;
        B = T(Y - 0.59 * C + C * P * 0.005);
        R = T(B - C * P * s60);
        G = B + C;
        if (G > 255) {
            G = 255;
            B = T((1.275 * h + Y - 303.45) / (0.005 * h - 0.19));
            R = T(B - (255 - B) * P * s60);
        }
        if (B < 0) {
            B = 1;
            G = T((Y - 0.005 * h + 0.49) / (1.09 - 0.005 * h));
            R = T(1 - (G - 1) * P * s60);
        }
    } else if (g >= b && b >= r) {
        // The middle channel now lies on the far side of green, so P is positive and its term is
        // added instead of subtracted.
        const double P = h - 120;
        R = T(Y - 0.59 * C - C * P * 0.0018333333333333333);
        G = R + C;
        B = T(C * P * s60 + R);
        if (G > 255) {
            G = 255;
            R = T((Y - 94.35 - 0.4675 * h) / (0.63 - 0.0018 * h));
            B = T((255 - R) * P * s60 + R);
        }
        if (R < 0) {
            R = 1;
            G = T((Y - 0.52 + 0.0018 * h) / (0.0018 * h + 0.37));
            B = T((G - 1) * P * s60 + 1);
        }
    } else if (b >= r && r >= g) {
        const double P = h - 240;
        G = T(Y - C * P * 0.005 - 0.11 * C);
        R = T(C * P * s60 + G);
        B = G + C;
        if (B > 255) {
            B = 255;
            G = T((Y + 277.95 - 1.275 * h) / (2.09 - 0.005 * h));
            R = T((255 - G) * P * s60 + G);
        }
        if (G < 0) {
            G = 1;
            B = T((Y - 2.09 + 0.005 * h) / (0.005 * h - 1.09));
            R = T((B - 1) * P * s60 + 1);
        }
    } else {
        // Reached only when b > g > r, as the ties were taken above; P is negative again.
        const double P = h - 240;
        R = T(C * P * 0.009833333333333333 + Y - 0.11 * C);
        G = T(R - C * P * s60);
        B = R + C;
        if (B > 255) {
            B = 255;
            R = T((2.5075 * h + Y - 629.85) / (0.0098 * h - 1.47));
            G = T(R - (255 - R) * P * s60);
        }
        if (R < 0) {
            R = 1;
            B = T((Y + 1.47 - 0.0098 * h) / (2.47 - 0.0098 * h));
            G = T(1 - (B - 1) * P * s60);
        }
    }
    return Channels(R, G, B);
}

int Chroma(const RGBQUAD& c)
{
    return std::max({c.rgbRed, c.rgbGreen, c.rgbBlue}) - std::min({c.rgbRed, c.rgbGreen, c.rgbBlue});
}

// Uses the weights that HueChromaLuma's equations are built on, so the two must change together.
// Nothing is added for rounding.
double Y30(const RGBQUAD& c) { return 0.30 * c.rgbRed + 0.11 * c.rgbBlue + 0.59 * c.rgbGreen; }

}  // namespace

RGBQUAD PixelValue(int mode, RGBQUAD top, RGBQUAD bottom)
{
    switch (mode) {
    // On equal weights this mode keeps the bottom pixel while mode 11 takes the top one. DarkLight
    // truncates to an int, so colours that differ slightly can tie.
    case 6: return DarkLight(bottom) > DarkLight(top) ? top : bottom;
    case 11: return DarkLight(bottom) <= DarkLight(top) ? top : bottom;
    case 21: return HueChromaLuma(top, CEffectProcessor::RgbToHsv(top).hue, Chroma(bottom), Y30(bottom));
    case 22: return HueChromaLuma(bottom, CEffectProcessor::RgbToHsv(bottom).hue, Chroma(top), Y30(bottom));
    case 23: return MoveToLuma(top, Y601(bottom), Y601(bottom) - Y601(top));
    case 24: return MoveToLuma(bottom, Y601(top), Y601(top) - Y601(bottom));
    default: return bottom;
    }
}

Weights WeightsFor(int topAlpha, int bottomAlpha)
{
    const double At = topAlpha * kUnit, Ab = bottomAlpha * kUnit;
    Weights w;
    w.top = At * (1 - Ab);
    w.blend = At * Ab;
    w.bottom = Ab * (1 - At);
    w.divisor = At + Ab * (1 - At);
    // Truncated: two alphas of 128 give a divisor of about 0.752 and an alpha of 191.
    w.alpha = BYTE(255 * w.divisor);
    // The divisor is 0 in this case, so Compose has to test none before it divides.
    w.none = topAlpha == 0 && bottomAlpha == 0;
    w.unitDivisor = w.divisor == 1.0;
    // Exact comparison works because 255 * kUnit rounds to exactly 1.0, so two opaque pixels give
    // weights of exactly 0, 1 and 0.
    w.pure = w.top == 0.0 && w.blend == 1.0 && w.bottom == 0.0 && w.unitDivisor;
    return w;
}

}  // namespace blend

HsvColor CEffectProcessor::RgbToHsv(RGBQUAD colour)
{
    const double r = colour.rgbRed * blend::kUnit, g = colour.rgbGreen * blend::kUnit,
                 b = colour.rgbBlue * blend::kUnit;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double h = 0;
    if (mx != mn) {
        // Adding 360 when g < b keeps the hue from going negative, and the RBG row of
        // HueChromaLuma relies on it. Red is tested first, so equal red and blue over a smaller
        // green give 300.
        if (mx == r) h = 60 * (g - b) / (mx - mn) + (g < b ? 360 : 0);
        else if (mx == g) h = 60 * (b - r) / (mx - mn) + 120;
        else h = 60 * (r - g) / (mx - mn) + 240;
    }
    // Black has mx = 0 and gets saturation 0 instead of a division by zero.
    return HsvColor{h, mx == 0 ? 0 : 1 - mn / mx, mx};
}
