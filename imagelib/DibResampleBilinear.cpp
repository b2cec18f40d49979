// Resample by bilinear interpolation, single precision. 24-bit pictures blend
// each pair of source rows once per destination row, then each destination
// pixel from two blended columns: the same products and sums, in the same
// order, as blending the four pixels one destination pixel at a time.
#include "DibResample.h"
#include "DibRows.h"

#include <vector>


namespace resample {

namespace {

struct Axis {
    std::vector<long> i0, i1;   // trunc(position), and the next one kept inside
    std::vector<float> f;       // position - i0
};

Axis Positions(long n, float scale, long size)
{
    Axis a;
    a.i0.resize(size_t(n));
    a.i1.resize(size_t(n));
    a.f.resize(size_t(n));
    for (long i = 0; i < n; i++) {
        const float p = float(i) * scale;
        a.i0[i] = long(p);
        a.i1[i] = a.i0[i] + 1 < size - 1 ? a.i0[i] + 1 : size - 1;
        a.f[i] = p - float(a.i0[i]);
    }
    return a;
}

BYTE Blend(float c1, float c2, float c3, float c4, float dx, float dy)
{
    const float ra = c1 * (1.0f - dy) + c3 * dy;
    const float rb = c2 * (1.0f - dy) + c4 * dy;
    return TruncatedLevel(ra * (1.0f - dx) + rb * dx);
}

long Generic(const Job& job, const Axis& ax, const Axis& ay)
{
    const CDibImage& src = *job.src;
    CDibImage& dst = *job.dst;
    const long nw = long(dst.GetWidth()), nh = long(dst.GetHeight());
    dibrows::FillRowsInBands(dst, *job.self, nh, [&](long first, long end) {
        ColourWriter writer(dst);
        for (long y = first; y < end; y++) {
            if (job.self->GetEscape()) return y;
            const LONG iy = LONG(ay.i0[y]), iy1 = LONG(ay.i1[y]);
            const float dy = ay.f[y];
            for (long x = 0; x < nw; x++) {
                const LONG ix = LONG(ax.i0[x]), ix1 = LONG(ax.i1[x]);
                const RGBQUAD c1 = src.GetPixelColor(ix, iy), c2 = src.GetPixelColor(ix1, iy);
                const RGBQUAD c3 = src.GetPixelColor(ix, iy1), c4 = src.GetPixelColor(ix1, iy1);
                const float dx = ax.f[x];
                RGBQUAD c;
                c.rgbBlue = Blend(c1.rgbBlue, c2.rgbBlue, c3.rgbBlue, c4.rgbBlue, dx, dy);
                c.rgbGreen = Blend(c1.rgbGreen, c2.rgbGreen, c3.rgbGreen, c4.rgbGreen, dx, dy);
                c.rgbRed = Blend(c1.rgbRed, c2.rgbRed, c3.rgbRed, c4.rgbRed, dx, dy);
                c.rgbReserved = 0;
                writer.Set(LONG(x), LONG(y), c);
            }
        }
        return end;
    });
    return nh;
}

#if defined(__SSE2__)
// A source row as four floats a pixel: blue, green, red, 0.
void ToFloats(const BYTE* s, long w, float* out)
{
    for (long x = 0; x < w; x++, s += 3, out += 4) {
        out[0] = s[0];
        out[1] = s[1];
        out[2] = s[2];
        out[3] = 0.0f;
    }
}

long Rows24(const Job& job, const Axis& ax, const Axis& ay)
{
    const CDibImage& src = *job.src;
    CDibImage& dst = *job.dst;
    const long w = long(src.GetWidth());
    const long nw = long(dst.GetWidth()), nh = long(dst.GetHeight());
    // Each column's weights 1 - dx and dx, spread over the four lanes.
    std::vector<float> wx(size_t(nw) * 8);
    for (long x = 0; x < nw; x++) {
        for (int k = 0; k < 4; k++) {
            wx[8 * size_t(x) + k] = 1.0f - ax.f[x];
            wx[8 * size_t(x) + 4 + k] = ax.f[x];
        }
    }
    // Bands of destination rows on the worker pool, each with its own rows.
    dibrows::FillRowsInBands(dst, *job.self, nh, [&](long first, long end) {
        std::vector<float> rows(size_t(w) * 8), blend(size_t(w) * 4 + 4);
        long cached[2] = {-1, -1};
        auto rowFloats = [&](long sy) -> const float* {
            const int slot = int(sy & 1);
            float* r = rows.data() + size_t(slot) * size_t(w) * 4;
            if (cached[slot] != sy) {
                ToFloats(dibrows::Row(src, sy), w, r);
                cached[slot] = sy;
            }
            return r;
        };
        for (long y = first; y < end; y++) {
            if (job.self->GetEscape()) return y;
            const float* r0 = rowFloats(ay.i0[y]);
            const float* r1 = rowFloats(ay.i1[y]);
            const __m128 dy = _mm_set1_ps(ay.f[y]);
            const __m128 dy0 = _mm_set1_ps(1.0f - ay.f[y]);
            for (long x = 0; x < w; x++) {
                const __m128 a = _mm_mul_ps(_mm_loadu_ps(r0 + 4 * size_t(x)), dy0);
                _mm_storeu_ps(blend.data() + 4 * size_t(x), _mm_add_ps(a, _mm_mul_ps(_mm_loadu_ps(r1 + 4 * size_t(x)), dy)));
            }
            BYTE* d = dibrows::Row(dst, y);
            for (long x = 0; x < nw; x++, d += 3) {
                const __m128 ra = _mm_loadu_ps(blend.data() + 4 * size_t(ax.i0[x]));
                const __m128 rb = _mm_loadu_ps(blend.data() + 4 * size_t(ax.i1[x]));
                const float* wt = &wx[8 * size_t(x)];
                const __m128 v = _mm_add_ps(_mm_mul_ps(ra, _mm_loadu_ps(wt)), _mm_mul_ps(rb, _mm_loadu_ps(wt + 4)));
                StoreTruncated(v, d);
            }
        }
        return end;
    });
    return nh;
}
#endif

} // namespace

AxisTaps BilinearTaps(long n, float scale, long size)
{
    const Axis a = Positions(n, scale, size);
    AxisTaps t;
    t.per = 2;
    for (long i = 0; i < n; i++) {
        t.pos.push_back(a.i0[i] < size ? a.i0[i] : size - 1);
        t.pos.push_back(a.i1[i]);
        t.w.push_back(1.0f - a.f[i]);
        t.w.push_back(a.f[i]);
    }
    return t;
}

long Bilinear(const Job& job)
{
    const long w = long(job.src->GetWidth()), h = long(job.src->GetHeight());
    const long nw = long(job.dst->GetWidth()), nh = long(job.dst->GetHeight());
    const Axis ax = Positions(nw, job.xScale, w), ay = Positions(nh, job.yScale, h);
#if defined(__SSE2__)
    // The positions only grow: when the last ones lie inside, all do.
    if (job.src->GetBpp() == 24 && ax.i0[nw - 1] < w && ay.i0[nh - 1] < h) return Rows24(job, ax, ay);
#endif
    return Generic(job, ax, ay);
}

} // namespace resample
