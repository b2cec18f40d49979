// The two passes of the Gaussian blur on interleaved blue, green, red bytes,
// shared by the per-pixel and the raw-row paths. Each output value is the sum
// of kernel weight times input over the offsets -g..g in ascending order, in
// double precision; near the edges only the offsets inside the area count and
// the sum is divided by the sum of their weights.
#pragma once

#include "BlockCache.h"
#include "BlurSums.h"
#include "PixelLoop.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <vector>

struct BlurKernel {
    int g = 0;                // half-size
    std::vector<double> w;    // 2g + 1 normalised weights
};

// The kernel for an area of width x height. The per-pixel path weighs with
// 0.5 / g^2, the raw-row path with 0.5 / r^2; progress (when given) once per
// side weight and once per normalised weight.
BlurKernel MakeBlurKernel(double radius, LONG width, LONG height, bool perPixel, const CEffectProcessor* progress);

// Horizontal pass: src rows of srcStride bytes into tmp rows of width x 3
// bytes, each value truncated to a byte. requantize, when set, is applied to
// every finished row (palette pictures keep only their palette's colours).
void BlurRows(const BYTE* src, size_t srcStride, BYTE* tmp, LONG width, LONG height, const BlurKernel& k,
              const RowProgress& progress, const std::function<void(BYTE* row, LONG width)>& requantize);

// Vertical pass in strips of columns over rows of C values a pixel, each
// row of a strip given by fill(row, firstColumn, endColumn, values,
// scratch) as values of type T, doubles or floats (scratch: the calling
// thread's own, for fill to use); for every row of a strip sink(row,
// firstColumn, endColumn, values) gets the C x (endColumn - firstColumn)
// blurred values. Progress per column, after its strip. With inBands the
// strips run on the worker pool, so that fill and sink are called from
// several threads at once, each call for its own strip's pixels.
template <class T>
struct StripScratch {
    std::vector<T> in;
    std::vector<const T*> taps;
};

template <int C, class T, class Fill, class Sink>
void BlurStrips(LONG width, LONG height, const BlurKernel& k, const RowProgress& progress, bool inBands, Fill&& fill,
                Sink&& sink)
{
    const std::vector<T> weights(k.w.begin(), k.w.end());
    // Strips of 256 columns, narrower where so few would leave threads of
    // the pool idle (a reduced picture is 1024 wide).
    const LONG strip = inBands ? std::clamp<LONG>(width / (2 * workerpool::Threads()), 64, 256) : 256;
    // The rows of a strip that the kernel spans: each row is filled once,
    // into the slot of its number modulo the span.
    const size_t span = size_t(2 * k.g + 1), slot = size_t(strip) * C;
    const auto blurStrips = [&](LONG first, LONG end) {
        std::vector<T> acc(slot), window(span * slot);
        std::vector<const T*> rows(span);
        StripScratch<T> scratch;
        for (LONG c0 = first * strip; c0 < std::min(width, end * strip); c0 += strip) {
            const LONG c1 = std::min(width, c0 + strip);
            const size_t n = size_t(c1 - c0) * C;
            LONG filled = 0;
            for (LONG y = 0; y < height; y++) {
                const LONG lo = std::max<LONG>(0, y - k.g), hi = std::min<LONG>(height - 1, y + k.g);
                for (; filled <= hi; filled++) fill(filled, c0, c1, window.data() + size_t(filled) % span * slot, scratch);
                T wsum = 0;
                for (LONG yy = lo; yy <= hi; yy++) {
                    rows[size_t(yy - lo)] = window.data() + size_t(yy) % span * slot;
                    wsum += weights[size_t(yy - y + k.g)];
                }
                blursums::SumRows(rows.data(), &weights[size_t(lo - y + k.g)], int(hi - lo + 1), acc.data(), n);
                if (hi - lo < 2 * k.g)
                    for (size_t i = 0; i < n; i++) acc[i] /= wsum;
                sink(y, c0, c1, acc.data());
            }
        }
    };
    const LONG strips = (width + strip - 1) / strip;
    if (!inBands) {
        for (LONG s = 0; s < strips; s++) {
            blurStrips(s, s + 1);
            for (LONG c = s * strip; c < std::min(width, (s + 1) * strip); c++) progress.Done(c);
        }
        return;
    }
    LONG reported = 0;
    workerpool::ForEachBand(
        0, strips,
        [&](LONG first, LONG end) {
            blurStrips(first, end);
            return true;
        },
        [&](LONG done) { progress.DoneBefore(std::min(width, done * strip), reported); }, 1);
}

// Vertical pass over tmp (rows of width x 3 bytes): BlurStrips of its bytes.
template <class Sink>
void BlurColumns(const BYTE* tmp, LONG width, LONG height, const BlurKernel& k, const RowProgress& progress,
                 bool inBands, Sink&& sink)
{
    const size_t rowBytes = size_t(width) * 3;
    BlurStrips<3, double>(
        width, height, k, progress, inBands,
        [&](LONG row, LONG c0, LONG c1, double* d, StripScratch<double>&) {
            const BYTE* s = tmp + size_t(row) * rowBytes + size_t(c0) * 3;
            for (size_t i = 0; i < size_t(c1 - c0) * 3; i++) d[i] = s[i];
        },
        sink);
}

// The horizontal pass of premultiplied pixels (four values: blue, green and
// red times alpha, and alpha) over columns c0 ... c1 - 1 of a row of width
// pixels, whose columns lo ... hi - 1 (those the kernel reaches) are in `in`
// from column lo on; out gets four floats a column. As BlurRows, near the
// edges only the offsets inside count, over the sum of their weights.
void BlurPremultipliedRow(const float* in, LONG lo, LONG width, LONG c0, LONG c1, const std::vector<float>& w,
                          std::vector<const float*>& taps, float* out);

// The blur of width x height premultiplied pixels in one pass over four
// channels: load(row, lo, hi, values) gives columns lo ... hi - 1 of a row
// as four floats a pixel; sink(row, c0, c1, sums) gets the blurred sums of
// each run of a row, on the worker pool. The sums are not divided: their
// colours over their alpha is the blurred colour.
template <class Load, class Sink>
void BlurPremultiplied(LONG width, LONG height, const BlurKernel& k, const RowProgress& progress, Load&& load,
                       Sink&& sink)
{
    const std::vector<float> weights(k.w.begin(), k.w.end());
    BlurStrips<4, float>(
        width, height, k, progress, true,
        [&](LONG row, LONG c0, LONG c1, float* d, StripScratch<float>& scratch) {
            const LONG lo = std::max<LONG>(0, c0 - k.g), hi = std::min<LONG>(width, c1 + k.g);
            scratch.in.resize(size_t(hi - lo) * 4);
            load(row, lo, hi, scratch.in.data());
            BlurPremultipliedRow(scratch.in.data(), lo, width, c0, c1, weights, scratch.taps, d);
        },
        sink);
}

// An area of raw 24-bit rows: its corner, size and the row stride in bytes.
struct RawArea {
    LONG x0, y0, width, height, stride;
};

// The raw-row blur of an area: both passes, then write(source, destination,
// blurred values, count) for each run of bytes of a row strip. The horizontal
// pass reads the whole area before anything is written and write gets the
// source bytes of the very places it writes, so src and dst may be one buffer.
template <class Write>
EffectResult BlurRawArea(const CEffectProcessor& proc, const BYTE* src, BYTE* dst, const RawArea& a, double radius,
                         int threshold, Write&& write)
{
    if (!src || !dst) return EffectError::NoImage;
    if (a.x0 < 0 || a.y0 < 0 || a.width <= 0 || a.height <= 0 ||
        int64_t(a.stride) < (int64_t(a.x0) + a.width) * 3 || !(radius >= 0.0) || !InRange(threshold, 0, 255))
        return EffectError::BadParameter;
    if (radius == 0.0) return EffectResult();
    try {
        const size_t offset = size_t(a.y0) * size_t(a.stride) + size_t(a.x0) * 3;
        // Every byte of the temporary is written by the horizontal pass; it
        // is as large as the picture, so it comes from the picture blocks.
        const std::unique_ptr<BYTE, void (*)(void*)> tmp(
            static_cast<BYTE*>(blockcache::Take(size_t(a.width) * 3 * size_t(a.height))), blockcache::Give);
        if (!tmp) return EffectError::NoMemory;
        const BlurKernel k = MakeBlurKernel(radius, a.width, a.height, false, nullptr);
        BlurRows(src + offset, size_t(a.stride), tmp.get(), a.width, a.height, k, RowProgress(proc, a.height),
                 nullptr);
        BlurColumns(tmp.get(), a.width, a.height, k, RowProgress(proc, a.width), true,
                    [&](LONG row, LONG c0, LONG c1, const double* v) {
                        const size_t at = offset + size_t(row) * size_t(a.stride) + size_t(c0) * 3;
                        write(src + at, dst + at, v, size_t(c1 - c0) * 3);
                    });
        return EffectResult();
    } catch (const std::bad_alloc&) {
        return EffectError::NoMemory;
    }
}

// The blur of a true-colour picture whose colours weigh by alpha
// (alphaweights::Weighed): its pixels premultiplied and blurred in one pass
// over four channels, and divided once (a pixel that met hidden pixels only
// keeps its own colour). Over the box (x0, y0, width, height), or, when
// reducedWidth is set, over the whole picture at that reduced size (bicubic
// down, bilinear back up, as GaussianBlur scales a large picture), the
// radius already scaled. write(y, x0, x1, levels) gets the blurred levels
// of each run of a row of the box, three bytes a pixel as the write-backs
// of blursums take them, from several threads at once, each run its own.
struct WeighedBlur {
    LONG x0, y0, width, height;
    double radius;
    bool perPixelKernel;
    LONG reducedWidth = 0, reducedHeight = 0;
};
using WeighedWrite = std::function<void(LONG y, LONG x0, LONG x1, const BYTE* levels)>;

// src is read throughout and must not be what write changes.
EffectResult BlurWeighed(const CEffectProcessor& proc, const CDibImage& src, const WeighedBlur& how,
                         const WeighedWrite& write);

// Runs write(first, end) over the runs of pixels of row y, columns x0 ... x1
// - 1, that lie inside src's selection (all of them unless masked).
template <class Write>
void InsideRuns(const CDibImage& src, bool masked, LONG y, LONG x0, LONG x1, Write&& write)
{
    for (LONG x = x0; x < x1;) {
        if (masked && !src.SelectionIsInside(x, y)) {
            x++;
            continue;
        }
        LONG end = x + 1;
        while (end < x1 && (!masked || src.SelectionIsInside(end, y))) end++;
        write(x, end);
        x = end;
    }
}
