// The Gaussian blur of a picture whose colours weigh by alpha, at full size
// and at the reduced size of large pictures.
#include "BlurPasses.h"
#include "imagelib/DibAlphaWeights.h"
#include "imagelib/DibResample.h"
#include "imagelib/DibRows.h"

namespace {

// The blurred levels of a run of premultiplied sums at row y, columns x0
// ... x1 - 1 of src, written through write: each colour sum over the alpha
// sum plus one half, so that the write-backs' truncation rounds it; where
// only hidden pixels were met, the pixel's own colour. A long run goes in
// pieces whose levels stay in the cache.
template <class T>
void WriteRun(const CDibImage& src, LONG y, LONG x0, LONG x1, const T* sums, const WeighedWrite& write)
{
    const LONG piece = 256;
    double levels[3 * piece];
    const BYTE* own = dibrows::Row(src, y) + size_t(x0) * 3;
    for (LONG from = x0; from < x1; from += piece) {
        const LONG to = std::min(x1, from + piece);
        double* out = levels;
        for (LONG x = from; x < to; x++, sums += 4, own += 3, out += 3) {
            if (!(sums[3] > 0)) {
                for (int c = 0; c < 3; c++) out[c] = own[c] + 0.5;
                continue;
            }
            const double f = 1.0 / double(sums[3]);
            for (int c = 0; c < 3; c++) out[c] = double(sums[c]) * f + 0.5;
        }
        write(y, from, to, levels);
    }
}

// A row of src premultiplied, columns lo ... hi - 1.
template <class T>
void LoadPremultiplied(const CDibImage& src, LONG y, LONG lo, LONG hi, T* out)
{
    const BYTE* s = dibrows::Row(src, y);
    const BYTE* a = src.AlphaGetBits() + size_t(y) * src.GetWidth();
    for (LONG x = lo; x < hi; x++, out += 4) alphaweights::Premultiply(s + 3 * size_t(x), a[x], out);
}

EffectResult BlurFullSize(const CEffectProcessor& proc, const CDibImage& src, const WeighedBlur& how,
                          const WeighedWrite& write)
{
    const BlurKernel k = MakeBlurKernel(how.radius, how.width, how.height, how.perPixelKernel, nullptr);
    BlurPremultiplied(
        how.width, how.height, k, RowProgress(proc, how.width),
        [&](LONG row, LONG lo, LONG hi, double* out) {
            LoadPremultiplied(src, how.y0 + row, how.x0 + lo, how.x0 + hi, out);
        },
        [&](LONG row, LONG c0, LONG c1, const double* sums) {
            WriteRun(src, how.y0 + row, how.x0 + c0, how.x0 + c1, sums, write);
        });
    return EffectResult();
}

// Premultiplied floats, four a pixel.
struct Plane {
    LONG width, height;
    std::vector<float> px;
    float* Row(LONG y) { return px.data() + size_t(y) * size_t(width) * 4; }
};

// The rows of `to` mixed from `from`'s (load) by the taps, in bands.
void MixInBands(const resample::AxisTaps& tx, const resample::AxisTaps& ty, LONG fromWidth, LONG rows,
                const resample::PremultipliedRow& load, const std::function<void(long, const float*)>& sink)
{
    workerpool::ForEachBand(0, rows, [&](LONG first, LONG end) {
        resample::MixPremultiplied(tx, ty, fromWidth, first, end, load, sink, nullptr);
        return true;
    });
}

EffectResult BlurReduced(const CEffectProcessor& proc, const CDibImage& src, const WeighedBlur& how,
                         const WeighedWrite& write)
{
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    const LONG nw = how.reducedWidth, nh = how.reducedHeight;
    Plane reduced{nw, nh, std::vector<float>(size_t(nw) * size_t(nh) * 4)};
    Plane blurred{nw, nh, std::vector<float>(reduced.px.size())};
    const float down[2] = {float(w) / float(nw), float(h) / float(nh)};
    MixInBands(
        resample::BicubicTaps(nw, down[0], w, false), resample::BicubicTaps(nh, down[1], h, true), w, nh,
        [&](long y, float* out) { LoadPremultiplied(src, LONG(y), 0, w, out); },
        [&](long y, const float* sums) { std::copy(sums, sums + size_t(nw) * 4, reduced.Row(LONG(y))); });
    const BlurKernel k = MakeBlurKernel(how.radius, nw, nh, false, nullptr);
    BlurPremultiplied(
        nw, nh, k, RowProgress(proc, nw),
        [&](LONG row, LONG lo, LONG hi, double* out) {
            const float* p = reduced.Row(row);
            std::copy(p + size_t(lo) * 4, p + size_t(hi) * 4, out);
        },
        [&](LONG row, LONG c0, LONG c1, const double* sums) {
            std::copy(sums, sums + size_t(c1 - c0) * 4, blurred.Row(row) + size_t(c0) * 4);
        });
    MixInBands(
        resample::BilinearTaps(w, float(nw) / float(w), nw), resample::BilinearTaps(h, float(nh) / float(h), nh),
        nw, h,
        [&](long y, float* out) {
            const float* p = blurred.Row(LONG(y));
            std::copy(p, p + size_t(nw) * 4, out);
        },
        [&](long y, const float* sums) {
            WriteRun(src, LONG(y), 0, w, sums, write);
        });
    return EffectResult();
}

} // namespace

EffectResult BlurWeighed(const CEffectProcessor& proc, const CDibImage& src, const WeighedBlur& how,
                         const WeighedWrite& write)
{
    try {
        return how.reducedWidth ? BlurReduced(proc, src, how, write) : BlurFullSize(proc, src, how, write);
    } catch (const std::bad_alloc&) {
        return EffectError::NoMemory;
    }
}
