// CDibImage: noise removal by curvature smoothing of each channel of a
// chosen colour space (Repair, RepairChannel).
#include "DibImage.h"
#include "PixelWalk.h"

#include <cmath>

bool CDibImage::RepairChannel(CDibImage* channel, float radius)
{
    // A negative radius would roughen instead of smooth.
    if (!channel || !channel->IsValid() || !(radius >= 0) || !std::isfinite(radius)) return false;
    CDibImage tmp(*channel, true, true, true);
    if (!tmp.IsValid()) return false;
    const LONG w = LONG(channel->GetWidth()), h = LONG(channel->GetHeight());
    const int bpp = channel->GetBpp();
    // A 24-bit picture has no indices to smooth: it stays as it is. Each
    // pixel reads the channel and writes the copy, so rows go in bands.
    if (bpp <= 8 && w > 2 && h > 2) {
        const CDibImage& in = *channel;
        workerpool::ForEachBand(1, h - 1, [&](LONG first, LONG end) {
            for (LONG y = first; y < end; y++) {
                const BYTE* dn = dibrows::Row(in, y - 1);
                const BYTE* row = dibrows::Row(in, y);
                const BYTE* up = dibrows::Row(in, y + 1);
                BYTE* out = dibrows::Row(tmp, y);
                const auto I = [&](const BYTE* r, LONG xx) { return double(dibrows::RawIndex(r, xx, bpp)); };
                for (LONG x = 1; x < w - 1; x++) {
                    const double c = I(row, x);
                    const double ix = (I(row, x + 1) - I(row, x - 1)) * 0.5;
                    const double iy = (I(up, x) - I(dn, x)) * 0.5;
                    const double ixx = I(row, x + 1) - 2 * c + I(row, x - 1);
                    const double iyy = I(up, x) - 2 * c + I(dn, x);
                    const double ixy = (I(up, x + 1) + I(dn, x - 1) - I(up, x - 1) - I(dn, x + 1)) * 0.25;
                    const double num = (1 + iy * iy) * ixx - ix * iy * ixy + (1 + ix * ix) * iyy;
                    const double den = 1 + ix * ix + iy * iy;
                    dibrows::RawSetIndex(out, x, bpp, BYTE(pixelwalk::LimitTrunc(c + radius * num / den)));
                }
            }
            return true;
        });
    }
    channel->Transfer(tmp);
    return true;
}

bool CDibImage::Repair(float radius, LONG iterations, LONG colorspace)
{
    if (!dib || !(radius >= 0) || !std::isfinite(radius)) return false;
    // The split makes the three 8-bit channel pictures.
    CDibImage c1, c2, c3;
    bool split;
    switch (colorspace) {
    case 1: split = SplitHSL(&c1, &c2, &c3); break;
    case 2: split = SplitYUV(&c1, &c2, &c3); break;
    case 3: split = SplitYIQ(&c1, &c2, &c3); break;
    case 4: split = SplitXYZ(&c1, &c2, &c3); break;
    default: split = SplitRGB(&c1, &c2, &c3); break;
    }
    if (!split) return false;
    for (LONG i = 0; i < iterations; i++) {
        if (!RepairChannel(&c1, radius) || !RepairChannel(&c2, radius) || !RepairChannel(&c3, radius))
            return false;
    }
    CDibImage a;
    if (alpha && !AlphaSplit(&a)) return false;
    return Combine(&c1, &c2, &c3, alpha ? &a : NULL, colorspace);
}
