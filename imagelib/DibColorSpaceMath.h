// The colour-space formulas of one colour, inline so that the splits,
// Combine and the histogram operations run them without a call per pixel.
// The constants are single precision and every result truncates.
#pragma once

#include "DibImage.h"
#include "PixelWalk.h"

namespace colorspace {

using pixelwalk::LimitTrunc;

// A converted triple: first component in the red byte, second in green,
// third in blue, fourth byte 0.
inline RGBQUAD Triple(int first, int second, int third)
{
    // RGBQUAD lists blue first, hence the reversed order.
    RGBQUAD q = {BYTE(third), BYTE(second), BYTE(first), 0};
    return q;
}

// Integer conversion with hue, saturation and lightness each on a byte scale; red, green and blue
// lie at hues 0, 85 and 170. Pure red has sum 255 and gives hue 0, saturation 255, lightness 128.
inline RGBQUAD RGBtoHSL(RGBQUAD rgb)
{
    const int r = rgb.rgbRed, g = rgb.rgbGreen, b = rgb.rgbBlue;
    const int mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const int mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
    const int sum = mx + mn;
    const int l = (sum * 255 + 255) / 510;
    // Greys must leave here: d would be 0 as a divisor below, and so would sum for black and 510 -
    // sum for white.
    if (mx == mn) return Triple(170, 0, l);
    const int d = mx - mn;
    const int s = l <= 127 ? (d * 255 + sum / 2) / sum : (d * 255 + (510 - sum) / 2) / (510 - sum);
    const int rd = ((mx - r) * 42 + d / 2) / d;
    const int gd = ((mx - g) * 42 + d / 2) / d;
    const int bd = ((mx - b) * 42 + d / 2) / d;
    int h;
    // Red 255, green 0, blue 128 gives bd 21 and gd 42, so h is -21 and is stored as 235.
    if (r == mx) h = bd - gd;
    else if (g == mx) h = 85 + rd - bd;
    else h = 170 + gd - rd;
    // Only the low byte is kept: a negative hue wraps to 256 - |hue|.
    return Triple(h & 255, s, l);
}

// Hue is in degrees and is wrapped by one turn at most, enough for the 120 degrees HSLtoRGB adds
// or takes off. The level climbs from m1 to m2 over the first 60 degrees, stays to 180 and falls
// back by 240; hue 30 lies halfway.
inline float HueToRGB(float m1, float m2, float hue)
{
    if (hue > 360) hue -= 360;
    if (hue < 0) hue += 360;
    if (hue < 60) return m1 + (m2 - m1) * hue * 0.016666668f;
    if (hue < 180) return m2;
    if (hue < 240) return m1 + (m2 - m1) * (240 - hue) * 0.016666668f;
    return m1;
}

inline RGBQUAD HSLtoRGB(RGBQUAD hsl)
{
    // Byte 255 stands for 360 degrees here, and for 1 in the two lines below.
    const float h = hsl.rgbRed * 1.4117647f;
    const float s = hsl.rgbGreen * 0.003921569f;
    const float l = hsl.rgbBlue * 0.003921569f;
    const float m2 = l <= 0.5f ? l * (1 + s) : l + s - l * s;
    const float m1 = 2 * l - m2;
    if (s == 0) {
        const int v = int(l * 255);
        return Triple(v, v, v);
    }
    return Triple(int(HueToRGB(m1, m2, h + 120) * 255) & 255, int(HueToRGB(m1, m2, h) * 255) & 255,
                  int(HueToRGB(m1, m2, h - 120) * 255) & 255);
}

inline RGBQUAD RGBtoYUV(RGBQUAD rgb)
{
    const float r = rgb.rgbRed, g = rgb.rgbGreen, b = rgb.rgbBlue;
    const int y = int(0.299f * r + 0.587f * g + 0.114f * b);
    // Both differences use the already truncated y and are centred on 128. Pure red gives y 76, u
    // 85 and v 255.
    const int u = int((b - y) * 0.565f + 128);
    const int v = int((r - y) * 0.713f + 128);
    return Triple(dibrows::ClampByte(y), dibrows::ClampByte(u), dibrows::ClampByte(v));
}

inline RGBQUAD YUVtoRGB(RGBQUAD yuv)
{
    const float y = yuv.rgbRed, u = yuv.rgbGreen - 128.0f, v = yuv.rgbBlue - 128.0f;
    // Truncation costs a little on the way back: 76, 85, 255 returns red 254, green 0, blue 0.
    const int r = int(y + 1.403f * v);
    const int g = int(y - 0.344f * u - 0.714f * v);
    const int b = int(y + 1.770f * u);
    return Triple(dibrows::ClampByte(r), dibrows::ClampByte(g), dibrows::ClampByte(b));
}

inline RGBQUAD RGBtoYIQ(RGBQUAD rgb)
{
    const float r = rgb.rgbRed, g = rgb.rgbGreen, b = rgb.rgbBlue;
    const int y = int(0.2992f * r + 0.5868f * g + 0.1140f * b);
    // Strong colours can leave the byte range: pure red reaches 279 here and is clamped to 255, so
    // YIQtoRGB cannot restore it exactly.
    const int i = int(0.5960f * r - 0.2742f * g - 0.3219f * b + 128);
    const int q = int(0.2109f * r - 0.5229f * g + 0.3120f * b + 128);
    return Triple(dibrows::ClampByte(y), dibrows::ClampByte(i), dibrows::ClampByte(q));
}

inline RGBQUAD YIQtoRGB(RGBQUAD yiq)
{
    const float y = yiq.rgbRed, i = yiq.rgbGreen - 128.0f, q = yiq.rgbBlue - 128.0f;
    const int r = int(y + 0.956f * i + 0.621f * q);
    const int g = int(y - 0.273f * i - 0.647f * q);
    const int b = int(y - 1.104f * i + 1.701f * q);
    return Triple(dibrows::ClampByte(r), dibrows::ClampByte(g), dibrows::ClampByte(b));
}

inline RGBQUAD RGBtoXYZ(RGBQUAD rgb)
{
    const float r = rgb.rgbRed, g = rgb.rgbGreen, b = rgb.rgbBlue;
    // The results stay within 0 ... 255; the limit only guards the byte.
    const double x = 0.412453f * r + 0.357580f * g + 0.180423f * b;
    const double y = 0.212671f * r + 0.715160f * g + 0.072169f * b;
    // The last factor brings z, whose weights add up to about 1.089, back into a byte; XYZtoRGB
    // undoes it with k.
    const double z = (0.019334f * r + 0.119193f * g + 0.950227f * b) * 0.9184837f;
    return Triple(LimitTrunc(x), LimitTrunc(y), LimitTrunc(z));
}

inline RGBQUAD XYZtoRGB(RGBQUAD xyz)
{
    const float x = xyz.rgbRed, y = xyz.rgbGreen, z = xyz.rgbBlue, k = 1.088751f;
    // Byte triples that match no RGB colour can give results below 0 or above 255, hence the
    // clamping.
    const int r = int(3.240479f * x - 1.537150f * y - 0.498535f * z * k);
    const int g = int(-0.969256f * x + 1.875992f * y + 0.041556f * z * k);
    const int b = int(0.055648f * x - 0.204043f * y + 1.057311f * z * k);
    return Triple(dibrows::ClampByte(r), dibrows::ClampByte(g), dibrows::ClampByte(b));
}

} // namespace colorspace
