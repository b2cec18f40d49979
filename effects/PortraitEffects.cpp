// Portrait and colour-style effects: positive film, cross processing, red
// detail, portrait yellow removal, colour-tone style, skin smoothing, soft
// glow and the freehand painting style.
#include "PixelLoop.h"
#include "ToneMath.h"
#include "WorkingCopies.h"

namespace {

// The portrait section's luma.
int PortraitLuma(const RGBQUAD& c) { return (11 * c.rgbBlue + 30 * c.rgbRed + 59 * c.rgbGreen) / 100; }

// The colour with its 0..1 saturation moved by delta and limited to 0..1.
RGBQUAD ShiftSaturation(RGBQUAD c, double delta)
{
    // Hue and lightness pass through unchanged. A saturation of 0.7 moved by 0.5 stops at 1.0.
    const HslColor hsl = CEffectProcessor::RgbToHsl(c);
    return CEffectProcessor::HslToRgb(hsl.hue, std::clamp(hsl.saturation + delta, 0.0, 1.0), hsl.lightness);
}

}  // namespace

// Works in stages on dst: a tone curve, then contrast, then a blend of that result with its own
// blurred copy. The last loop walks src only for its area and selection; the colours come from dst
// and the blur.
EffectResult CEffectProcessor::Positive(const CDibImage* src, CDibImage* dst, int detail, int contrast,
                                        int exposure, int saturation, int portrait)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(detail, 0, 100) || !InRange(contrast, -100, 100) || !InRange(exposure, -100, 100) ||
        !InRange(saturation, -100, 100) || !InRange(portrait, 0, 1))
        return EffectError::BadParameter;
    // Exposure moves the curve's third point across the diagonal: 100 gives e = 50 and the point
    // (110, 210), which brightens; -100 gives (210, 110), which darkens.
    const int e = exposure * 50 / 100;
    const int x[4] = {0, 0, 160 - e, 255}, y[4] = {0, 0, 160 + e, 255};
    ApplySplineCurve(src, dst, 0, 3, x, y, 0);
    dst->Light(0, contrast);
    const std::unique_ptr<CDibImage> blurred = BlurredCopy(*this, *dst, 4.0);
    if (!blurred) return EffectError::NoMemory;
    const double k = detail * 0.01;
    // film reads the picture the loop writes. That works because each pixel reads only its own
    // position before it is replaced; neighbours come in through the separate blurred copy.
    const PixelReader film(*dst), soft(*blurred);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG px, LONG py) {
        const RGBQUAD a = film.Get(px, py), b = soft.Get(px, py);
        // Both forms multiply the sharp value X by the blurred Y. For X = 200, Y = 100 and detail
        // 50 the portrait form gives about 39, the other 0.5 * 78 + 0.5 * 200 = 139. At detail 0
        // the portrait form is black, while the other is the plain product.
        auto blend = [&](int X, int Y) {
            return portrait ? TruncByte(X * Y * k * 0.003921569) : TruncByte((1.0 - k) * (X * Y / 255) + k * X);
        };
        c = ShiftSaturation(Rgb(blend(a.rgbRed, b.rgbRed), blend(a.rgbGreen, b.rgbGreen), blend(a.rgbBlue, b.rgbBlue)),
                            saturation * 0.01);
        return true;
    });
    return EffectResult();
}

EffectResult CEffectProcessor::NegativePress(const CDibImage* src, CDibImage* dst, int blackPoint,
                                             int greenCompression, int blueCompression, int portrait)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(blackPoint, 0, 100) || !InRange(greenCompression, 0, 100) || !InRange(blueCompression, 0, 100) ||
        !InRange(portrait, 0, 1))
        return EffectError::BadParameter;
    const ChannelTable black = CurveTable({{blackPoint, 0}, {255, 255}});
    // In portrait mode the identity tables leave only the black point and the two compressions at
    // work.
    const ChannelTable red = portrait ? IdentityTable() : CurveTable({{50, 0}, {120, 127}, {255, 255}});
    const ChannelTable green = portrait ? IdentityTable() : CurveTable({{40, 0}, {115, 127}, {220, 255}});
    const ChannelTable blue = portrait ? IdentityTable() : CurveTable({{25, 0}, {100, 127}, {150, 255}});
    const double g = greenCompression * 0.01, b = blueCompression * 0.01;
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) {
        const int G = c.rgbGreen, B = c.rgbBlue;
        c.rgbRed = red[black[c.rgbRed]];
        // Compression bends the channel down more the brighter it is: at 100 percent, 200 becomes
        // 200 * 55 / 255 = 43. The factor is slightly above 1 / 255, so that at 0 percent 255
        // still indexes 255 and does not fall to 254.
        c.rgbGreen = green[int(G * (255 - G * g) * 0.003921569)];
        c.rgbBlue = blue[int(B * (255 - B * b) * 0.003921569)];
        return c;
    });
    dst->Light(portrait ? -3 : 5, 16);
    return EffectResult();
}

EffectResult CEffectProcessor::ReduceRedSaturation(const CDibImage* src, CDibImage* dst, int amount, int saturation)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(amount, 0, 100) || !InRange(saturation, 0, 100)) return EffectError::BadParameter;
    // Indexed by green and falling with the fifth power, so the darkening is strongest where green
    // is low and fades quickly as it rises.
    float darken[256];
    for (int k = 0; k < 256; k++) {
        const double f = (255 - k) / 255.0;
        darken[k] = float(amount * 0.01 * (f * f * f * f * f));
    }
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG, LONG) {
        const HslColor hsl = RgbToHsl(c);
        // Hue runs from 0 to 1, so these limits are 30 degrees either side of red. Red is then the
        // largest channel and, with this saturation, above zero, which the divisions by R below
        // rely on. Returning false leaves the pixel in dst as it is.
        if (!(hsl.saturation > 0.35 && (hsl.hue < 0.08333 || hsl.hue > 0.91667))) return false;
        const int R = c.rgbRed, G = c.rgbGreen, B = c.rgbBlue;
        // Red loses m, and green and blue lose the same share. With amount 100, the colour 200,
        // 51, 40 has darken 0.8^5 = 0.328, so m = 65 and the result is 135, 35, 27 before the
        // saturation is raised.
        const int m = int(float(R) * darken[G]);
        c = ShiftSaturation(Rgb(std::max(R - m, 0), std::max(G - m * G / R, 0), std::max(B - B * m / R, 0)),
                            saturation * 0.01);
        return true;
    });
    return EffectResult();
}

EffectResult CEffectProcessor::FadeYellow(const CDibImage* src, CDibImage* dst, int strength, int mode)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(strength, 0, 100) || !InRange(mode, 0, 1)) return EffectError::BadParameter;
    // The limits are hues of 10 and 70 degrees.
    auto yellowish = [](const HslColor& hsl) { return hsl.hue >= 0.02778 && hsl.hue <= 0.19444; };
    if (mode == 0) {
        // Strength 100 puts the middle point at (96, 160), lifting blue and so weakening yellow;
        // strength 0 leaves it on the diagonal.
        const ChannelTable blue =
            CurveTable({{0, 0}, {int(128 - 0.32 * strength), int(0.32 * strength + 128)}, {255, 255}});
        ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) {
            if (yellowish(RgbToHsl(c))) c.rgbBlue = blue[c.rgbBlue];
            return c;
        });
    } else {
        // At full strength the saturation drops by 0.15.
        const float factor = float(strength * 0.0015);
        ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) {
            HslColor hsl = RgbToHsl(c);
            if (yellowish(hsl)) hsl.saturation = std::clamp(hsl.saturation - factor, 0.0, 1.0);
            return HslToRgb(hsl.hue, hsl.saturation, hsl.lightness);
        });
    }
    return EffectResult();
}

EffectResult CEffectProcessor::AbStyle(const CDibImage* src, CDibImage* dst, int strength)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(strength, 0, 100)) return EffectError::BadParameter;
    const double x = strength * 0.305;
    // At strength 100 the two middle points are (70, 39) and (70, 100): red is lowered, green
    // raised.
    const ChannelTable down = CurveTable({{0, 0}, {70, int(70 - x)}, {255, 255}});
    const ChannelTable up = CurveTable({{0, 0}, {70, int(x + 70)}, {255, 255}});
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) {
        int R = c.rgbRed;
        const double degrees = RgbToHsl(c).hue * 360;
        if (degrees <= 60 || degrees >= 300) {
            const int ch[3] = {c.rgbRed, c.rgbGreen, c.rgbBlue};
            const int mn = std::min({ch[0], ch[1], ch[2]}), mx = std::max({ch[0], ch[1], ch[2]});
            // mid is the value strictly between the extremes; when two channels are equal there is
            // none and it stays at the lowest.
            int mid = mn;
            for (int v : ch)
                if (v > mn && v < mx) {
                    mid = v;
                    break;
                }
            // Lifts red by how far it stands above the middle channel, less so when it is already
            // bright. 200, 100, 50 gives h = 21 and R = 218. The lift is smaller than the room
            // left up to 255, so R remains a valid index for down.
            const int h = int((1 - R * 0.00392156862745098) * (mx - mid));
            R = int(R + 0.9 * h);
        }
        // Green fills the blue channel too; the source's blue counts only through the hue and the
        // red lift.
        const BYTE g = up[c.rgbGreen];
        return Rgb(down[R], g, g);
    });
    return EffectResult();
}

EffectResult CEffectProcessor::Prettify(const CDibImage* src, CDibImage* dst, int smoothing, int whitening,
                                        int range, int soften)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(smoothing, 0, 8) || !InRange(whitening, 0, 100) || !InRange(range, 0, 100) ||
        !InRange(soften, 0, 1))
        return EffectError::BadParameter;
    const std::unique_ptr<CDibImage> blurred = BlurredCopy(*this, *src, smoothing);
    if (!blurred) return EffectError::NoMemory;
    // t runs from 335 at range 0 down to 80 at range 100, so the division below never meets zero.
    // Above t the weight is 1; at range 0 even white gets only 255 / 335 = 0.76.
    const int t = int(255 - (range * 2.55 - 80));
    float weight[256];
    for (int i = 0; i < 256; i++) weight[i] = i < t ? float(i) / float(t) : 1.0f;
    const ChannelTable curve =
        CurveTable({{0, 0}, {int(127 - 0.32 * whitening), int(0.32 * whitening + 127)}, {255, 255}});
    const PixelReader soft(*blurred);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        // The luma weights sum to 100, so the index stays within 0..255. Bright pixels take more
        // of the blurred, whitened colour, while dark ones such as hair or eyes keep their detail.
        const float m = weight[PortraitLuma(c)];
        const RGBQUAD b = soft.Get(x, y);
        auto smooth = [&](BYTE s, BYTE v) { return TruncByte((1.0f - m) * float(s) + m * float(curve[v])); };
        c = Rgb(smooth(c.rgbRed, b.rgbRed), smooth(c.rgbGreen, b.rgbGreen), smooth(c.rgbBlue, b.rgbBlue));
        return true;
    });
    // Runs in place on the finished result: Lambency makes its blurred copy before its loop writes
    // anything.
    if (soften == 1) return Lambency(dst, dst, 20, 30);
    return EffectResult();
}

EffectResult CEffectProcessor::Lambency(const CDibImage* src, CDibImage* dst, int light, int softness)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(light, 0, 100) || !InRange(softness, 0, 100)) return EffectError::BadParameter;
    const std::unique_ptr<CDibImage> blurred = BlurredCopy(*this, *src, 6.0);
    if (!blurred) return EffectError::NoMemory;
    // The point (40, 40) holds the shadows while light lifts the bright part; at 100 the third
    // point is (174, 210).
    const ChannelTable curve =
        CurveTable({{0, 0}, {40, 40}, {int(192 - 0.18 * light), int(0.18 * light + 192)}, {255, 255}});
    // o is the share of the sharp pixel: 1 at softness 0 and about 0.3 at 100, so some sharpness
    // is always kept. The two shares sum to 1, which keeps the index into curve within a byte.
    const float o = float(1 - softness * 0.007 * 256 * 0.00392156862745098);
    const PixelReader soft(*blurred);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const RGBQUAD b = soft.Get(x, y);
        auto glow = [&](BYTE bv, BYTE sv) { return curve[int((1.0f - o) * float(bv) + o * float(sv))]; };
        c = Rgb(glow(b.rgbRed, c.rgbRed), glow(b.rgbGreen, c.rgbGreen), glow(b.rgbBlue, c.rgbBlue));
        return true;
    });
    return EffectResult();
}

EffectResult CEffectProcessor::EnjoyableStyle(const CDibImage* src, CDibImage* dst, int radius, int saturation,
                                              int strength)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(radius, 0, 10) || !InRange(saturation, 0, 100) || !InRange(strength, 0, 100))
        return EffectError::BadParameter;
    const std::unique_ptr<CDibImage> blurred = BlurredCopy(*this, *src, radius);
    if (!blurred) return EffectError::NoMemory;
    // The effect's share runs from 0.2 to 1, so strength 0 still paints a little.
    const double k = strength * 0.008 + 0.2;
    const PixelReader soft(*blurred);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const RGBQUAD n = ShiftSaturation(soft.Get(x, y), saturation * 0.01);
        // Taking the smaller value means the blur can only darken. With k = 0.6, 200 over a
        // blurred 100 becomes about 140, while 100 under a blurred 200 stays 100.
        auto paint = [&](BYTE s, BYTE v) { return TruncByte(k * std::min(s, v) + (1.0 - k) * s); };
        c = Rgb(paint(c.rgbRed, n.rgbRed), paint(c.rgbGreen, n.rgbGreen), paint(c.rgbBlue, n.rgbBlue));
        return true;
    });
    return EffectResult();
}
