// Plain sampler, lens corrections, warps and directional blurs, written from
// their descriptions with the image's own accessors.
#include "PlainEffects.h"
#include "Reference.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plain {

namespace {

// Both ends are inclusive, so callers pass the last valid index, such as W - 1, rather than the
// size.
LONG Lim(LONG v, LONG lo, LONG hi) { return std::min(hi, std::max(lo, v)); }

// Works on a copy so that the const source keeps its state. A plane that already exists is copied
// with its levels untouched.
CDibImage Opaque(const CDibImage& src)
{
    CDibImage copy(src);
    if (!copy.AlphaIsValid()) copy.AlphaCreate(), copy.AlphaSet(BYTE(255));
    return copy;
}

// The level only fills a new plane. A plane already present keeps its old values, so callers still
// set alpha for the pixels they write.
void GiveAlpha(CDibImage& img, BYTE level)
{
    if (!img.AlphaIsValid()) img.AlphaCreate(), img.AlphaSet(level);
}

// The selection box, or the picture.
RECT Bounds(const CDibImage& src)
{
    // RECT order is left, top, right, bottom. Rows count upwards here, so top holds the height and
    // is exclusive, while bottom is 0 and inclusive.
    RECT b = {0, LONG(src.GetHeight()), LONG(src.GetWidth()), 0};
    if (src.SelectionIsValid()) src.SelectionGetBox(b);
    return b;
}

}  // namespace

RGBQUAD Bilinear(const CDibImage& img, LONG x, LONG y, double fx, double fy)
{
    const LONG W = LONG(img.GetWidth()), H = LONG(img.GetHeight());
    // On the last column or row the neighbour is the pixel itself, so no read goes past the edge.
    // The caller must pass x and y inside the picture.
    const LONG x1 = x + 1 > W - 1 ? W - 1 : x + 1, y1 = y + 1 > H - 1 ? H - 1 : y + 1;
    const RGBQUAD a = img.GetPixelColor(x, y), b = img.GetPixelColor(x1, y), c = img.GetPixelColor(x, y1),
                  d = img.GetPixelColor(x1, y1);
    // With an alpha plane each corner also counts by its alpha (unless all
    // four are alike); four hidden corners give the first corner's colour.
    double w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    const BYTE al[4] = {a.rgbReserved, b.rgbReserved, c.rgbReserved, d.rgbReserved};
    if (img.AlphaIsValid() && !(al[0] == al[1] && al[0] == al[2] && al[0] == al[3])) {
        double sum = 0;
        for (int i = 0; i < 4; i++) sum += w[i] *= al[i];
        // Reached when the only corners with any alpha have zero weight, for example fx and fy
        // both 0 on a hidden first corner. Dividing by the sum would fail there.
        if (sum == 0) return RGBQUAD{a.rgbBlue, a.rgbGreen, a.rgbRed, 0};
        // Brings the weights back to a total of 1. With fx 0.5, fy 0 and alphas 255 and 0, the
        // weights 0.5 and 0.5 become 1 and 0, so the hidden colour does not bleed in.
        for (double& v : w) v /= sum;
    }
    auto f = [&](int p00, int p10, int p01, int p11) {
        const double v = w[0] * p00 + w[1] * p10 + w[2] * p01 + w[3] * p11;
        return BYTE(v <= 0 ? 0 : v >= 255 ? 255 : int(v));
    };
    // RGBQUAD starts with blue, hence the order. The last byte stays 0, so a caller that needs
    // alpha has to set it separately, as Pinch does.
    RGBQUAD out = {f(a.rgbBlue, b.rgbBlue, c.rgbBlue, d.rgbBlue), f(a.rgbGreen, b.rgbGreen, c.rgbGreen, d.rgbGreen),
                   f(a.rgbRed, b.rgbRed, c.rgbRed, d.rgbRed), 0};
    return out;
}

void WideAngle(const CDibImage& src, CDibImage& dst, int amount)
{
    GiveAlpha(dst, 0);
    const LONG W = LONG(src.GetWidth()), H = LONG(src.GetHeight());
    // A positive amount bends twice as strongly as a negative one of the same size.
    const double k = amount > 0 ? amount * 0.01 : amount * 0.005;
    for (LONG y = 0; y < H; y++)
        for (LONG x = 0; x < W; x++) {
            double sx = x, sy = y;
            if (amount != 0) {
                const double s = double(x) / W, t = double(y) / H;
                // The shift is zero on the centre column and at row 0, and largest at the side
                // edges halfway up. At amount 100 on a 100 x 100 picture, pixel (0, 50) samples x
                // -25 and so becomes hidden.
                sx = std::trunc(x + k * (2 * x - W) * t * (1 - t));
                sy = std::trunc(y + k * (2 * y - H) * s * (1 - s));
            }
            // The test sees truncated positions, so -0.5 has already become 0 and still counts as
            // inside.
            if (sx >= 0 && sx < W && sy >= 0 && sy < H) {
                dst.SetPixelColor(x, y, src.GetPixelColor(LONG(sx), LONG(sy)), false);
                dst.AlphaSet(x, y, src.AlphaIsValid() ? src.AlphaGet(LONG(sx), LONG(sy)) : BYTE(255));
            } else {
                // Only alpha is cleared; the colour already in dst stays underneath.
                dst.AlphaSet(x, y, 0);
            }
        }
}

void Perspective(const CDibImage& src, CDibImage& dst, int amount, bool vertical)
{
    GiveAlpha(dst, 255);
    const LONG W = LONG(src.GetWidth()), H = LONG(src.GetHeight());
    // Amount 100 gives f 0.25, so the divisors below run from 0.5 at the narrow side to 1 at the
    // other. They would reach 0 at amount 200.
    const double f = std::abs(amount) * 0.0025;
    for (LONG y = 0; y < H; y++)
        for (LONG x = 0; x < W; x++) {
            double sx = x, sy = y;
            if (amount != 0 && vertical) {
                // A positive amount narrows the picture at row 0, a negative one at the top. At
                // amount 100 and W 100, row 0 doubles the distance from the centre: x 30 samples
                // 10, while x 10 samples -30 and is hidden.
                const double r = amount > 0 ? y : H - y;
                sx = std::trunc(W / 2.0 + (x - W / 2.0) / (1 - 2 * f + 2 * f * r / H));
            } else if (amount != 0) {
                // Same idea sideways: a positive amount narrows the right side, a negative one the
                // left.
                const double c = amount > 0 ? W - x : x;
                sy = std::trunc(H / 2.0 + (y - H / 2.0) / (1 - 2 * f + 2 * f * c / W));
            }
            if (sx >= 0 && sx < W && sy >= 0 && sy < H) {
                dst.SetPixelColor(x, y, src.GetPixelColor(LONG(sx), LONG(sy)), false);
                dst.AlphaSet(x, y, src.AlphaIsValid() ? src.AlphaGet(LONG(sx), LONG(sy)) : BYTE(255));
            } else {
                dst.AlphaSet(x, y, 0);
            }
        }
}

void Pinch(const CDibImage& srcIn, CDibImage& dst, int radius, int cx, int cy)
{
    const CDibImage src = Opaque(srcIn);
    // Starting from a full copy leaves pixels outside the circle as they were.
    dst = src;
    const LONG W = LONG(src.GetWidth()), H = LONG(src.GetHeight());
    // The radius is a percentage of half the longer side: 60 on a 67 x 45 picture gives 20.1, cut
    // to 20.
    const LONG xc = LONG(W * cx * 0.01), yc = LONG(H * cy * 0.01), R = LONG(std::max(W, H) * radius * 0.005);
    if (R == 0) return;
    for (LONG y = 0; y < H; y++)
        for (LONG x = 0; x < W; x++) {
            const double dx = xc - x, dy = yc - y, d = std::sqrt(dx * dx + dy * dy);
            if (d > R) continue;
            // The pull is strongest near the centre and fades to none at the rim. With R 20, a
            // pixel 10 left of the centre has f 0.5 and samples 2.5 further left, which draws the
            // content inwards.
            const double f = 1 - d / R, sxf = x - dx * (f * f), syf = y - dy * (f * f);
            const LONG sx = LONG(sxf), sy = LONG(syf);
            if (sx >= 0 && sx <= W - 1 && sy >= 0 && sy <= H - 1) {
                dst.SetPixelColor(x, y, Bilinear(src, sx, sy, sxf - sx, syf - sy), false);
                // Colour is blended from four pixels, but alpha comes from the one at the
                // truncated position.
                dst.AlphaSet(x, y, src.AlphaGet(sx, sy));
            } else {
                dst.AlphaSet(x, y, 0);
            }
        }
}

void Spherize(const CDibImage& srcIn, CDibImage& dst, int cx, int cy, int radius, int height)
{
    const CDibImage src = Opaque(srcIn);
    dst = src;
    const LONG W = LONG(src.GetWidth()), H = LONG(src.GetHeight());
    const int R = int(std::max(W, H) * radius * 0.005);
    // Height 0..100 maps to a cap between 0.5 and 1.5 times R. A zero h must leave before the
    // division by 2h.
    const int h = int((height * 0.01 + 0.5) * R);
    if (h == 0) return;
    // Radius of the sphere whose cap has base radius R and height h: R 20 and h 10 give 500 / 20 =
    // 25.
    const int Rs = (h * h + R * R) / (2 * h);
    const LONG xc = LONG(W * cx * 0.01), yc = LONG(H * cy * 0.01);
    for (LONG y = yc - R - 5; y < yc + R + 5; y++)
        for (LONG x = xc - R - 5; x < xc + R + 5; x++) {
            if (!src.IsInside(x, y)) continue;
            const int d = CEffectProcessor::PointDistance(x, y, xc, yc);
            POINT p = {x, y};
            // The centre pixel is left out because R / d would divide by 0. It and the pixels from
            // R outwards copy from themselves.
            if (d < R && d > 0) {
                // Angle of the point over the angle of the cap's edge. With R 20, h 10 and Rs 25,
                // d 10 gives about 0.444 instead of the flat 0.5, so samples lie nearer the centre
                // and the middle is magnified.
                const double ratio = std::asin(double(d) / Rs) / std::acos(double(Rs - h) / Rs);
                // The factor R / d is what takes a distance d to the rim. Both steps yield
                // whole-pixel points, so merging them into one factor could move the sample.
                const POINT p1 = CEffectProcessor::PointAlongSegment(x, y, xc, yc, double(R) / d);
                p = CEffectProcessor::PointAlongSegment(p1.x, p1.y, xc, yc, ratio);
            }
            dst.SetPixelColor(x, y, src.GetPixelColor(p.x, p.y), false);
            dst.AlphaSet(x, y, src.AlphaGet(p.x, p.y));
        }
}

void Swirl(const CDibImage& src, CDibImage& dst, int amount, int cx, int cy)
{
    GiveAlpha(dst, 255);
    const LONG W = LONG(src.GetWidth()), H = LONG(src.GetHeight());
    const double k = amount * 0.0002;
    const LONG xc = LONG(cx * W * 0.01), yc = LONG(cy * H * 0.01);
    for (LONG y = 0; y < H; y++)
        for (LONG x = 0; x < W; x++) {
            const double dx = x - xc, dy = y - yc, r = std::sqrt(dx * dx + dy * dy);
            // The turn grows with distance, leaving the centre still: amount 150 adds 0.03 radians
            // per pixel, or 1.5 at distance 50.
            const double a = std::atan2(dy, dx) + r * k;
            const LONG sx = Lim(xc + LONG(r * std::cos(a)), 0, W - 1), sy = Lim(yc + LONG(r * std::sin(a)), 0, H - 1);
            dst.SetPixelColor(x, y, src.GetPixelColor(sx, sy), false);
            dst.AlphaSet(x, y, src.AlphaIsValid() ? src.AlphaGet(sx, sy) : BYTE(255));
        }
}

void Wave(const CDibImage& src, CDibImage& dst, int amplitude)
{
    GiveAlpha(dst, 255);
    const LONG W = LONG(src.GetWidth()), H = LONG(src.GetHeight());
    for (LONG y = 0; y < H; y++)
        for (LONG x = 0; x < W; x++) {
            // Columns shift by row and rows by column, with one full wave about every 128 pixels.
            // Amplitude 20 at row 16 shifts x by 14.14, cut to 14.
            const LONG sx = Lim(x + LONG(amplitude * std::sin(y * 0.049087384375)), 0, W - 1);
            const LONG sy = Lim(y + LONG(amplitude * std::cos(x * 0.049087384375)), 0, H - 1);
            dst.SetPixelColor(x, y, src.GetPixelColor(sx, sy), false);
            dst.AlphaSet(x, y, src.AlphaIsValid() ? src.AlphaGet(sx, sy) : BYTE(255));
        }
}

void Moire(const CDibImage& src, CDibImage& dst, int amplitude, int cx, int cy, int weight)
{
    const RECT b = Bounds(src);
    const LONG xc = LONG((b.right - b.left) * cx * 0.01 + b.left), yc = LONG((b.top - b.bottom) * cy * 0.01 + b.bottom);
    ref::Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const double dx = x - xc, dy = y - yc, r = std::sqrt(dx * dx + dy * dy);
        // One offset t serves both axes, so samples move along a diagonal. The angle gains
        // amplitude radians per pixel of distance, so neighbouring pixels land far apart and
        // fringes form.
        const LONG t = LONG(r * std::sin(std::atan2(dx, dy) + amplitude * r));
        c = src.GetPixelColor(Lim(x + t, b.left, b.right - 1), Lim(y + t, b.bottom, b.top - 1));
        return true;
    });
    // Needs the finished first pass in dst and an unchanged src; were they one picture, a and d
    // would be equal and the mix would do nothing. Weight 99 between 100 and 200 gives 100 + 38 =
    // 138.
    for (LONG y = 0; y < LONG(src.GetHeight()); y++)
        for (LONG x = 0; x < LONG(src.GetWidth()); x++) {
            const RGBQUAD a = src.GetPixelColor(x, y), d = dst.GetPixelColor(x, y);
            RGBQUAD o = {BYTE(a.rgbBlue + weight * (d.rgbBlue - a.rgbBlue) / 255),
                         BYTE(a.rgbGreen + weight * (d.rgbGreen - a.rgbGreen) / 255),
                         BYTE(a.rgbRed + weight * (d.rgbRed - a.rgbRed) / 255), 0};
            dst.SetPixelColor(x, y, o, false);
        }
}

void MotionBlur(const CDibImage& src, CDibImage& dst, int angle, int distance)
{
    const double dir = (180 - angle % 360) * 0.017453292222222222;
    const int dx = CEffectProcessor::RoundHalfEven(std::cos(dir) * distance);
    const int dy = CEffectProcessor::RoundHalfEven(std::sin(dir) * distance);
    int n = 0;
    // The first call obtains the point count, the second fills the buffer, so both need the same
    // ends. The segment is centred on the pixel: angle 0 and distance 15 run from 7 to -7.
    CEffectProcessor::RasterizeSegment(-(dx / 2), dy / 2, dx / 2, -(dy / 2), n, nullptr);
    std::vector<POINT> pts(static_cast<size_t>(n));
    CEffectProcessor::RasterizeSegment(-(dx / 2), dy / 2, dx / 2, -(dy / 2), n, pts.data());
    const RECT b = Bounds(src);
    const bool alpha = src.AlphaIsValid();
    ref::Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        long s[3] = {0, 0, 0}, as = 0, w = 0, cnt = 0;
        for (const POINT& o : pts) {
            // Past the bounds' edge, the nearest pixel inside them.
            const LONG sx = std::min(std::max(x + o.x, b.left), b.right - 1);
            const LONG sy = std::min(std::max(y + o.y, b.bottom), b.top - 1);
            cnt++;
            const RGBQUAD q = src.GetPixelColor(sx, sy);
            const long a = alpha ? src.AlphaGet(sx, sy) : 1;
            // A hidden sample adds no colour but has already been counted in cnt. Alphas 255, 255
            // and 0 average the colour over two samples, yet the new alpha is 510 / 3 = 170.
            if (alpha && a == 0) continue;
            s[0] += q.rgbRed * a, s[1] += q.rgbGreen * a, s[2] += q.rgbBlue * a;
            if (alpha) as += a, w += a;
        }
        // Samples counted by their alpha; all hidden keeps the pixel's
        // colour.
        const long div = alpha ? w : cnt;
        if (div) c.rgbRed = BYTE(s[0] / div), c.rgbGreen = BYTE(s[1] / div), c.rgbBlue = BYTE(s[2] / div);
        if (alpha) dst.AlphaSet(x, y, BYTE(as / cnt));
        return true;
    });
}

void ZoomBlur(const CDibImage& src, CDibImage& dst, int distance, int cx, int cy, int step)
{
    const RECT b = Bounds(src);
    const LONG xc = LONG((b.right - b.left) * cx * 0.01 + b.left), yc = LONG((b.top - b.bottom) * cy * 0.01 + b.bottom);
    const double k = distance * 0.0025;
    ref::Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        double ax = std::abs(x - xc);
        // Keeps r above 0 at the centre pixel, where the divisions below would otherwise fail.
        if (ax == 0) ax = 1;
        const double ay = std::abs(y - yc), r = std::sqrt(ax * ax + ay * ay);
        // The reach grows with distance, so the centre stays sharp. At distance 60, k is 0.15: r 5
        // gives n 0 and just the pixel itself, r 100 gives 15 each way. Step must be positive for
        // the loop to end.
        const int n = int(r * k);
        // Each sample counted by its alpha where there is a plane.
        double s[3] = {0, 0, 0}, m = 0;
        for (int i = -n; i <= n; i += step) {
            double ox = i * (ax / r), oy = i * (ay / r);
            // Small negative offsets are widened to a whole pixel before the sign is mirrored by
            // side below, so -0.6 counts as -1 while 0.6 stays as it is.
            if (ox > -1 && ox < 0) ox = -1;
            if (oy > -1 && oy < 0) oy = -1;
            const LONG sx = x < xc ? LONG(x + ox) : LONG(x - ox), sy = y < yc ? LONG(y + oy) : LONG(y - oy);
            // Outside samples are dropped, not clamped to the edge, and m counts only those used.
            if (sx < b.left || sx >= b.right || sy < b.bottom || sy >= b.top) continue;
            const RGBQUAD q = src.GetPixelColor(sx, sy);
            const double a = src.AlphaIsValid() ? src.AlphaGet(sx, sy) : 1;
            s[0] += q.rgbRed * a, s[1] += q.rgbGreen * a, s[2] += q.rgbBlue * a, m += a;
        }
        if (m == 0) return true;
        c.rgbRed = BYTE(s[0] / m + 0.5), c.rgbGreen = BYTE(s[1] / m + 0.5);
        c.rgbBlue = BYTE(s[2] / m + 0.5);
        return true;
    });
}

void SpinBlur(const CDibImage& src, CDibImage& dst, int angle, int cx, int cy, int clockwise)
{
    GiveAlpha(dst, 255);
    const RECT b = Bounds(src);
    const LONG xc = LONG((b.right - b.left) * cx * 0.01 + b.left), yc = LONG((b.top - b.bottom) * cy * 0.01 + b.bottom);
    // Splits the angle into 64 small turns. t is one turn in radians and q is t squared over 2, so
    // 1 - q and t stand in for its cosine and sine.
    const double f = (angle % 360) * 0.017453292222222222, t = f * 0.015625, q = f * f * 0.0001220703125;
    // With a selection the alpha plane is not averaged, though colours are still weighted by it.
    const bool alpha = !src.SelectionIsValid() && src.AlphaIsValid();
    ref::Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        // Colours counted by their alpha where there is a plane.
        const bool weigh = src.AlphaIsValid();
        const int a0 = weigh ? src.AlphaGet(x, y) : 1;
        // The pixel itself is the first sample. At most 65 samples of 255 x 255 total about 4.2
        // million, well within an int.
        int s[4] = {c.rgbRed * a0, c.rgbGreen * a0, c.rgbBlue * a0, alpha ? src.AlphaGet(x, y) : 0}, count = 1;
        int weights = a0;
        double dx = x - xc, dy = y - yc;
        for (int i = 0; i < 64; i++) {
            double nx, ny;
            if (clockwise) nx = dx + t * dy - q * dx, ny = dy - t * dx - q * dy;
            else nx = dx - t * dy - q * dx, ny = dy + t * dx - q * dy;
            // Both new values must come from the old pair, so they are stored only after nx and ny
            // are ready. Each turn starts from the unrounded result of the last.
            dx = nx, dy = ny;
            const LONG sx = LONG(dx) + xc, sy = LONG(dy) + yc;
            if (sx < b.left || sx >= b.right || sy < b.bottom || sy >= b.top) continue;
            const RGBQUAD p = src.GetPixelColor(sx, sy);
            const int a = weigh ? src.AlphaGet(sx, sy) : 1;
            s[0] += p.rgbRed * a, s[1] += p.rgbGreen * a, s[2] += p.rgbBlue * a;
            s[3] += alpha ? src.AlphaGet(sx, sy) : 0;
            count++;
            weights += a;
        }
        if (weights > 0) {
            c.rgbRed = BYTE(std::min(255, s[0] / weights)), c.rgbGreen = BYTE(std::min(255, s[1] / weights));
            c.rgbBlue = BYTE(std::min(255, s[2] / weights));
        }
        // Alpha is divided by the number of samples, hidden ones included, while colour is divided
        // by the total weight.
        if (alpha) dst.AlphaSet(x, y, BYTE(std::min(255, s[3] / count)));
        return true;
    });
}

}  // namespace plain
