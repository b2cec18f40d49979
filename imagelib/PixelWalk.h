// The one pixel walk of the filters: the box an operation walks, runs of
// selected pixels row by row with progress and escape (on the calling thread
// or in bands of rows on the worker pool), the palette entries,
// and the limit-and-truncate rule of every real-to-byte conversion.
#pragma once

#include "DibImage.h"
#include "DibRows.h"
#include "WorkerPool.h"

#include <cstdint>
#include <cstdlib>

// Reads the parts of a picture the walk needs and CDibImage does not publish.
struct PixelWalkAccess {
    static const BYTE* Mask(const CDibImage& img) { return img.selection; }
};

namespace pixelwalk {

// Pixels left <= x < right, bottom <= y < top, always inside the picture.
struct Box {
    LONG left, bottom, right, top;
};

// The selection box when the picture has a mask, else the whole picture;
// clamped to the picture so that an odd box never reads outside it.
inline Box SelectionBox(const CDibImage& img)
{
    const LONG w = LONG(img.GetWidth()), h = LONG(img.GetHeight());
    Box b = {0, 0, w, h};
    if (PixelWalkAccess::Mask(img)) {
        RECT r;
        img.SelectionGetBox(r);
        b.left = r.left < 0 ? 0 : r.left;
        b.bottom = r.bottom < 0 ? 0 : r.bottom;
        b.right = r.right > w ? w : r.right;
        b.top = r.top > h ? h : r.top;
    }
    return b;
}

// What the walk reports at the start of row y: progress base + span * y /
// divisor (none when divisor <= 0); it stops there when asked to and the
// picture's escape value is set.
struct Progress {
    LONG base, span, divisor;
    bool stopOnEscape;
};
const Progress kNoProgress = {0, 0, 0, false};

inline bool StartRow(CDibImage& img, const Progress& pg, LONG y)
{
    if (pg.divisor > 0) img.SetProgress(pg.base + LONG(int64_t(pg.span) * y / pg.divisor));
    return !(pg.stopOnEscape && img.GetEscape());
}

// Calls run(y, x0, x1) for every run of pixels x0 <= x < x1 of row y that the
// selection accepts (whole box rows without a mask).
template <class RunFn>
void RunsOfRow(const CDibImage& img, const Box& box, LONG y, RunFn& run)
{
    const BYTE* mask = PixelWalkAccess::Mask(img);
    if (!mask) {
        if (box.right > box.left) run(y, box.left, box.right);
        return;
    }
    const BYTE* m = mask + size_t(y) * img.GetWidth();
    LONG x = box.left;
    while (x < box.right) {
        while (x < box.right && !m[x]) x++;
        const LONG x0 = x;
        while (x < box.right && m[x]) x++;
        if (x > x0) run(y, x0, x);
    }
}

// The runs of every row of the box, rows from the bottom. False when the
// escape value stopped the walk.
template <class RunFn>
bool ForEachRun(CDibImage& img, const Box& box, const Progress& pg, RunFn run)
{
    for (LONG y = box.bottom; y < box.top; y++) {
        if (!StartRow(img, pg, y)) return false;
        RunsOfRow(img, box, y, run);
    }
    return true;
}

// The rows of the box in bands on the worker pool: band(first, end) is
// called from several threads at once for the rows first <= y < end and
// returns false when Stopped; bands hold minRows rows at least. The progress
// ends where ForEachRun's does and is set from the calling thread. False
// when a band stopped.
template <class BandFn>
bool ForEachBandOfBox(CDibImage& img, const Box& box, const Progress& pg, BandFn band,
                      LONG minRows = workerpool::kDefaultBandRows)
{
    return workerpool::ForEachBand(
        box.bottom, box.top, band,
        [&](LONG rows) {
            if (pg.divisor > 0) img.SetProgress(pg.base + LONG(int64_t(pg.span) * (box.bottom + rows - 1) / pg.divisor));
        },
        minRows);
}

// Whether a band stops before its next row: asked to and the escape value set.
inline bool Stopped(const CDibImage& img, const Progress& pg) { return pg.stopOnEscape && img.GetEscape(); }

// ForEachRun in bands of rows on the worker pool: run is called from several
// threads at once and must write only the pixels of its run.
template <class RunFn>
bool ForEachRunInBands(CDibImage& img, const Box& box, const Progress& pg, RunFn run)
{
    return ForEachBandOfBox(img, box, pg, [&](LONG first, LONG end) {
        for (LONG y = first; y < end; y++) {
            if (Stopped(img, pg)) return false;
            RunsOfRow(img, box, y, run);
        }
        return true;
    });
}

// The selected pixels of a 24-bit picture as colours, on rows y of the runs
// the walk hands over; see ForEachSelectedColor.
template <class ColorFn>
auto RawColorRuns(CDibImage& img, ColorFn& fn)
{
    const BYTE* alpha = img.AlphaGetBits();
    const BYTE reserved = img.GetTransColor().rgbReserved;
    const size_t w = img.GetWidth();
    return [&img, &fn, alpha, reserved, w](LONG y, LONG x0, LONG x1) {
        BYTE* p = dibrows::Row(img, y) + size_t(x0) * 3;
        for (LONG x = x0; x < x1; x++, p += 3) {
            RGBQUAD c = {p[0], p[1], p[2], alpha ? alpha[size_t(y) * w + x] : reserved};
            if (fn(c)) {
                p[0] = c.rgbBlue;
                p[1] = c.rgbGreen;
                p[2] = c.rgbRed;
            }
        }
    };
}

// The walk of ForEachSelectedColor over the runs it is handed: 24-bit rows
// as raw bytes, palette pictures through the pixel accessors.
template <class ColorFn>
auto ColorRuns(CDibImage& img, ColorFn& fn)
{
    auto raw = RawColorRuns(img, fn);
    const bool isRaw = img.GetBpp() == 24;
    return [&img, &fn, raw, isRaw](LONG y, LONG x0, LONG x1) {
        if (isRaw) {
            raw(y, x0, x1);
            return;
        }
        for (LONG x = x0; x < x1; x++) {
            RGBQUAD c = img.GetPixelColor(x, y);
            if (fn(c)) img.SetPixelColor(x, y, c, false);
        }
    };
}

// The selected pixels as colours: fn(RGBQUAD& c) returns true when it changed
// c, which is then written back without alpha. 24-bit pictures are read and
// written as raw bytes (the fourth byte as GetPixelColor gives it), palette
// pictures through the pixel accessors.
template <class ColorFn>
bool ForEachSelectedColor(CDibImage& img, const Progress& pg, ColorFn fn)
{
    return ForEachRun(img, SelectionBox(img), pg, ColorRuns(img, fn));
}

// ForEachSelectedColor in bands of rows on the worker pool for a 24-bit
// picture, fn called from several threads at once; palette pictures, whose
// writes go through shared colour lookups, on the calling thread alone.
template <class ColorFn>
bool ForEachSelectedColorInBands(CDibImage& img, const Progress& pg, ColorFn fn)
{
    if (img.GetBpp() != 24) return ForEachSelectedColor(img, pg, fn);
    return ForEachRunInBands(img, SelectionBox(img), pg, RawColorRuns(img, fn));
}

// Per-channel tables applied to the selected pixels of a 24-bit picture.
inline void MapSelectedBgr(CDibImage& img, const Progress& pg, const BYTE* lutB, const BYTE* lutG,
                           const BYTE* lutR)
{
    ForEachRunInBands(img, SelectionBox(img), pg, [&](LONG y, LONG x0, LONG x1) {
        BYTE* p = dibrows::Row(img, y) + size_t(x0) * 3;
        for (LONG x = x0; x < x1; x++, p += 3) {
            p[0] = lutB[p[0]];
            p[1] = lutG[p[1]];
            p[2] = lutR[p[2]];
        }
    });
}

// Every palette entry replaced by fn(entry), written with SetPaletteColor
// (all four bytes of the result).
template <class EntryFn>
void MapPalette(CDibImage& img, EntryFn fn)
{
    const DWORD n = img.GetNumColors();
    for (DWORD i = 0; i < n; i++) img.SetPaletteColor(BYTE(i), fn(img.GetPaletteColor(BYTE(i))));
}

// A real value limited to 0 ... 255 and truncated toward zero; NaN gives 0.
inline int LimitTrunc(double v)
{
    if (!(v > 0)) return 0;
    return v >= 255 ? 255 : int(v);
}

// The next value 0 ... 32767 of the C runtime's rand; where the runtime's
// range is wider only the low 15 bits are kept.
inline int Rand15()
{
#if RAND_MAX > 32767
    return rand() & 0x7FFF;
#else
    return rand();
#endif
}

} // namespace pixelwalk
