// CDibImage: black-and-white pictures by ordered dither, error diffusion and
// a grey threshold.
#include "DibImage.h"
#include "DibRows.h"
#include "WorkProgress.h"

#include <cstdint>

using dibrows::ClampByte;
using dibrows::RawSetIndex;
using dibrows::Row;

namespace {

// Thresholds of the ordered dither, four per row, repeated every four pixels in both directions.
const BYTE kOrder[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

// Matches the bits written by the loops below: 0 is black, 1 is white.
void BlackAndWhite(CDibImage& img)
{
    img.SetPaletteColor(0, 0, 0, 0);
    img.SetPaletteColor(1, 255, 255, 255);
}

} // namespace

// Method 1 is the ordered dither, any other value the error diffusion. A 1-bit picture is left as
// it is.
bool CDibImage::Dither(LONG method)
{
    if (!dib) return false;
    if (head.biBitCount == 1) return true;
    // Without the grey picture there are no levels to dither.
    if (!GrayScale()) return false;
    const LONG w = head.biWidth, h = head.biHeight;
    CDibImage tmp(w, h, 1, info.type);
    if (!tmp.IsValid()) return false;
    tmp.SelectionCopy(*this);
    tmp.AlphaCopy(*this);

    if (method == 1) {
        // The ordered dither looks at each pixel alone: rows in bands.
        workerpool::ForEachBand(0, h, [&](LONG first, LONG end) {
            for (LONG y = first; y < end; y++) {
                const BYTE* g = Row(*this, y);
                BYTE* d = Row(tmp, y);
                for (LONG x = 0; x < w; x++) {
                    // Scales grey to 0..16. Grey 128 gives 2048 / 255 = 8, so the pixel turns
                    // white where the table entry is 7 or less.
                    const int level = g[x] * 16 / 255;
                    RawSetIndex(d, x, 1, g[x] == 255 || kOrder[(y & 3) * 4 + (x & 3)] < level);
                }
            }
            return true;
        });
    } else {
        // Each row needs the errors of the one before, so this runs in order on one thread. The
        // counter outlives the loop because an escape may stop it early.
        LONG y = 0;
        for (; y < h && !info.escape; y++) {
            info.progress = LONG(100 * int64_t(y) / h);
            ReportWorkShare(uint64_t(y), uint64_t(h));
            BYTE* g = Row(*this, y);
            BYTE* up = y + 1 < h ? Row(*this, y + 1) : NULL;
            BYTE* d = Row(tmp, y);
            for (LONG x = 0; x < w; x++) {
                const bool white = g[x] > 128;
                // The error is what the chosen black or white got wrong, spread over neighbours
                // not yet visited. Grey 200 turns white with e = -55: the right neighbour gets
                // -24, the next row -10, -17 and -3.
                const int e = white ? g[x] - 255 : g[x];
                RawSetIndex(d, x, 1, white);
                if (x + 1 < w) g[x + 1] = BYTE(ClampByte(g[x + 1] + e * 7 / 16));
                if (!up) continue;
                if (x > 0) up[x - 1] = BYTE(ClampByte(up[x - 1] + e * 3 / 16));
                up[x] = BYTE(ClampByte(up[x] + e * 5 / 16));
                if (x + 1 < w) up[x + 1] = BYTE(ClampByte(up[x + 1] + e * 1 / 16));
            }
        }
        // Here y is the first row that was not dithered, or h after a full run.
        dibrows::ClearRowsFrom(tmp, y);
    }
    BlackAndWhite(tmp);
    Transfer(tmp);
    return true;
}

// Grey values strictly above level turn white, so level 255 gives an all-black picture.
bool CDibImage::Threshold(BYTE level)
{
    if (!dib) return false;
    if (head.biBitCount == 1) return true;
    if (!GrayScale()) return false;
    const LONG w = head.biWidth, h = head.biHeight;
    CDibImage tmp(w, h, 1, 0);
    if (!tmp.IsValid()) return false;
    dibrows::FillRowsInBands(tmp, *this, h, [&](long first, long end) {
        for (long y = first; y < end; y++) {
            // On an escape the band reports the first row it did not fill.
            if (GetEscape()) return y;
            const BYTE* g = Row(*this, y);
            BYTE* d = Row(tmp, y);
            for (LONG x = 0; x < w; x++) RawSetIndex(d, x, 1, g[x] > level);
        }
        return end;
    });
    BlackAndWhite(tmp);
    Transfer(tmp);
    return true;
}
