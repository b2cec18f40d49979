// Reading the header of a packed device-independent bitmap so that no row
// is read past the end of its block.
#include "PackedDib.h"

#include <cstdint>
#include <cstring>

namespace {

const DWORD kRgb = 0, kBitfields = 3;

int Bits(DWORD mask)
{
    int n = 0;
    for (; mask; mask &= mask - 1) n++;
    return n;
}

// The 16-bit masks the pixel conversion can shift without a negative or
// oversized shift: at most 8 bits of red, and enough red and green bits
// for the green and red shifts.
bool UsableMasks16(DWORD r, DWORD g, DWORD b)
{
    if ((r | g | b) > 0xFFFF) return false;
    const int nr = Bits(r), ng = Bits(g);
    return nr <= 8 && nr + ng >= 8;
}

DWORD Le32(const BYTE* p) { return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24); }

}  // namespace

bool DescribePackedDib(const BYTE* block, size_t blockSize, PackedDibLayout* out)
{
    if (!block || blockSize < sizeof(BITMAPINFOHEADER)) return false;
    BITMAPINFOHEADER h;
    memcpy(&h, block, sizeof h);
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > blockSize) return false;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return false;
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    const bool bitfields = h.biCompression == kBitfields;
    if (h.biCompression != kRgb && !(bitfields && (bpp == 16 || bpp == 32))) return false;

    PackedDibLayout l = {};
    l.width = h.biWidth;
    l.topDown = h.biHeight < 0;
    l.height = l.topDown ? -h.biHeight : h.biHeight;
    l.bpp = bpp;
    l.bitfields = bpp == 16 || bpp == 32;
    l.redMask = 0x7C00;
    l.greenMask = 0x03E0;
    l.blueMask = 0x001F;

    uint64_t at = h.biSize;
    if (bitfields) {
        // Masks follow a 40-byte header; larger headers carry them inside.
        const uint64_t masks = h.biSize == sizeof(BITMAPINFOHEADER) ? at : sizeof(BITMAPINFOHEADER);
        if (masks + 12 > blockSize) return false;
        const DWORD r = Le32(block + masks), g = Le32(block + masks + 4), b = Le32(block + masks + 8);
        if (bpp == 16) {
            if (!UsableMasks16(r, g, b)) return false;
            l.redMask = WORD(r);
            l.greenMask = WORD(g);
            l.blueMask = WORD(b);
        }
        if (h.biSize == sizeof(BITMAPINFOHEADER)) at += 12;
    }

    const uint64_t full = bpp <= 8 ? (1u << bpp) : 0;
    const uint64_t entries = h.biClrUsed ? h.biClrUsed : full;
    l.paletteOffset = size_t(at);
    l.paletteEntries = DWORD(entries < full || full == 0 ? entries : full);
    if (entries > blockSize / 4) return false;
    at += entries * 4;

    const uint64_t stride = ((uint64_t(l.width) * bpp + 31) / 32) * 4;
    if (at + stride * uint64_t(l.height) > blockSize) return false;
    l.pixelOffset = size_t(at);
    l.stride = size_t(stride);
    *out = l;
    return true;
}
