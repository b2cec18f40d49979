// Geometric warps by inverse mapping: pinch, spherize, swirl, wave and moire,
// and the mix that finishes the moire.
#include "AlphaPlanes.h"
#include "BilinearSampler.h"
#include "StableSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A percentage of a size, the integer product first.
LONG Percent(LONG size, int percent) { return LONG(int64_t(size) * percent * 0.01); }

LONG Limit(LONG v, LONG lo, LONG hi) { return v < lo ? lo : v > hi ? hi : v; }

// dst becomes a copy of src with an alpha plane (255 where src has none).
EffectResult CopyWithAlpha(const CDibImage& src, CDibImage& dst)
{
    // When src and dst are one picture the copy is skipped, and only the alpha plane is added
    // where it is missing. A failed copy shows up only through IsValid, so that is tested before
    // dst is used.
    if (&src != &dst) {
        dst.Copy(src, true, true, true);
        if (!dst.IsValid()) return EffectError::NoMemory;
    }
    return EnsureAlpha(dst, 255) ? EffectResult() : EffectResult(EffectError::NoMemory);
}

// Every pixel of dst takes colour and alpha (255 without a plane) from the
// clamped source place that map gives.
template <class Map>
EffectResult MapWhole(const CEffectProcessor& proc, const CDibImage* src, CDibImage* dst, Map&& map)
{
    // The source is fixed before dst gets an alpha plane or any pixel. The map may ask for a place
    // anywhere in the picture, so reads must go through *source and not through rows that are
    // already being rewritten.
    const StableSource source(*src, *dst);
    if (!source || !EnsureAlpha(*dst, 255)) return EffectError::NoMemory;
    const PixelReader in(*source);
    const AlphaReader alpha(*source, 255);
    PixelWriter out(*dst);
    const LONG w = LONG(src->GetWidth()), h = LONG(src->GetHeight());
    RowsInBands(RowProgress(proc, h), 0, h, [&](LONG first, LONG end) {
        for (LONG y = first; y < end; y++) {
            for (LONG x = 0; x < w; x++) {
                LONG sx, sy;
                map(x, y, sx, sy);
                // The map may give places outside the picture. Limiting them repeats the edge
                // pixels outward: in a picture 100 wide, sx = 107 reads column 99 and sx = -4
                // reads column 0.
                sx = Limit(sx, 0, w - 1);
                sy = Limit(sy, 0, h - 1);
                out.Set(x, y, in.Get(sx, sy));
                dst->AlphaSet(x, y, alpha.Get(sx, sy));
            }
        }
    }, out.IsRaw());
    return EffectResult();
}

// trunc of a real that may lie far outside an int.
LONG TruncLong(double v) { return v >= 2e9 ? LONG(2000000000) : v <= -2e9 ? LONG(-2000000000) : LONG(v); }

}  // namespace

// Shrinks the picture towards the centre inside a circle. The circle's radius R is the given
// percentage of half the longer side: 400 x 300 with radius 50 gives R = 100. Each pixel in the
// circle reads from a place farther out along its own ray, and the shift falls to nothing at the
// rim, so no seam appears there.
EffectResult CEffectProcessor::Pinch(const CDibImage* src, CDibImage* dst, int radius, int centreX, int centreY)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(radius, 0, 100) || !InRange(centreX, 0, 100) || !InRange(centreY, 0, 100))
        return EffectError::BadParameter;
    const StableSource source(*src, *dst);
    if (!source) return EffectError::NoMemory;
    // The copy provides the pixels outside the circle, which the loop skips. It also gives dst the
    // alpha plane that AlphaSet writes to below.
    if (EffectResult r = CopyWithAlpha(*source, *dst); !r) return r;
    const LONG W = LONG(src->GetWidth()), H = LONG(src->GetHeight());
    const LONG xc = Percent(W, centreX), yc = Percent(H, centreY);
    const LONG R = LONG(std::max(W, H) * radius * 0.005);
    // A small radius truncates to 0, for example 1 percent of a picture 100 wide. The plain copy
    // is then the result, and the division by R further down is never reached.
    if (R == 0) return EffectResult();
    const PixelReader in(*source);
    const AlphaReader alpha(*source, 255);
    PixelWriter out(*dst);
    RowsInBands(RowProgress(*this, H), 0, H, [&](LONG first, LONG end) {
        for (LONG y = first; y < end; y++) {
            // Only columns near the circle are walked, with a small margin. Rows are not narrowed,
            // so the test of d against R rejects whatever lies outside.
            for (LONG x = std::max<LONG>(0, xc - R - 1); x < std::min<LONG>(W, xc + R + 2); x++) {
                const double dx = xc - x, dy = yc - y;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d > R) continue;
                const double f = 1 - d / R;
                // dx points from the pixel to the centre, so subtracting it moves the source
                // outward. With R = 100, xc = 200 and x = 150 on the centre row, f = 0.5, the
                // shift is 50 * 0.25 = 12.5, and the source is x = 137.5.
                const double sxf = x - dx * (f * f), syf = y - dy * (f * f);
                const LONG sx = LONG(sxf), sy = LONG(syf);
                // Colour is interpolated between neighbours, while alpha comes from the single
                // truncated place. If that place is outside the picture, the pixel keeps its
                // copied colour and becomes fully transparent.
                if (sx >= 0 && sx <= W - 1 && sy >= 0 && sy <= H - 1) {
                    out.Set(x, y, Bilinear(in, W, H, sx, sy, sxf - sx, syf - sy));
                    dst->AlphaSet(x, y, alpha.Get(sx, sy));
                } else {
                    dst->AlphaSet(x, y, 0);
                }
            }
        }
    }, out.IsRaw());
    return EffectResult();
}

// The differences are widened to 64 bits before subtracting, so two distant int coordinates do not
// overflow. The result is cut to a whole number: offsets (3, 4) give 5 and (1, 1) give 1.
int CEffectProcessor::PointDistance(int x1, int y1, int x2, int y2)
{
    const int64_t dx = int64_t(x1) - x2, dy = int64_t(y1) - y2;
    return int(std::sqrt(double(dx * dx + dy * dy)));
}

// t is the weight of the first point: 1 gives (x1, y1) and 0 gives (x2, y2). A t above 1 goes on
// past the first point, away from the second, which Spherize uses to reach the rim of its lens.
POINT CEffectProcessor::PointAlongSegment(int x1, int y1, int x2, int y2, double t)
{
    auto along = [t](int a, int b) -> LONG {
        const double ad = std::fabs(double(a) - b);
        // Both directions measure from the smaller coordinate and truncate there. With t = 0.25,
        // going from 10 to 20 gives 10 + trunc(7.5) = 17, and from 20 to 10 gives 10 + trunc(2.5)
        // = 12.
        if (a < b) return LONG(a + TruncLong((1 - t) * ad));
        if (a > b) return LONG(b + TruncLong(ad * t));
        return a;
    };
    POINT p;
    p.x = along(x1, x2);
    p.y = along(y1, y2);
    return p;
}

// Magnifies a circle as if it were wrapped over a spherical cap. A pixel's distance from the
// centre is turned into an angle on the sphere, and the share of that angle in the whole cap says
// how far out to read. Pixels outside the circle keep the copy made at the start.
EffectResult CEffectProcessor::Spherize(const CDibImage* src, CDibImage* dst, int centreX, int centreY, int radius,
                                        int height)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(centreX, 0, 100) || !InRange(centreY, 0, 100) || !InRange(radius, 0, 100) || !InRange(height, 0, 100))
        return EffectError::BadParameter;
    const StableSource source(*src, *dst);
    if (!source) return EffectError::NoMemory;
    if (EffectResult r = CopyWithAlpha(*source, *dst); !r) return r;
    const LONG W = LONG(src->GetWidth()), H = LONG(src->GetHeight());
    const LONG R = LONG(std::max(W, H) * radius * 0.005);
    // The cap is between 0.5 and 1.5 times R high, so height 0 still bends the picture. With R =
    // 100, height 50 gives h = 100.
    const LONG h = LONG((height * 0.01 + 0.5) * R);
    // A lens of no height has no sphere: the picture stays as it is.
    if (h == 0) return EffectResult();
    // Radius of the sphere whose cap has height h over a base circle of radius R. For whole
    // numbers the quotient never falls below R, even after the integer division, so d / Rs stays
    // under 1 for d < R and asin is defined. R = 100 and h = 100 give Rs = 100.
    const int64_t Rs = (int64_t(h) * h + int64_t(R) * R) / (2 * int64_t(h));
    const LONG xc = Percent(W, centreX), yc = Percent(H, centreY);
    // Angle from the top of the cap to its rim. It is above a quarter turn when h exceeds Rs,
    // which acos handles because its argument then becomes negative.
    const double cap = std::acos(double(Rs - h) / double(Rs));
    const PixelReader in(*source);
    const AlphaReader alpha(*source, 255);
    PixelWriter out(*dst);
    RowsInBands(RowProgress(*this, H), std::max<LONG>(0, yc - R - 5), std::min<LONG>(H, yc + R + 5),
                [&](LONG first, LONG end) {
                    for (LONG y = first; y < end; y++) {
                        for (LONG x = std::max<LONG>(0, xc - R - 5); x < std::min<LONG>(W, xc + R + 5); x++) {
                            const int d = PointDistance(x, y, xc, yc);
                            // The centre must be left out because R / d would divide by zero.
                            if (d >= R || d == 0) continue;  // those show their own place
                            const double ratio = std::asin(double(d) / double(Rs)) / cap;
                            if (!std::isfinite(ratio)) continue;
                            // p1 is the pixel pushed out to the rim along its ray, and p2 lies at
                            // the given share of the way from the centre to p1. With R = Rs = 100
                            // and d = 50, the ratio is asin(0.5) / (pi / 2) = 1/3, so the pixel
                            // reads from about 33 out and the middle appears enlarged.
                            const POINT p1 = PointAlongSegment(x, y, xc, yc, double(R) / d);
                            const POINT p2 = PointAlongSegment(p1.x, p1.y, xc, yc, ratio);
                            out.Set(x, y, in.Get(p2.x, p2.y));
                            dst->AlphaSet(x, y, alpha.Get(p2.x, p2.y));
                        }
                    }
                }, out.IsRaw());
    return EffectResult();
}

// Turns each pixel's source by an angle that grows with its distance from the centre, so straight
// rays become spirals. With amount 100, k is 0.02 radians per pixel: a pixel 50 away reads from a
// place turned by one radian. MapWhole limits places that leave the picture.
EffectResult CEffectProcessor::Swirl(const CDibImage* src, CDibImage* dst, int amount, int centreX, int centreY)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(amount, 0, 500) || !InRange(centreX, 0, 100) || !InRange(centreY, 0, 100))
        return EffectError::BadParameter;
    const double k = amount * 0.0002;
    const LONG xc = Percent(LONG(src->GetWidth()), centreX), yc = Percent(LONG(src->GetHeight()), centreY);
    return MapWhole(*this, src, dst, [&](LONG x, LONG y, LONG& sx, LONG& sy) {
        const double dx = x - xc, dy = y - yc;
        const double r = std::sqrt(dx * dx + dy * dy);
        const double a = std::atan2(dy, dx) + r * k;
        sx = xc + LONG(r * std::cos(a));
        sy = yc + LONG(r * std::sin(a));
    });
}

EffectResult CEffectProcessor::Wave(const CDibImage* src, CDibImage* dst, int amplitude)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(amplitude, 0, 32)) return EffectError::BadParameter;
    // One wave every 128 pixels: the shifts depend on the row or column only.
    std::vector<LONG> rowShift(src->GetHeight()), colShift(src->GetWidth());
    for (size_t y = 0; y < rowShift.size(); y++) rowShift[y] = LONG(amplitude * std::sin(double(y) * 0.049087384375));
    for (size_t x = 0; x < colShift.size(); x++) colShift[x] = LONG(amplitude * std::cos(double(x) * 0.049087384375));
    return MapWhole(*this, src, dst, [&](LONG x, LONG y, LONG& sx, LONG& sy) {
        sx = x + rowShift[size_t(y)];
        sy = y + colShift[size_t(x)];
    });
}

// Builds the pattern in dst from the source, then blends source and pattern with MixImages. The
// weight is the share of the pattern: 0 gives the source colours and 255 the full pattern.
EffectResult CEffectProcessor::MoireFringe(const CDibImage* src, CDibImage* dst, int amplitude, int centreX,
                                           int centreY, int weight)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(amplitude, 0, 16) || !InRange(centreX, 0, 100) || !InRange(centreY, 0, 100) ||
        !InRange(weight, 0, 255))
        return EffectError::BadParameter;
    const StableSource source(*src, *dst);
    if (!source) return EffectError::NoMemory;
    const EffectArea area = VisitArea(*src);
    // With a selection the centre percentages and the limits refer to its area, otherwise to the
    // whole picture. A left of 100, a right of 300 and centreX 25 put the centre at column 150.
    const EffectArea bounds = area.masked ? area : VisitArea(*src, Visit::WholeImage);
    const LONG xc = LONG((bounds.right - bounds.left) * centreX * 0.01 + bounds.left);
    const LONG yc = LONG((bounds.top - bounds.bottom) * centreY * 0.01 + bounds.bottom);
    const PixelReader in(*source);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const double dx = x - xc, dy = y - yc;
        const double r = std::sqrt(dx * dx + dy * dy);
        // The arguments of atan2 are swapped compared with Swirl, so the angle is measured from
        // the y axis. Adding amplitude * r makes the sine oscillate along each ray, which produces
        // the fringes. The same t is added to x and y, so a source place moves along a diagonal.
        const LONG t = TruncLong(r * std::sin(std::atan2(dx, dy) + amplitude * r));
        // right and top are exclusive, hence the - 1. The limit also keeps pixels of a selected
        // area from reading outside its bounds.
        c = in.Get(Limit(x + t, bounds.left, bounds.right - 1), Limit(y + t, bounds.bottom, bounds.top - 1));
        return true;
    });
    // dst is both the second input and the output here. That works because MixImages reads the
    // pattern pixel before writing the same position.
    return MixImages(source.get(), dst, dst, weight);
}

// Blends a towards b and writes the result to out. Both b and out are checked against a, since the
// loop uses the same coordinates in all of them.
EffectResult CEffectProcessor::MixImages(const CDibImage* a, const CDibImage* b, CDibImage* out, int weight)
{
    if (EffectResult r = CheckFrame(a, b); !r) return r;
    if (EffectResult r = CheckFrame(a, out); !r) return r;
    if (!InRange(weight, 0, 255)) return EffectError::BadParameter;
    const PixelReader other(*b);
    ForEachPixelInBands(*this, *a, *out, [&](RGBQUAD& c, LONG x, LONG y) {
        const RGBQUAD d = other.Get(x, y);
        // The result lies between p and q, so the BYTE cast loses nothing. The division truncates
        // towards zero: weight 128 turns 100 and 200 into 100 + 12800 / 255 = 150, and weight 255
        // gives exactly q.
        auto mix = [weight](int p, int q) { return BYTE(p + weight * (q - p) / 255); };
        c = Rgb(mix(c.rgbRed, d.rgbRed), mix(c.rgbGreen, d.rgbGreen), mix(c.rgbBlue, d.rgbBlue));
        return true;
    }, Visit::WholeImage);
    return EffectResult();
}
