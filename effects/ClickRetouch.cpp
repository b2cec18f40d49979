// Click retouch: red eyes and dark spots removed from a disc of a picture in
// place.
#include "PixelLoop.h"
#include "ToneMath.h"

#include <algorithm>

namespace {

// The disc's box clipped to the picture: left <= x < right, bottom <= y < top.
struct Disc {
    LONG x0, y0, r, left, bottom, right, top;
    bool Holds(LONG x, LONG y) const { return (x - x0) * (x - x0) + (y - y0) * (y - y0) < r * r; }
};

// Null, empty, a radius outside 1..100; a centre outside the picture gives
// an empty disc, so the click does nothing.
EffectResult DiscOf(const CDibImage* image, LONG x0, LONG y0, int r, Disc& disc)
{
    if (!image || !image->IsValid() || !image->GetWidth() || !image->GetHeight()) return EffectError::NoImage;
    if (!InRange(r, 1, 100)) return EffectError::BadParameter;
    const LONG w = LONG(image->GetWidth()), h = LONG(image->GetHeight());
    disc = Disc{x0, y0, r, 0, 0, 0, 0};
    if (!image->IsInside(x0, y0)) return EffectResult();
    disc.left = std::max<LONG>(x0 - r, 0);
    disc.right = std::min<LONG>(x0 + r, w);
    disc.bottom = std::max<LONG>(y0 - r, 0);
    disc.top = std::min<LONG>(y0 + r, h);
    return EffectResult();
}

// Calls visit(x, y) for every pixel of the disc, row by row with progress.
template <typename Visit>
void WalkDisc(const CEffectProcessor& proc, const Disc& d, Visit visit)
{
    const RowProgress progress(proc, d.top);
    for (LONG py = d.bottom; py < d.top; py++) {
        for (LONG px = d.left; px < d.right; px++)
            if (d.Holds(px, py)) visit(px, py);
        progress.Done(py);
    }
}

}  // namespace

EffectResult CEffectProcessor::RemoveRedEye(CDibImage* image, LONG x, LONG y, int radius, int strength)
{
    Disc d;
    if (EffectResult r = DiscOf(image, x, y, radius, d); !r) return r;
    if (!InRange(strength, 10, 100)) return EffectError::BadParameter;
    const PixelReader in(*image);
    PixelWriter out(*image);
    WalkDisc(*this, d, [&](LONG px, LONG py) {
        RGBQUAD c = in.Get(px, py);
        const HslColor hsl = RgbToHsl(c);
        if (hsl.saturation > 0.15 && (hsl.hue < 0.04167 || hsl.hue > 0.91667))
            c.rgbRed = c.rgbBlue = BYTE((c.rgbBlue + c.rgbGreen) >> 1);
        out.Set(px, py, c);
    });
    return EffectResult();
}

EffectResult CEffectProcessor::RemoveSpot(CDibImage* image, LONG x, LONG y, int radius, int strength)
{
    Disc d;
    if (EffectResult r = DiscOf(image, x, y, radius, d); !r) return r;
    if (!InRange(strength, 0, 25)) return EffectError::BadParameter;
    const int threshold = 25 - strength;
    const LONG w = LONG(image->GetWidth()), h = LONG(image->GetHeight()), r = radius;
    // Neighbours are read from the picture as it changes.
    const PixelReader in(*image);
    PixelWriter out(*image);
    WalkDisc(*this, d, [&](LONG px, LONG py) {
        int sum[3] = {0, 0, 0}, k = 0;
        auto add = [&](LONG sx, LONG sy) {
            const RGBQUAD q = in.Get(sx, sy);
            sum[0] += q.rgbRed, sum[1] += q.rgbGreen, sum[2] += q.rgbBlue, k++;
        };
        if (px - r >= 0) add(px - r, py);
        if (py - r >= 0) add(px, py - r);
        if (px + r <= d.right && px + r < w) add(px + r, py);
        if (py + r <= d.top && py + r < h) add(px, py + r);
        if (k == 0) return;
        const RGBQUAD p = in.Get(px, py);
        const RGBQUAD mean = Rgb(sum[0] / k, sum[1] / k, sum[2] / k, p.rgbReserved);
        if (Luma(mean) - Luma(p) > threshold) out.Set(px, py, mean);
    });
    return EffectResult();
}
