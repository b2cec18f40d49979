// Random pictures and picture comparison for the image-library tests.
#include "DibTestPictures.h"

#include <cstring>
#include <random>
#include <sstream>

namespace dibtest {

const std::vector<Size>& AwkwardSizes()
{
    static const std::vector<Size> sizes = {{1, 1},   {3, 2},  {2, 5},  {5, 7},  {7, 8},   {8, 17},  {13, 11},
                                            {17, 3}, {31, 9}, {9, 33}, {67, 5}, {65, 71}, {130, 3}};
    return sizes;
}

const std::vector<DWORD>& AllDepths()
{
    static const std::vector<DWORD> depths = {1, 4, 8, 24};
    return depths;
}

RGBQUAD Quad(BYTE r, BYTE g, BYTE b, BYTE a)
{
    RGBQUAD q;
    q.rgbRed = r;
    q.rgbGreen = g;
    q.rgbBlue = b;
    q.rgbReserved = a;
    return q;
}

// The same seed, shape and alpha flag give the same picture again. Pixels are drawn first, then
// the palette, then alpha, so asking for alpha leaves the pixels and palette of a seed unchanged.
void Randomize(CDibImage& img, uint32_t seed, bool withAlpha)
{
    std::mt19937 rng(seed);
    BYTE* bits = img.GetBits(0);
    // Whole rows by their stride, so the padding bytes get noise too and code that lets padding
    // into a result shows up.
    const size_t bytes = size_t(img.GetEffWidth()) * img.GetHeight();
    for (size_t i = 0; i < bytes; i++) bits[i] = BYTE(rng());
    for (DWORD i = 0; i < img.GetNumColors(); i++)
        img.SetPaletteColor(BYTE(i), Quad(BYTE(rng()), BYTE(rng()), BYTE(rng()), 0));
    if (withAlpha) {
        // The plane has to exist before its bits are fetched. It is filled as width x height
        // bytes, one a pixel, with no row padding.
        img.AlphaCreate();
        BYTE* a = img.AlphaGetBits();
        for (size_t i = 0; i < size_t(img.GetWidth()) * img.GetHeight(); i++) a[i] = BYTE(rng());
    }
}

// The caller owns the picture and deletes it.
CDibImage* NewRandom(DWORD w, DWORD h, DWORD bpp, uint32_t seed, bool withAlpha)
{
    CDibImage* img = new CDibImage(w, h, bpp, 0);
    Randomize(*img, seed, withAlpha);
    return img;
}

// Does no range check, so x and y must lie inside the picture. The leftmost pixel sits in the
// highest bits: at 1 bit, x = 10 reads byte 1, shifted down by 5. At 24 bits the first byte is the
// lowest, so 10 20 30 (hex) gives 0x302010.
uint32_t RawPixel(const CDibImage& img, LONG x, LONG y)
{
    const BYTE* row = img.GetBits(0) + size_t(y) * img.GetEffWidth();
    switch (img.GetBpp()) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? (row[x >> 1] & 15) : (row[x >> 1] >> 4);
    case 8: return row[x];
    default: return row[x * 3] | (row[x * 3 + 1] << 8) | (uint32_t(row[x * 3 + 2]) << 16);
    }
}

std::string Name(DWORD w, DWORD h, DWORD bpp)
{
    std::ostringstream s;
    s << w << "x" << h << "x" << bpp;
    return s.str();
}

bool HidesSomething(const CDibImage& img)
{
    // Other depths count as hiding nothing even with an alpha plane. One pixel below 255 is enough
    // for true.
    if (img.GetBpp() != 24 || !img.AlphaIsValid()) return false;
    for (LONG y = 0; y < LONG(img.GetHeight()); y++)
        for (LONG x = 0; x < LONG(img.GetWidth()); x++)
            if (img.AlphaGet(x, y) < 255) return true;
    return false;
}

std::string Difference(const CDibImage& a, const CDibImage& b)
{
    std::ostringstream s;
    if (a.IsValid() != b.IsValid()) return "one picture is empty";
    // Must come before the loops: they run over a's sides and read b at the same places.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBpp() != b.GetBpp()) {
        s << "shape " << Name(a.GetWidth(), a.GetHeight(), a.GetBpp()) << " vs "
          << Name(b.GetWidth(), b.GetHeight(), b.GetBpp());
        return s.str();
    }
    if (a.GetNumColors() && memcmp(a.GetPalette(), b.GetPalette(), a.GetPaletteSize()) != 0) return "palette";
    for (LONG y = 0; y < LONG(a.GetHeight()); y++) {
        for (LONG x = 0; x < LONG(a.GetWidth()); x++) {
            if (RawPixel(a, x, y) != RawPixel(b, x, y)) {
                // The coordinates go out before std::hex, so they stay decimal and just the pixel
                // values are in hex.
                s << "pixel (" << x << ", " << y << "): " << std::hex << RawPixel(a, x, y) << " vs "
                  << RawPixel(b, x, y);
                return s.str();
            }
        }
    }
    if (a.AlphaIsValid() != b.AlphaIsValid()) return "alpha plane present in one only";
    if (a.AlphaIsValid()) {
        for (LONG y = 0; y < LONG(a.GetHeight()); y++)
            for (LONG x = 0; x < LONG(a.GetWidth()); x++)
                if (a.AlphaGet(x, y) != b.AlphaGet(x, y)) {
                    // Cast to int, since a BYTE would be streamed as a character.
                    s << "alpha (" << x << ", " << y << "): " << int(a.AlphaGet(x, y)) << " vs "
                      << int(b.AlphaGet(x, y));
                    return s.str();
                }
    }
    return "";
}

// The caller owns the result. map must give places src's accessors accept.
CDibImage* Remap(const CDibImage& src, DWORD nw, DWORD nh, bool withAlpha, const PixelMap& map)
{
    CDibImage* out = new CDibImage(nw, nh, src.GetBpp(), 0);
    // Gives the pixels map skips a known value instead of whatever the new buffer held.
    out->Clear(0);
    if (src.GetNumColors()) out->SetPalette(src.GetPalette(), src.GetNumColors());
    if (withAlpha) out->AlphaCreate();
    for (LONG y = 0; y < LONG(nh); y++) {
        for (LONG x = 0; x < LONG(nw); x++) {
            LONG sx, sy;
            // sx and sy may still be unset when map returns false, so they are not read.
            if (!map(x, y, sx, sy)) continue;
            if (src.GetNumColors()) out->SetPixelIndex(x, y, src.GetPixelIndex(sx, sy));
            else out->SetPixelColor(x, y, src.GetPixelColor(sx, sy));
            if (withAlpha) out->AlphaSet(x, y, src.AlphaGet(sx, sy));
        }
    }
    return out;
}

}  // namespace dibtest
