// Two-image blends: screen, the strength mix, and the placed multiply and
// soft-light composites of the sky filter and the light-ratio correction.
#include "AlphaPlanes.h"
#include "LayerPlacement.h"
#include "PixelLoop.h"
#include "ToneMath.h"

#include <cmath>

namespace {

// Top placed with its left edge at column x and its rows from
// Hb - y - height up; each visited top pixel is composited by channel(t, b,
// At, Ab, A) with both alphas (255 where a picture has no plane) into out.
template <class Channel>
EffectResult PlacedComposite(const CEffectProcessor& proc, const CDibImage* top, const CDibImage* bottom,
                             CDibImage* out, LONG x, LONG y, LONG height, const EffectArea& visit, Channel&& channel)
{
    const PixelReader over(*top), under(*bottom);
    const AlphaReader overAlpha(*top, 255), underAlpha(*bottom, 255);
    PixelWriter target(*out);
    // Rows count from the bottom while y is measured from the upper edge. With a bottom height of
    // 600, y 100 and height 200 the shift is 300, so top rows 0 to 199 land on rows 300 to 499.
    // The 64-bit sums keep extreme offsets from overflowing.
    const int64_t rowShift = int64_t(bottom->GetHeight()) - y - height;
    // Bands write rows of their own; a top that is also out would be read
    // where another band writes, so it keeps to one thread.
    const bool banded = target.IsRaw() && top != out;
    RowsInBands(RowProgress(proc, visit.progressRows), visit.bottom, visit.top, [&](LONG first, LONG end) {
        for (LONG gy = first; gy < end; gy++) {
            const int64_t py = rowShift + gy;
            for (LONG gx = visit.left; gx < visit.right; gx++) {
                const int64_t px = int64_t(x) + gx;
                // The placed picture may hang over any edge; the part outside out is skipped.
                if (px < 0 || py < 0 || px >= int64_t(out->GetWidth()) || py >= int64_t(out->GetHeight())) continue;
                // Colours and alphas are fetched before anything is written to this position, so
                // bottom can be the same picture as out.
                const RGBQUAD t = over.Get(gx, gy), b = under.Get(LONG(px), LONG(py));
                const int at = overAlpha.Get(gx, gy), ab = underAlpha.Get(LONG(px), LONG(py));
                // With both alphas at 0 the combined A would be 0 and the division in channel
                // would fail, so the pixel is set to transparent black directly.
                if (at == 0 && ab == 0) {
                    target.Set(LONG(px), LONG(py), Rgb(0, 0, 0));
                    out->AlphaSet(LONG(px), LONG(py), 0);
                    continue;
                }
                // A is the combined coverage: two alphas of 128 give about 0.752, stored as 191.
                const double At = at / 255.0, Ab = ab / 255.0, A = At + (1 - At) * Ab;
                target.Set(LONG(px), LONG(py),
                           Rgb(channel(t.rgbRed, b.rgbRed, At, Ab, A), channel(t.rgbGreen, b.rgbGreen, At, Ab, A),
                               channel(t.rgbBlue, b.rgbBlue, At, Ab, A)));
                out->AlphaSet(LONG(px), LONG(py), BYTE(A * 255));
            }
        }
    }, banded);
    return EffectResult();
}

EffectResult CheckPlaced(const CDibImage* top, const CDibImage* bottom, CDibImage* out)
{
    if (!HasPixels(top)) return EffectError::NoImage;
    if (EffectResult r = CheckFrame(bottom, out); !r) return r;
    // The alpha plane of out must exist before PlacedComposite opens its readers and calls
    // AlphaSet, so this check comes first in both placed blends.
    return EnsureAlpha(*out, 255) ? EffectResult() : EffectResult(EffectError::NoMemory);
}

}  // namespace

EffectResult CEffectProcessor::ScreenLayer(const CDibImage* base, const CDibImage* layer, CDibImage* dst, int opacity,
                                           int mode)
{
    if (EffectResult r = CheckFrame(base, dst); !r) return r;
    if (!HasPixels(layer)) return EffectError::NoImage;
    if (opacity != 100 || mode != 0) return EffectError::BadParameter;
    const EffectArea area = VisitArea(*base);
    // The layer shares the base's coordinates when there is no selection or when its width or
    // height matches. Otherwise its lower left corner sits on that of the selection box: with the
    // box at 40, 30, base pixel (45, 32) reads layer pixel (5, 2).
    const bool samePlace = !area.masked || layer->GetWidth() == base->GetWidth() ||
                           layer->GetHeight() == base->GetHeight();
    const LONG dx = samePlace ? 0 : area.left, dy = samePlace ? 0 : area.bottom;
    // The layer must cover what is read from it.
    if (LONG(layer->GetWidth()) < area.right - dx || LONG(layer->GetHeight()) < area.top - dy)
        return EffectError::SizeMismatch;
    const PixelReader over(*layer);
    ForEachPixelInBands(*this, *base, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const RGBQUAD l = over.Get(x - dx, y - dy);
        // The exact result lies between the larger input and 255, so adding 0.5 for rounding
        // cannot overflow the byte. 100 and 200 give 222.
        auto screen = [](int b, int t) { return BYTE(b + t - b * t / 255.0 + 0.5); };
        c = Rgb(screen(c.rgbRed, l.rgbRed), screen(c.rgbGreen, l.rgbGreen), screen(c.rgbBlue, l.rgbBlue), c.rgbReserved);
        return true;
    });
    return EffectResult();
}

EffectResult CEffectProcessor::MixByStrength(const CDibImage* src, CDibImage* dst, int strength)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(strength, 0, 100)) return EffectError::BadParameter;
    const double s = strength * 0.01;
    // dst is an input as well: it must already hold the processed version of src, and the mix then
    // replaces it. Each pixel is read before it is overwritten.
    const PixelReader processed(*dst);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const RGBQUAD d = processed.Get(x, y);
        // The share s belongs to the processed picture. At strength 25 a source value of 100 and a
        // processed value of 200 give 125.
        auto mix = [s](int a, int b) { return BYTE((1 - s) * a + s * b); };
        c = Rgb(mix(c.rgbRed, d.rgbRed), mix(c.rgbGreen, d.rgbGreen), mix(c.rgbBlue, d.rgbBlue), c.rgbReserved);
        return true;
    });
    return EffectResult();
}

EffectResult CEffectProcessor::OverlaySkyGradient(const CDibImage* gradient, const CDibImage* photo, CDibImage* out,
                                                  LONG x, LONG y, LONG width, LONG height)
{
    if (EffectResult r = CheckPlaced(gradient, photo, out); !r) return r;
    return PlacedComposite(*this, gradient, photo, out, x, y, height, VisitArea(*gradient, Visit::WholeImage),
                           [](int t, int b, double At, double Ab, double A) {
                               const int m = t * b / 255;
                               // The multiplied colour counts where both pictures cover, and each
                               // picture's own colour where it covers alone. Dividing by A turns
                               // the weighted sum back into a plain colour. With both opaque only
                               // m remains: 200 over 100 gives 78.
                               return BYTE((Ab * (At * m + (1 - At) * b) + At * (1 - Ab) * t) / A);
                           });
}

EffectResult CEffectProcessor::LightRatioBlend(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x,
                                               LONG y, LONG width, LONG height)
{
    if (EffectResult r = CheckPlaced(top, bottom, out); !r) return r;
    // With a selection on bottom the halves are integer divisions, nothing is
    // rounded, and top's selection box is visited whole.
    const bool selected = bottom->SelectionIsValid();
    EffectArea visit = VisitArea(*top, selected ? Visit::Selection : Visit::WholeImage);
    visit.masked = false;
    return PlacedComposite(*this, top, bottom, out, x, y, height, visit,
                           [selected](int t, int b, double At, double Ab, double A) {
                               double sl;
                               // Soft light in which the bottom value b decides the direction and
                               // the top value t is changed. Above 128 it brightens: t = 64 with b
                               // = 192 gives 96, or 95 with a selection, where the division and
                               // the final step both cut off fractions.
                               if (b >= 129) {
                                   sl = std::sqrt(t / 255.0) * (2 * b - 255) +
                                        (selected ? double((255 - b) * t / 128) : (255 - b) * t * 0.0078125);
                               } else if (b == 128) {
                                   // 128 is the neutral level and must return t unchanged.
                                   sl = t;
                               } else {
                                   // Below 128 the square of t darkens it: t = 64 with b = 64
                                   // comes to about 40.
                                   const double f = t / 255.0;
                                   sl = f * f * (255 - 2 * b) + (selected ? double(b * t / 128) : b * t * 0.0078125);
                               }
                               sl = selected ? std::trunc(sl) : std::trunc(sl + 0.5);
                               // Same coverage weighting as in the sky composite, with sl in the
                               // area both pictures share. sl stays within 0..255, so two opaque
                               // pixels give sl itself.
                               return BYTE((At * (1 - Ab) * t + Ab * (1 - At) * b + At * Ab * sl) / A);
                           });
}
