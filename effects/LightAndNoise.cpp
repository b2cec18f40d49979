// Light, tone and noise: free sharpen, the spot of light, the two-colour
// gradient map, single-colour noise and sepia.
#include "AlphaPlanes.h"
#include "PixelLoop.h"
#include "StableSource.h"
#include "ToneMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace {

// A generator of integers 0..32767, seeded once per call.
class NoiseRandom {
public:
    explicit NoiseRandom(uint32_t seed) : m_state(seed) {}
    int Next()
    {
        // Unsigned arithmetic wraps, which the generator relies on. The result comes from bits 16
        // to 30 because the low bits of such a generator repeat quickly: a state of 1 becomes
        // 2745024 and yields 41.
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFF);
    }

private:
    uint32_t m_state;
};

}  // namespace

EffectResult CEffectProcessor::Sharpen(const CDibImage* src, CDibImage* dst, int amount)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(amount, 0, 100)) return EffectError::BadParameter;
    // dst is overwritten with edges below, so the original colours must be held elsewhere when
    // both are one picture.
    const StableSource source(*src, *dst);
    if (!source) return EffectError::NoMemory;
    // dst becomes the edge picture (negative edges 0), then each channel
    // gains amount / 10 of its edge.
    dst->Copy(*source, true, true, true);
    if (!dst->IsValid()) return EffectError::NoMemory;
    // The weights add up to 0, so flat areas give no edge. A 110 among neighbours of 100 gives 880
    // - 800 = 80, and amount 5 then adds 5 * 80 / 10 = 40.
    LONG kernel[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
    dst->Filter(kernel, 3, 1, 0);
    const PixelReader edges(*dst);
    ForEachPixelInBands(*this, *source, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        // The edge is read from the very pixel about to be replaced, so dst can serve as the edge
        // picture. Reading a neighbour here could pick up a finished pixel.
        const RGBQUAD e = edges.Get(x, y);
        auto add = [amount](int o, int edge) { return ClampByte(o + amount * edge / 10); };
        c = Rgb(add(c.rgbRed, e.rgbRed), add(c.rgbGreen, e.rgbGreen), add(c.rgbBlue, e.rgbBlue), c.rgbReserved);
        return true;
    });
    return EffectResult();
}

EffectResult CEffectProcessor::Lighting(const CDibImage* src, CDibImage* dst, int intensity, int range, int centreX,
                                        int centreY)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(intensity, 0, 255) || !InRange(range, 1, 65535) || !InRange(centreX, 0, 100) ||
        !InRange(centreY, 0, 100))
        return EffectError::BadParameter;
    EffectArea box = VisitArea(*src);
    if (!box.masked) box = EffectArea{0, 0, LONG(src->GetWidth()), LONG(src->GetHeight()), false, 0};
    // The centre is a percentage of the selection's box, or of the whole picture without one: 50
    // across columns 0..400 is column 200.
    const LONG xc = LONG((box.right - box.left) * centreX * 0.01 + box.left);
    const LONG yc = LONG((box.top - box.bottom) * centreY * 0.01 + box.bottom);
    // 65535 squared does not fit 32 bits. Squared distances are compared first, so the root is
    // taken only inside the circle.
    const int64_t reach = int64_t(range) * range;
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const int64_t dx = int64_t(x) - xc, dy = int64_t(y) - yc, d2 = dx * dx + dy * dy;
        if (d2 < reach) {
            // Falls off linearly from intensity at the centre: 100 with range 50 adds 100 * (50 -
            // 30) / 50 = 40 at distance 30.
            const int add = int(intensity * (range - int64_t(std::sqrt(double(d2)))) / range);
            c = Rgb(ClampByte(c.rgbRed + add), ClampByte(c.rgbGreen + add), ClampByte(c.rgbBlue + add), c.rgbReserved);
        }
        return true;
    });
    return EffectResult();
}

EffectResult CEffectProcessor::GradientMap(const CDibImage* src, CDibImage* dst, COLORREF dark, COLORREF light)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    const int d[3] = {GetRValue(dark), GetGValue(dark), GetBValue(dark)};
    const int l[3] = {GetRValue(light), GetGValue(light), GetBValue(light)};
    double f[3];
    // The step per luma level, negative where light is below dark. From 50 to 200, luma 100 gives
    // 50 + 58.8 = 108.8 before conversion to a byte.
    for (int i = 0; i < 3; i++) f[i] = (l[i] - d[i]) * 0.00392156862745098;
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) {
        const int luma = int(c.rgbBlue * 0.11 + c.rgbGreen * 0.59 + c.rgbRed * 0.30 + 0.5);
        return Rgb(TruncByte(luma * f[0] + d[0]), TruncByte(luma * f[1] + d[1]), TruncByte(luma * f[2] + d[2]),
                   c.rgbReserved);
    });
    return EffectResult();
}

EffectResult CEffectProcessor::AddMonoNoise(const CDibImage* src, CDibImage* dst, int amount)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(amount, 0, 255)) return EffectError::BadParameter;
    if (!EnsureAlpha(*dst, 255)) return EffectError::NoMemory;
    // The seed changes once a second, so calls within the same second repeat the same sequence.
    NoiseRandom random(uint32_t(std::time(nullptr)));
    // Every pixel advances the one generator, so this loop must not be split into bands as the
    // others are.
    ForEachPixel(*this, *src, *dst, [&](RGBQUAD c) {
        // Spans -amount..amount, and one offset serves all three channels, so the noise has no
        // colour of its own. Amount 10 with a draw of 20000 gives 12 - 10 = 2.
        const int off = 2 * amount * random.Next() / 32767 - amount;
        return Rgb(ClampByte(c.rgbRed + off), ClampByte(c.rgbGreen + off), ClampByte(c.rgbBlue + off), c.rgbReserved);
    });
    return EffectResult();
}

EffectResult CEffectProcessor::Sepia(const CDibImage* src, CDibImage* dst)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) {
        const int R = c.rgbRed, G = c.rgbGreen, B = c.rgbBlue;
        // Weights are in 65536ths. Red's and green's add up to more than 1 and need the cap;
        // blue's reach 238 at most. A grey of 100 becomes (135, 120, 93).
        return Rgb(std::min(255, (25756 * R + 50397 * G + 12386 * B) >> 16),
                   std::min(255, (22872 * R + 44958 * G + 11010 * B) >> 16), (17826 * R + 34996 * G + 8585 * B) >> 16,
                   c.rgbReserved);
    });
    return EffectResult();
}
