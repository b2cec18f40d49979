// The kernel and the horizontal pass of the Gaussian blur.
#include "BlurPasses.h"
#include "ToneMath.h"

#include <cmath>

// Builds one side of the kernel, mirrors it around a centre weight of 1 and divides by the total.
// With radius 2 on a large enough area the raw weights are 0.607, 0.882, 1, 0.882, 0.607, and
// after division by 3.978 about 0.152, 0.222, 0.251, 0.222, 0.152.
BlurKernel MakeBlurKernel(double radius, LONG width, LONG height, bool perPixel, const CEffectProcessor* progress)
{
    // The integer halves cap the radius, so 2g never exceeds the width or the height.
    const double r = std::min({radius, double(height / 2), double(width / 2)});
    BlurKernel k;
    k.g = int(r);
    const int g = k.g;
    k.w.assign(size_t(2 * g + 1), 0.0);
    // With g = 0 this can divide by zero, but the loop below then doesn't run, f goes unused and
    // the kernel is the single weight 1.
    const double f = perPixel ? 0.5 / (double(g) * g) : 0.5 / (r * r);
    double side = 0.0;
    for (int i = 0; i < g; i++) {
        // Distance is measured from the fractional r, not from the centre index g: for r = 2.5 the
        // two side weights lie 2.5 and 1.5 away.
        const double w = std::exp(-((i - r) * (i - r)) * f);
        k.w[size_t(i)] = k.w[size_t(2 * g - i)] = w;
        side += w;
        if (progress) RowProgress(*progress, g).Done(i);
    }
    k.w[size_t(g)] = 1.0;
    const double total = 1.0 + 2.0 * side;
    for (int j = 0; j <= 2 * g; j++) {
        // With the weights summing to 1, columns that see the whole kernel need no division later.
        k.w[size_t(j)] /= total;
        if (progress) RowProgress(*progress, 2 * g + 1).Done(j);
    }
    return k;
}

void BlurRows(const BYTE* src, size_t srcStride, BYTE* tmp, LONG width, LONG height, const BlurKernel& k,
              const RowProgress& progress, const std::function<void(BYTE* row, LONG width)>& requantize)
{
    const int g = k.g;
    const size_t n = size_t(width) * 3;
    // Columns g .. width - g - 1 see the whole kernel.
    const size_t innerLo = size_t(g) * 3, innerHi = width > 2 * g ? size_t(width - g) * 3 : innerLo;
    const auto blurRows = [&](LONG first, LONG end) {
        // The buffers belong to one call, so bands running side by side share no working memory.
        std::vector<double> in(n), acc(n);
        std::vector<const double*> shifted(size_t(2 * g + 1));
        for (LONG y = first; y < end; y++) {
            const BYTE* s = src + size_t(y) * srcStride;
            BYTE* out = tmp + size_t(y) * n;
            for (size_t i = 0; i < n; i++) in[i] = s[i];
            // Chunks small enough for the sums and their inputs to stay in cache.
            const size_t chunk = 1536;
            for (size_t lo = innerLo; lo < innerHi; lo += chunk) {
                const size_t hi = std::min(innerHi, lo + chunk);
                // Tap t points at the input t - g columns from the output value. With g = 2 the
                // first output index is 6, tap 0 starts at in[0] and tap 4 at in[12].
                for (int t = 0; t <= 2 * g; t++) shifted[size_t(t)] = in.data() + (lo - innerLo) + size_t(t) * 3;
                blursums::SumRows(shifted.data(), k.w.data(), 2 * g + 1, acc.data() + lo, hi - lo);
            }
            for (size_t i = innerLo; i < innerHi; i++) out[i] = BYTE(blursums::BlurredLevel(acc[i]));
            // Edge columns: only the offsets inside the row, renormalised.
            for (LONG x = 0; x < width; x++) {
                // Skips the columns already done by jumping to the last of them; the loop's x++
                // then lands on width - g. When width equals 2g there are none, and every column
                // is handled as an edge.
                if (x >= g && x < width - g) {
                    x = width - g - 1;
                    continue;
                }
                const LONG lo = std::max<LONG>(0, x - g), hi = std::min<LONG>(width - 1, x + g);
                double sum[3] = {0.0, 0.0, 0.0}, wsum = 0.0;
                for (LONG xx = lo; xx <= hi; xx++) {
                    const double w = k.w[size_t(xx - x + g)];
                    for (int c = 0; c < 3; c++) sum[c] += w * in[size_t(xx) * 3 + size_t(c)];
                    wsum += w;
                }
                // Dividing by the weights actually used keeps a flat colour unchanged up to the
                // border.
                for (int c = 0; c < 3; c++) out[size_t(x) * 3 + size_t(c)] = BYTE(blursums::BlurredLevel(sum[c] / wsum));
            }
        }
    };
    if (requantize) {
        // The palette lookup keeps state: one thread, row by row.
        for (LONG y = 0; y < height; y++) {
            blurRows(y, y + 1);
            requantize(tmp + size_t(y) * n, width);
            progress.Done(y);
        }
        return;
    }
    // Each row reads src and writes its own row of tmp, so the bands don't depend on one another.
    RowsInBands(progress, 0, height, blurRows);
}

void BlurPremultipliedRow(const float* in, LONG lo, LONG width, LONG c0, LONG c1, const std::vector<float>& w,
                          std::vector<const float*>& taps, float* out)
{
    // The weight count is 2g + 1, so the integer half is g.
    const int g = int(w.size() / 2);
    // Columns g .. width - g - 1 see the whole kernel.
    const LONG inner0 = std::max<LONG>(c0, g), inner1 = std::max(inner0, std::min<LONG>(c1, width - g));
    if (inner0 < inner1) {
        taps.resize(size_t(2 * g + 1));
        // in starts at column lo, so lo must be no greater than inner0 - g. BlurPremultiplied
        // ensures this by loading from max(0, c0 - g).
        for (int t = 0; t <= 2 * g; t++) taps[size_t(t)] = in + size_t(inner0 - g - lo + t) * 4;
        blursums::SumRows(taps.data(), w.data(), 2 * g + 1, out + size_t(inner0 - c0) * 4,
                          size_t(inner1 - inner0) * 4);
    }
    for (LONG x = c0; x < c1; x++) {
        // Jumps over the columns SumRows has filled. inner1 may equal c1, so the next test is what
        // stops a write past the end of out.
        if (x == inner0 && inner0 < inner1) x = inner1;
        if (x >= c1) break;
        const LONG from = std::max<LONG>(0, x - g), to = std::min<LONG>(width - 1, x + g);
        float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f}, wsum = 0.0f;
        for (LONG xx = from; xx <= to; xx++) {
            const float wx = w[size_t(xx - x + g)];
            for (int c = 0; c < 4; c++) sum[c] += wx * in[size_t(xx - lo) * 4 + size_t(c)];
            wsum += wx;
        }
        // Brings edge sums to the scale of the inner ones. The colours stay multiplied by alpha.
        for (int c = 0; c < 4; c++) out[size_t(x - c0) * 4 + size_t(c)] = sum[c] / wsum;
    }
}
