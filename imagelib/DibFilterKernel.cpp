// CDibImage::Filter: convolution with a square integer kernel, computed on
// whole rows; a kernel of equal weights runs on box sums, and a picture
// with an alpha plane weighs each neighbour's colour by its alpha.
#include "DibAlphaWeights.h"
#include "DibImage.h"
#include "DibFilterRows.h"

#include <cmath>
#include <cstdint>
#include <vector>

using filterrows::After;
using filterrows::Before;

namespace {

// How a channel sum becomes a byte: divided (truncating) or not, offset,
// limited. A table replaces the division when the sums span a small range.
class KernelResult {
public:
    KernelResult(int64_t lo, int64_t hi, LONG factor, LONG offset) : m_lo(lo), m_factor(factor), m_offset(offset)
    {
        if (hi - lo < (int64_t(1) << 20)) {
            m_table.resize(size_t(hi - lo + 1));
            for (int64_t a = lo; a <= hi; a++) m_table[size_t(a - lo)] = Compute(a);
        }
    }

    // The table from the smallest sum up, or null; Lowest() is that sum.
    const BYTE* Table() const { return m_table.empty() ? nullptr : m_table.data(); }
    int64_t Lowest() const { return m_lo; }

    BYTE Compute(int64_t a) const
    {
        const int64_t v = (m_factor ? a / m_factor : a) + m_offset;
        return BYTE(v < 0 ? 0 : v > 255 ? 255 : v);
    }

private:
    int64_t m_lo;
    LONG m_factor, m_offset;
    std::vector<BYTE> m_table;
};

template <class Acc>
void Finish(const std::vector<Acc>& acc, size_t n, const KernelResult& result, BYTE* out)
{
    // Sums, table and its start in locals: the bytes written could alias them.
    const Acc* sums = acc.data();
    if (const BYTE* table = result.Table()) {
        const int64_t lo = result.Lowest();
        for (size_t i = 0; i < n; i++) out[i] = table[size_t(int64_t(sums[i]) - lo)];
    } else {
        for (size_t i = 0; i < n; i++) out[i] = result.Compute(sums[i]);
    }
}

// Sum of weight x channel over the window, one kernel entry at a time over
// the whole run. Acc is wide enough for the kernel's largest sum.
template <class Acc>
void Convolve(filterrows::PaddedRows& rows, const LONG* kernel, LONG k, LONG y, LONG x0, size_t n,
              std::vector<Acc>& acc)
{
    const LONG h = Before(k);
    acc.assign(n, 0);
    Acc* a = acc.data();
    for (LONG j = -h; j <= After(k); j++) {
        for (LONG i = -h; i <= After(k); i++) {
            const Acc w = Acc(kernel[(j + h) + k * (i + h)]);
            if (!w) continue;
            const BYTE* src = rows.Row(y + i) + 3 * size_t(x0 + j + h);
            for (size_t t = 0; t < n; t++) a[t] = Acc(a[t] + w * Acc(src[t]));
        }
    }
}

// The same for a kernel of equal weights w: column sums over the window's
// rows, then a running sum along the row.
template <class Acc>
void ConvolveBox(filterrows::PaddedRows& rows, Acc w, LONG k, LONG y, LONG x0, size_t n, std::vector<Acc>& acc,
                 std::vector<int32_t>& cols)
{
    const LONG h = Before(k);
    const size_t span = n + 3 * size_t(k - 1);
    cols.assign(span, 0);
    for (LONG i = -h; i <= After(k); i++) {
        const BYTE* src = rows.Row(y + i) + 3 * size_t(x0);
        for (size_t t = 0; t < span; t++) cols[t] += src[t];
    }
    acc.resize(n);
    const size_t pixels = n / 3;
    for (size_t c = 0; c < 3; c++) {
        int32_t run = 0;
        for (LONG j = 0; j < k; j++) run += cols[3 * size_t(j) + c];
        acc[c] = w * Acc(run);
        for (size_t p = 1; p < pixels; p++) {
            run += cols[3 * (p + size_t(k) - 1) + c] - cols[3 * (p - 1) + c];
            acc[3 * p + c] = w * Acc(run);
        }
    }
}

// The same for a picture with an alpha plane, whose colours count by their
// alpha: each neighbour reads as its alpha's share of its own colour and the
// rest of the window's mean colour m (its colours weighed by alpha and by the
// kernel's magnitudes), so that a hidden colour reaches no result. With S
// and A the sums of weight x alpha x colour and of weight x alpha, and W the
// kernel's sum, a channel's sum is (S + m (255 W - A)) / 255: the kernel's
// own sum where every alpha is 255. Positions outside the picture read the
// alpha of the colour that reads there.
class WeighedConvolution {
public:
    WeighedConvolution(const CDibImage& img, const LONG* kernel, LONG k)
        : m_kernel(kernel), m_k(k), m_plane(img.AlphaGetBits()), m_w(LONG(img.GetWidth())),
          m_h(LONG(img.GetHeight())), m_outside(img.GetPixelColor(-1, -1).rgbReserved)
    {
        for (size_t i = 0; i < size_t(k) * size_t(k); i++) m_sum += double(kernel[i]);
    }

    void Run(filterrows::PaddedRows& rows, LONG y, LONG x0, size_t pixels, const KernelResult& result,
             std::vector<double>& acc, BYTE* out) const
    {
        const LONG h = Before(m_k);
        acc.assign(8 * pixels, 0.0);   // per pixel: S (3), A, the magnitudes' S (3) and A
        for (LONG j = -h; j <= After(m_k); j++) {
            for (LONG i = -h; i <= After(m_k); i++) {
                const double w = double(m_kernel[(j + h) + m_k * (i + h)]);
                if (w == 0.0) continue;
                const double mag = w < 0 ? -w : w;
                const BYTE* src = rows.Row(y + i) + 3 * size_t(x0 + j + h);
                const LONG ay = y + i;
                for (size_t t = 0; t < pixels; t++, src += 3) {
                    const double a = Alpha(LONG(x0 + j) + LONG(t), ay);
                    if (a == 0.0) continue;
                    double* p = &acc[8 * t];
                    for (int c = 0; c < 3; c++) {
                        p[c] += w * a * src[c];
                        p[4 + c] += mag * a * src[c];
                    }
                    p[3] += w * a;
                    p[7] += mag * a;
                }
            }
        }
        const BYTE* own = rows.Row(y) + 3 * size_t(x0 + h);
        for (size_t t = 0; t < pixels; t++) {
            const double* p = &acc[8 * t];
            // Only hidden pixels met: the pixel keeps its own colour.
            if (p[7] == 0.0) {
                for (size_t c = 0; c < 3; c++) out[3 * t + c] = own[3 * t + c];
                continue;
            }
            for (int c = 0; c < 3; c++) {
                const double mean = p[4 + c] / p[7];
                const double sum = (p[c] + mean * (255.0 * m_sum - p[3])) / 255.0;
                out[3 * t + size_t(c)] = result.Compute(int64_t(std::llround(sum)));
            }
        }
    }

private:
    double Alpha(LONG x, LONG y) const
    {
        return x >= 0 && x < m_w && y >= 0 && y < m_h ? m_plane[size_t(y) * size_t(m_w) + size_t(x)] : m_outside;
    }

    const LONG* m_kernel;
    LONG m_k;
    const BYTE* m_plane;
    LONG m_w, m_h;
    BYTE m_outside;
    double m_sum = 0.0;
};

} // namespace

bool CDibImage::Filter(LONG* kernel, LONG ksize, LONG kfactor, LONG koffset)
{
    if (!dib) return false;
    // A kernel needs a centre pixel: odd sides only.
    if (!kernel || ksize < 1 || ksize % 2 == 0 || ksize > filterrows::kMaxWindow) return false;
    const size_t entries = size_t(ksize) * size_t(ksize);
    int64_t pos = 0, neg = 0;
    bool uniform = true;
    for (size_t i = 0; i < entries; i++) {
        (kernel[i] > 0 ? pos : neg) += kernel[i];
        uniform = uniform && kernel[i] == kernel[0];
    }
    // The sums of the original 32-bit accumulator could overflow; they are
    // kept exact, in 32 bits where the kernel allows it.
    const int64_t lo = 255 * neg, hi = 255 * pos;
    const bool narrow = lo >= INT32_MIN && hi <= INT32_MAX;
    // Common kernels keep every sum within 16 bits: twice the lanes.
    const bool small = lo >= INT16_MIN && hi <= INT16_MAX;

    return filterrows::Guarded([&] {
        const KernelResult result(lo, hi, kfactor, koffset);
        const bool weighed = alphaweights::Weighed(*this);
        const WeighedConvolution convolution(*this, kernel, ksize);
        return filterrows::RunFilter(*this, Before(ksize), After(ksize), [&](filterrows::PaddedRows& rows) {
            return [&, acc16 = std::vector<int16_t>(), acc32 = std::vector<int32_t>(), cols = std::vector<int32_t>(),
                    acc64 = std::vector<int64_t>(), accw = std::vector<double>(),
                    bgr = std::vector<BYTE>()](LONG y, LONG x0, LONG x1) mutable {
                const size_t n = 3 * size_t(x1 - x0);
                bgr.resize(n);
                if (weighed) {
                    convolution.Run(rows, y, x0, size_t(x1 - x0), result, accw, bgr.data());
                    filterrows::WriteRun(*this, y, x0, x1, bgr.data());
                    return;
                }
                // Box sums cost the same for any side; the taps win up to 5 x 5
                // while 16-bit sums hold.
                if (narrow && uniform && (ksize >= 7 || (ksize > 3 && !small))) {
                    ConvolveBox<int32_t>(rows, kernel[0], ksize, y, x0, n, acc32, cols);
                    Finish(acc32, n, result, bgr.data());
                } else if (small) {
                    Convolve<int16_t>(rows, kernel, ksize, y, x0, n, acc16);
                    Finish(acc16, n, result, bgr.data());
                } else if (narrow) {
                    Convolve<int32_t>(rows, kernel, ksize, y, x0, n, acc32);
                    Finish(acc32, n, result, bgr.data());
                } else {
                    Convolve<int64_t>(rows, kernel, ksize, y, x0, n, acc64);
                    Finish(acc64, n, result, bgr.data());
                }
                filterrows::WriteRun(*this, y, x0, x1, bgr.data());
            };
        });
    });
}
