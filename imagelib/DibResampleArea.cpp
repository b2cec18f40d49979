// Resample of a 24-bit picture that shrinks in both directions: every source
// pixel is spread over the destination pixels its area covers, with weights
// in thousandths, through two accumulator rows.
#include "DibResample.h"
#include "DibRows.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace resample {

namespace {

const int kA = 1000;

// The columns' side of the spread, shared by every source row: where a
// destination column ends, the weight wx of the source pixel that straddles
// it (-1 elsewhere), and how many columns a row finishes.
template <typename Acc>
struct Columns {
    std::vector<Acc> straddle;
    long finished = 0, nw = 0;
    Acc scale = 1;
};

// Adds a source row that finishes no destination row to the sums.
template <typename Acc>
void Accumulate(const Columns<Acc>& cols, const BYTE* s, long w, Acc* accu)
{
    long i = 0;
    for (long x = 0; x < w; x++, s += 3) {
        const Acc wx = cols.straddle[size_t(x)];
        if (wx < 0) {
            accu[i] += Acc(s[0]) * kA;
            accu[i + 1] += Acc(s[1]) * kA;
            accu[i + 2] += Acc(s[2]) * kA;
            continue;
        }
        for (int j = 0; j < 3; j++, i++) {
            accu[i] += (kA - wx) * s[j];
            accu[i + 3] += wx * s[j];
        }
    }
}

// Adds the source row that straddles a destination row's end with weight
// wy: the part below the end finishes the row in accu, written to `write`
// when Write, the part above starts the next row in carry.
template <bool Write, typename Acc>
void Finish(const Columns<Acc>& cols, const BYTE* s, long w, Acc wy, Acc* accu, Acc* carry, BYTE* write)
{
    auto out = [&cols](Acc v) { return BYTE(std::min<int64_t>(int64_t(v) / cols.scale, 255)); };
    long i = 0;
    for (long x = 0; x < w; x++, s += 3) {
        const Acc wx = cols.straddle[size_t(x)];
        if (wx < 0) {
            for (int j = 0; j < 3; j++) {
                accu[i + j] += (kA - wy) * s[j];
                carry[i + j] += wy * s[j];
            }
            continue;
        }
        for (int j = 0; j < 3; j++, i++) {
            accu[i] += s[j] * (kA - wy) * (kA - wx) / kA;
            if (Write) *write++ = out(accu[i]);
            carry[i] += s[j] * wy * (kA - wx) / kA;
            accu[i + 3] += s[j] * wx * (kA - wy) / kA;
            carry[i + 3] = s[j] * wy * wx / kA;
        }
    }
    // The last column, left unfinished by rounding.
    if (Write && cols.finished < cols.nw) {
        for (int j = 0; j < 3; j++) write[j] = out(accu[i + j]);
    }
}

// Acc holds the sums: 32 bits while the largest sum fits, 64 bits beyond
// (a shrink by more than about 90 times in each direction), where 32-bit
// sums would overflow.
template <typename Acc>
long Spread(const Job& job)
{
    const CDibImage& src = *job.src;
    CDibImage& dst = *job.dst;
    const long w = long(src.GetWidth()), h = long(src.GetHeight());
    const long nw = long(dst.GetWidth()), nh = long(dst.GetHeight());
    const float xScale = job.xScale, yScale = job.yScale;

    Columns<Acc> cols;
    cols.nw = nw;
    cols.scale = Acc(int64_t(float(kA) * xScale * yScale));
    cols.straddle.assign(size_t(w), -1);
    float endX = xScale - 1.0f;
    for (long x = 0; x < w; x++) {
        if (float(x) < endX || cols.finished >= nw) continue;
        cols.straddle[size_t(x)] = Acc((float(x) - endX) * float(kA));
        endX += xScale;
        cols.finished++;
    }

    // The source row that finishes each destination row (h when none does:
    // the last row, left unfinished by rounding) and its weight wy, in the
    // one series of ends every band then shares.
    std::vector<long> finishing(size_t(nh), h);
    std::vector<Acc> wys(size_t(nh), 0);
    float endY = yScale - 1.0f;
    for (long y = 0, v = 0; y < h && v < nh; y++) {
        if (float(y) < endY) continue;
        finishing[size_t(v)] = y;
        wys[size_t(v)] = Acc((float(y) - endY) * float(kA));
        endY += yScale;
        v++;
    }

    // Bands of destination rows on the worker pool. A band starts from the
    // part above the end of the row before it, which the row that finished
    // that row gives; then it adds the source rows up to its last row's end.
    dibrows::FillRowsInBands(dst, *job.self, nh, [&](long first, long end) {
        std::vector<Acc> bufA(size_t(nw) * 3 + 3, 0), bufB(size_t(nw) * 3 + 3, 0);
        Acc* accu = bufA.data();
        Acc* carry = bufB.data();
        long y = 0;
        if (first > 0) {
            const long yf = finishing[size_t(first - 1)];
            // The part above lands in accu; what the row adds below is
            // dropped with the carry, as after a finished row.
            Finish<false>(cols, dibrows::Row(src, yf), w, wys[size_t(first - 1)], carry, accu, nullptr);
            std::fill(bufB.begin(), bufB.end(), Acc(0));
            y = yf + 1;
        }
        for (long v = first; v < end; v++) {
            if (job.self->GetEscape()) return v;
            for (; y < finishing[size_t(v)]; y++) Accumulate(cols, dibrows::Row(src, y), w, accu);
            BYTE* write = dibrows::Row(dst, v);
            if (y == h) {
                // The last row, left unfinished by rounding.
                for (long k = 0; k < nw * 3; k++) write[k] = BYTE(std::min<int64_t>(int64_t(accu[k]) / cols.scale, 255));
                continue;
            }
            Finish<true>(cols, dibrows::Row(src, y), w, wys[size_t(v)], accu, carry, write);
            y++;
            std::swap(accu, carry);
            carry[0] = carry[1] = carry[2] = 0;
        }
        return end;
    });
    return nh;
}

} // namespace

long AreaAverage(const Job& job)
{
    // Largest sum: every source pixel of a destination pixel's area (plus
    // the partly covered edges) at 255, in thousandths.
    const double cover = (double(job.xScale) + 2.0) * (double(job.yScale) + 2.0);
    if (cover * 255.0 * kA < 2147483647.0) return Spread<int32_t>(job);
    return Spread<int64_t>(job);
}

} // namespace resample
