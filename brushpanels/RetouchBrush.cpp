/*
 * Applies one brush dab at a time to a picture. The blur cuts out a box around the point, blurs
 * that cutting and blends it back through a weight that falls with distance. The two warps read
 * from a second picture brought up to date just before, so they never sample pixels they have
 * already moved. Whitening reads and writes the same picture. DabTravelled spaces the dabs of a
 * drag.
 */
#include "RetouchBrush.h"

#include "effects/EffectProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

bool BlurPatchBox(LONG x, LONG y, int r, LONG width, LONG height, RetouchPatch& box)
{
    if (r <= 0) return false;
    // The sums are made in 64 bits so that a point near the limits of LONG cannot wrap. With x =
    // 3, r = 5 and width 100 the columns run from 0 up to, not including, 8.
    const int64_t left = std::max<int64_t>(0, int64_t(x) - r), right = std::min<int64_t>(int64_t(x) + r, width);
    const int64_t bottom = std::max<int64_t>(0, int64_t(y) - r), top = std::min<int64_t>(int64_t(y) + r, height);
    if (left >= right || bottom >= top) return false;
    box = {LONG(left), LONG(bottom), LONG(right), LONG(top)};
    return true;
}

int DiscWeight(int64_t d2, int r)
{
    // Full weight over the inner quarter of the disc, then a smoothstep
    // down to nothing at its edge, trunc(sqrt(d2)) = r + 1: a dab leaves no
    // rim, and the dabs of a stroke add up to a gentle slope at its sides.
    const double edge = double(r) + 1.0, inner = edge * 0.25;
    // The distance is scaled so that t is 1 at the inner radius and 0 at the edge, and the clamp
    // covers both sides. For r = 7 the edge is 8 and the inner radius 2: at d2 = 25, t = 3 / 6 and
    // the weight is 128.
    const double t = std::clamp((edge - std::sqrt(double(d2))) / (edge - inner), 0.0, 1.0);
    return int(std::lround(t * t * (3.0 - 2.0 * t) * kFullDiscWeight));
}

void PasteDisc(const CDibImage& patch, LONG ox, LONG oy, LONG x, LONG y, int r, CDibImage& picture)
{
    if (!patch.IsValid() || !picture.IsValid() || r < 0) return;
    const bool alpha = patch.AlphaIsValid() && picture.AlphaIsValid();
    const int64_t w = picture.GetWidth(), h = picture.GetHeight();
    // trunc(sqrt(d2)) <= r exactly when d2 < (r + 1)^2.
    const int64_t reach = (int64_t(r) + 1) * (int64_t(r) + 1);
    // The added half rounds to nearest: 10 under 11 at weight 128 gives 2816 / 256 = 11. Full
    // weight returns the upper value exactly, and no weight can leave the range of a byte.
    const auto mix = [](int under, int over, int weight) {
        return BYTE((under * (kFullDiscWeight - weight) + over * weight + kFullDiscWeight / 2) / kFullDiscWeight);
    };
    for (LONG row = 0; row < LONG(patch.GetHeight()); ++row) {
        const int64_t py = int64_t(oy) + row, dy = py - y;
        if (py < 0 || py >= h) continue;
        for (LONG col = 0; col < LONG(patch.GetWidth()); ++col) {
            const int64_t px = int64_t(ox) + col, dx = px - x;
            if (px < 0 || px >= w || dx * dx + dy * dy >= reach) continue;
            const int weight = DiscWeight(dx * dx + dy * dy, r);
            if (weight == 0) continue;
            if (alpha)
                picture.AlphaSet(LONG(px), LONG(py),
                                 mix(picture.AlphaGet(LONG(px), LONG(py)), patch.AlphaGet(col, row), weight));
            const RGBQUAD under = picture.GetPixelColor(LONG(px), LONG(py)), over = patch.GetPixelColor(col, row);
            picture.SetPixelColor(LONG(px), LONG(py),
                                  RGBQUAD{mix(under.rgbBlue, over.rgbBlue, weight),
                                          mix(under.rgbGreen, over.rgbGreen, weight),
                                          mix(under.rgbRed, over.rgbRed, weight), 0});
        }
    }
}

bool KeepCopy(const CDibImage& source, CDibImage& kept, LONG y, LONG reach)
{
    if (!source.IsValid()) return false;
    if (&source == &kept) return true;
    if (!kept.IsValid() || kept.GetWidth() != source.GetWidth() || kept.GetHeight() != source.GetHeight() ||
        kept.GetBpp() != source.GetBpp()) {
        kept.Copy(source, true, false, false);
        return kept.IsValid();
    }
    // The end row is exclusive, hence the + 1. In 100 rows, y = 98 with reach 10 copies rows 88 to
    // 99. Rows outside the span keep what an earlier call left there, so a caller must not read
    // beyond its reach.
    const int64_t h = source.GetHeight();
    const int64_t first = std::clamp<int64_t>(int64_t(y) - reach, 0, h);
    const int64_t end = std::clamp<int64_t>(int64_t(y) + reach + 1, 0, h);
    // Rows are stored bottom-up and contiguous: one block.
    if (first < end)
        std::copy(source.GetBits(DWORD(first)), source.GetBits(DWORD(first)) + size_t(source.GetEffWidth()) * size_t(end - first),
                  kept.GetBits(DWORD(first)));
    // Indexed pixels are only palette positions, and the shape test above does not compare
    // palettes, so the colours must come along.
    if (source.IsIndexed()) kept.SetPalette(source.GetPalette(), source.GetNumColors());
    return true;
}

namespace {

bool BlurDab(CEffectProcessor& fx, CDibImage& picture, LONG x, LONG y, int r, int s)
{
    const LONG h = LONG(picture.GetHeight());
    RetouchPatch box;
    if (!BlurPatchBox(x, y, r, LONG(picture.GetWidth()), h, box)) return false;
    // A crop refused leaves no patch: nothing is blurred or pasted.
    CDibImage patch;
    // The box counts rows from the bottom but the crop from the top, so top and bottom are
    // flipped: in 100 rows, 10 to 30 becomes 70 to 90.
    if (!picture.Crop(box.left, h - box.top, box.right, h - box.bottom, &patch) || !patch.IsValid()) return false;
    // The blur works on the cutting alone, so a failure here leaves the picture untouched.
    if (!fx.GaussianBlur(&patch, &patch, double(s), 0, 1)) return false;
    PasteDisc(patch, box.left, box.bottom, x, y, r, picture);
    return true;
}

}  // namespace

bool RetouchDab(CEffectProcessor& fx, int mode, CDibImage& picture, CDibImage& pressCopy, LONG x, LONG y, int r,
                int s)
{
    if (!picture.IsValid()) return false;
    switch (mode) {
    case kRetouchWhiten: return bool(fx.WhitenDab(&picture, &picture, x, y, r, s));
    case kRetouchBlur: return BlurDab(fx, picture, x, y, r, s);
    case kRetouchEnlarge:
        // The copy must come first and succeed; otherwise the warp is not run.
        return KeepCopy(picture, pressCopy, y, WarpReach(r)) && bool(fx.MagnifyDab(&pressCopy, &picture, x, y, r, s));
    case kRetouchShrink:
        return KeepCopy(picture, pressCopy, y, WarpReach(r)) && bool(fx.ShrinkDab(&pressCopy, &picture, x, y, r, s));
    default: return false;
    }
}

bool DabTravelled(CPoint last, CPoint now, int r)
{
    if (r <= 0) return false;
    // The division drops the remainder: r = 10 needs 2 pixels, and below r = 4 the threshold is 0,
    // so even a drag that has not moved counts.
    const int64_t dx = int64_t(now.x) - last.x, dy = int64_t(now.y) - last.y, quarter = r / 4;
    // trunc(sqrt(d2)) >= q exactly when d2 >= q^2.
    return dx * dx + dy * dy >= quarter * quarter;
}
