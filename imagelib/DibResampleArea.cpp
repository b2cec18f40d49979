// Resample of a 24-bit picture that shrinks in both directions: every source
// pixel is spread over the destination pixels its area covers, with weights
// in thousandths, through two accumulator rows.
//
// The sums are the plain pixel-by-pixel spread's to the unit: the rows that
// finish no destination row carry the same column weights, so they are
// added up first, byte by byte, and spread across once; only the truncating
// divisions of the pixels that straddle two destination pixels are taken
// pixel by pixel, as they must. A shrink by whole numbers has no straddling
// weights at all and sums plain blocks.
#include "DibResample.h"
#include "DibRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace resample {

namespace {

const int kA = 1000;

// The columns' side of the spread, shared by every source row: destination
// column c takes the whole source pixels before edge[c], the pixel that
// straddles its end, which gives the next column the weight wx[c]. One
// column short of the width when rounding left the last one unfinished;
// the pixels after the last edge then belong to it alone.
struct Columns {
    std::vector<long> edge;
    std::vector<uint32_t> wx;
    long nw = 0;
};

// Thousandths of a truncating product s x k / 1000 for a byte s and a weight
// k of up to a million: unsigned, so the constant division is a multiply.
inline uint32_t Part(uint32_t s, uint32_t k) { return s * k / uint32_t(kA); }

// The channels of pixels from ... to - 1 of a row, or of sums of rows.
template <typename Acc, typename Sum>
inline void SumPixels(const Sum* s, long from, long to, Acc* t)
{
    t[0] = t[1] = t[2] = 0;
    for (const Sum* p = s + 3 * from; from < to; from++, p += 3) {
        t[0] += p[0];
        t[1] += p[1];
        t[2] += p[2];
    }
}

// Turns a sum into a byte: sum / scale, kept to 255. A division by a number
// held in a variable would take most of the time, so 32-bit sums divide by
// a 64-bit reciprocal, exact for every 32-bit numerator and a divisor from 2
// up (for 1 the reciprocal, 2^64, wraps to 0). The divisor here is a
// thousand times the area of a destination pixel, both scales above 1.
template <typename Acc>
struct Quotient {
    explicit Quotient(Acc d) : divisor(d) {}
    BYTE operator()(Acc v) const { return BYTE(std::min<Acc>(v / divisor, 255)); }
    Acc divisor;
};

template <>
struct Quotient<int32_t> {
    explicit Quotient(int32_t d) : reciprocal(~uint64_t(0) / uint32_t(d) + 1) {}
    BYTE operator()(int32_t v) const
    {
        const uint64_t q = uint64_t((unsigned __int128)reciprocal * uint32_t(v) >> 64);
        return BYTE(std::min<uint64_t>(q, 255));
    }
    uint64_t reciprocal;
};

// Adds rows that finish no destination row to accu, given as their sums:
// each source pixel's channels summed over the rows (Sum: the bytes of one
// row, or wider sums of several).
template <typename Acc, typename Sum>
void AddRows(const Columns& cols, const Sum* s, long w, Acc* accu)
{
    Acc next[3] = {0, 0, 0};   // the last straddling pixel's share of its next column
    Acc t[3];
    long x = 0;
    const long finished = long(cols.edge.size());
    for (long c = 0; c < finished; c++, accu += 3) {
        const long e = cols.edge[size_t(c)];
        const Acc wx = Acc(cols.wx[size_t(c)]);
        SumPixels(s, x, e, t);
        for (int j = 0; j < 3; j++) {
            const Acc p = Acc(s[3 * e + j]);
            accu[j] += kA * t[j] + (kA - wx) * p + next[j];
            next[j] = wx * p;
        }
        x = e + 1;
    }
    SumPixels(s, x, w, t);
    for (int j = 0; j < 3; j++) accu[j] += kA * t[j] + next[j];
}

// Adds the source row that straddles a destination row's end with weight
// wy: the part below the end finishes the row in accu, written to `write`
// when Write, the part above starts the next row in carry.
template <bool Write, typename Acc>
void Finish(const Columns& cols, const BYTE* s, long w, Acc wy, Acc* accu, Acc* carry, const Quotient<Acc>& out,
            BYTE* write)
{
    const uint32_t uy = uint32_t(wy), vy = uint32_t(kA - wy);
    Acc nextAccu[3] = {0, 0, 0}, nextCarry[3] = {0, 0, 0};
    Acc t[3];
    long x = 0;
    const long finished = long(cols.edge.size());
    for (long c = 0; c < finished; c++, accu += 3, carry += 3) {
        const long e = cols.edge[size_t(c)];
        const uint32_t ux = cols.wx[size_t(c)], vx = uint32_t(kA) - ux;
        const uint32_t kAccu = vy * vx, kCarry = uy * vx, kNextAccu = ux * vy, kNextCarry = uy * ux;
        SumPixels(s, x, e, t);
        const BYTE* p = s + 3 * e;
        for (int j = 0; j < 3; j++) {
            accu[j] += (kA - wy) * t[j] + Acc(Part(p[j], kAccu)) + nextAccu[j];
            if (Write) write[j] = out(accu[j]);
            carry[j] = wy * t[j] + Acc(Part(p[j], kCarry)) + nextCarry[j];
            nextAccu[j] = Acc(Part(p[j], kNextAccu));
            nextCarry[j] = Acc(Part(p[j], kNextCarry));
        }
        if (Write) write += 3;
        x = e + 1;
    }
    // The pixels after the last edge: the column left unfinished by
    // rounding, or none past the last.
    SumPixels(s, x, w, t);
    for (int j = 0; j < 3; j++) {
        accu[j] += (kA - wy) * t[j] + nextAccu[j];
        carry[j] = wy * t[j] + nextCarry[j];
    }
    if (Write && finished < cols.nw) {
        for (int j = 0; j < 3; j++) write[j] = out(accu[j]);
    }
}

// Sums source rows first ... end - 1 (at least one) byte by byte.
void SumRows(const CDibImage& src, long first, long end, uint32_t* sum)
{
    const size_t n = size_t(src.GetWidth()) * 3;
    const BYTE* row = dibrows::Row(src, first);
    for (size_t k = 0; k < n; k++) sum[k] = row[k];
    for (long y = first + 1; y < end; y++) {
        row = dibrows::Row(src, y);
        for (size_t k = 0; k < n; k++) sum[k] += row[k];
    }
}

// Adds source rows first ... end - 1 (none of which finishes a destination
// row) to accu: one row as its bytes, more through their sums.
template <typename Acc>
void AddRowRange(const Columns& cols, const CDibImage& src, long first, long end, std::vector<uint32_t>& sums, Acc* accu)
{
    const long w = long(src.GetWidth());
    if (end - first == 1) {
        AddRows(cols, dibrows::Row(src, first), w, accu);
    } else if (end - first > 1) {
        SumRows(src, first, end, sums.data());
        AddRows(cols, sums.data(), w, accu);
    }
}

// A destination row when every straddling weight, across and down, is 0 (a
// shrink by whole numbers): each pixel is then its block of source pixels,
// each at weight 1000, and nothing carries over to the next row.
template <typename Acc>
void WholeBlocks(const Columns& cols, const CDibImage& src, long first, long end, const Quotient<Acc>& out,
                 uint32_t* sums, BYTE* write)
{
    SumRows(src, first, end, sums);
    Acc t[3];
    long x = 0;
    for (long e : cols.edge) {
        SumPixels(sums, x, e + 1, t);
        for (int j = 0; j < 3; j++) *write++ = out(kA * t[j]);
        x = e + 1;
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
    const Quotient<Acc> out(Acc(int64_t(float(kA) * xScale * yScale)));

    Columns cols;
    cols.nw = nw;
    float endX = xScale - 1.0f;
    for (long x = 0; x < w && long(cols.edge.size()) < nw; x++) {
        if (float(x) < endX) continue;
        cols.edge.push_back(x);
        cols.wx.push_back(uint32_t((float(x) - endX) * float(kA)));
        endX += xScale;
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

    const bool whole = long(cols.edge.size()) == nw && finishing.back() < h &&
                       std::all_of(cols.wx.begin(), cols.wx.end(), [](uint32_t wx) { return wx == 0; }) &&
                       std::all_of(wys.begin(), wys.end(), [](Acc wy) { return wy == 0; });
    if (whole) {
        dibrows::FillRowsInBands(dst, *job.self, nh, [&](long first, long end) {
            std::vector<uint32_t> sums(size_t(w) * 3);
            for (long v = first; v < end; v++) {
                if (job.self->GetEscape()) return v;
                WholeBlocks(cols, src, v == 0 ? 0 : finishing[size_t(v - 1)] + 1, finishing[size_t(v)] + 1, out,
                            sums.data(), dibrows::Row(dst, v));
            }
            return end;
        });
        return nh;
    }

    // Bands of destination rows on the worker pool. A band starts from the
    // part above the end of the row before it, which the row that finished
    // that row gives; then it adds the source rows up to its last row's end.
    dibrows::FillRowsInBands(dst, *job.self, nh, [&](long first, long end) {
        std::vector<Acc> bufA(size_t(nw) * 3 + 3, 0), bufB(size_t(nw) * 3 + 3, 0);
        std::vector<uint32_t> sums(size_t(w) * 3);
        Acc* accu = bufA.data();
        Acc* carry = bufB.data();
        long y = 0;
        if (first > 0) {
            const long yf = finishing[size_t(first - 1)];
            // The part above lands in accu; what the row adds below is
            // dropped with the carry, as after a finished row.
            Finish<false>(cols, dibrows::Row(src, yf), w, wys[size_t(first - 1)], carry, accu, out, nullptr);
            std::fill(bufB.begin(), bufB.end(), Acc(0));
            y = yf + 1;
        }
        for (long v = first; v < end; v++) {
            if (job.self->GetEscape()) return v;
            AddRowRange(cols, src, y, finishing[size_t(v)], sums, accu);
            y = finishing[size_t(v)];
            BYTE* write = dibrows::Row(dst, v);
            if (y == h) {
                // The last row, left unfinished by rounding.
                for (long k = 0; k < nw * 3; k++) write[k] = out(accu[k]);
                continue;
            }
            Finish<true>(cols, dibrows::Row(src, y), w, wys[size_t(v)], accu, carry, out, write);
            y++;
            std::swap(accu, carry);
        }
        return end;
    });
    return nh;
}

} // namespace

AxisTaps AreaTaps(long n, long size)
{
    // Destination pixel i covers the source from i x s to (i + 1) x s;
    // each source pixel weighs the part of it covered, over s.
    const double s = double(size) / double(n);
    AxisTaps t;
    t.per = int(std::ceil(s)) + 1;
    t.pos.assign(size_t(n) * size_t(t.per), 0);
    t.w.assign(t.pos.size(), 0.0f);
    for (long i = 0; i < n; i++) {
        const double from = double(i) * s, to = std::min(double(size), double(i + 1) * s);
        const long first = long(from);
        for (int k = 0; k < t.per; k++) {
            const long p = std::min(first + k, size - 1);
            const double cover = std::min(to, double(p + 1)) - std::max(from, double(p));
            t.pos[size_t(i) * size_t(t.per) + size_t(k)] = p;
            if (first + k < size && cover > 0.0) t.w[size_t(i) * size_t(t.per) + size_t(k)] = float(cover / s);
        }
    }
    return t;
}

long AreaAverage(const Job& job)
{
    // Largest sum: every source pixel of a destination pixel's area (plus
    // the partly covered edges) at 255, in thousandths.
    const double cover = (double(job.xScale) + 2.0) * (double(job.yScale) + 2.0);
    if (cover * 255.0 * kA < 2147483647.0) return Spread<int32_t>(job);
    return Spread<int64_t>(job);
}

} // namespace resample
