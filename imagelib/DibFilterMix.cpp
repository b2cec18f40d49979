// CDibImage::Mix: a second picture combined into this one pixel by pixel.
#include "DibImage.h"
#include "PixelWalk.h"

#include <algorithm>
#include <cstdint>

namespace {

bool SameQuad(const RGBQUAD& a, const RGBQUAD& b)
{
    return dibrows::SameColor(a, b) && a.rgbReserved == b.rgbReserved;
}

// The result of op for one pair of colours; bg is this picture's background.
RGBQUAD MixColors(ImageOpType op, const RGBQUAD& c1, const RGBQUAD& c2, const RGBQUAD& bg)
{
    const BYTE* p1 = &c1.rgbBlue;
    const BYTE* p2 = &c2.rgbBlue;
    RGBQUAD out = {0, 0, 0, 0};
    BYTE* o = &out.rgbBlue;
    switch (op) {
    case ImageOpMask: return (c2.rgbBlue || c2.rgbGreen || c2.rgbRed) ? c1 : bg;
    case ImageOpUnder: return SameQuad(c1, bg) ? c2 : c1;
    case ImageOpOver: return SameQuad(c2, bg) ? c1 : c2;
    default: break;
    }
    for (int i = 0; i < 3; i++) {
        const int a = p1[i], b = p2[i];
        switch (op) {
        case ImageOpAdd: o[i] = BYTE(std::min(a + b, 255)); break;
        case ImageOpAnd: o[i] = BYTE(a & b); break;
        case ImageOpXor: o[i] = BYTE(a ^ b); break;
        case ImageOpOr: o[i] = BYTE(a | b); break;
        case ImageOpSubtract: o[i] = BYTE(std::max(a - b, 0)); break;
        default:   // ImageOpAlphaBlend
            o[i] = BYTE(std::min((a * c1.rgbReserved + b * c2.rgbReserved) / 255, 255));
            break;
        }
    }
    return out;
}

} // namespace

void CDibImage::Mix(CDibImage& src, ImageOpType op, LONG xoff, LONG yoff)
{
    // An unknown op writes nothing: it is refused before the first pixel.
    if (!dib || !src.IsValid() || op < ImageOpAdd || op > ImageOpAlphaBlend) return;
    const int64_t xEnd = std::min<int64_t>(head.biWidth, int64_t(src.GetWidth()) - xoff);
    const int64_t yEnd = std::min<int64_t>(head.biHeight, int64_t(src.GetHeight()) - yoff);
    if (xEnd <= 0 || yEnd <= 0) return;
    const pixelwalk::Box box = {0, 0, LONG(xEnd), LONG(yEnd)};
    const pixelwalk::Progress pg = {0, 100, head.biHeight, true};
    const RGBQUAD bg = GetTransColor();
    const auto mix = [&](LONG y, LONG x0, LONG x1) {
        const int64_t sy = int64_t(y) + yoff;
        for (LONG x = x0; x < x1; x++) {
            const int64_t sx = int64_t(x) + xoff;
            // Positions outside src are never inside its selection.
            if (sx < 0 || sy < 0 || !src.SelectionIsInside(LONG(sx), LONG(sy))) continue;
            const RGBQUAD c = MixColors(op, GetPixelColor(x, y), src.GetPixelColor(LONG(sx), LONG(sy)), bg);
            SetPixelColor(x, y, c, false);
            if (alpha) alpha[size_t(y) * head.biWidth + x] = 255;
        }
    };
    // Each pixel written reads only itself and src; a palette picture's
    // writes go through its shared colour lookup, and a picture mixed into
    // itself reads pixels other rows write, so both stay in order.
    if (head.biClrUsed || &src == this) pixelwalk::ForEachRun(*this, box, pg, mix);
    else pixelwalk::ForEachRunInBands(*this, box, pg, mix);
}
