// Style effects that work from the picture itself or a texture: texture
// overlay, studio style, sketch and mosaic, with the studio style list and
// the LOMO hue strip.
#include "PixelLoop.h"
#include "ToneMath.h"
#include "WorkingCopies.h"

#include <new>
#include <vector>

namespace {

bool TintValid(int r, int g, int b) { return InRange(r, 0, 255) && InRange(g, 0, 255) && InRange(b, 0, 255); }

// The mosaic's progress after strip i of cells, size rows each from bottom:
// (end of the strip + 1) x 100 / rows.
struct StripProgress {
    const CEffectProcessor& proc;
    LONG bottom, size, rows;
    void Done(LONG strip) const
    {
        // The widening to 64 bits comes before the multiplications, so tall pictures do not
        // overflow. With bottom 0, size 10 and 100 rows, strip 2 reports 31.
        if (rows > 0) proc.ReportProgress(int(((int64_t(bottom) + int64_t(strip + 1) * size) * 100 + 100) / rows));
    }
};

// The position in this list is the style number StudioStyleTintOf takes, so reordering entries
// changes what existing numbers select.
const StudioStyleTint kStudioStyles[] = {
    {23, 160, 238, 0.5},
    {0, 153, 102, 0.8},
    {153, 0, 0, 0.5},
    {255, 174, 0, 0.5},
};

}  // namespace

const StudioStyleTint* CEffectProcessor::StudioStyleTintOf(int style)
{
    // Numbers outside the list give null, which callers must check. Other results point into the
    // static list and must not be freed.
    return InRange(style, 0, int(std::size(kStudioStyles)) - 1) ? &kStudioStyles[style] : nullptr;
}

RGBQUAD CEffectProcessor::LomoHueTint(int h)
{
    // The hue circle is cut into six ramps of 30 steps, with one channel moving in each. Hue 15
    // gives (255, 127, 0), 45 gives (128, 255, 0), and 180 returns to pure red. Zero is outside
    // the strip and gives black.
    if (h <= 0 || h > 180) return Rgb(0, 0, 0);
    if (h <= 30) return Rgb(255, h * 255 / 30, 0);
    if (h <= 60) return Rgb((30 - h) * 255 / 30 + 255, 255, 0);
    if (h <= 90) return Rgb(0, 255, (h - 60) * 255 / 30);
    if (h <= 120) return Rgb(0, (90 - h) * 255 / 30 + 255, 255);
    if (h <= 150) return Rgb((h - 120) * 255 / 30, 0, 255);
    return Rgb(255, 0, (150 - h) * 255 / 30 + 255);
}

EffectResult CEffectProcessor::OverlayBlend(const CDibImage* texture, const CDibImage* src, CDibImage* dst,
                                            int opacity)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!texture || !texture->IsValid() || !texture->GetWidth() || !texture->GetHeight())
        return EffectError::NoImage;
    if (!InRange(opacity, 0, 100)) return EffectError::BadParameter;
    const double m = opacity * 0.01;
    LONG dx = 0, dy = 0;
    // The texture is anchored to the selection box only when both its width and height differ from
    // the picture's; if either matches, it is laid from the picture's origin. With a box starting
    // at (40, 20), pixel (45, 22) reads texture pixel (5, 2).
    if (src->SelectionIsValid() && texture->GetWidth() != src->GetWidth() &&
        texture->GetHeight() != src->GetHeight()) {
        const EffectArea box = VisitArea(*src);
        dx = box.left;
        dy = box.bottom;
    }
    const PixelReader tex(*texture);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const RGBQUAD t = tex.Get(x - dx, y - dy);
        // Opacity mixes the overlay result with the pixel's own value: at 50, a value of 100 whose
        // overlay is 140 becomes 120, and at 0 it stays 100.
        auto blend = [m](int s, int tv) { return TruncByte(m * Overlay8(s, tv) + (1.0 - m) * s); };
        c = Rgb(blend(c.rgbRed, t.rgbRed), blend(c.rgbGreen, t.rgbGreen), blend(c.rgbBlue, t.rgbBlue));
        return true;
    });
    return EffectResult();
}

EffectResult CEffectProcessor::StudioStyle(const CDibImage* src, CDibImage* dst, int strength, int tintRed,
                                           int tintGreen, int tintBlue)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(strength, 0, 100) || !TintValid(tintRed, tintGreen, tintBlue)) return EffectError::BadParameter;
    // Made before any pixel is written, so the softened copy comes from the untouched source even
    // when src and dst are the same picture.
    const std::unique_ptr<CDibImage> blurred = BlurredCopy(*this, *src, 4.0);
    if (!blurred) return EffectError::NoMemory;
    const ChannelTable k = CurveTable({{0, 0}, {109, 141}, {255, 255}});
    const float r = float(strength * 0.01);
    const PixelReader soft(*blurred);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const RGBQUAD b = soft.Get(x, y);
        // The weights add up to 100, so the grey stays within 0 to 255 and white gives exactly
        // 255.
        const int l = (59 * b.rgbGreen + 11 * b.rgbBlue + 30 * b.rgbRed) / 100;
        auto tone = [&](int v, int t) {
            // The order matters: the tint is overlaid and mixed in by strength, the curve is
            // applied to that mix, and the softened grey is overlaid last. Strength 0 removes only
            // the tint; the curve and the grey still act.
            return Overlay8(k[int((1.0f - r) * float(v) + r * float(Overlay8(v, t)))], l);
        };
        c = Rgb(tone(c.rgbRed, tintRed), tone(c.rgbGreen, tintGreen), tone(c.rgbBlue, tintBlue));
        return true;
    });
    return EffectResult();
}

EffectResult CEffectProcessor::CharcoalDraw(const CDibImage* src, CDibImage* dst, int radius, int density,
                                            int charcoal, int level)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(radius, 1, 30) || !InRange(density, 0, 100) || !InRange(charcoal, 0, 1) || !InRange(level, 0, 100))
        return EffectError::BadParameter;
    try {
        CDibImage strokes(*src);
        if (!strokes.IsValid()) return EffectError::NoMemory;
        const EffectArea area = VisitArea(*src);
        const size_t bw = size_t(area.Width());
        // Covers only the visited box, so indexes are taken relative to its left and bottom. Each
        // band fills its own rows, and the second pass reads them once the blur is done.
        std::vector<BYTE> grey(bw * size_t(area.Height()));
        const int threshold = level + 80;
        // At most 0.8, so even at full density a fifth of the result comes from the sketch.
        const float e = float(density * 0.008);

        // Grey levels, and the inverted picture the strokes are blurred from.
        const PixelReader in(*src);
        PixelWriter inverted(strokes);
        RowsInBands(RowProgress(*this, area.progressRows), area.bottom, area.top, [&](LONG first, LONG end) {
            for (LONG y = first; y < end; y++) {
                for (LONG x = area.left; x < area.right; x++) {
                    const RGBQUAD c = in.Get(x, y);
                    const int g = (59 * c.rgbGreen + 11 * c.rgbBlue + 30 * c.rgbRed) / 100;
                    // In charcoal mode each pixel becomes pure black or white, with the threshold
                    // running from 80 to 180 as level rises; otherwise the grey is kept.
                    const int kept = charcoal == 1 ? (g >= threshold ? 255 : 0) : g;
                    grey[size_t(y - area.bottom) * bw + size_t(x - area.left)] = BYTE(kept);
                    const int v = 255 - kept;
                    inverted.Set(x, y, Rgb(v, v, v));
                }
            }
        }, inverted.IsRaw());
        // Blurs the working copy in place. A failure returns here, before dst has been written.
        if (EffectResult r = GaussianBlur(&strokes, &strokes, radius, 0, 1); !r) return r;

        const PixelReader soft(strokes);
        ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
            const int v = soft.Get(x, y).rgbRed;
            const int b = grey[size_t(y - area.bottom) * bw + size_t(x - area.left)];
            // Dividing by the inverse of the blur whitens flat areas and leaves edges dark. A grey
            // of 100 with blur 155 reaches 255, but beside brighter pixels that lower the blur to
            // 105 it gives 170. The test for 255 avoids a division by zero and turns flat black
            // white too.
            const int s = v == 255 ? 255 : std::min(255, b * 256 / (255 - v));
            auto sketch = [&](BYTE X) { return TruncByte((1.0f - e) * float(s) + e * float(X)); };
            c = Rgb(sketch(c.rgbRed), sketch(c.rgbGreen), sketch(c.rgbBlue));
            return true;
        });
        return EffectResult();
    } catch (const std::bad_alloc&) {
        return EffectError::NoMemory;
    }
}

EffectResult CEffectProcessor::Mosaic(const CDibImage* src, CDibImage* dst, int size)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(size, 1, 50)) return EffectError::BadParameter;
    const EffectArea area = VisitArea(*src);
    const PixelReader in(*src);
    PixelWriter out(*dst);
    // Strips of cells, size rows each; a strip reads and writes its own rows.
    const LONG strips = area.Height() ? (area.Height() + size - 1) / size : 0;
    const StripProgress progress{*this, area.bottom, size, area.progressRows};
    // The bands are counted in strips, not rows, so a cell is never split between two bands.
    RowsInBands(progress, 0, strips, [&](LONG first, LONG end) {
        for (LONG b = area.bottom + first * size; b < area.bottom + end * size && b < area.top; b += size) {
            const LONG h = std::min<LONG>(size, area.top - b);
            for (LONG l = area.left; l < area.right; l += size) {
                const LONG w = std::min<LONG>(size, area.right - l);
                // The four corners and the middle stand for the whole cell, and all are read
                // before it is written, so src may also be dst. Using the clipped w and h keeps
                // them inside the box; in a cell of one pixel all five coincide.
                const RGBQUAD s[5] = {in.Get(l, b), in.Get(l + w - 1, b), in.Get(l, b + h - 1),
                                      in.Get(l + w - 1, b + h - 1), in.Get(l + w / 2, b + h / 2)};
                auto mean = [&](BYTE RGBQUAD::*ch) {
                    int sum = 0;
                    for (const RGBQUAD& q : s) sum += q.*ch;
                    return sum / 5;
                };
                // Colour is the truncated mean of the samples, while alpha is taken from the first
                // corner alone.
                const RGBQUAD cell = Rgb(mean(&RGBQUAD::rgbRed), mean(&RGBQUAD::rgbGreen), mean(&RGBQUAD::rgbBlue),
                                         s[0].rgbReserved);
                // Only selected pixels are painted, though the samples may come from unselected
                // ones within the box.
                for (LONG y = b; y < b + h; y++)
                    for (LONG x = l; x < l + w; x++)
                        if (!area.masked || src->SelectionIsInside(x, y)) out.Set(x, y, cell);
            }
        }
    }, in.IsRaw() && out.IsRaw());
    return EffectResult();
}
