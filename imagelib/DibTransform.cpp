// CDibImage: vertical flip, horizontal mirror, quarter and half turns. Flip
// and Mirror work in place; the turns build a new picture.
#include "BlockCache.h"
#include "DibImage.h"
#include "DibRowKernels.h"
#include "DibRows.h"
#include "WorkerPool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using dibrows::Row;

namespace {

// Flip and Mirror rebuild the picture as a copy without its selection mask:
// the mask goes (its box stays in the info record), all colours count as
// important again and the nearest-colour cache is dropped.
void ForgetAsRebuilt(BITMAPINFOHEADER& head, ImageInfo& info, BYTE*& selection, void* dib)
{
    blockcache::Give(selection);
    selection = NULL;
    head.biClrImportant = 0;
    memcpy(dib, &head, sizeof(head));
    info.lastValid = false;
}

// Copies the source's pixel (x, y) of E bytes to where a quarter turn puts it:
// left, (height - 1 - y, x); right, (y, width - 1 - x). Each block of pixels
// is turned through a small buffer, so that both pictures are read and
// written a row piece at a time and stay in cache. The destination rows are
// split into bands on the worker pool, each band turning its own source
// columns; the progress is the share of destination rows done.
template <int E>
void TurnQuarter(const CDibImage& src, const BYTE* sbits, size_t sstride, BYTE* dbits, size_t dstride, bool left,
                 CDibImage& progress)
{
    const int64_t w = src.GetWidth(), h = src.GetHeight();
    const int tile = 32;
    const auto turnColumns = [&](int64_t xFirst, int64_t xEnd) {
        // block[i]: the piece of destination row x0 + i (or w - 1 - x0 - i) that the block fills.
        BYTE block[tile][tile * E];
        for (int64_t y0 = 0; y0 < h; y0 += tile) {
            const int rows = int(std::min<int64_t>(tile, h - y0));
            const int64_t first = left ? h - y0 - rows : y0;
            for (int64_t x0 = xFirst; x0 < xEnd; x0 += tile) {
                const int columns = int(std::min<int64_t>(tile, xEnd - x0));
                for (int j = 0; j < rows; j++) {
                    const BYTE* s = sbits + size_t(y0 + j) * sstride + size_t(x0) * E;
                    BYTE* to = &block[0][size_t(left ? rows - 1 - j : j) * E];
                    for (int i = 0; i < columns; i++, s += E, to += sizeof(block[0])) {
                        if (E == 1) *to = *s;
                        else memcpy(to, s, E);
                    }
                }
                for (int i = 0; i < columns; i++) {
                    const int64_t row = left ? x0 + i : w - 1 - x0 - i;
                    memcpy(dbits + size_t(row) * dstride + size_t(first) * E, block[i], size_t(rows) * E);
                }
            }
        }
    };
    // Bands of whole blocks of columns.
    const LONG blocks = LONG((w + tile - 1) / tile);
    workerpool::ForEachBand(
        0, blocks,
        [&](LONG b0, LONG b1) {
            turnColumns(int64_t(b0) * tile, std::min<int64_t>(int64_t(b1) * tile, w));
            return true;
        },
        [&](LONG done) { progress.SetProgress(LONG(100 * int64_t(done) / blocks)); }, 1);
}

// A block of P x P pixels of depth Bpp (P = 8 / Bpp, one byte a row) as the
// low P bytes of a word, row 0 in the highest: gives the block transposed,
// column 0 in the highest byte.
template <int Bpp>
uint64_t TransposeBlock(uint64_t rows);

template <>
uint64_t TransposeBlock<1>(uint64_t x)
{
    // Three rounds swap the off-diagonal 1 x 1, 2 x 2 and 4 x 4 squares.
    uint64_t d = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
    x ^= d ^ (d << 7);
    d = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
    x ^= d ^ (d << 14);
    d = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
    return x ^ d ^ (d << 28);
}

template <>
uint64_t TransposeBlock<4>(uint64_t x)
{
    return (x & 0xF00F) | ((x & 0x00F0) << 4) | ((x & 0x0F00) >> 4);
}

// The bytes of a row piece as a word, byte j in bits 8j..8j+7; n < 8 bytes
// where the row ends.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "row pieces are read as little-endian words");

uint64_t LoadPiece(const BYTE* p, int64_t n)
{
    uint64_t v = 0;
    if (n >= 8) memcpy(&v, p, 8);
    else
        for (int j = 0; j < n; ++j) v |= uint64_t(p[j]) << (8 * j);
    return v;
}

void StorePiece(BYTE* p, uint64_t v, int64_t n)
{
    if (n >= 8) memcpy(p, &v, 8);
    else
        for (int j = 0; j < n; ++j) p[j] = BYTE(v >> (8 * j));
}

// Quarter turn of 1- and 4-bit pixels a byte at a time. Destination byte k of
// a row holds the pixels of P source rows (from the bottom of the source for
// a left turn, so that every block fills whole destination bytes), and the
// P source bytes at one byte column, transposed, give one byte of P
// destination rows. Tiles of 8 x 8 such blocks are read and written as one
// word a row. Source rows past the picture read as zero and land in the
// destination's unused bits; source columns past the width (the source's
// unused bits) have no destination row and are dropped. Bands of tile
// columns on the worker pool, like TurnQuarter.
template <int Bpp>
void TurnQuarterPacked(const CDibImage& src, CDibImage& dst, bool left, CDibImage& progress)
{
    const int P = 8 / Bpp, N = 8 * P;  // N: source rows and destination rows of a tile
    const int64_t w = src.GetWidth(), h = src.GetHeight();
    const BYTE* sbits = src.GetBits(0);
    BYTE* dbits = dst.GetBits(0);
    const size_t sstride = src.GetEffWidth(), dstride = dst.GetEffWidth();
    const int64_t srcBytes = (w + P - 1) / P, destBytes = (h + P - 1) / P;
    // Source row of tile row t, destination row of tile column r: a first
    // one and a step.
    const ptrdiff_t sstep = left ? -ptrdiff_t(sstride) : ptrdiff_t(sstride);
    const ptrdiff_t dstep = left ? ptrdiff_t(dstride) : -ptrdiff_t(dstride);
    const auto turnTile = [&](int64_t c0, int64_t k0) {
        uint64_t from[N] = {}, to[N] = {};
        const int rows = int(std::min<int64_t>(N, h - k0 * P)), columns = int(std::min<int64_t>(N, w - c0 * P));
        const BYTE* s = sbits + size_t(left ? h - 1 - k0 * P : k0 * P) * sstride + c0;
        for (int t = 0; t < rows; ++t) from[t] = LoadPiece(s + t * sstep, srcBytes - c0);
        // Blocks from the last byte of the tile's destination rows back, so
        // that every shift is by a whole byte.
        for (int kb = 7; kb >= 0; --kb) {
            uint64_t group[P];
            for (int j = 0; j < P; ++j) group[j] = from[kb * P + j];
            for (int cb = 0; cb < 8; ++cb) {
                uint64_t block = 0;
                for (int j = 0; j < P; ++j) {
                    block = (block << 8) | (group[j] & 0xFF);
                    group[j] >>= 8;
                }
                block = TransposeBlock<Bpp>(block);
                for (int i = P - 1; i >= 0; --i, block >>= 8) to[cb * P + i] = (to[cb * P + i] << 8) | (block & 0xFF);
            }
        }
        BYTE* d = dbits + size_t(left ? c0 * P : w - 1 - c0 * P) * dstride + k0;
        for (int r = 0; r < columns; ++r) StorePiece(d + r * dstep, to[r], destBytes - k0);
    };
    const LONG tiles = LONG((srcBytes + 7) / 8);
    workerpool::ForEachBand(
        0, tiles,
        [&](LONG t0, LONG t1) {
            for (int64_t c0 = int64_t(t0) * 8; c0 < int64_t(t1) * 8 && c0 < srcBytes; c0 += 8)
                for (int64_t k0 = 0; k0 < destBytes; k0 += 8) turnTile(c0, k0);
            return true;
        },
        [&](LONG done) { progress.SetProgress(LONG(100 * int64_t(done) / tiles)); }, 1);
}

// The 1- or 4-bit pixels of the 8 bytes of a row piece (as LoadPiece reads
// them) in reverse order: the pixels of each byte reversed, then the bytes.
uint64_t ReversePixels(uint64_t x, int bpp)
{
    if (bpp == 1) {
        x = ((x >> 1) & 0x5555555555555555ull) | ((x & 0x5555555555555555ull) << 1);
        x = ((x >> 2) & 0x3333333333333333ull) | ((x & 0x3333333333333333ull) << 2);
    }
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((x & 0x0F0F0F0F0F0F0F0Full) << 4);
    return __builtin_bswap64(x);
}

// Reverses the order of the pixels of a row in place.
void ReverseRow(BYTE* row, int64_t w, int bpp)
{
    if (bpp == 8) {
        std::reverse(row, row + w);
    } else if (bpp == 24) {
        rowkernels::Reverse24(row, long(w));
    } else if (w > 0) {
        // One- and four-bit rows eight bytes at a time (a wide fax page has
        // millions of pixels a row): the bytes reversed with the pixels in
        // them, then the row shifted over the unused bits that came to its
        // front. The unused bits of its last byte stay as they were.
        const auto flip = [bpp](BYTE b) { return BYTE(ReversePixels(b, bpp) >> 56); };
        const int64_t bytes = (w * bpp + 7) / 8;
        const int pad = int(bytes * 8 - w * bpp);
        const BYTE unused = BYTE((1 << pad) - 1);
        const BYTE kept = row[bytes - 1] & unused;
        int64_t lo = 0, hi = bytes;  // row[lo, hi) is still to reverse
        for (; hi - lo >= 16; lo += 8, hi -= 8) {
            const uint64_t a = LoadPiece(row + lo, 8), b = LoadPiece(row + hi - 8, 8);
            StorePiece(row + lo, ReversePixels(b, bpp), 8);
            StorePiece(row + hi - 8, ReversePixels(a, bpp), 8);
        }
        for (--hi; lo < hi; ++lo, --hi) {
            const BYTE a = flip(row[lo]);
            row[lo] = flip(row[hi]);
            row[hi] = a;
        }
        if (lo == hi) row[lo] = flip(row[lo]);
        if (pad) {
            // Each piece read with its first byte on top, so that the shift
            // carries bits from byte to byte.
            int64_t i = 0;
            for (; i + 8 < bytes; i += 8) {
                const uint64_t v = __builtin_bswap64(LoadPiece(row + i, 8));
                StorePiece(row + i, __builtin_bswap64((v << pad) | (row[i + 8] >> (8 - pad))), 8);
            }
            for (; i + 1 < bytes; ++i) row[i] = BYTE((row[i] << pad) | (row[i + 1] >> (8 - pad)));
            row[bytes - 1] = BYTE(row[bytes - 1] << pad);
        }
        row[bytes - 1] = BYTE((row[bytes - 1] & ~unused) | kept);
    }
}

} // namespace

bool CDibImage::Flip()
{
    if (!dib) return false;
    for (LONG lo = 0, hi = head.biHeight - 1; lo < hi; lo++, hi--)
        rowkernels::SwapBytes(Row(*this, lo), Row(*this, hi), info.effWidth);
    AlphaFlip();
    ForgetAsRebuilt(head, info, selection, dib);
    return true;
}

bool CDibImage::Mirror()
{
    if (!dib) return false;
    for (LONG y = 0; y < head.biHeight; y++) ReverseRow(Row(*this, y), head.biWidth, head.biBitCount);
    AlphaMirror();
    ForgetAsRebuilt(head, info, selection, dib);
    return true;
}

namespace {

// RotateLeft and RotateRight: a picture of swapped size with the image's
// info, its pixels and alpha plane turned; no selection mask.
bool QuarterTurn(CDibImage& self, const BYTE* alphaPlane, CDibImage& tmp, bool left)
{
    const DWORD w = self.GetWidth(), h = self.GetHeight();
    if (!dibrows::CreateWithInfo(tmp, self, h, w, self.GetBpp())) return false;
    if (alphaPlane) {
        tmp.AlphaCreate();
        if (!tmp.AlphaIsValid()) return false;
    }
    const size_t ss = self.GetEffWidth(), ds = tmp.GetEffWidth();
    switch (self.GetBpp()) {
    case 24: TurnQuarter<3>(self, self.GetBits(0), ss, tmp.GetBits(0), ds, left, self); break;
    case 8: TurnQuarter<1>(self, self.GetBits(0), ss, tmp.GetBits(0), ds, left, self); break;
    case 4: TurnQuarterPacked<4>(self, tmp, left, self); break;
    default: TurnQuarterPacked<1>(self, tmp, left, self); break;
    }
    if (alphaPlane) TurnQuarter<1>(self, alphaPlane, w, tmp.AlphaGetBits(), h, left, self);
    return true;
}

} // namespace

bool CDibImage::RotateLeft(CDibImage* dst)
{
    if (!dib) return false;
    CDibImage tmp;
    if (!QuarterTurn(*this, alpha, tmp, true)) return false;
    dibrows::Deliver(tmp, this, dst);
    return true;
}

bool CDibImage::RotateRight(CDibImage* dst)
{
    if (!dib) return false;
    CDibImage tmp;
    if (!QuarterTurn(*this, alpha, tmp, false)) return false;
    dibrows::Deliver(tmp, this, dst);
    return true;
}

bool CDibImage::Rotate180(CDibImage* dst)
{
    if (!dib) return false;
    const LONG w = head.biWidth, h = head.biHeight;
    CDibImage tmp;
    if (!dibrows::CreateWithInfo(tmp, *this, w, h, head.biBitCount)) return false;
    if (alpha) {
        tmp.AlphaCreate();
        if (!tmp.AlphaIsValid()) return false;
    }
    const size_t rowBytes = head.biBitCount >= 8 ? size_t(w) * (head.biBitCount / 8) : info.effWidth;
    // Each destination row comes from one source row: bands of rows on the
    // worker pool, the progress set from this thread.
    workerpool::ForEachBand(
        0, h,
        [&](LONG first, LONG end) {
            for (LONG y = first; y < end; y++) {
                BYTE* drow = Row(tmp, h - 1 - y);
                memcpy(drow, Row(*this, y), rowBytes);
                ReverseRow(drow, w, head.biBitCount);
                if (alpha) {
                    BYTE* da = tmp.AlphaGetBits() + size_t(h - 1 - y) * w;
                    memcpy(da, alpha + size_t(y) * w, size_t(w));
                    std::reverse(da, da + w);
                }
            }
            return true;
        },
        [&](LONG rows) { info.progress = LONG(100 * int64_t(rows - 1) / h); });
    dibrows::Deliver(tmp, this, dst);
    return true;
}
