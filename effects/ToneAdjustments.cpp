// Tone adjustments: white balance, yellow filter, black and white, faded
// photo, hue and saturation, the two darkroom tone commands, fill and reduce
// light, afterglow and shadow-highlight detail.
#include "PixelLoop.h"
#include "ToneMath.h"
#include "WorkingCopies.h"

namespace {

// Luma-driven mix of a pixel with its curved value, shared by fill light and
// reduce light: channel x weight + (1 - weight) x curve[channel].
EffectResult MixByLumaWeight(const CEffectProcessor& proc, const CDibImage& src, CDibImage& dst,
                             const float (&weight)[256], const ChannelTable& curve)
{
    // A weight of 1 keeps the pixel and 0 replaces it with its curved value. The luma picks one
    // weight for all three channels, so the mix varies with brightness and not with colour.
    ForEachPixelInBands(proc, src, dst, [&](RGBQUAD c) {
        const float h = weight[Luma(c)];
        auto mix = [&](BYTE v) { return TruncByte(float(v) * h + (1.0f - h) * float(curve[v])); };
        return Rgb(mix(c.rgbRed), mix(c.rgbGreen), mix(c.rgbBlue));
    });
    return EffectResult();
}

}  // namespace

EffectResult CEffectProcessor::WhiteBalance(const CDibImage* src, CDibImage* dst, int red, int green, int blue)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(red, 0, 255) || !InRange(green, 0, 255) || !InRange(blue, 0, 255))
        return EffectError::BadParameter;
    const int grey = int(0.108 * red + 0.588 * green + 0.299 * blue);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) {
        // Each channel gets one fixed offset, so a pixel equal to the reference colour turns
        // neutral. With reference 200, 180, 160 grey is 175, the offsets are -25, -5 and +15, and
        // that pixel becomes 175, 175, 175. Other pixels can leave 0..255 and are clamped.
        return Rgb(ClampByte(c.rgbRed + grey - red), ClampByte(c.rgbGreen + grey - green),
                   ClampByte(c.rgbBlue + grey - blue));
    }, Visit::WholeImage);
    return EffectResult();
}

EffectResult CEffectProcessor::YellowFilter(const CDibImage* src, CDibImage* dst, int strength)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(strength, 0, 100)) return EffectError::BadParameter;
    const ChannelTable same = IdentityTable();
    // Two points give a straight line through black, so the filter scales green and blue and
    // leaves red alone. At strength 100 white maps to green 191 and blue 127; at strength 0 both
    // lines are the identity.
    const ChannelTable green = CurveTable({{0, 0}, {255, int(255 - 0.64 * strength)}});
    const ChannelTable blue = CurveTable({{0, 0}, {255, int(255 - 1.28 * strength)}});
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) { return MapChannels(c, same, green, blue); });
    return EffectResult();
}

EffectResult CEffectProcessor::BlackAndWhite(const CDibImage* src, CDibImage* dst, int tonal, int contrast)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(tonal, 0, 100) || !InRange(contrast, -100, 100)) return EffectError::BadParameter;
    // The quarter points move in opposite directions around a fixed 127. Tonal 0 gives 84 and 172,
    // a flatter picture; 50 gives 64 and 192, practically a straight line; 100 gives 44 and 212, a
    // steeper one.
    const ChannelTable curve =
        CurveTable({{0, 0}, {64, int(84 - 0.4 * tonal)}, {127, 127}, {192, int(172 + 0.4 * tonal)}, {255, 255}});
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) {
        const BYTE grey = curve[int(0.11 * c.rgbBlue + 0.59 * c.rgbGreen + 0.30 * c.rgbRed)];
        return Rgb(grey, grey, grey);
    });
    // Contrast works on the finished grey values in dst, so it has to follow the pixel loop.
    dst->Light(0, contrast);
    return EffectResult();
}

EffectResult CEffectProcessor::OldPhoto(const CDibImage* src, CDibImage* dst, int fade, int contrast, int noise)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(fade, 0, 200) || !InRange(contrast, 0, 100) || !InRange(noise, 0, 100))
        return EffectError::BadParameter;
    // The range of 0 to 200 maps to a grey share of 0 to 1. At fade 100 the pixel 200, 100, 50 has
    // grey 124 and becomes 162, 112, 87; at 200 no colour is left.
    const float e = float(fade * 0.005);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) {
        const int grey = (11 * c.rgbBlue + 30 * c.rgbRed + 59 * c.rgbGreen) / 100;
        auto fadeTo = [&](BYTE v) { return TruncByte(e * float(grey) + (1.0f - e) * float(v)); };
        return Rgb(fadeTo(c.rgbRed), fadeTo(c.rgbGreen), fadeTo(c.rgbBlue));
    });
    // Contrast comes before noise. In the other order the contrast step would also amplify the
    // grain.
    dst->Light(0, contrast);
    dst->Noise(noise);
    return EffectResult();
}

EffectResult CEffectProcessor::HueSaturation(const CDibImage* src, CDibImage* dst, int hue, int saturation,
                                             int lightness)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(hue, -180, 180) || !InRange(saturation, -100, 100) || !InRange(lightness, -100, 100))
        return EffectError::BadParameter;
    const double f = lightness * 0.01;
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) {
        const HslColor hsl = RgbToHsl255(c);
        double s = hsl.saturation;
        if (saturation < 0) {
            // Negative values scale saturation down linearly, and -100 removes it. Positive values
            // divide instead: 50 doubles it, so 60 becomes 120 and anything from 127.5 up stops at
            // 255. Greys are left out because the limit of 255 at full strength would otherwise
            // give them a colour.
            s = s * (saturation + 100) * 0.01;
        } else if (saturation > 0 && s != 0.0) {
            // Saturation 100 divides by zero: every coloured pixel gets 255.
            const double divisor = 1.0 - saturation * 0.01;
            s = divisor <= 0.0 || s / divisor >= 255.0 ? 255.0 : s / divisor;
        }
        // The hue sum is handed over without being wrapped, so HslToRgb255 has to accept hues
        // outside the normal circle.
        RGBQUAD out = HslToRgb255(hsl.hue + hue, s, hsl.lightness);
        BYTE* ch[3] = {&out.rgbRed, &out.rgbGreen, &out.rgbBlue};
        // Lightness acts on the converted RGB bytes and not on the HSL lightness. Positive values
        // mix towards white with rounding, so 100 at lightness 40 becomes 162. Negative values
        // scale towards black in truncating integers, so 100 at -40 becomes 60.
        for (BYTE* v : ch) {
            if (lightness > 0) *v = TruncByte(255.0 * f + (1.0 - f) * *v + 0.5);
            else if (lightness < 0) *v = BYTE((lightness + 100) * *v / 100);
        }
        return out;
    });
    return EffectResult();
}

EffectResult CEffectProcessor::CoolYellowing(const CDibImage* src, CDibImage* dst)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    const ChannelTable a = CurveTable({{75, 0}, {115, 127}, {200, 255}});
    const ChannelTable b = CurveTable({{5, 0}, {112, 127}, {234, 255}});
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) {
        // Only the midpoint of the strongest and weakest channel is used from here on, so the
        // original hue is dropped and the result is a toned monochrome.
        const int v = (std::max({c.rgbRed, c.rgbGreen, c.rgbBlue}) + std::min({c.rgbRed, c.rgbGreen, c.rgbBlue})) / 2;
        // Each tone keeps 15 percent of the plain grey under its curve. White ends near 255, 228,
        // 186, a warm tint, while v = 40 gives 6 for red because curve a is still 0 there.
        auto tone = [v](int t) { return TruncByte(0.15 * v + 0.85 * t); };
        return Rgb(tone(a[v]), tone((b[v] * 225) >> 8), tone((v * 175) >> 8));
    });
    return EffectResult();
}

EffectResult CEffectProcessor::LevelsMidtoneLift(const CDibImage* src, CDibImage* dst)
{
    // Channel 0 means all three channels, and the last 0 leaves ignoreSelection off. Mid level 100
    // is raised to 127 while 0 and 255 stay put. Checking the frame is left to the routines
    // called.
    return ApplyLevels(src, dst, 0, 0, 100, 255, 0);
}

EffectResult CEffectProcessor::AddLight(const CDibImage* src, CDibImage* dst, int range, int strength, int boost)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(range, 0, 400) || !InRange(strength, 0, 100) || !InRange(boost, 0, 10))
        return EffectError::BadParameter;
    const double d = range * 0.3625 + 110;
    const int top = int(d) + 80;
    // When top passes 255, which happens from range 183 on, bottom becomes 255 and every weight is
    // 0, so the curve applies in full everywhere. Otherwise a boost of 1 or more keeps the curve
    // whole up to d, and boost 0 starts fading it out at black. Range 100 with boost 0 has top
    // 226, so luma 113 is mixed half and half.
    const int bottom = top > 255 ? 255 : boost >= 1 ? int(d) : 0;
    float weight[256];
    for (int i = 0; i < 256; i++)
        weight[i] = i < bottom ? 0.0f : i < top ? float(i - bottom) / float(top - bottom) : 1.0f;
    // The middle point moves left and up, which brightens. Strength 100 with boost 0 gives (95,
    // 159). Boost raises the output faster than it lowers the input, and the factors keep both
    // coordinates within 0..255, as SplineCurve requires.
    const ChannelTable curve = CurveTable({{0, 0},
                                           {127 - int(strength * (boost * 0.032 + 0.32)),
                                            127 + int(strength * (boost * 0.096 + 0.32))},
                                           {255, 255}});
    return MixByLumaWeight(*this, *src, *dst, weight, curve);
}

EffectResult CEffectProcessor::SubLight(const CDibImage* src, CDibImage* dst, int range, int boost)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(range, 0, 400) || !InRange(boost, 0, 5)) return EffectError::BadParameter;
    const int c = int((400 - range) * 0.6375);
    const int bottom = std::max(c - 80, 0);
    float weight[256];
    // The mirror image of AddLight: dark pixels are kept and bright ones take the curve. Range 200
    // gives c = 127 and bottom = 47, so luma 87 is mixed half and half. At range 400 both are 0,
    // the ramp branch is not reached, and its division by zero cannot happen.
    for (int i = 0; i < 256; i++)
        weight[i] = i < bottom ? 1.0f : i < c ? 1.0f - float(i - bottom) / float(c - bottom) : 0.0f;
    const int k = int(boost * 12.8);
    // The middle point moves right and down, which darkens: boost 5 gives k = 64 and the point
    // (191, 63). Boost 0 leaves a straight line.
    const ChannelTable curve = CurveTable({{0, 0}, {127 + k, 127 - k}, {255, 255}});
    return MixByLumaWeight(*this, *src, *dst, weight, curve);
}

EffectResult CEffectProcessor::Afterglow(const CDibImage* src, CDibImage* dst, int threshold, int transition,
                                         int vividness)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(threshold, 0, 255) || !InRange(transition, 1, 100) || !InRange(vividness, 1, 300))
        return EffectError::BadParameter;
    CopyPixels(*src, *dst);
    const ChannelTable t =
        CurveTable({{0, 0}, {int(128 + 0.214 * vividness), int(128 - 0.214 * vividness)}, {255, 255}});
    const int n = std::max(threshold - transition - 30, 0);
    float weight[256];
    // The ramp divides by threshold - n only for n <= i < threshold, so the divisor is positive
    // even at threshold 0. Threshold 200 with transition 50 gives n = 120 and a weight of 0.5 at
    // luma 160.
    for (int i = 0; i < 256; i++)
        weight[i] = i < n ? 0.0f : i >= threshold ? 1.0f : float(i - n) / float(threshold - n);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) {
        const float w = weight[Luma(c)];
        // Red and blue run in opposite directions: towards the highlights red returns to the
        // source while blue takes on the curve, and in the shadows it is the other way round.
        // Green follows the curve at any weight.
        return Rgb(TruncByte((1.0f - w) * float(t[c.rgbRed]) + w * float(c.rgbRed)),
                   TruncByte(w * float(t[c.rgbGreen]) + (1.0f - w) * float(t[c.rgbGreen])),
                   TruncByte(w * float(t[c.rgbBlue]) + (1.0f - w) * float(c.rgbBlue)));
    });
    return EffectResult();
}

EffectResult CEffectProcessor::HdrDetail(const CDibImage* src, CDibImage* dst, int shadowDetail,
                                         int highlightDetail)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(shadowDetail, 0, 100) || !InRange(highlightDetail, 0, 100)) return EffectError::BadParameter;
    const ChannelTable lift = CurveTable({{0, 128}, {81, 208}, {192, 237}, {255, 255}});
    const ChannelTable dark = CurveTable({{0, 0}, {64, 39}, {172, 49}, {255, 115}});
    const float q = float(shadowDetail * 0.01), r = float(highlightDetail * 0.01);
    // The result depends on the channel value alone: one table serves all.
    ChannelTable table;
    for (int o = 0; o < 256; o++) {
        // Highlights are darkened first, and m then feeds the shadow step, so the order matters.
        // With highlightDetail 100 level 172 falls to about 122; with shadowDetail 100 alone level
        // 81 rises to about 192. Both at 0 leave the level unchanged.
        const int m = TruncByte(float(o) * (1.0f - r) + r * float(Overlay8(o, dark[o])));
        table.v[o] = TruncByte((1.0f - q) * float(m) + q * float(Overlay8(lift[o], m)));
    }
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) { return MapChannels(c, table, table, table); });
    return EffectResult();
}
