// The separable mix of premultiplied pixels that every weighed scale takes:
// a picture's colours times alpha and its alpha mixed in one pass as single
// precision sums, divided once at the end.
#include "DibAlphaWeights.h"
#include "DibResample.h"
#include "DibRows.h"

#include <algorithm>
#include <vector>

namespace resample {

namespace {

// The sums of a row's pixels at each destination column's taps, four a
// column; pixel(p, out) gives source pixel p premultiplied.
template <class Pixel>
void MixAlong(const AxisTaps& tx, size_t nw, float* mixed, Pixel pixel)
{
    const size_t per = size_t(tx.per);
    for (size_t x = 0; x < nw; x++) {
        float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (size_t n = 0; n < per; n++) {
            const float wx = tx.w[x * per + n];
            float p[4];
            pixel(tx.pos[x * per + n], p);
            for (int c = 0; c < 4; c++) sum[c] += wx * p[c];
        }
        for (int c = 0; c < 4; c++) mixed[4 * x + size_t(c)] = sum[c];
    }
}

} // namespace

long MixPremultiplied(const AxisTaps& tx, const AxisTaps& ty, const CDibImage& src, long first, long end,
                      const std::function<void(long y, const float* sums)>& sink, const CDibImage* self)
{
    const size_t w = src.GetWidth(), nw = tx.pos.size() / size_t(tx.per), per = size_t(ty.per);
    // Where the taps of a row reach each pixel once or less (a reduction),
    // each is premultiplied as a tap reads it; else the row is, once.
    const bool atTaps = tx.pos.size() <= w;
    // The taps of a destination row are consecutive source rows (or one
    // row repeated at an edge), so per slots of mixed rows never collide.
    std::vector<float> in(atTaps ? 0 : w * 4), rows(per * nw * 4), acc(nw * 4);
    std::vector<long> cached(per, -1);
    for (long y = first; y < end; y++) {
        if (self && self->GetEscape()) return y;
        bool empty = true;   // no tap weighed yet
        for (size_t m = 0; m < per; m++) {
            const float wy = ty.w[size_t(y) * per + m];
            if (wy == 0.0f) continue;
            const long sy = ty.pos[size_t(y) * per + m];
            float* mixed = rows.data() + size_t(sy) % per * nw * 4;
            if (cached[size_t(sy) % per] != sy) {
                const BYTE* s = dibrows::Row(src, sy);
                const BYTE* a = src.AlphaGetBits() + size_t(sy) * w;
                if (atTaps) {
                    MixAlong(tx, nw, mixed,
                             [&](long p, float* out) { alphaweights::Premultiply(s + 3 * p, a[p], out); });
                } else {
                    alphaweights::PremultiplyRow(s, a, w, in.data());
                    MixAlong(tx, nw, mixed, [&](long p, float* out) { std::copy_n(in.data() + 4 * p, 4, out); });
                }
                cached[size_t(sy) % per] = sy;
            }
            if (empty) {
                for (size_t i = 0; i < nw * 4; i++) acc[i] = wy * mixed[i];
            } else {
                for (size_t i = 0; i < nw * 4; i++) acc[i] += wy * mixed[i];
            }
            empty = false;
        }
        if (empty) std::fill(acc.begin(), acc.end(), 0.0f);
        sink(y, acc.data());
    }
    return end;
}

long Weighed(const Job& job, const AxisTaps& tx, const AxisTaps& ty)
{
    const CDibImage& src = *job.src;
    CDibImage& dst = *job.dst;
    const long w = long(src.GetWidth()), h = long(src.GetHeight());
    const long nw = long(dst.GetWidth()), nh = long(dst.GetHeight());
    // The source pixel each destination pixel's alpha comes from.
    std::vector<long> nx(static_cast<size_t>(nw));
    for (long x = 0; x < nw; x++) nx[size_t(x)] = std::min(w - 1, long(float(x) * job.xScale));
    dibrows::FillRowsInBands(dst, *job.self, nh, [&](long first, long end) {
        return MixPremultiplied(tx, ty, src, first, end, [&](long y, const float* sums) {
            const BYTE* own = dibrows::Row(src, std::min(h - 1, long(float(y) * job.yScale)));
            BYTE* d = dibrows::Row(dst, y);
            for (long x = 0; x < nw; x++) alphaweights::Unmix(sums + 4 * x, own + 3 * nx[size_t(x)], d + 3 * x);
        }, job.self);
    });
    return nh;
}

} // namespace resample
