// Internal helpers of the image library's pixel operations: raw row access,
// the library's grey level, and the temporaries that operations build their
// results in before handing them over.
#pragma once

#include "DibImage.h"
#include "WorkerPool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace dibrows {

// The library's grey level of a colour.
inline BYTE Grey(int r, int g, int b) { return BYTE((r * 306 + g * 601 + b * 117) >> 10); }
inline BYTE Grey(const RGBQUAD& c) { return Grey(c.rgbRed, c.rgbGreen, c.rgbBlue); }

inline int ClampByte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

inline bool SameColor(const RGBQUAD& a, const RGBQUAD& b)
{
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed;
}

// Index of pixel x in a row of a 1-, 4- or 8-bit picture.
inline BYTE RawIndex(const BYTE* row, long x, int bpp)
{
    if (bpp == 8) return row[x];
    if (bpp == 4) return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

// Writes index i (kept to the depth's bits) at pixel x of a palette row.
inline void RawSetIndex(BYTE* row, long x, int bpp, BYTE i)
{
    if (bpp == 8) {
        row[x] = i;
    } else if (bpp == 4) {
        BYTE& b = row[x >> 1];
        b = (x & 1) ? BYTE((b & 0xF0) | (i & 0x0F)) : BYTE((b & 0x0F) | ((i & 0x0F) << 4));
    } else {
        const BYTE bit = BYTE(0x80 >> (x & 7));
        BYTE& b = row[x >> 3];
        b = (i & 1) ? BYTE(b | bit) : BYTE(b & ~bit);
    }
}

inline BYTE* Row(const CDibImage& img, long y)
{
    return img.GetBits(0) + size_t(y) * img.GetEffWidth();
}

inline size_t PlaneSize(const CDibImage& img) { return size_t(img.GetWidth()) * img.GetHeight(); }

// Makes tmp a picture of the given size and depth that carries src's info
// record and palette (src's entries only: a shallower source has fewer). The header's pixels per metre follow the resolution, so
// a picture written after the operation keeps its DPI.
inline bool CreateWithInfo(CDibImage& tmp, const CDibImage& src, DWORD width, DWORD height, DWORD bpp)
{
    tmp.CopyInfo(src);
    if (!tmp.Create(width, height, bpp, src.GetType())) return false;
    if (src.GetPalette()) tmp.SetPalette(src.GetPalette(), src.GetNumColors());
    tmp.SetXDPI(src.GetXDPI());
    tmp.SetYDPI(src.GetYDPI());
    return true;
}

// Hands a finished result to dst, or to self when no destination is named.
inline void Deliver(CDibImage& result, CDibImage* self, CDibImage* dst)
{
    (dst ? dst : self)->Transfer(result);
}

// Rows from 'row' upward are zeroed: an operation stopped by its escape value
// delivers defined pixels where it did not get to.
inline void ClearRowsFrom(CDibImage& img, long row)
{
    const long h = long(img.GetHeight());
    if (!img.IsValid() || row >= h) return;
    if (row < 0) row = 0;
    memset(Row(img, row), 0, size_t(h - row) * img.GetEffWidth());
}

// Fills rows 0 ... rows - 1 of dst in bands on the worker pool:
// fill(first, end) fills rows first ... end - 1 and returns the first row it
// did not fill (end unless it saw self's escape value). self's progress is
// 100 x (rows finished - 1) / rows, set from the calling thread. Rows a stop
// left are cleared, so that dst is defined everywhere; false after a stop.
template <class Fill>
bool FillRowsInBands(CDibImage& dst, CDibImage& self, long rows, Fill fill)
{
    std::vector<char> done(size_t(rows > 0 ? rows : 0), 0);
    const bool all = workerpool::ForEachBand(
        0, LONG(rows),
        [&](LONG first, LONG end) {
            const long stop = fill(long(first), long(end));
            std::fill(done.begin() + first, done.begin() + stop, 1);
            return stop == long(end);
        },
        [&](LONG finished) { self.SetProgress(LONG(100 * (int64_t(finished) - 1) / rows)); });
    if (!all) {
        for (long r = 0; r < rows; r++)
            if (!done[size_t(r)]) memset(Row(dst, r), 0, dst.GetEffWidth());
    }
    return all;
}

// Every byte of a buffer of h rows of stride bytes and size bytes in all,
// row padding included, through map(from, to) in bands of whole rows on the
// worker pool; the last band also takes whatever lies past the last row.
template <class Map>
void MapBufferInBands(BYTE* bits, size_t stride, size_t size, LONG h, Map map)
{
    workerpool::ForEachBand(0, h, [&](LONG first, LONG end) {
        BYTE* const from = bits + std::min(size, size_t(first) * stride);
        BYTE* const to = bits + (end == h ? size : std::min(size, size_t(end) * stride));
        map(from, to);
        return true;
    });
}

// Hands dst an 8-bit grey picture (type 0) whose indices are the bytes of a
// width x height plane; false when it cannot be created.
inline bool SplitPlane(const BYTE* plane, DWORD w, DWORD h, CDibImage* dst)
{
    CDibImage tmp(w, h, 8, 0);
    if (!tmp.IsValid()) return false;
    tmp.SetGrayPalette();
    for (DWORD y = 0; y < h; y++) memcpy(Row(tmp, y), plane + size_t(y) * w, w);
    dst->Transfer(tmp);
    return true;
}

} // namespace dibrows
