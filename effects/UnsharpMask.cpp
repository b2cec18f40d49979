// The unsharp mask: the picture plus a share of its difference from its
// Gaussian blur, on raw rows or per pixel (palettes and selections).
#include "BlurPasses.h"
#include "ToneMath.h"
#include "WorkingCopies.h"
#include "imagelib/DibAlphaWeights.h"
#include "imagelib/DibRows.h"

#include <memory>
#include <new>

namespace {

bool SharpenParamsValid(int amount, double radius, int threshold)
{
    return InRange(amount, 0, 500) && radius >= 0.0 && InRange(threshold, 0, 255);
}

// The picture to read from: src itself, or a copy when it is also the target
// (which is then first made a copy of src).
std::unique_ptr<CDibImage> PrepareTarget(const CDibImage*& src, CDibImage* dst)
{
    std::unique_ptr<CDibImage> copy;
    if (src == dst) {
        copy = std::make_unique<CDibImage>(*src);
        if (!copy->IsValid()) throw std::bad_alloc();
        src = copy.get();
    } else {
        dst->Copy(*src, true, true, true);
        if (!dst->IsValid()) throw std::bad_alloc();
    }
    return copy;
}

// The unsharp mask of a picture whose colours weigh by alpha, against its
// blur weighed alike (over the selection's box, written inside the mask,
// when it has one): out = orig + amount% of (orig - blurred), blurred moved
// by the threshold rule. dst's alpha is that of src.
EffectResult SharpenWeighed(const CEffectProcessor& proc, const CDibImage* src, CDibImage* dst, int amount,
                            double radius, int threshold)
try {
    const std::unique_ptr<CDibImage> copy = PrepareTarget(src, dst);
    const bool masked = src->SelectionIsValid();
    const EffectArea area = VisitArea(*src);
    const WeighedBlur how{std::min(area.left, area.right), std::min(area.bottom, area.top), area.Width(),
                          area.Height(), radius, masked};
    const double share = amount * 0.01;
    return BlurWeighed(proc, *src, how, [&](LONG y, LONG x0, LONG x1, const BYTE* levels) {
        const BYTE* s = dibrows::Row(*src, y);
        BYTE* d = dibrows::Row(*dst, y);
        InsideRuns(*src, masked, y, x0, x1, [&](LONG first, LONG end) {
            blursums::WriteSharpened(s + 3 * size_t(first), d + 3 * size_t(first), levels + 3 * size_t(first - x0),
                                     3 * size_t(end - first), threshold, share);
        });
    });
} catch (const std::bad_alloc&) {
    return EffectError::NoMemory;
}

}  // namespace

EffectResult CEffectProcessor::UnsharpMask(const CDibImage* src, CDibImage* dst, int amount, double radius,
                                           int threshold)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!SharpenParamsValid(amount, radius, threshold)) return EffectError::BadParameter;
    if (radius == 0.0) return EffectResult();
    if (src->IsIndexed() || src->SelectionIsValid()) return UnsharpMaskPerPixel(src, dst, amount, radius, threshold);
    if (alphaweights::Weighed(*src)) return SharpenWeighed(*this, src, dst, amount, radius, threshold);
    // The raw-row path sharpens each byte as it is blurred, so the picture
    // may be its own source without a copy.
    if (src != dst) {
        CopyPixels(*src, *dst);
        dst->SelectionDelete();
        if (src->AlphaIsValid()) {
            if (!dst->AlphaCopy(*src)) return EffectError::NoMemory;
        } else {
            dst->AlphaDelete();
        }
    }
    return UnsharpMaskBuffer(src->GetBits(0), dst->GetBits(0), 0, 0, LONG(src->GetWidth()), LONG(src->GetHeight()),
                             LONG(src->GetEffWidth()), amount, radius, threshold);
}

// The blur of GaussianBlurBuffer and the sharpening out = orig + amount% of
// (orig - blurred), fused: a channel the threshold keeps is "blurred" to the
// destination's value.
EffectResult CEffectProcessor::UnsharpMaskBuffer(const BYTE* src, BYTE* dst, LONG x0, LONG y0, LONG width,
                                                 LONG height, LONG stride, int amount, double radius, int threshold)
{
    if (!SharpenParamsValid(amount, radius, threshold)) return EffectError::BadParameter;
    const double share = amount * 0.01;
    return BlurRawArea(*this, src, dst, RawArea{x0, y0, width, height, stride}, radius, threshold,
                       [&](const BYTE* s, BYTE* d, const double* v, size_t n) {
                           blursums::WriteSharpened(s, d, v, n, threshold, share);
                       });
}

EffectResult CEffectProcessor::UnsharpMaskPerPixel(const CDibImage* src, CDibImage* dst, int amount, double radius,
                                                   int threshold)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!SharpenParamsValid(amount, radius, threshold)) return EffectError::BadParameter;
    if (radius == 0.0) return EffectResult();
    try {
        if (alphaweights::Weighed(*src)) return SharpenWeighed(*this, src, dst, amount, radius, threshold);
        const std::unique_ptr<CDibImage> copy = PrepareTarget(src, dst);
        if (EffectResult r = GaussianBlurPerPixel(src, dst, radius, threshold, 1); !r) return r;
        const EffectArea area = VisitArea(*src);
        const PixelReader orig(*src);
        PixelWriter out(*dst);
        const auto sharpenRows = [&](LONG first, LONG end) {
            for (LONG y = first; y < end; y++) {
                for (LONG x = area.left; x < area.right; x++) {
                    if (area.masked && !src->SelectionIsInside(x, y)) continue;
                    const RGBQUAD o = orig.Get(x, y);
                    RGBQUAD c = out.Get(x, y);
                    c.rgbBlue = BYTE(ClampByte(o.rgbBlue + int((o.rgbBlue - c.rgbBlue) * amount * 0.01)));
                    c.rgbGreen = BYTE(ClampByte(o.rgbGreen + int((o.rgbGreen - c.rgbGreen) * amount * 0.01)));
                    c.rgbRed = BYTE(ClampByte(o.rgbRed + int((o.rgbRed - c.rgbRed) * amount * 0.01)));
                    out.Set(x, y, c);
                }
            }
            return true;
        };
        // Writes into a palette picture go through its colour lookup: one thread.
        if (out.IsRaw()) workerpool::ForEachBand(area.bottom, area.top, sharpenRows);
        else sharpenRows(area.bottom, area.top);
        return EffectResult();
    } catch (const std::bad_alloc&) {
        return EffectError::NoMemory;
    }
}
