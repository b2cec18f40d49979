// Retouch-brush dabs at a point: whitening with a soft falloff, and the
// enlarge and shrink warps of a disc sampled between pixels.
#include "AlphaPlanes.h"
#include "BilinearSampler.h"
#include "StableSource.h"
#include "WorkingCopies.h"

#include <cmath>
#include <vector>

namespace {

// WhitenDab, MagnifyDab and ShrinkDab call this before any pixel is written, so a refused dab
// leaves the destination alone. They rely on its ranges: a radius of at least 1 makes their
// divisions by the radius valid.
EffectResult CheckDab(const CDibImage* src, CDibImage* dst, LONG xc, LONG yc, int radius, int strength)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    // The dab's square must be representable around the point.
    const LONG reach = 1 << 29;
    if (!InRange(radius, 1, 300) || !InRange(strength, 0, 100) || xc < -reach || xc > reach || yc < -reach || yc > reach)
        return EffectError::BadParameter;
    return EffectResult();
}

// Writes the bilinear sample at the place map(x, y, sxf, syf) gives for every
// pixel of the square left..right-1 x bottom..top-1 that map accepts.
template <class Map, class Progress>
void WarpSquare(const CDibImage& src, CDibImage& dst, LONG left, LONG bottom, LONG right, LONG top, Map&& map,
                Progress&& progress)
{
    // Each sample mixes neighbouring pixels, so src must not be the picture being written. Both
    // callers pass a StableSource for that reason.
    const PixelReader in(src);
    PixelWriter out(dst);
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    for (LONG y = bottom; y < top; y++) {
        for (LONG x = left; x < right; x++) {
            // Left unset here: map fills them only when it returns true, so a refused pixel must
            // be skipped before they are read.
            double sxf, syf;
            if (!map(x, y, sxf, syf)) continue;
            // The whole part picks the pixel and the remainder weighs its neighbours: 12.75 gives
            // pixel 12 and fraction 0.75.
            const LONG sx = LONG(sxf), sy = LONG(syf);
            out.Set(x, y, Bilinear(in, w, h, sx, sy, sxf - sx, syf - sy));
        }
        progress(y);
    }
}

}  // namespace

EffectResult CEffectProcessor::WhitenDab(const CDibImage* src, CDibImage* dst, LONG xc, LONG yc, int radius,
                                         int strength)
{
    if (EffectResult r = CheckDab(src, dst, xc, yc, radius, strength); !r) return r;
    CopyPixels(*src, *dst);
    const double d = strength * 0.3333;
    const int r = radius, side = 2 * radius;
    // The lift depends only on the offset from the centre, so it is worked out once per dab. The
    // table spans offsets -r to r - 1 on both axes, matching the loops below.
    std::vector<int> lift(size_t(side) * side);
    for (int j = 0; j < side; j++)
        for (int i = 0; i < side; i++) {
            const int e = int(std::sqrt(double((i - r) * (i - r) + (j - r) * (j - r))));
            const double f = double(e) / r;
            // The lift falls off quadratically, then drops to nothing beyond the radius. At
            // strength 100 it is 33 at the centre, 25 halfway and 6 at the rim.
            lift[size_t(j) * side + size_t(i)] = e > r ? 0 : int(d * (1 - f * (f * 0.6788 + 0.1363)));
        }
    // Each pixel is read only at the place it is written, so no StableSource is needed here.
    const PixelReader in(*src);
    PixelWriter out(*dst);
    for (LONG y = yc - r; y < yc + r; y++)
        for (LONG x = xc - r; x < xc + r; x++) {
            RGBQUAD c = in.Get(x, y);
            // Pure black is left unlifted; one non-zero channel is enough for all three to rise by
            // the same amount.
            if (c.rgbRed || c.rgbGreen || c.rgbBlue) {
                const int add = lift[size_t(y - (yc - r)) * side + size_t(x - (xc - r))];
                c = Rgb(ClampByte(c.rgbRed + add), ClampByte(c.rgbGreen + add), ClampByte(c.rgbBlue + add));
            }
            out.Set(x, y, c);
        }
    return EffectResult();
}

EffectResult CEffectProcessor::MagnifyDab(const CDibImage* src, CDibImage* dst, LONG xc, LONG yc, int radius,
                                          int strength)
{
    if (EffectResult r = CheckDab(src, dst, xc, yc, radius, strength); !r) return r;
    const StableSource source(*src, *dst);
    if (!source) return EffectError::NoMemory;
    const double s = 1 - strength * 0.01 * 0.7, c = radius;
    // Keeps the warp just inside the rim. For radius 10 the squared distance must be below 95; for
    // radius 1 or 2 the limit is negative and no pixel changes.
    const int64_t reach = int64_t(radius) * radius - 5;
    const int percent = int((int64_t(xc) + radius + 6) * 100 / (2 * radius + 10));
    WarpSquare(*source, *dst, xc - radius - 5, yc - radius - 5, xc + radius + 5, yc + radius + 5,
               [&](LONG x, LONG y, double& sxf, double& syf) {
                   const int64_t dx = x - xc, dy = y - yc, d2 = dx * dx + dy * dy;
                   if (d2 >= reach) return false;
                   const double r = std::sqrt(double(d2));
                   // Beyond the first pixel rr grows linearly and equals c at the rim, where
                   // samples stay in place and the disc joins its surroundings. With strength 100
                   // and radius 10, a pixel 5 out gets rr 5 and reads from 2.5 out, which enlarges
                   // the middle.
                   const double rr = r <= 1 ? r * s * 3.3333333333333335
                                            : ((r - 0.3 * c) * (1 - s) + c * s * 0.7) * 1.4285714285714286;
                   sxf = xc + double(dx) * rr / c;
                   syf = yc + double(dy) * rr / c;
                   return true;
               },
               [&](LONG) { ReportProgress(percent); });
    return EffectResult();
}

EffectResult CEffectProcessor::ShrinkDab(const CDibImage* src, CDibImage* dst, LONG xc, LONG yc, int radius,
                                         int strength)
{
    if (EffectResult r = CheckDab(src, dst, xc, yc, radius, strength); !r) return r;
    const StableSource source(*src, *dst);
    if (!source || !EnsureAlpha(*dst, 255)) return EffectError::NoMemory;
    const LONG w = LONG(src->GetWidth()), h = LONG(src->GetHeight());
    // Too near the border: refused without a change.
    if (!(xc - radius - 5 > 0 && yc - radius - 5 > 0 && xc + radius + 5 < w && yc + radius + 5 < h))
        return EffectResult();
    const double k = strength * 0.01 * 0.8, c = radius;
    WarpSquare(*source, *dst, xc - radius - 5, yc - radius - 5, xc + radius + 5, yc + radius + 5,
               [&](LONG x, LONG y, double& sxf, double& syf) {
                   const double dx = xc - x, dy = yc - y;
                   const double r = std::sqrt(dx * dx + dy * dy);
                   if (r > c - 2) return false;
                   const double o = 1 - r / c;
                   // The two pieces meet at o = 0.8, where both give k, and the weight reaches 1
                   // at the centre. With strength 100 and radius 10, a pixel 5 out has o 0.5 and
                   // weight 0.5, so it reads from 7.5 out. Samples stay within the radius, which
                   // the border check above keeps inside the picture.
                   const double wt = o > 0.8 ? ((o - 0.8) * (1 - k) + 0.2 * k) * 5 : o * k * 1.25;
                   sxf = x + (x - xc) * wt;
                   syf = y + (y - yc) * wt;
                   return true;
               },
               [&](LONG y) { ReportProgress(int((int64_t(y) + 1) * 100 / (2 * radius))); });
    return EffectResult();
}
