// CDibImage: vertical flip, horizontal mirror, quarter and half turns. Flip
// and Mirror work in place; the turns build a new picture.
#include "BlockCache.h"
#include "DibImage.h"
#include "DibRowKernels.h"
#include "DibRows.h"
#include "WorkerPool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using dibrows::RawIndex;
using dibrows::RawSetIndex;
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

// Quarter turn of 1- and 4-bit pixels by index, on the raw rows.
void TurnQuarterIndexed(const CDibImage& src, CDibImage& dst, bool left)
{
    const int64_t w = src.GetWidth(), h = src.GetHeight();
    const int bpp = src.GetBpp();
    if (bpp == 1) dst.Clear(0);
    for (int64_t y = 0; y < h; y++) {
        const BYTE* srow = Row(src, y);
        for (int64_t x = 0; x < w; x++) {
            const BYTE i = RawIndex(srow, x, bpp);
            if (bpp == 1 && !i) continue;
            if (left) RawSetIndex(Row(dst, x), h - 1 - y, bpp, i);
            else RawSetIndex(Row(dst, w - 1 - x), y, bpp, i);
        }
    }
}

// Reverses the order of the pixels of a row in place.
void ReverseRow(BYTE* row, int64_t w, int bpp)
{
    if (bpp == 8) {
        std::reverse(row, row + w);
    } else if (bpp == 24) {
        rowkernels::Reverse24(row, long(w));
    } else if (w > 0) {
        // One- and four-bit rows a byte at a time (a wide fax page has
        // millions of pixels a row): the bytes reversed with the pixels in
        // them, then the row shifted over the unused bits that came to its
        // front. The unused bits of its last byte stay as they were.
        static const std::array<std::array<BYTE, 256>, 2> reversed = [] {
            std::array<std::array<BYTE, 256>, 2> t{};
            for (int b = 0; b < 256; ++b) {
                for (int i = 0; i < 8; ++i)
                    if (b & (1 << i)) t[0][size_t(b)] |= BYTE(0x80 >> i);
                t[1][size_t(b)] = BYTE((b << 4) | (b >> 4));
            }
            return t;
        }();
        const std::array<BYTE, 256>& flip = reversed[bpp == 1 ? 0 : 1];
        const int64_t bytes = (w * bpp + 7) / 8;
        const int pad = int(bytes * 8 - w * bpp);
        const BYTE unused = BYTE((1 << pad) - 1);
        const BYTE kept = row[bytes - 1] & unused;
        int64_t lo = 0, hi = bytes - 1;
        for (; lo < hi; ++lo, --hi) {
            const BYTE a = flip[row[lo]];
            row[lo] = flip[row[hi]];
            row[hi] = a;
        }
        if (lo == hi) row[lo] = flip[row[lo]];
        if (pad) {
            for (int64_t i = 0; i + 1 < bytes; ++i) row[i] = BYTE((row[i] << pad) | (row[i + 1] >> (8 - pad)));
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
    default: TurnQuarterIndexed(self, tmp, left); break;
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
    const WORD bpp = head.biBitCount;
    // Each destination row comes from one source row: bands of rows on the
    // worker pool, the progress set from this thread.
    workerpool::ForEachBand(
        0, h,
        [&](LONG first, LONG end) {
            for (LONG y = first; y < end; y++) {
                BYTE* drow = Row(tmp, h - 1 - y);
                if (bpp >= 8) {
                    memcpy(drow, Row(*this, y), rowBytes);
                    ReverseRow(drow, w, bpp);
                } else {
                    const BYTE* srow = Row(*this, y);
                    for (LONG x = 0; x < w; x++) RawSetIndex(drow, w - 1 - x, bpp, RawIndex(srow, x, bpp));
                }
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
