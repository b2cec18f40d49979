// CDibImage: grey pictures, deeper and shallower pixels, and inverted colours.
// Dither and Threshold are in DibDither.cpp.
#include "DibImage.h"
#include "DibNearest.h"
#include "DibRowKernels.h"
#include "DibRows.h"
#include "PixelWalk.h"
#include "WorkProgress.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

using dibrows::ClampByte;
using dibrows::Grey;
using dibrows::RawIndex;
using dibrows::RawSetIndex;
using dibrows::Row;

// Replaces the pixels by 8-bit indices that are grey levels themselves, under a grey palette.
// Deeper pictures are computed row by row into a new picture, 8-bit ones are remapped in their own
// buffer, and shallower ones are widened into a new picture, since a grey level needs a full byte.
// False means that there are no pixels or that the new picture could not be created.
bool CDibImage::GrayScale()
{
    if (!dib) return false;
    const LONG w = head.biWidth, h = head.biHeight;
    if (head.biBitCount > 8) {
        CDibImage tmp;
        if (!dibrows::CreateWithInfo(tmp, *this, w, h, 8)) return false;
        tmp.SetGrayPalette();
        tmp.SelectionCopy(*this);
        tmp.AlphaCopy(*this);
        workerpool::ForEachBand(0, h, [&](LONG first, LONG end) {
            for (LONG y = first; y < end; y++) rowkernels::Grey24(Row(*this, y), Row(tmp, y), w);
            return true;
        });
        Transfer(tmp);
        return true;
    }

    // The grey level of each entry; the transparent entry's becomes the
    // transparent index (an index past the palette names no entry).
    RGBQUAD* pal = GetPalette();
    BYTE grey[256];
    for (DWORD i = 0; i < head.biClrUsed; i++) grey[i] = Grey(pal[i]);
    CDibImage tmp;
    // The new picture is created before the palette or the transparent index is touched, so a
    // failure here leaves this picture as it was.
    if (head.biBitCount < 8 && !dibrows::CreateWithInfo(tmp, *this, w, h, 8)) return false;
    for (DWORD i = 0; i < head.biClrUsed; i++) pal[i].rgbBlue = grey[i];
    // With the pixels turned into grey levels, the old index would name another shade: if entry 3
    // is transparent and has grey 120, the transparent index becomes 120.
    if (info.transIndex >= 0 && DWORD(info.transIndex) < head.biClrUsed) info.transIndex = grey[info.transIndex];

    if (head.biBitCount == 8) {
        // At 8 bits a byte is one pixel, so the buffer is mapped in place without regard to rows.
        // The grey palette goes in afterwards, when each index equals its level.
        dibrows::MapBufferInBands(info.bits, info.effWidth, head.biSizeImage, h, [&](BYTE* p, BYTE* last) {
            for (; p < last; p++) *p = grey[*p];
        });
        SetGrayPalette();
        return true;
    }
    // tmp was created before the transparent index was remapped, so the new value is handed over
    // here.
    tmp.info.transIndex = info.transIndex;
    tmp.SetGrayPalette();
    tmp.SelectionCopy(*this);
    tmp.AlphaCopy(*this);
    workerpool::ForEachBand(0, h, [&](LONG first, LONG end) {
        for (LONG y = first; y < end; y++) {
            const BYTE* s = Row(*this, y);
            BYTE* d = Row(tmp, y);
            for (LONG x = 0; x < w; x++) d[x] = grey[RawIndex(s, x, head.biBitCount)];
        }
        return true;
    });
    Transfer(tmp);
    return true;
}

// Widens the pixels to 4, 8 or 24 bits; any other depth is refused. Asking for the present depth
// succeeds without work, asking for a shallower one fails. To 4 or 8 bits the indices stay the
// same numbers, while 24 bits looks each one up in the palette and turns palette transparency into
// an alpha plane.
bool CDibImage::IncreaseBpp(DWORD nbit)
{
    if (!dib) return false;
    const LONG w = head.biWidth, h = head.biHeight;
    const int bpp = head.biBitCount;
    if (nbit == 4 || nbit == 8) {
        if (DWORD(bpp) == nbit) return true;
        if (DWORD(bpp) > nbit) return false;
        CDibImage tmp;
        if (!dibrows::CreateWithInfo(tmp, *this, w, h, nbit)) return false;
        tmp.SelectionCopy(*this);
        tmp.AlphaCopy(*this);
        dibrows::FillRowsInBands(tmp, *this, h, [&](long first, long end) {
            for (long y = first; y < end; y++) {
                // A band that is told to stop returns the row it had not yet filled, and a
                // finished band returns its end. The picture is still transferred after a stop, so
                // true does not prove that the conversion ran to its end.
                if (GetEscape()) return y;
                const BYTE* s = Row(*this, y);
                BYTE* d = Row(tmp, y);
                for (LONG x = 0; x < w; x++) RawSetIndex(d, x, int(nbit), RawIndex(s, x, bpp));
            }
            return end;
        });
        Transfer(tmp);
        return true;
    }
    if (nbit != 24) return false;
    if (bpp == 24) return true;

    CDibImage tmp;
    if (!dibrows::CreateWithInfo(tmp, *this, w, h, 24)) return false;
    tmp.SelectionCopy(*this);
    tmp.AlphaCopy(*this);
    // The transparent index's pixels alone are see-through, in the new
    // plane: as a key colour it would hide every entry of its colour.
    const LONG transIndex = info.transIndex;
    tmp.SetTransIndex(-1);
    const bool paletteAlpha = AlphaPaletteIsValid();
    // A plane is needed only if the palette hides something and AlphaCopy had none to bring over.
    // If it cannot be had, the function returns before Transfer, and this picture keeps its pixels
    // and palette.
    if ((paletteAlpha || transIndex >= 0) && !alpha) {
        tmp.AlphaCreate();
        if (!tmp.AlphaIsValid()) return false;
    }
    // The entry's colour, and its fourth byte (or this plane's alpha, or
    // full without either) into the new plane.
    const RGBQUAD* pal = GetPalette();
    BYTE* dalpha = tmp.AlphaGetBits();
    dibrows::FillRowsInBands(tmp, *this, h, [&](long first, long end) {
        for (long y = first; y < end; y++) {
            if (GetEscape()) return y;
            const BYTE* s = Row(*this, y);
            BYTE* d = Row(tmp, y);
            for (LONG x = 0; x < w; x++, d += 3) {
                const BYTE index = RawIndex(s, x, bpp);
                const RGBQUAD& c = pal[index];
                d[0] = c.rgbBlue;
                d[1] = c.rgbGreen;
                d[2] = c.rgbRed;
                if (!dalpha) continue;
                const size_t at = size_t(y) * w + x;
                // The first source that applies wins: the transparent index gives 0, then the old
                // plane's byte, then the entry's fourth byte, else 255. So a pixel of the
                // transparent index is hidden even where the old plane held 200.
                dalpha[at] = LONG(index) == transIndex ? 0 : alpha ? alpha[at] : paletteAlpha ? c.rgbReserved : 255;
            }
        }
        return end;
    });
    Transfer(tmp);
    return true;
}

// Maps the picture onto a palette of 1, 4 or 8 bits, the caller's or a default one, optionally
// spreading the rounding error to neighbours. Four ways lead there, chosen by source depth and
// diffusion; each fills tmp, which replaces this picture at the end. A nonzero clrimportant also
// sets the new picture's count of important colours.
bool CDibImage::DecreaseBpp(DWORD nbit, bool errordiffusion, RGBQUAD* palette, DWORD clrimportant)
{
    if (!dib) return false;
    const DWORD bpp = head.biBitCount;
    if (bpp < nbit) return false;
    // At equal depth there is work only if fewer colours are wanted: an 8-bit picture marked with
    // 16 important colours passes a request for 32 at once, but one marked 0, meaning no limit, is
    // mapped again.
    if (bpp == nbit && (clrimportant == 0 || (head.biClrImportant != 0 && head.biClrImportant < clrimportant)))
        return true;

    const LONG w = head.biWidth, h = head.biHeight;
    CDibImage tmp;
    if (!dibrows::CreateWithInfo(tmp, *this, w, h, nbit)) return false;
    if (clrimportant) tmp.SetClrImportant(clrimportant);
    tmp.SelectionCopy(*this);
    tmp.AlphaCopy(*this);
    switch (tmp.GetBpp()) {
    case 1:
        if (palette) {
            tmp.SetPalette(palette, 2);
        } else {
            tmp.SetPaletteColor(0, 0, 0, 0);
            tmp.SetPaletteColor(1, 255, 255, 255);
        }
        break;
    case 4:
    case 8:
        if (palette) tmp.SetPalette(palette, tmp.GetNumColors());
        else tmp.SetStdPalette();
        break;
    default:
        // Other depths, 24 among them, have no palette to map to; tmp is dropped and this picture
        // stays unchanged.
        return false;
    }

    const int tbpp = tmp.GetBpp();
    const RGBQUAD* tpal = tmp.GetPalette();
    const DWORD important = tmp.GetClrImportant();
    // Only the leading important entries may be chosen: a 256-entry palette with 16 important ones
    // is searched in its first 16. Zero, or a count not below the palette's size, opens the whole
    // palette.
    const unsigned entries = important && important < tmp.GetNumColors() ? important : tmp.GetNumColors();
    if (bpp == 24 && !errordiffusion) {
        // Each row maps on its own: bands on the worker pool share one
        // lookup, whose cells the picture's colours fall in are built first.
        NearestPalette nearest(tpal, entries);
        std::vector<char> used(NearestPalette::kCells, 0);
        std::mutex marking;
        workerpool::ForEachBand(0, h, [&](LONG first, LONG end) {
            // Each band marks cells in its own table and takes the lock once, to merge, so the
            // scan itself runs without waiting. Colours are passed red first, though the row holds
            // blue first.
            std::vector<char> band(NearestPalette::kCells, 0);
            for (LONG y = first; y < end; y++) {
                const BYTE* p = Row(*this, y);
                for (LONG x = 0; x < w; x++, p += 3) band[NearestPalette::CellOf(p[2], p[1], p[0])] = 1;
            }
            const std::lock_guard<std::mutex> hold(marking);
            for (size_t cell = 0; cell < band.size(); cell++) used[cell] |= band[cell];
            return true;
        });
        nearest.BuildCells(used);
        dibrows::FillRowsInBands(tmp, *this, h, [&](long first, long end) {
            for (long y = first; y < end; y++) {
                if (GetEscape()) return y;
                const BYTE* p = Row(*this, y);
                BYTE* d = Row(tmp, y);
                // FindBuilt relies on the marking pass: it must see the same pixels, so nothing
                // may change them between the two passes.
                for (LONG x = 0; x < w; x++, p += 3) RawSetIndex(d, x, tbpp, nearest.FindBuilt(p[2], p[1], p[0]));
            }
            return end;
        });
    } else if (bpp == 24) {
        // Straight on the rows: the nearest entry of each colour as
        // SetPixelColor finds it, the error spread into this image's bytes.
        NearestPalette nearest(tpal, entries);
        // Rows run in order on one thread, because each pixel's colour depends on the errors left
        // by those before it. For the same reason the cells in use cannot be marked beforehand,
        // and Find is called instead of FindBuilt.
        LONG y = 0;
        for (; y < h && !info.escape; y++) {
            info.progress = LONG(100 * int64_t(y) / h);
            ReportWorkShare(uint64_t(y), uint64_t(h));
            BYTE* s = Row(*this, y);
            BYTE* up = y + 1 < h ? Row(*this, y + 1) : NULL;
            BYTE* d = Row(tmp, y);
            for (LONG x = 0; x < w; x++) {
                BYTE* p = s + size_t(x) * 3;
                const BYTE i = nearest.Find(p[2], p[1], p[0]);
                RawSetIndex(d, x, tbpp, i);
                // The error is what the entry failed to show. Blue 200 shown as 255 gives -55: the
                // right neighbour gets -55 * 7 / 16 = -24, and in the next row the left one gets
                // -6, the one at x -13 and the right one -3, each clamped to a byte.
                const int e[3] = {p[0] - tpal[i].rgbBlue, p[1] - tpal[i].rgbGreen, p[2] - tpal[i].rgbRed};
                for (int k = 0; k < 3; k++) {
                    if (x + 1 < w) p[3 + k] = BYTE(ClampByte(p[3 + k] + e[k] * 7 / 16));
                    if (!up) continue;
                    BYTE* q = up + size_t(x) * 3;
                    if (x > 0) q[k - 3] = BYTE(ClampByte(q[k - 3] + e[k] * 2 / 16));
                    q[k] = BYTE(ClampByte(q[k] + e[k] * 4 / 16));
                    if (x + 1 < w) q[k + 3] = BYTE(ClampByte(q[k + 3] + e[k] * 1 / 16));
                }
            }
        }
        // After a stop, y is the first row not converted, and the rows from there on are cleared;
        // after a full run y equals h and none is left to clear.
        dibrows::ClearRowsFrom(tmp, y);
    } else if (!errordiffusion && head.biClrUsed) {
        // Every pixel of an entry goes to the same nearest entry: a table of
        // them, and rows in bands on the worker pool.
        BYTE nearest[256];
        // The table covers each value a byte can hold, so a raw index needs no range check before
        // the lookup.
        for (int i = 0; i < 256; i++) nearest[i] = tmp.GetNearestIndex(GetPaletteColor(BYTE(i)));
        dibrows::FillRowsInBands(tmp, *this, h, [&](long first, long end) {
            for (long y = first; y < end; y++) {
                if (GetEscape()) return y;
                const BYTE* s = Row(*this, y);
                BYTE* d = Row(tmp, y);
                for (LONG x = 0; x < w; x++) RawSetIndex(d, x, tbpp, nearest[RawIndex(s, x, int(bpp))]);
            }
            return end;
        });
    } else {
        // Palette pictures with diffusion come here and go pixel by pixel through the colour
        // accessors. The order of rows matters as above, since errors are written back into this
        // picture.
        LONG y = 0;
        for (; y < h && !info.escape; y++) {
            info.progress = LONG(100 * int64_t(y) / h);
            ReportWorkShare(uint64_t(y), uint64_t(h));
            for (LONG x = 0; x < w; x++) {
                const RGBQUAD c = GetPixelColor(x, y);
                tmp.SetPixelColor(x, y, c);
                if (!errordiffusion) continue;
                // Reading the pixel back gives the colour really stored, from which the error is
                // measured.
                const RGBQUAD t = tmp.GetPixelColor(x, y);
                const int e[3] = {c.rgbBlue - t.rgbBlue, c.rgbGreen - t.rgbGreen, c.rgbRed - t.rgbRed};
                // Each line holds the step in x, the step in y and the share in sixteenths: {-1,
                // 1, 2} gives 2/16 to the left neighbour in the next row.
                static const int kSpread[4][3] = {{1, 0, 7}, {-1, 1, 2}, {0, 1, 4}, {1, 1, 1}};
                for (const auto& sp : kSpread) {
                    const LONG nx = x + sp[0], ny = y + sp[1];
                    if (!IsInside(nx, ny)) continue;
                    RGBQUAD n = GetPixelColor(nx, ny);
                    n.rgbBlue = BYTE(ClampByte(n.rgbBlue + e[0] * sp[2] / 16));
                    n.rgbGreen = BYTE(ClampByte(n.rgbGreen + e[1] * sp[2] / 16));
                    n.rgbRed = BYTE(ClampByte(n.rgbRed + e[2] * sp[2] / 16));
                    SetPixelColor(nx, ny, n);
                }
            }
        }
        dibrows::ClearRowsFrom(tmp, y);
    }
    if (bpp == 1) {
        tmp.SetPaletteColor(0, 0, 0, 0);
        tmp.SetPaletteColor(1, 255, 255, 255);
    }
    Transfer(tmp);
    return true;
}

// Inverts colours in the cheapest place that holds them: the palette, the whole buffer, or the
// runs of the selection. Alpha is left alone in each case.
bool CDibImage::Negative()
{
    if (!dib) return false;
    const int bpp = head.biBitCount;
    // Changing the entries recolours every pixel that uses them, so the selection plays no part
    // here. Grey palettes are left out, as their order from dark to light must stay.
    if (bpp <= 8 && !IsGrayScale()) {
        RGBQUAD* pal = GetPalette();
        for (DWORD i = 0; i < head.biClrUsed; i++) {
            pal[i].rgbBlue = BYTE(255 - pal[i].rgbBlue);
            pal[i].rgbGreen = BYTE(255 - pal[i].rgbGreen);
            pal[i].rgbRed = BYTE(255 - pal[i].rgbRed);
        }
        return true;
    }
    if (bpp > 8 && !selection) {
        dibrows::MapBufferInBands(info.bits, info.effWidth, head.biSizeImage, head.biHeight, [](BYTE* p, BYTE* last) {
            for (; p < last; p++) *p = BYTE(255 - *p);
        });
    } else {
        // Grey palette pictures invert their indices.
        const BYTE mask = BYTE((1 << bpp) - 1);
        pixelwalk::ForEachRunInBands(*this, pixelwalk::SelectionBox(*this), pixelwalk::kNoProgress,
                                     [&](LONG y, LONG x0, LONG x1) {
                                         BYTE* row = Row(*this, y);
                                         if (bpp > 8) {
                                             for (BYTE* p = row + x0 * 3; p < row + x1 * 3; p++) *p = BYTE(255 - *p);
                                             return;
                                         }
                                         for (LONG x = x0; x < x1; x++)
                                             RawSetIndex(row, x, bpp, BYTE(~RawIndex(row, x, bpp) & mask));
                                     });
    }
    // The key colour is inverted like the pixels, so that it goes on matching those it matched: a
    // blue of 10 becomes 245 in both.
    if (bpp > 8) {
        info.transColor.rgbBlue = BYTE(255 - info.transColor.rgbBlue);
        info.transColor.rgbGreen = BYTE(255 - info.transColor.rgbGreen);
        info.transColor.rgbRed = BYTE(255 - info.transColor.rgbRed);
    }
    return true;
}
