// Channel mixer, the channel shifts of the purple-fringe repair and its two
// blue passes: one channel rebuilt from the others.
#include "PixelLoop.h"
#include "StableSource.h"
#include "ToneMath.h"

namespace {

enum class Channel { Red, Green };

// Returns a reference, so the same helper reads a channel and assigns it. Blue is not offered, as
// BluePass always writes blue itself.
BYTE& ChannelOf(RGBQUAD& c, Channel ch) { return ch == Channel::Red ? c.rgbRed : c.rgbGreen; }

// Replaces one channel by that of the source pixel (dx, dy) away, or by 0
// where that lies outside the picture or the selection box.
EffectResult ShiftChannel(const CEffectProcessor& proc, const CDibImage* src, CDibImage* dst, Channel ch, int dx,
                          int dy)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    const EffectArea area = VisitArea(*src);
    // With a mask, source pixels must come from the visited area itself; without one, from
    // anywhere in the whole picture, even outside the visited area.
    const EffectArea bounds = area.masked ? area : VisitArea(*src, Visit::WholeImage);
    // In place, the shifted channel must still be read from the picture as it was.
    const StableSource source(*src, *dst);
    if (!source) return EffectError::NoMemory;
    const PixelReader in(*source);
    ForEachPixelInBands(proc, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        // The sum is taken in 64 bits so that an extreme shift cannot overflow. It is narrowed
        // back only after the bounds test.
        const int64_t sx = int64_t(x) + dx, sy = int64_t(y) + dy;
        // Left and bottom belong to the box, right and top do not. With dx -3 and left 0, the
        // pixel at x 2 looks at -1 and gets 0.
        const bool inside = sx >= bounds.left && sx < bounds.right && sy >= bounds.bottom && sy < bounds.top;
        RGBQUAD s = inside ? in.Get(LONG(sx), LONG(sy)) : RGBQUAD{};
        // Only the chosen channel changes; the pixel's other channels stay its own.
        ChannelOf(c, ch) = ChannelOf(s, ch);
        return true;
    });
    return EffectResult();
}

// blue = clamp(blue + other + offset); dst's alpha (where it has a plane)
// takes the source's, 255 for a source without one.
EffectResult BluePass(const CEffectProcessor& proc, const CDibImage* src, CDibImage* dst, Channel other, int offset)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(offset, -255, 255)) return EffectError::BadParameter;
    const bool srcAlpha = src->AlphaIsValid();
    // No stable copy is needed here, unlike in ShiftChannel: each result depends on its own pixel
    // alone.
    ForEachPixelInBands(proc, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const BYTE a = srcAlpha ? c.rgbReserved : BYTE(255);
        // The sum is made in int and limited once at the end. Blue 200, other 100 and offset -20
        // give 280, stored as 255.
        c.rgbBlue = BYTE(ClampByte(c.rgbBlue + ChannelOf(c, other) + offset));
        dst->AlphaSet(x, y, a);
        return true;
    });
    return EffectResult();
}

// Weights and constants are percentages, both limits included. A NaN fails both comparisons and is
// refused.
bool MixWeight(double w) { return w >= -200 && w <= 200; }

// One output channel: the weighted sum of the pixel's channels and the
// constant, truncated and limited.
BYTE Mixed(const RGBQUAD& c, double red, double green, double blue, double constant)
{
    // The factor 0.01 turns percent into a share, 2.55 turns the constant's percent into levels,
    // and 0.5 makes the truncation round. Channels 200, 100, 50 with weights 50, 30, 20 and
    // constant 4 give 140 + 10.2 + 0.5, so 150.
    return TruncByte((c.rgbRed * red + c.rgbGreen * green + c.rgbBlue * blue) * 0.01 + constant * 2.55 + 0.5);
}

}  // namespace

// Mode 1, or output channel 0, writes the mixed value to all three channels as a grey. Otherwise
// mode 2 puts it in one channel and takes the other two from base.
EffectResult CEffectProcessor::ChannelMixer(const CDibImage* src, const CDibImage* base, CDibImage* dst, int mode,
                                            int outputChannel, double red, double green, double blue, double constant)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    // Base is checked only where it will be read, so other calls may pass null. This comes before
    // the range checks, so a bad base is reported ahead of a bad parameter.
    if (mode == 2 && outputChannel != 0) {
        if (EffectResult r = CheckFrame(src, base); !r) return r;
    }
    if (!InRange(mode, 1, 2) || !InRange(outputChannel, 0, 3) || !MixWeight(red) || !MixWeight(green) ||
        !MixWeight(blue) || !MixWeight(constant))
        return EffectError::BadParameter;
    // The reader needs some picture even when nothing is kept; src stands in then and is not read
    // through it.
    const PixelReader kept(mode == 2 && outputChannel != 0 ? *base : *src);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const BYTE v = Mixed(c, red, green, blue, constant);
        if (mode == 1 || outputChannel == 0) {
            c.rgbRed = c.rgbGreen = c.rgbBlue = v;
            return true;
        }
        const RGBQUAD b = kept.Get(x, y);
        c.rgbRed = outputChannel == 1 ? v : b.rgbRed;
        c.rgbGreen = outputChannel == 2 ? v : b.rgbGreen;
        c.rgbBlue = outputChannel == 3 ? v : b.rgbBlue;
        return true;
    });
    return EffectResult();
}

// Each row of weights makes one output channel: red, green and blue shares, then the constant. All
// twelve are checked before a pixel is written.
EffectResult CEffectProcessor::ChannelMixerRgb(const CDibImage* src, CDibImage* dst, const double (&weights)[3][4])
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    for (const auto& row : weights)
        for (double w : row)
            if (!MixWeight(w)) return EffectError::BadParameter;
    const double(&w)[3][4] = weights;
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) {
        // Results go to a copy, because all three sums must see the original channels; writing
        // into c would mix green from the new red.
        RGBQUAD out = c;
        out.rgbRed = Mixed(c, w[0][0], w[0][1], w[0][2], w[0][3]);
        out.rgbGreen = Mixed(c, w[1][0], w[1][1], w[1][2], w[1][3]);
        out.rgbBlue = Mixed(c, w[2][0], w[2][1], w[2][2], w[2][3]);
        return out;
    });
    return EffectResult();
}

// The offset is where the pixel reads from, hence the minus: with shift 3, the pixel at x 10 takes
// the red of x 7, and red moves toward higher x.
EffectResult CEffectProcessor::ShiftRedLeftRight(const CDibImage* src, CDibImage* dst, int shift)
{
    return ShiftChannel(*this, src, dst, Channel::Red, -shift, 0);
}

// Not negated, unlike the horizontal shift: a positive shift reads from y + shift, so red moves
// toward lower y.
EffectResult CEffectProcessor::ShiftRedUpDown(const CDibImage* src, CDibImage* dst, int shift)
{
    return ShiftChannel(*this, src, dst, Channel::Red, 0, shift);
}

EffectResult CEffectProcessor::ShiftGreenLeftRight(const CDibImage* src, CDibImage* dst, int shift)
{
    return ShiftChannel(*this, src, dst, Channel::Green, -shift, 0);
}

EffectResult CEffectProcessor::ShiftGreenUpDown(const CDibImage* src, CDibImage* dst, int shift)
{
    return ShiftChannel(*this, src, dst, Channel::Green, 0, shift);
}

// Red is only added into blue here and is itself left unchanged.
EffectResult CEffectProcessor::PurpleFringeRedPass(const CDibImage* src, CDibImage* dst, int offset)
{
    return BluePass(*this, src, dst, Channel::Red, offset);
}

EffectResult CEffectProcessor::PurpleFringeGreenPass(const CDibImage* src, CDibImage* dst, int offset)
{
    return BluePass(*this, src, dst, Channel::Green, offset);
}
