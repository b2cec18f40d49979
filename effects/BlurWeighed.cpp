// The Gaussian blur of a picture whose colours weigh by alpha, at full size
// and at the reduced size of large pictures.
#include "BlurPasses.h"
#include "imagelib/DibAlphaWeights.h"
#include "imagelib/DibResample.h"
#include "imagelib/DibRows.h"

#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const LONG kPiece = 256;

// The blurred levels of a run of premultiplied sums at row y, columns x0
// ... x1 - 1 of src, written through write: each colour sum over the alpha
// sum, rounded; where only hidden pixels were met, the pixel's own colour.
// A long run goes in pieces whose levels stay in the cache.
void WriteRun(const CDibImage& src, LONG y, LONG x0, LONG x1, const float* sums, const WeighedWrite& write)
{
    BYTE levels[3 * kPiece];
    const BYTE* own = dibrows::Row(src, y) + size_t(x0) * 3;
    for (LONG from = x0; from < x1; from += kPiece) {
        const LONG to = std::min(x1, from + kPiece);
        for (BYTE* out = levels; out < levels + 3 * size_t(to - from); sums += 4, own += 3, out += 3)
            alphaweights::Unmix(sums, own, out);
        write(y, from, to, levels);
    }
}

// A row of src premultiplied, columns lo ... hi - 1.
void LoadPremultiplied(const CDibImage& src, LONG y, LONG lo, LONG hi, float* out)
{
    const BYTE* s = dibrows::Row(src, y);
    const BYTE* a = src.AlphaGetBits() + size_t(y) * src.GetWidth();
    alphaweights::PremultiplyRow(s + 3 * size_t(lo), a + lo, size_t(hi - lo), out);
}

EffectResult BlurFullSize(const CEffectProcessor& proc, const CDibImage& src, const WeighedBlur& how,
                          const WeighedWrite& write)
{
    const BlurKernel k = MakeBlurKernel(how.radius, how.width, how.height, how.perPixelKernel, nullptr);
    BlurPremultiplied(
        how.width, how.height, k, RowProgress(proc, how.width),
        [&](LONG row, LONG lo, LONG hi, float* out) {
            LoadPremultiplied(src, how.y0 + row, how.x0 + lo, how.x0 + hi, out);
        },
        [&](LONG row, LONG c0, LONG c1, const float* sums) {
            WriteRun(src, how.y0 + row, how.x0 + c0, how.x0 + c1, sums, write);
        });
    return EffectResult();
}

// Premultiplied floats, four a pixel. Left unset: the bands that fill it
// touch its pages on every core, where zeroing it first would touch them
// all on one (a fresh 12 MB plane cost a blur on eight cores a third of
// its time).
struct Plane {
    Plane(LONG w, LONG h) : width(w), height(h), px(new float[size_t(w) * size_t(h) * 4]) {}
    LONG width, height;
    std::unique_ptr<float[]> px;
    float* Row(LONG y) { return px.get() + size_t(y) * size_t(width) * 4; }
    const float* Row(LONG y) const { return px.get() + size_t(y) * size_t(width) * 4; }
};

// Unmix of the blend a x wa + b x wb of two pixels' sums, four floats
// each, the weights given in four lanes each. Four bytes are written: the
// fourth is the next pixel's, or lies past the last.
inline void BlendUnmixed(const float* a, const float* wa, const float* b, const float* wb, const BYTE* own,
                         BYTE* out)
{
#if defined(__SSE2__)
    const __m128 sums =
        _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(a), _mm_loadu_ps(wa)), _mm_mul_ps(_mm_loadu_ps(b), _mm_loadu_ps(wb)));
    const __m128 alpha = _mm_shuffle_ps(sums, sums, _MM_SHUFFLE(3, 3, 3, 3));
    if (_mm_cvtss_f32(alpha) > 0.0f) {
        const __m128i i = _mm_cvttps_epi32(_mm_add_ps(_mm_div_ps(sums, alpha), _mm_set1_ps(0.5f)));
        const int px = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(i, i), i));
        std::memcpy(out, &px, 4);
        return;
    }
#else
    float sums[4];
    for (int c = 0; c < 4; c++) sums[c] = a[c] * wa[c] + b[c] * wb[c];
    if (sums[3] > 0.0f) {
        alphaweights::Unmix(sums, own, out);
        return;
    }
#endif
    out[0] = own[0], out[1] = own[1], out[2] = own[2];
}

// The blurred plane enlarged to src's size by the bilinear blend, each
// row from two rows of the plane blended first and then from two of their
// columns, and each pixel divided as it is made.
void Enlarge(const Plane& blurred, const CDibImage& src, const WeighedWrite& write)
{
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    const resample::AxisTaps tx = resample::BilinearTaps(w, float(blurred.width) / float(w), blurred.width);
    const resample::AxisTaps ty = resample::BilinearTaps(h, float(blurred.height) / float(h), blurred.height);
    // Each column's two weights, each in four lanes.
    std::vector<float> lanes(tx.w.size() * 4);
    for (size_t k = 0; k < lanes.size(); k++) lanes[k] = tx.w[k / 4];
    workerpool::ForEachBand(0, h, [&](LONG first, LONG end) {
        std::vector<float> rows(size_t(blurred.width) * 4);
        BYTE levels[3 * kPiece + 1];
        for (LONG y = first; y < end; y++) {
            const float* r0 = blurred.Row(LONG(ty.pos[2 * size_t(y)]));
            const float* r1 = blurred.Row(LONG(ty.pos[2 * size_t(y) + 1]));
            const float w0 = ty.w[2 * size_t(y)], w1 = ty.w[2 * size_t(y) + 1];
            for (size_t i = 0; i < rows.size(); i++) rows[i] = r0[i] * w0 + r1[i] * w1;
            const BYTE* own = dibrows::Row(src, y);
            for (LONG from = 0; from < w; from += kPiece) {
                const LONG to = std::min(w, from + kPiece);
                for (LONG x = from; x < to; x++) {
                    const size_t at = 2 * size_t(x);
                    BlendUnmixed(rows.data() + 4 * size_t(tx.pos[at]), &lanes[4 * at],
                                 rows.data() + 4 * size_t(tx.pos[at + 1]), &lanes[4 * at + 4], own + 3 * size_t(x),
                                 levels + 3 * size_t(x - from));
                }
                write(y, from, to, levels);
            }
        }
        return true;
    });
}

EffectResult BlurReduced(const CEffectProcessor& proc, const CDibImage& src, const WeighedBlur& how,
                         const WeighedWrite& write)
{
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    const LONG nw = how.reducedWidth, nh = how.reducedHeight;
    Plane reduced(nw, nh), blurred(nw, nh);
    const resample::AxisTaps tx = resample::BicubicTaps(nw, float(w) / float(nw), w, false);
    const resample::AxisTaps ty = resample::BicubicTaps(nh, float(h) / float(nh), h, true);
    workerpool::ForEachBand(0, nh, [&](LONG first, LONG end) {
        resample::MixPremultiplied(tx, ty, src, first, end, [&](long y, const float* sums) {
            std::copy(sums, sums + size_t(nw) * 4, reduced.Row(LONG(y)));
        }, nullptr);
        return true;
    });
    const BlurKernel k = MakeBlurKernel(how.radius, nw, nh, false, nullptr);
    BlurPremultiplied(
        nw, nh, k, RowProgress(proc, nw),
        [&](LONG row, LONG lo, LONG hi, float* out) {
            const float* p = reduced.Row(row);
            std::copy(p + size_t(lo) * 4, p + size_t(hi) * 4, out);
        },
        [&](LONG row, LONG c0, LONG c1, const float* sums) {
            std::copy(sums, sums + size_t(c1 - c0) * 4, blurred.Row(row) + size_t(c0) * 4);
        });
    Enlarge(blurred, src, write);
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
