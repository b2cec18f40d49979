// Conversions between RGB and HSL on two scales: hue in degrees with
// saturation and lightness 0..255 (single precision), and everything 0..1
// (double precision).
#include "EffectProcessor.h"
#include "ToneMath.h"

#include <algorithm>

// Each scale has its own forward and backward function, and no state is shared. Going forward,
// lightness is the mean of the largest and smallest channel, and saturation is their spread
// measured against the room left at that lightness. Going back, m1 and m2 are rebuilt as two
// levels whose mean is the lightness, and a helper reads one curve at three hues a third of a turn
// apart. Greys skip the hue arithmetic in both directions.
HslColor CEffectProcessor::RgbToHsl255(RGBQUAD colour)
{
    const float r = colour.rgbRed, g = colour.rgbGreen, b = colour.rgbBlue;
    const float mn = std::min({r, g, b}), mx = std::max({r, g, b});
    const float d = mx - mn;
    float l = (mx + mn) / 2.0f;
    float h = 0.0f, s = 0.0f;
    if (d != 0.0f) {
        // Both formulas divide by 256 at lightness 128, so they meet there. For (200, 100, 50), l
        // is 125, s is 256 * 150 / 250 = 153.6 and the hue is 20.
        s = l < 128.0f ? 256.0f * d / (mx + mn) : 256.0f * d / (512.0f - mx - mn);
        if (mx == r) h = 60.0f * (g - b) / d;
        else if (mx == g) h = 120.0f + 60.0f * (b - r) / d;
        else h = 240.0f + 60.0f * (r - g) / d;
        // Red with more blue than green gives a hue of -60..0, which is moved to the top of the
        // circle.
        if (h < 0.0f) h += 360.0f;
        else if (h >= 360.0f) h -= 360.0f;
    }
    if (s >= 256.0f) s = 255.0f;
    if (l >= 256.0f) l = 255.0f;
    return HslColor{h, s, l};
}

// Wraps by one turn only, so hue must lie in -360..720; HslToRgb255 passes -120..480 for a hue of
// 0..360.
float CEffectProcessor::HueToChannel255(float m1, float m2, float hue)
{
    if (hue < 0.0f) hue += 360.0f;
    if (hue >= 360.0f) hue -= 360.0f;
    const float sixtieth = 0.016666668f;
    if (hue < 60.0f) return m1 + (m2 - m1) * hue * sixtieth;
    if (hue < 180.0f) return m2;
    if (hue < 240.0f) return m1 + (m2 - m1) * (240.0f - hue) * sixtieth;
    return m1;
}

RGBQUAD CEffectProcessor::HslToRgb255(double hue, double saturation, double lightness)
{
    if (saturation == 0.0) {
        const BYTE v = TruncByte(lightness);
        return Rgb(v, v, v);
    }
    float m2 = float(lightness < 128.0 ? lightness * (saturation + 256.0) / 256.0
                                       : lightness + saturation - lightness * saturation / 256.0);
    // Above 255 m2 is rounded to a whole level, and anything above 254 is 255.
    if (m2 > 254.0f) m2 = 255.0f;
    // Taken from the adjusted m2, so that the pair still averages to lightness: at 200 with m2 at
    // 255, m1 is 145.
    const float m1 = float(2.0 * lightness - m2);
    return Rgb(TruncByte(HueToChannel255(m1, m2, float(hue + 120.0))),
               TruncByte(HueToChannel255(m1, m2, float(hue))),
               TruncByte(HueToChannel255(m1, m2, float(hue - 120.0))));
}

HslColor CEffectProcessor::RgbToHsl(RGBQUAD colour)
{
    const double k = 0.00392156862745098;
    const double r = colour.rgbRed * k, g = colour.rgbGreen * k, b = colour.rgbBlue * k;
    const double mn = std::min({r, g, b}), mx = std::max({r, g, b});
    const double d = mx - mn;
    const double l = (mx + mn) * 0.5;
    if (d == 0.0) return HslColor{0.0, 0.0, l};
    const double s = l < 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
    const double dr = ((mx - r) / 6.0 + d / 2.0) / d;
    const double dg = ((mx - g) / 6.0 + d / 2.0) / d;
    const double db = ((mx - b) / 6.0 + d / 2.0) / d;
    double h;
    // The halves cancel, leaving (g - b) / (6 * d). This is negative when blue exceeds green, down
    // to -1/6; HueToRgb adds the missing turn on the way back.
    if (r == mx) h = db - dg;
    else if (g == mx) h = 1.0 / 3.0 + dr - db;
    else h = 2.0 / 3.0 + dg - dr;
    return HslColor{h, s, l};
}

double CEffectProcessor::HueToRgb(double m1, double m2, double hue)
{
    if (hue < 0.0) hue += 1.0;
    if (hue > 1.0) hue -= 1.0;
    if (6.0 * hue < 1.0) return m1 + (m2 - m1) * 6.0 * hue;
    if (2.0 * hue < 1.0) return m2;
    if (3.0 * hue < 2.0) return m1 + (m2 - m1) * (2.0 / 3.0 - hue) * 6.0;
    return m1;
}

RGBQUAD CEffectProcessor::HslToRgb(double hue, double saturation, double lightness)
{
    if (saturation == 0.0) {
        const BYTE v = TruncByte(lightness * 255.0);
        return Rgb(v, v, v);
    }
    const double m2 = lightness < 0.5 ? lightness * (1.0 + saturation)
                                      : lightness + saturation - saturation * lightness;
    const double m1 = 2.0 * lightness - m2;
    return Rgb(TruncByte(255.0 * HueToRgb(m1, m2, hue + 1.0 / 3.0)), TruncByte(255.0 * HueToRgb(m1, m2, hue)),
               TruncByte(255.0 * HueToRgb(m1, m2, hue - 1.0 / 3.0)));
}
