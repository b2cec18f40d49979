// Resample by the cubic B-spline over 4 x 4 source pixels, single precision.
// The weights of each destination row and column are worked out once; the
// sixteen products are summed in the order m (rows) then n (columns), so the
// 24-bit path, with the three channels side by side in one register, gives
// the sums of the pixel-by-pixel evaluation bit for bit.
#include "DibResample.h"
#include "DibRows.h"

#include <cmath>
#include <vector>


namespace resample {

// Four clamped source positions a destination position.
AxisTaps BicubicTaps(long n, float scale, long size, bool rows)
{
    AxisTaps t;
    t.per = 4;
    t.pos.resize(size_t(n) * 4);
    t.w.resize(size_t(n) * 4);
    for (long i = 0; i < n; i++) {
        const float f = float(i) * scale - 0.5f;
        const float fl = std::floor(f);
        const long base = long(fl);
        const float frac = f - float(base);
        for (int k = 0; k < 4; k++) {
            long p = base + k - 1;
            p = p < 0 ? 0 : p > size - 1 ? size - 1 : p;
            t.pos[size_t(i) * 4 + k] = p;
            t.w[size_t(i) * 4 + k] = rows ? B3Spline(float(k - 1) - frac) : B3Spline(frac - float(k - 1));
        }
    }
    return t;
}

namespace {

long Generic(const Job& job, const AxisTaps& tx, const AxisTaps& ty)
{
    const CDibImage& src = *job.src;
    CDibImage& dst = *job.dst;
    const long nw = long(dst.GetWidth()), nh = long(dst.GetHeight());
    dibrows::FillRowsInBands(dst, *job.self, nh, [&](long first, long end) {
        ColourWriter writer(dst);
        for (long y = first; y < end; y++) {
            if (job.self->GetEscape()) return y;
            for (long x = 0; x < nw; x++) {
                float r = 0.0f, g = 0.0f, b = 0.0f;
                for (int m = 0; m < 4; m++) {
                    const float w1 = ty.w[size_t(y) * 4 + m];
                    const LONG yy = LONG(ty.pos[size_t(y) * 4 + m]);
                    for (int n = 0; n < 4; n++) {
                        const float w = w1 * tx.w[size_t(x) * 4 + n];
                        const RGBQUAD c = src.GetPixelColor(LONG(tx.pos[size_t(x) * 4 + n]), yy);
                        r += w * c.rgbRed;
                        g += w * c.rgbGreen;
                        b += w * c.rgbBlue;
                    }
                }
                RGBQUAD c = {TruncatedLevel(b), TruncatedLevel(g), TruncatedLevel(r), 0};
                writer.Set(LONG(x), LONG(y), c);
            }
        }
        return end;
    });
    return nh;
}

#if defined(__SSE2__)
long Rows24(const Job& job, const AxisTaps& tx, const AxisTaps& ty)
{
    const CDibImage& src = *job.src;
    CDibImage& dst = *job.dst;
    const long w = long(src.GetWidth());
    const long nw = long(dst.GetWidth()), nh = long(dst.GetHeight());

    // Column weights spread over the four lanes, so that each product
    // w1 x wx is one multiplication of whole registers.
    std::vector<float> wx4(size_t(nw) * 16);
    for (size_t k = 0; k < wx4.size(); k++) wx4[k] = tx.w[k / 4];

    // Bands of destination rows on the worker pool, each with its own rows.
    dibrows::FillRowsInBands(dst, *job.self, nh, [&](long first, long end) {
        // Source rows as four floats a pixel (blue, green, red, 0), four rows
        // kept: the taps of a destination row are consecutive rows (or one row
        // repeated at an edge), so they never share a slot.
        std::vector<float> rows(size_t(w) * 16);
        long cached[4] = {-1, -1, -1, -1};
        auto rowFloats = [&](long sy) -> const float* {
            const int slot = int(sy & 3);
            float* r = rows.data() + size_t(slot) * size_t(w) * 4;
            if (cached[slot] != sy) {
                const BYTE* s = dibrows::Row(src, sy);
                for (long x = 0; x < w; x++, s += 3) {
                    float* f = r + 4 * size_t(x);
                    f[0] = s[0];
                    f[1] = s[1];
                    f[2] = s[2];
                    f[3] = 0.0f;
                }
                cached[slot] = sy;
            }
            return r;
        };
        for (long y = first; y < end; y++) {
            if (job.self->GetEscape()) return y;
            const float* rp[4];
            __m128 w1[4];
            for (int m = 0; m < 4; m++) {
                rp[m] = rowFloats(ty.pos[size_t(y) * 4 + m]);
                w1[m] = _mm_set1_ps(ty.w[size_t(y) * 4 + m]);
            }
            BYTE* d = dibrows::Row(dst, y);
            for (long x = 0; x < nw; x++, d += 3) {
                const long* xs = &tx.pos[size_t(x) * 4];
                const float* wx = &wx4[size_t(x) * 16];
                __m128 acc = _mm_setzero_ps();
                for (int m = 0; m < 4; m++) {
                    const float* r = rp[m];
                    for (int n = 0; n < 4; n++)
                        acc = _mm_add_ps(acc, _mm_mul_ps(_mm_mul_ps(w1[m], _mm_loadu_ps(wx + 4 * n)), _mm_loadu_ps(r + 4 * size_t(xs[n]))));
                }
                StoreTruncated(acc, d);
            }
        }
        return end;
    });
    return nh;
}
#endif

} // namespace

long Bicubic(const Job& job)
{
    const long w = long(job.src->GetWidth()), h = long(job.src->GetHeight());
    const long nw = long(job.dst->GetWidth()), nh = long(job.dst->GetHeight());
    const AxisTaps tx = BicubicTaps(nw, job.xScale, w, false), ty = BicubicTaps(nh, job.yScale, h, true);
#if defined(__SSE2__)
    if (job.src->GetBpp() == 24 && w > 0 && h > 0) return Rows24(job, tx, ty);
#endif
    return Generic(job, tx, ty);
}

} // namespace resample
