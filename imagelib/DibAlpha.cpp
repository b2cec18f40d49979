// CDibImage: the alpha plane beside the pixels, the palette's alpha bytes, and
// flattening transparency onto the background colour.
#include "BlockCache.h"
#include "DibImage.h"
#include "DibRowKernels.h"
#include "DibRows.h"
#include "ShownOpacity.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using dibrows::PlaneSize;

void CDibImage::AlphaCreate()
{
    AlphaDelete();
    if (!dib) return;
    const size_t size = PlaneSize(*this);
    alpha = static_cast<BYTE*>(blockcache::TakeZeroed(size));
}

void CDibImage::AlphaDelete()
{
    blockcache::Give(alpha);
    alpha = NULL;
}

bool CDibImage::AlphaIsValid() const { return alpha != NULL; }
BYTE* CDibImage::AlphaGetBits() const { return alpha; }

void CDibImage::AlphaClear() { AlphaSet(BYTE(0)); }

void CDibImage::AlphaSet(BYTE level)
{
    if (alpha) memset(alpha, level, PlaneSize(*this));
}

void CDibImage::AlphaSet(LONG x, LONG y, BYTE a)
{
    if (alpha && IsInside(x, y)) alpha[size_t(y) * head.biWidth + x] = a;
}

BYTE CDibImage::AlphaGet(LONG x, LONG y) const
{
    if (alpha && IsInside(x, y)) return alpha[size_t(y) * head.biWidth + x];
    return 0;
}

void CDibImage::AlphaInvert()
{
    if (!alpha) return;
    const size_t n = PlaneSize(*this);
    for (size_t i = 0; i < n; i++) alpha[i] = BYTE(255 - alpha[i]);
}

bool CDibImage::AlphaCopy(const CDibImage& src)
{
    // A source with fewer rows would be read past its end.
    if (!src.alpha || !dib || src.head.biWidth != head.biWidth || src.head.biHeight < head.biHeight)
        return false;
    if (&src == this) return true;
    if (!alpha) {
        alpha = static_cast<BYTE*>(blockcache::Take(PlaneSize(*this)));
        if (!alpha) return false;
    }
    memcpy(alpha, src.alpha, PlaneSize(*this));
    info.alphaMax = src.info.alphaMax;
    return true;
}

bool CDibImage::AlphaSet(const CDibImage& mask)
{
    // The mask's bytes are read as 8-bit indices, as many rows as this
    // picture has.
    if (!dib || !mask.IsGrayScale() || mask.head.biBitCount != 8 || mask.head.biWidth != head.biWidth ||
        mask.head.biHeight < head.biHeight)
        return false;
    if (!alpha) {
        alpha = static_cast<BYTE*>(blockcache::Take(PlaneSize(*this)));
        if (!alpha) return false;
    }
    const size_t w = size_t(head.biWidth);
    for (LONG y = 0; y < head.biHeight; y++) memcpy(alpha + y * w, dibrows::Row(mask, y), w);
    return true;
}

bool CDibImage::AlphaFlip()
{
    if (!alpha) return false;
    const size_t w = size_t(head.biWidth);
    for (LONG lo = 0, hi = head.biHeight - 1; lo < hi; lo++, hi--)
        rowkernels::SwapBytes(alpha + lo * w, alpha + hi * w, w);
    return true;
}

bool CDibImage::AlphaMirror()
{
    if (!alpha) return false;
    const size_t w = size_t(head.biWidth);
    for (LONG y = 0; y < head.biHeight; y++) std::reverse(alpha + y * w, alpha + (y + 1) * w);
    return true;
}

bool CDibImage::AlphaSplit(CDibImage* dst)
{
    if (!alpha || !dst) return false;
    return dibrows::SplitPlane(alpha, GetWidth(), GetHeight(), dst);
}

void CDibImage::AlphaPaletteClear()
{
    const RGBQUAD* pal = GetPalette();
    if (!pal) return;
    for (DWORD i = 0; i < head.biClrUsed; i++) {
        RGBQUAD c = pal[i];
        c.rgbReserved = 0;
        SetPaletteColor(BYTE(i), c);
    }
}

bool CDibImage::AlphaPaletteIsValid() const
{
    const RGBQUAD* pal = GetPalette();
    if (!pal) return false;
    for (DWORD i = 0; i < head.biClrUsed; i++)
        if (pal[i].rgbReserved) return true;
    return false;
}

bool CDibImage::AlphaPaletteSplit(CDibImage* dst)
{
    if (!AlphaPaletteIsValid() || !dst) return false;
    const DWORD w = GetWidth(), h = GetHeight();
    BYTE* plane = static_cast<BYTE*>(blockcache::Take(PlaneSize(*this)));
    if (!plane) return false;
    workerpool::ForEachBand(0, LONG(h), [&](LONG first, LONG end) {
        for (LONG y = first; y < end; y++)
            for (DWORD x = 0; x < w; x++) plane[size_t(y) * w + x] = GetPixelColor(LONG(x), y).rgbReserved;
        return true;
    });
    const bool ok = dibrows::SplitPlane(plane, w, h, dst);
    blockcache::Give(plane);
    return ok;
}

void CDibImage::AlphaStrip()
{
    const bool paletteAlpha = AlphaPaletteIsValid();
    if (!dib || (!alpha && !paletteAlpha)) return;
    const RGBQUAD bg = info.transColor;
    const DWORD w = GetWidth(), h = GetHeight();
    const int amax = info.alphaMax;

    // Pixel number i of colour c, whose fourth byte is the opacity its
    // entry shows it with, flattened into out's three bytes. Members are
    // read once: a byte written could be any of them for the compiler.
    const BYTE* const plane = alpha;
    const bool indexed = head.biClrUsed != 0;
    const int bpp = head.biBitCount;
    const auto flatten = [&](const RGBQUAD& c, size_t i, BYTE* out) {
        int o = plane ? plane[i] * amax / 255 : amax;
        o = o * c.rgbReserved / 255;
        out[0] = BYTE((bg.rgbBlue * (255 - o) + c.rgbBlue * o) / 255);
        out[1] = BYTE((bg.rgbGreen * (255 - o) + c.rgbGreen * o) / 255);
        out[2] = BYTE((bg.rgbRed * (255 - o) + c.rgbRed * o) / 255);
    };
    // A palette picture's pixels are see-through as the view shows them:
    // its transparent index's, and its entries' alpha only where switched on.
    RGBQUAD entries[256];
    ShownPalette(*this, entries);

    // Each pixel is flattened on its own: rows in bands on the worker pool,
    // in this picture's rows or, for a palette picture, into a 24-bit one.
    const auto flattenRows = [&](CDibImage& out) {
        workerpool::ForEachBand(0, LONG(h), [&](LONG first, LONG end) {
            for (LONG y = first; y < end; y++) {
                const BYTE* from = dibrows::Row(*this, y);
                BYTE* p = dibrows::Row(out, y);
                for (DWORD x = 0; x < w; x++, p += 3) {
                    const RGBQUAD c = indexed ? entries[dibrows::RawIndex(from, LONG(x), bpp)]
                                              : RGBQUAD{p[0], p[1], p[2], 255};
                    flatten(c, size_t(y) * w + x, p);
                }
            }
            return true;
        });
    };
    if (!head.biClrUsed) {
        flattenRows(*this);
        AlphaDelete();
        return;
    }

    CDibImage tmp(w, h, 24, 0);
    if (!tmp.IsValid()) return;
    flattenRows(tmp);
    Transfer(tmp);
}
