// The bilinear sampler and the lens corrections: barrel or pincushion and
// the two perspectives, each by inverse mapping over the whole picture.
#include "AlphaPlanes.h"
#include "BilinearSampler.h"
#include "StableSource.h"

#include <cmath>
#include <cstdlib>

namespace {

// A real coordinate truncated toward zero, when that lies in 0..limit-1.
bool Inside(double v, LONG limit, LONG& out)
{
    // Anything above -1 truncates to 0, so -0.5 is still inside. Written as a negated test it also
    // turns away NaN, and no value outside LONG's range reaches the conversion.
    if (!(v > -1.0 && v < double(limit))) return false;
    out = LONG(v);
    return true;
}

// Remaps src into dst: colour and alpha (255 without a plane) from the
// source place, alpha 0 where there is none.
template <class Map>
EffectResult Remap(const CEffectProcessor& proc, const CDibImage* src, CDibImage* dst, BYTE newPlane, Map&& map)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    // The map may read any pixel, so a source that is also dst has to be a copy. It is taken
    // before dst gets its alpha plane, so that a missing plane still reads as 255.
    const StableSource source(*src, *dst);
    if (!source || !EnsureAlpha(*dst, newPlane)) return EffectError::NoMemory;
    const PixelReader in(*source);
    const AlphaReader alpha(*source, 255);
    PixelWriter out(*dst);
    BYTE* plane = dst->AlphaGetBits();
    const LONG w = LONG(src->GetWidth()), h = LONG(src->GetHeight());
    RowsInBands(RowProgress(proc, h), 0, h, [&](LONG first, LONG end) {
        for (LONG y = first; y < end; y++) {
            for (LONG x = 0; x < w; x++) {
                LONG sx, sy;
                BYTE& a = plane[size_t(y) * size_t(w) + size_t(x)];
                // The map yields whole coordinates, so one source pixel is copied without
                // blending. Where there is none, dst keeps its colour and only its alpha changes.
                if (map(x, y, sx, sy)) {
                    out.Set(x, y, in.Get(sx, sy));
                    a = alpha.Get(sx, sy);
                } else {
                    a = 0;
                }
            }
        }
    }, out.IsRaw());
    return EffectResult();
}

}  // namespace

RGBQUAD CEffectProcessor::SampleBilinear(const CDibImage* image, LONG x, LONG y, double fx, double fy)
{
    // The caller gets four zero bytes here, which look the same as a black pixel.
    if (!image || !image->IsValid()) return RGBQUAD{};
    return Bilinear(PixelReader(*image), LONG(image->GetWidth()), LONG(image->GetHeight()), x, y, fx, fy);
}

EffectResult CEffectProcessor::WideAngleCorrect(const CDibImage* src, CDibImage* dst, int amount)
{
    // The range is tested before Remap looks at the pictures, so a bad amount is reported even
    // when a picture is missing.
    if (!InRange(amount, -100, 100)) return EffectError::BadParameter;
    const double k = amount > 0 ? amount * 0.01 : amount * 0.005;
    // A null src gives zero sizes here; Remap refuses it before the lambda can divide by them.
    const LONG W = src ? LONG(src->GetWidth()) : 0, H = src ? LONG(src->GetHeight()) : 0;
    return Remap(*this, src, dst, 0, [&](LONG x, LONG y, LONG& sx, LONG& sy) {
        if (amount == 0) {
            sx = x;
            sy = y;
            return true;
        }
        const double s = double(x) / W, t = double(y) / H;
        // The shift grows away from the centre line and fades to 0 at the ends of each side. With
        // amount 100 in 400 x 300, (300, 150) reads column 300 + 200 * 0.25 = 350, while column
        // 390 would read 485 and becomes transparent.
        return Inside(x + k * (2.0 * x - W) * t * (1 - t), W, sx) && Inside(y + k * (2.0 * y - H) * s * (1 - s), H, sy);
    });
}

EffectResult CEffectProcessor::PerspectiveVertical(const CDibImage* src, CDibImage* dst, int amount)
{
    if (!InRange(amount, -100, 100)) return EffectError::BadParameter;
    const double f = std::abs(amount) * 0.0025;
    const LONG W = src ? LONG(src->GetWidth()) : 0, H = src ? LONG(src->GetHeight()) : 0;
    return Remap(*this, src, dst, 255, [&](LONG x, LONG y, LONG& sx, LONG& sy) {
        sy = y;
        if (amount == 0) {
            sx = x;
            return true;
        }
        // The divisor runs from 0.5 to 1 at full strength, so it cannot reach 0. With amount 100
        // and W 400, row 0 reads column 300 for x = 250; a negative amount narrows the opposite
        // end.
        const double r = amount > 0 ? y : H - y;
        return Inside(W / 2.0 + (x - W / 2.0) / (1 - 2 * f + 2 * f * r / H), W, sx);
    });
}

EffectResult CEffectProcessor::PerspectiveHorizontal(const CDibImage* src, CDibImage* dst, int amount)
{
    if (!InRange(amount, -100, 100)) return EffectError::BadParameter;
    const double f = std::abs(amount) * 0.0025;
    const LONG W = src ? LONG(src->GetWidth()) : 0, H = src ? LONG(src->GetHeight()) : 0;
    return Remap(*this, src, dst, 255, [&](LONG x, LONG y, LONG& sx, LONG& sy) {
        sx = x;
        if (amount == 0) {
            sy = y;
            return true;
        }
        // A positive amount narrows the columns towards the right edge, a negative one those
        // towards the left.
        const double c = amount > 0 ? W - x : x;
        return Inside(H / 2.0 + (y - H / 2.0) / (1 - 2 * f + 2 * f * c / W), H, sy);
    });
}
