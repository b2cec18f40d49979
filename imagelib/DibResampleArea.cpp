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
    const int64_t scale = int64_t(float(kA) * xScale * yScale);

    std::vector<Acc> bufA(size_t(nw) * 3 + 3, 0), bufB(size_t(nw) * 3 + 3, 0);
    Acc* accu = bufA.data();
    Acc* carry = bufB.data();
    auto out = [scale](Acc v) { return BYTE(std::min<int64_t>(int64_t(v) / scale, 255)); };

    // Every source row meets the destination columns at the same pixels:
    // where a column ends, the weight wx of the pixel that straddles it
    // (-1 elsewhere), and how many columns the row finishes.
    std::vector<Acc> straddle(size_t(w), -1);
    long finished = 0;
    float endX = xScale - 1.0f;
    for (long x = 0; x < w; x++) {
        if (float(x) < endX || finished >= nw) continue;
        straddle[size_t(x)] = Acc((float(x) - endX) * float(kA));
        endX += xScale;
        finished++;
    }

    long v = 0;
    BYTE* write = dibrows::Row(dst, 0);
    float endY = yScale - 1.0f;
    for (long y = 0; y < h; y++) {
        if (!StartRow(job, y, h)) return v;
        const BYTE* s = dibrows::Row(src, y);
        long i = 0;
        if (float(y) < endY || v >= nh) {
            for (long x = 0; x < w; x++, s += 3) {
                const Acc wx = straddle[size_t(x)];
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
            continue;
        }
        const Acc wy = Acc((float(y) - endY) * float(kA));
        for (long x = 0; x < w; x++, s += 3) {
            const Acc wx = straddle[size_t(x)];
            if (wx < 0) {
                for (int j = 0; j < 3; j++) {
                    accu[i + j] += (kA - wy) * s[j];
                    carry[i + j] += wy * s[j];
                }
                continue;
            }
            for (int j = 0; j < 3; j++, i++) {
                accu[i] += s[j] * (kA - wy) * (kA - wx) / kA;
                *write++ = out(accu[i]);
                carry[i] += s[j] * wy * (kA - wx) / kA;
                accu[i + 3] += s[j] * wx * (kA - wy) / kA;
                carry[i + 3] = s[j] * wy * wx / kA;
            }
        }
        // The last column, left unfinished by rounding.
        if (finished < nw) {
            for (int j = 0; j < 3; j++) write[j] = out(accu[i + j]);
        }
        std::swap(accu, carry);
        carry[0] = carry[1] = carry[2] = 0;
        endY += yScale;
        v++;
        if (v < nh) write = dibrows::Row(dst, v);
    }
    // The last row, left unfinished by rounding.
    if (v < nh) {
        for (long k = 0; k < nw * 3; k++) write[k] = out(accu[k]);
        v++;
    }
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
