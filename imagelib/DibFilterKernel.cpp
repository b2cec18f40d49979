// CDibImage::Filter: convolution with a square integer kernel, computed on
// whole rows; a kernel of equal weights runs on box sums.
#include "DibImage.h"
#include "DibFilterRows.h"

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
        return filterrows::RunFilter(*this, Before(ksize), After(ksize), [&](filterrows::PaddedRows& rows) {
            return [&, acc16 = std::vector<int16_t>(), acc32 = std::vector<int32_t>(), cols = std::vector<int32_t>(),
                    acc64 = std::vector<int64_t>(), bgr = std::vector<BYTE>()](LONG y, LONG x0, LONG x1) mutable {
                const size_t n = 3 * size_t(x1 - x0);
                bgr.resize(n);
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
