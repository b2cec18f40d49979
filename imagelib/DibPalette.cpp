// CDibImage: the palette, its standard and grey forms, and the nearest-colour
// search with its one-entry cache.
#include "DibImage.h"
#include "DibRows.h"

#include <cstring>

using dibrows::Grey;

// Keeps the colour table that lies inside the picture's own memory block, and maps any colour to
// an entry of it. The methods reach the table through GetPalette, whose null result ends them
// early, and head.biClrUsed bounds every index or count a caller passes in. GetNearestIndex
// remembers its last question and answer in info; the SetPaletteColor and SetPalette overloads
// clear info.lastValid, since a changed entry can make that answer stale.
DWORD CDibImage::GetPaletteSize() const { return head.biClrUsed * sizeof(RGBQUAD); }

RGBQUAD* CDibImage::GetPalette() const
{
    // A picture without palette entries, such as a true-colour one, gives NULL even when it has a
    // bitmap.
    if (!dib || !head.biClrUsed) return NULL;
    // The entries start right behind the header, so the pointer leads into the block at dib and is
    // no separate allocation.
    return reinterpret_cast<RGBQUAD*>(static_cast<BYTE*>(dib) + sizeof(BITMAPINFOHEADER));
}

RGBQUAD CDibImage::GetPaletteColor(BYTE index) const
{
    // An index past the entries yields all zeros, which looks the same as a black entry; the
    // overload that returns bool tells the two apart.
    RGBQUAD c = {0, 0, 0, 0};
    const RGBQUAD* pal = GetPalette();
    if (pal && index < head.biClrUsed) c = pal[index];
    return c;
}

// Each output pointer may be null when that channel is not wanted. On false none of them is
// written.
bool CDibImage::GetPaletteColor(BYTE index, BYTE* r, BYTE* g, BYTE* b) const
{
    const RGBQUAD* pal = GetPalette();
    // An index past the entries would read outside the palette.
    if (!pal || index >= head.biClrUsed) return false;
    if (r) *r = pal[index].rgbRed;
    if (g) *g = pal[index].rgbGreen;
    if (b) *b = pal[index].rgbBlue;
    return true;
}

void CDibImage::SetPaletteColor(BYTE index, BYTE r, BYTE g, BYTE b, BYTE alpha)
{
    RGBQUAD* pal = GetPalette();
    if (!pal || index >= head.biClrUsed) return;
    pal[index].rgbBlue = b;
    pal[index].rgbGreen = g;
    pal[index].rgbRed = r;
    pal[index].rgbReserved = alpha;
    info.lastValid = false;
}

void CDibImage::SetPaletteColor(BYTE index, RGBQUAD c)
{
    SetPaletteColor(index, c.rgbRed, c.rgbGreen, c.rgbBlue, c.rgbReserved);
}

void CDibImage::SetPaletteColor(BYTE index, COLORREF c)
{
    // A COLORREF carries no alpha, so the entry's reserved byte becomes 0.
    SetPaletteColor(index, GetRValue(c), GetGValue(c), GetBValue(c), 0);
}

void CDibImage::SetPalette(DWORD n, BYTE* r, BYTE* g, BYTE* b)
{
    RGBQUAD* pal = GetPalette();
    if (!r || !pal) return;
    // The order of these two defaults matters: with r alone all three channels share it and the
    // entries turn grey, while with r and g the blue follows green.
    if (!g) g = r;
    if (!b) b = g;
    const DWORD m = n < head.biClrUsed ? n : head.biClrUsed;
    for (DWORD i = 0; i < m; i++) {
        pal[i].rgbRed = r[i];
        pal[i].rgbGreen = g[i];
        pal[i].rgbBlue = b[i];
    }
    info.lastValid = false;
}

void CDibImage::SetPalette(rgb_color* c, DWORD n)
{
    RGBQUAD* pal = GetPalette();
    if (!c || !pal) return;
    const DWORD m = n < head.biClrUsed ? n : head.biClrUsed;
    for (DWORD i = 0; i < m; i++) {
        pal[i].rgbRed = c[i].r;
        pal[i].rgbGreen = c[i].g;
        pal[i].rgbBlue = c[i].b;
    }
    info.lastValid = false;
}

void CDibImage::SetPalette(RGBQUAD* p, DWORD n)
{
    RGBQUAD* pal = GetPalette();
    if (!p || !pal) return;
    const DWORD m = n < head.biClrUsed ? n : head.biClrUsed;
    // memmove allows p to point into this same palette. When p is its start nothing is copied, yet
    // the remembered match is still dropped below.
    if (p != pal) memmove(pal, p, m * sizeof(RGBQUAD));
    info.lastValid = false;
}

void CDibImage::SetGrayPalette()
{
    RGBQUAD* pal = GetPalette();
    // Fewer than two entries would make the division below divide by zero.
    if (!pal || head.biClrUsed < 2) return;
    // Whole-number step: 16 entries give 17 and end exactly at 255, while 100 entries give 2 and
    // end at 198.
    const DWORD step = 255 / (head.biClrUsed - 1);
    for (DWORD i = 0; i < head.biClrUsed; i++) {
        const BYTE v = BYTE(i * step);
        pal[i].rgbBlue = pal[i].rgbGreen = pal[i].rgbRed = v;
    }
}

namespace {

struct Rgb { BYTE r, g, b; };

const Rgb kStd16[16] = {
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},
    {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

const Rgb kStd256Low[10] = {
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128},
    {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
};

const Rgb kStd256High[10] = {
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},
    {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

// Key colours of the eighteen hue groups of the 8-bit standard palette.
const Rgb kStdKeys[18] = {
    {255, 170, 0}, {255, 85, 0}, {254, 0, 0}, {255, 0, 85}, {255, 0, 170}, {254, 0, 254},
    {170, 0, 255}, {85, 0, 255}, {0, 0, 254}, {0, 85, 255}, {0, 170, 255}, {0, 254, 254},
    {0, 255, 170}, {0, 255, 85}, {0, 254, 0}, {85, 255, 0}, {170, 255, 0}, {254, 254, 0},
};

// Channel of a key colour at tint step k (0-5, lightest first).
BYTE Tint(BYTE v, int k)
{
    // The lightest step comes first and each later one nears the key: 0 runs from 212 down to 37,
    // 85 from 227 to 87, 170 from 240 to 170. Key channels of 254 and 255 both give 255.
    if (v == 0) return BYTE(212 - 35 * k);
    if (v == 85) return BYTE(227 - 28 * k);
    if (v == 170) return BYTE(240 - 14 * k);
    return 255;
}

// Channel of a key colour at shade step k (1-5, darker and darker).
BYTE Shade(BYTE v, int k)
{
    if (v == 0) return 0;
    // Runs from 73 at step 1 to 25 at step 5; 170 runs from 146 to 50, and a full channel from 220
    // to 80.
    if (v == 85) return BYTE(85 - 12 * k);
    if (v == 170) return BYTE(170 - 24 * k);
    return BYTE(255 - 35 * k);
}

void Put(RGBQUAD& q, BYTE r, BYTE g, BYTE b)
{
    q.rgbRed = r;
    q.rgbGreen = g;
    q.rgbBlue = b;
    q.rgbReserved = 0;
}

} // namespace

// The 8-bit layout fills all 256 entries: 0-9 and 246-255 hold the fixed colours, 10-225 the
// eighteen groups of twelve, and 226-245 a grey ramp from 242 down to 14. Depths other than 4 and
// 8 bits leave the palette as it is.
void CDibImage::SetStdPalette()
{
    RGBQUAD* pal = GetPalette();
    if (!pal) return;
    if (head.biBitCount == 4) {
        for (int i = 0; i < 16; i++) Put(pal[i], kStd16[i].r, kStd16[i].g, kStd16[i].b);
    } else if (head.biBitCount == 8) {
        for (int i = 0; i < 10; i++) {
            Put(pal[i], kStd256Low[i].r, kStd256Low[i].g, kStd256Low[i].b);
            Put(pal[246 + i], kStd256High[i].r, kStd256High[i].g, kStd256High[i].b);
        }
        for (int g = 0; g < 18; g++) {
            const Rgb& f = kStdKeys[g];
            // Six tints, the key itself, then five shades; group 17 starts at 214 and ends at 225.
            RGBQUAD* group = pal + 10 + 12 * g;
            for (int k = 0; k < 6; k++) Put(group[k], Tint(f.r, k), Tint(f.g, k), Tint(f.b, k));
            Put(group[6], f.r, f.g, f.b);
            for (int k = 1; k <= 5; k++) Put(group[6 + k], Shade(f.r, k), Shade(f.g, k), Shade(f.b, k));
        }
        for (int i = 0; i < 20; i++) {
            const BYTE v = BYTE(242 - 12 * i);
            Put(pal[226 + i], v, v, v);
        }
    }
}

// Moves each entry perc hundredths of the way to cr, rounding down: 200 blended with 100 at 25
// gives (2500 + 15000) / 100 = 175. The weights add up to 100, so the results stay within a byte.
void CDibImage::BlendPalette(COLORREF cr, LONG perc)
{
    RGBQUAD* pal = GetPalette();
    if (!pal) return;
    if (perc > 100) perc = 100;
    if (perc < 0) perc = 0;
    const int r = GetRValue(cr), g = GetGValue(cr), b = GetBValue(cr);
    for (DWORD i = 0; i < head.biClrUsed; i++) {
        pal[i].rgbBlue = BYTE((b * perc + pal[i].rgbBlue * (100 - perc)) / 100);
        pal[i].rgbGreen = BYTE((g * perc + pal[i].rgbGreen * (100 - perc)) / 100);
        pal[i].rgbRed = BYTE((r * perc + pal[i].rgbRed * (100 - perc)) / 100);
    }
}

// True only when each entry equals its own index, so that an index is its grey level. A 16-entry
// ramp in steps of 17 is grey to the eye but fails at entry 1.
bool CDibImage::IsGrayScale() const
{
    const RGBQUAD* pal = GetPalette();
    if (!pal) return false;
    for (DWORD i = 0; i < head.biClrUsed; i++) {
        if (pal[i].rgbBlue != i || pal[i].rgbGreen != i || pal[i].rgbRed != i) return false;
    }
    return true;
}

// Exchanges two entries and renumbers the pixels that use them, so those pixels keep their
// colours.
void CDibImage::SwapIndex(BYTE a, BYTE b)
{
    RGBQUAD* pal = GetPalette();
    // Entries past the palette do not exist: swapping them would read and
    // write outside it.
    if (!pal || a >= head.biClrUsed || b >= head.biClrUsed) return;
    const RGBQUAD t = pal[a];
    pal[a] = pal[b];
    pal[b] = t;
    const int bpp = head.biBitCount;
    for (LONG y = 0; y < head.biHeight; y++) {
        BYTE* row = dibrows::Row(*this, y);
        for (LONG x = 0; x < head.biWidth; x++) {
            const BYTE i = dibrows::RawIndex(row, x, bpp);
            if (i == a) dibrows::RawSetIndex(row, x, bpp, b);
            else if (i == b) dibrows::RawSetIndex(row, x, bpp, a);
        }
    }
}

void CDibImage::SetClrImportant(DWORD n)
{
    if (n == 0 || n > 256) {
        // FindNearestIndex takes 0 to mean that the whole palette counts.
        head.biClrImportant = 0;
        return;
    }
    switch (head.biBitCount) {
    // The count is capped at what the depth can index: 200 becomes 2 here and 16 at 4 bits.
    case 1: head.biClrImportant = n < 2 ? n : 2; break;
    case 4: head.biClrImportant = n < 16 ? n : 16; break;
    case 8: head.biClrImportant = n; break;
    default: break;
    }
}

BYTE CDibImage::GetNearestIndex(RGBQUAD c)
{
    if (!GetPalette()) return 0;
    // All four bytes are compared, so the same colour with another reserved byte is searched
    // again, though the search ignores that byte.
    if (info.lastValid && memcmp(&info.lastColor, &c, sizeof(RGBQUAD)) == 0) return info.lastIndex;
    info.lastColor = c;
    info.lastValid = true;
    info.lastIndex = FindNearestIndex(c);
    return info.lastIndex;
}

// Scans for the least squared distance over red, green and blue. It leaves the remembered match
// alone, so ColourWriter can call it and keep its own cache.
BYTE CDibImage::FindNearestIndex(RGBQUAD c) const
{
    const RGBQUAD* pal = GetPalette();
    if (!pal) return 0;
    // Important colours beyond the palette (a header read from a file may say
    // so) are not scanned: they do not exist.
    DWORD n = head.biClrImportant ? head.biClrImportant : head.biClrUsed;
    if (n > head.biClrUsed) n = head.biClrUsed;
    // Above the largest possible distance, 3 x 255 x 255 = 195075, so the first entry scanned is
    // always taken.
    long best = 200000;
    BYTE answer = 0;
    for (DWORD i = 0; i < n; i++) {
        const long dr = long(pal[i].rgbRed) - c.rgbRed;
        const long dg = long(pal[i].rgbGreen) - c.rgbGreen;
        const long db = long(pal[i].rgbBlue) - c.rgbBlue;
        const long d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index among equally near entries.
        if (d < best) {
            best = d;
            answer = BYTE(i);
            if (d == 0) break;
        }
    }
    return answer;
}
