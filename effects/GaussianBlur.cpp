// The Gaussian blur: the entry that blurs large pictures at reduced size, the
// per-pixel path (palettes, selections) and the raw-row path.
#include "BlurPasses.h"
#include "StableSource.h"
#include "ToneMath.h"
#include "imagelib/DibAlphaWeights.h"
#include "imagelib/DibRows.h"

#include <cmath>
#include <memory>
#include <new>

namespace {

const LONG kReduceWidth = 1024, kReduceHeight = 768;

// A nearest-palette lookup that behaves as SetPixelColor followed by
// GetPixelColor on a picture with src's palette.
class PaletteRequantizer {
public:
    explicit PaletteRequantizer(const CDibImage& src) : m_pixel(1, 1, src.GetBpp())
    {
        m_pixel.SetPalette(src.GetPalette(), src.GetNumColors());
        m_pixel.SetClrImportant(src.GetClrImportant());
    }
    void operator()(BYTE* row, LONG width)
    {
        for (LONG x = 0; x < width; x++, row += 3) {
            m_pixel.SetPixelColor(0, 0, Rgb(row[2], row[1], row[0]), false);
            const RGBQUAD c = m_pixel.GetPixelColor(0, 0);
            row[0] = c.rgbBlue;
            row[1] = c.rgbGreen;
            row[2] = c.rgbRed;
        }
    }

private:
    CDibImage m_pixel;
};

// A reduced picture keeps at least this many rows and columns.
const LONG kLeastReducedSide = 256;

// The size a large picture is blurred at (the smaller of the two scales
// that fit it into 1024 x 768) and that scale; false for a picture that is
// blurred at its own size. A long, thin picture is: reduced by one scale it
// would keep a few rows (or columns), each a sample of many, and the
// enlargement would stretch the last over all of them, moving the
// picture's mean (a 20000 x 50 picture of ramps came back a third darker).
bool ReducedSize(LONG w, LONG h, LONG& nw, LONG& nh, float& scale)
{
    if (w <= kReduceWidth && h <= kReduceHeight) return false;
    const float sx = float(kReduceWidth) / float(w), sy = float(kReduceHeight) / float(h);
    scale = sx / sy < 1.0f ? sx : sy;
    nw = LONG(float(w) * scale);
    nh = LONG(float(h) * scale);
    return std::min(nw, nh) >= kLeastReducedSide;
}

// The blur of a picture whose colours weigh by alpha: one premultiplied
// pass over the selection's box when it is honoured, else over the whole
// picture (reduced as a large one is, but on the per-pixel path), each
// blurred colour then moved by the threshold rule against src's. dst's
// alpha is not touched.
EffectResult GaussianWeighed(const CEffectProcessor& proc, const CDibImage& src, CDibImage& dst, double radius,
                             int threshold, bool honourSelection, bool perPixel)
{
    const bool box = honourSelection && src.SelectionIsValid();
    const EffectArea area = VisitArea(src, box ? Visit::Selection : Visit::WholeImage);
    WeighedBlur how{std::min(area.left, area.right), std::min(area.bottom, area.top), area.Width(), area.Height(),
                    radius, perPixel};
    if (how.width == 0 || how.height == 0) return EffectResult();
    float scale = 1.0f;
    if (!perPixel && !box && ReducedSize(how.width, how.height, how.reducedWidth, how.reducedHeight, scale))
        how.radius *= scale;
    // The full-size blur reads its source throughout: a copy when it is
    // dst. The reduced one has read it all before it writes.
    const StableSource source(src, dst, !how.reducedWidth);
    if (!source) return EffectError::NoMemory;
    return BlurWeighed(proc, *source, how, [&](LONG y, LONG x0, LONG x1, const BYTE* levels) {
        const BYTE* s = dibrows::Row(*source, y);
        BYTE* d = dibrows::Row(dst, y);
        InsideRuns(src, box, y, x0, x1, [&](LONG first, LONG end) {
            blursums::WriteBlurred(s + 3 * size_t(first), d + 3 * size_t(first), levels + 3 * size_t(first - x0),
                                   3 * size_t(end - first), threshold);
        });
    });
}

}  // namespace

// Both paths read every source pixel of a row or column before they write
// it, so src and dst may be one picture without a copy. Only the reduction of
// a large picture needs a separate source: the reduced one.
EffectResult CEffectProcessor::GaussianBlur(const CDibImage* src, CDibImage* dst, double radius, int threshold,
                                            int honourSelection)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!(radius >= 0.0) || !InRange(threshold, 0, 255)) return EffectError::BadParameter;
    if (radius == 0.0) return EffectResult();
    if (alphaweights::Weighed(*src)) return GaussianWeighed(*this, *src, *dst, radius, threshold, honourSelection, false);
    try {
        const LONG w = LONG(src->GetWidth()), h = LONG(src->GetHeight());
        LONG nw = 0, nh = 0;
        float s = 1.0f;
        const bool reduce = (!src->SelectionIsValid() || !honourSelection) && ReducedSize(w, h, nw, nh, s);
        const CDibImage* from = src;
        CDibImage reduced;
        // dst's selection and alpha survive the trip through the reduced size.
        std::unique_ptr<CDibImage> planes;
        if (reduce) {
            planes = std::make_unique<CDibImage>(DWORD(w), DWORD(h), 1);
            if (!planes->IsValid()) return EffectError::NoMemory;
            if (dst->SelectionIsValid()) planes->SelectionCopy(*dst);
            if (dst->AlphaIsValid()) planes->AlphaCopy(*dst);
            // Resample with a destination reads the picture; it only records
            // its progress in it.
            if (!const_cast<CDibImage*>(src)->Resample(nw, nh, 2, &reduced) || !dst->Resample(nw, nh, 2))
                return EffectError::NoMemory;
            radius *= s;
            from = &reduced;
        }
        EffectResult result;
        if (from->IsIndexed() || (from->SelectionIsValid() && honourSelection)) {
            result = GaussianBlurPerPixel(from, dst, radius, threshold, honourSelection);
        } else {
            result = GaussianBlurBuffer(from->GetBits(0), dst->GetBits(0), 0, 0, LONG(from->GetWidth()),
                                        LONG(from->GetHeight()), LONG(from->GetEffWidth()), radius, threshold);
        }
        if (reduce) {
            if (!dst->Resample(w, h, 0)) return EffectError::NoMemory;
            if (planes->SelectionIsValid()) dst->SelectionCopy(*planes);
            if (planes->AlphaIsValid()) dst->AlphaCopy(*planes);
        }
        return result;
    } catch (const std::bad_alloc&) {
        return EffectError::NoMemory;
    }
}

EffectResult CEffectProcessor::GaussianBlurPerPixel(const CDibImage* src, CDibImage* dst, double radius,
                                                    int threshold, int honourSelection)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!(radius >= 0.0) || !InRange(threshold, 0, 255)) return EffectError::BadParameter;
    if (radius == 0.0) return EffectResult();
    if (alphaweights::Weighed(*src)) return GaussianWeighed(*this, *src, *dst, radius, threshold, honourSelection, true);
    try {
        LONG x0 = 0, y0 = 0, width = LONG(src->GetWidth()), height = LONG(src->GetHeight());
        if (src->SelectionIsValid() && honourSelection) {
            const EffectArea box = VisitArea(*src);
            x0 = std::min(box.left, box.right);
            y0 = std::min(box.bottom, box.top);
            width = std::abs(box.right - box.left);
            height = std::abs(box.top - box.bottom);
        }
        if (width == 0 || height == 0) return EffectResult();

        // The area's colours as blue, green, red bytes.
        const size_t rowBytes = size_t(width) * 3;
        std::vector<BYTE> area(rowBytes * size_t(height)), tmp(area.size());
        const PixelReader in(*src);
        workerpool::ForEachBand(0, height, [&](LONG first, LONG end) {
            for (LONG row = first; row < end; row++) {
                BYTE* p = area.data() + size_t(row) * rowBytes;
                for (LONG col = 0; col < width; col++, p += 3) {
                    const RGBQUAD c = in.Get(x0 + col, y0 + row);
                    p[0] = c.rgbBlue;
                    p[1] = c.rgbGreen;
                    p[2] = c.rgbRed;
                }
            }
            return true;
        });
        const BlurKernel k = MakeBlurKernel(radius, width, height, true, this);
        std::function<void(BYTE*, LONG)> requantize;
        if (src->IsIndexed()) requantize = PaletteRequantizer(*src);
        BlurRows(area.data(), rowBytes, tmp.data(), width, height, k, RowProgress(*this, height), requantize);

        const bool masked = src->SelectionIsValid();
        PixelWriter out(*dst);
        // Writes into a palette picture go through its colour lookup: one
        // thread. Strips of 24-bit pictures read and write their own pixels.
        BlurColumns(tmp.data(), width, height, k, RowProgress(*this, width), in.IsRaw() && out.IsRaw(),
                    [&](LONG row, LONG c0, LONG c1, const double* v) {
                        const LONG y = y0 + row;
                        for (LONG col = c0; col < c1; col++, v += 3) {
                            const LONG x = x0 + col;
                            if (masked && !src->SelectionIsInside(x, y)) continue;
                            RGBQUAD c = in.Get(x, y);
                            BYTE* ch[3] = {&c.rgbBlue, &c.rgbGreen, &c.rgbRed};
                            for (int i = 0; i < 3; i++) {
                                const int moved = blursums::ThresholdMove(blursums::BlurredLevel(v[i]), *ch[i], threshold);
                                if (moved >= 0) *ch[i] = BYTE(moved);
                            }
                            out.Set(x, y, c);
                        }
                    });
        return EffectResult();
    } catch (const std::bad_alloc&) {
        return EffectError::NoMemory;
    }
}

EffectResult CEffectProcessor::GaussianBlurBuffer(const BYTE* src, BYTE* dst, LONG x0, LONG y0, LONG width,
                                                  LONG height, LONG stride, double radius, int threshold)
{
    return BlurRawArea(*this, src, dst, RawArea{x0, y0, width, height, stride}, radius, threshold,
                       [threshold](const BYTE* s, BYTE* d, const double* v, size_t n) {
                           blursums::WriteBlurred(s, d, v, n, threshold);
                       });
}
