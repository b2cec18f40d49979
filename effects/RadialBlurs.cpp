// Directional blurs: motion along a rasterised segment, zoom along the line
// to a centre and spin along an arc about it.
#include "AlphaPlanes.h"
#include "PixelLoop.h"
#include "StableSource.h"
#include "ToneMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Samples count only inside the selection box, or the picture without one.
struct Bounds {
    LONG left, bottom, right, top;
    bool Holds(LONG x, LONG y) const { return x >= left && x < right && y >= bottom && y < top; }
};

Bounds SampleBounds(const EffectArea& area, const CDibImage& src)
{
    if (area.masked) return Bounds{area.left, area.bottom, area.right, area.top};
    return Bounds{0, 0, LONG(src.GetWidth()), LONG(src.GetHeight())};
}

// The centre of a percentage point in the selection box or the picture.
void Centre(const Bounds& b, int centreX, int centreY, LONG& xc, LONG& yc)
{
    xc = LONG((b.right - b.left) * centreX * 0.01 + b.left);
    yc = LONG((b.top - b.bottom) * centreY * 0.01 + b.bottom);
}

// The source as rows of blue, green, red bytes: a 24-bit picture's own rows,
// any other depth converted once.
class BgrRows {
public:
    explicit BgrRows(const CDibImage& img) : m_width(img.GetWidth())
    {
        if (img.GetBpp() == 24) {
            m_img = &img;
            return;
        }
        m_converted.resize(size_t(m_width) * 3 * img.GetHeight());
        for (LONG y = 0; y < LONG(img.GetHeight()); y++)
            for (LONG x = 0; x < LONG(m_width); x++) {
                const RGBQUAD c = img.GetPixelColor(x, y);
                BYTE* p = &m_converted[(size_t(y) * m_width + size_t(x)) * 3];
                p[0] = c.rgbBlue;
                p[1] = c.rgbGreen;
                p[2] = c.rgbRed;
            }
    }
    const BYTE* Row(LONG y) const
    {
        return m_img ? m_img->GetBits(DWORD(y)) : &m_converted[size_t(y) * m_width * 3];
    }

private:
    const CDibImage* m_img = nullptr;
    DWORD m_width;
    std::vector<BYTE> m_converted;
};

}  // namespace

int CEffectProcessor::RoundHalfEven(double value)
{
    if (!(value > -2e9 && value < 2e9)) return value > 0 ? 2000000000 : value < 0 ? -2000000000 : 0;
    const double f = std::floor(value), rest = value - f;
    const double r = rest > 0.5 ? f + 1 : rest < 0.5 ? f : (std::fmod(f, 2.0) == 0 ? f : f + 1);
    return int(r);
}

void CEffectProcessor::RasterizeSegment(int x1, int y1, int x2, int y2, int& count, POINT* points)
{
    const int dx = x2 - x1, dy = y2 - y1;
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    const int ax = std::abs(dx), ay = std::abs(dy);
    const int n = std::max(ax, ay) + 1;
    if (!points || count != n) {
        count = n;
        return;
    }
    int x = x1, y = y1, e = 0;
    for (int i = 0; i < n; i++) {
        if (ax == ay) {
            points[i] = POINT{LONG(x1 + i * sx), LONG(y1 + i * sy)};
            continue;
        }
        if (ax > ay) {
            e += ay;
            if (e >= ax) e -= ax, y += sy;
            points[i] = POINT{LONG(x), LONG(y)};
            x += sx;
        } else {
            e += ax;
            if (e >= ay) e -= ay, x += sx;
            points[i] = POINT{LONG(x), LONG(y)};
            y += sy;
        }
    }
}

EffectResult CEffectProcessor::MotionBlur(const CDibImage* src, CDibImage* dst, int angle, int distance)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(distance, 0, 200)) return EffectError::BadParameter;
    if (distance == 0) return EffectResult();
    const double direction = (180 - angle % 360) * 0.017453292222222222;
    const int dx = RoundHalfEven(std::cos(direction) * distance), dy = RoundHalfEven(std::sin(direction) * distance);
    int n = 0;
    RasterizeSegment(-(dx / 2), dy / 2, dx / 2, -(dy / 2), n, nullptr);
    std::vector<POINT> offsets(static_cast<size_t>(n));
    RasterizeSegment(-(dx / 2), dy / 2, dx / 2, -(dy / 2), n, offsets.data());

    const StableSource source(*src, *dst);
    if (!source) return EffectError::NoMemory;
    const EffectArea area = VisitArea(*src);
    const Bounds bounds = SampleBounds(area, *src);
    const BgrRows rows(*source);
    const BYTE* plane = source->AlphaGetBits();
    const size_t w = src->GetWidth(), span = size_t(area.Width());
    PixelWriter out(*dst);
    // Per row, every offset adds its shifted source row to the sums of the
    // columns: integer sums, so the order is free. A sample past the edge of
    // the bounds reads the nearest pixel inside them, so that every pixel
    // mixes the same number of samples and a thin picture keeps its mean.
    // Each band of rows has sums of its own.
    const uint32_t counted = uint32_t(offsets.size());
    RowsInBands(RowProgress(*this, area.progressRows), area.bottom, area.top, [&](LONG first, LONG end) {
        std::vector<uint32_t> sum(span * 4), weight(span);
        for (LONG y = first; y < end; y++) {
            std::fill(sum.begin(), sum.end(), 0u);
            std::fill(weight.begin(), weight.end(), 0u);
            for (const POINT& o : offsets) {
                const LONG sy = std::clamp(y + o.y, bounds.bottom, bounds.top - 1);
                const BYTE* row = rows.Row(sy);
                const BYTE* arow = plane ? plane + size_t(sy) * w : nullptr;
                // Columns x0 ... x1 - 1 sample inside; those before read the
                // first column, those after the last.
                const LONG x0 = std::clamp(bounds.left - o.x, area.left, area.right);
                const LONG x1 = std::clamp(bounds.right - o.x, x0, area.right);
                const auto add = [&](LONG x, LONG sx) {
                    const BYTE* p = row + size_t(sx) * 3;
                    const size_t i = size_t(x - area.left);
                    uint32_t* s = &sum[i * 4];
                    const uint32_t a = arow ? arow[sx] : 1;
                    s[0] += p[0] * a;
                    s[1] += p[1] * a;
                    s[2] += p[2] * a;
                    weight[i] += a;
                };
                for (LONG x = area.left; x < x0; x++) add(x, bounds.left);
                for (LONG x = x0; x < x1; x++) add(x, x + o.x);
                for (LONG x = x1; x < area.right; x++) add(x, bounds.right - 1);
            }
            for (LONG x = area.left; x < area.right; x++) {
                if (area.masked && !src->SelectionIsInside(x, y)) continue;
                const size_t i = size_t(x - area.left);
                // Each sample counts by its alpha: where the samples were all
                // hidden the pixel keeps its own colour.
                const uint32_t div = weight[i];
                const uint32_t* s = &sum[i * 4];
                const BYTE* own = rows.Row(y) + size_t(x) * 3;
                if (div) out.Set(x, y, Rgb(int(s[2] / div), int(s[1] / div), int(s[0] / div)));
                else out.Set(x, y, Rgb(own[2], own[1], own[0]));
                if (plane) dst->AlphaSet(x, y, BYTE(div / counted));
            }
        }
    }, out.IsRaw());
    return EffectResult();
}

EffectResult CEffectProcessor::RadialBlurZoom(const CDibImage* src, CDibImage* dst, int distance, int centreX,
                                              int centreY, int step)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(distance, 0, 100) || !InRange(centreX, 0, 100) || !InRange(centreY, 0, 100) || !InRange(step, 1, 16))
        return EffectError::BadParameter;
    const StableSource source(*src, *dst);
    if (!source) return EffectError::NoMemory;
    const double k = distance * 0.0025;
    const Bounds bounds = SampleBounds(VisitArea(*src), *src);
    LONG xc, yc;
    Centre(bounds, centreX, centreY, xc, yc);
    // Each sample counts by its alpha where the picture has a plane: a
    // hidden colour adds nothing.
    const bool weighed = source->AlphaIsValid();
    const PixelReader in(*source);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const double ax = x == xc ? 1 : std::abs(x - xc), ay = std::abs(y - yc);
        const double r = std::sqrt(ax * ax + ay * ay);
        const int n = int(r * k);
        const double ux = ax / r, uy = ay / r;
        int64_t sums[3] = {0, 0, 0}, m = 0;
        for (int i = -n; i <= n; i += step) {
            double ox = i * ux, oy = i * uy;
            if (ox > -1 && ox < 0) ox = -1;
            if (oy > -1 && oy < 0) oy = -1;
            const LONG sx = LONG(x < xc ? x + ox : x - ox), sy = LONG(y < yc ? y + oy : y - oy);
            if (!bounds.Holds(sx, sy)) continue;
            const RGBQUAD s = in.Get(sx, sy);
            const int weight = weighed ? s.rgbReserved : 1;
            sums[0] += s.rgbRed * weight;
            sums[1] += s.rgbGreen * weight;
            sums[2] += s.rgbBlue * weight;
            m += weight;
        }
        // No sample inside (or none seen): the pixel keeps its own colour.
        if (m == 0) return true;
        auto mean = [m](int64_t s) { return BYTE(double(s) / double(m) + 0.5); };
        c = Rgb(mean(sums[0]), mean(sums[1]), mean(sums[2]), c.rgbReserved);
        return true;
    });
    return EffectResult();
}

EffectResult CEffectProcessor::RadialBlurSpin(const CDibImage* src, CDibImage* dst, int angle, int centreX,
                                              int centreY, int clockwise)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(angle, 0, 360) || !InRange(centreX, 0, 100) || !InRange(centreY, 0, 100) || !InRange(clockwise, 0, 1))
        return EffectError::BadParameter;
    const StableSource source(*src, *dst);
    if (!source || !EnsureAlpha(*dst, 255)) return EffectError::NoMemory;
    const double f = (angle % 360) * 0.017453292222222222;
    const double t = f * 0.015625, q = f * f * 0.0001220703125;
    const EffectArea area = VisitArea(*src);
    const Bounds bounds = SampleBounds(area, *src);
    LONG xc, yc;
    Centre(bounds, centreX, centreY, xc, yc);
    const bool withAlpha = !area.masked && source->AlphaIsValid();
    const PixelReader in(*source);
    // Each sample's colour counts by its alpha where the picture has a
    // plane: a hidden colour adds nothing.
    const bool weighed = source->AlphaIsValid();
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        int weight = weighed ? c.rgbReserved : 1;
        int sums[4] = {c.rgbRed * weight, c.rgbGreen * weight, c.rgbBlue * weight, withAlpha ? c.rgbReserved : 0};
        int count = 1, weights = weight;
        double dx = x - xc, dy = y - yc;
        for (int i = 0; i < 64; i++) {
            const double nx = clockwise ? dx + t * dy - q * dx : dx - t * dy - q * dx;
            const double ny = clockwise ? dy - t * dx - q * dy : dy + t * dx - q * dy;
            dx = nx;
            dy = ny;
            const LONG sx = LONG(dx) + xc, sy = LONG(dy) + yc;
            if (!bounds.Holds(sx, sy)) continue;
            const RGBQUAD s = in.Get(sx, sy);
            weight = weighed ? s.rgbReserved : 1;
            sums[0] += s.rgbRed * weight;
            sums[1] += s.rgbGreen * weight;
            sums[2] += s.rgbBlue * weight;
            sums[3] += s.rgbReserved;
            count++;
            weights += weight;
        }
        // Samples all hidden: the pixel keeps its own colour.
        if (weights > 0) c = Rgb(ClampByte(sums[0] / weights), ClampByte(sums[1] / weights), ClampByte(sums[2] / weights));
        if (withAlpha) dst->AlphaSet(x, y, BYTE(ClampByte(sums[3] / count)));
        return true;
    });
    return EffectResult();
}
