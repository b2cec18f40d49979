// CDibImage: reading and writing single pixels, transparency tests, lines and
// the colour-reference conversions. Every access checks the picture and its
// coordinates.
#include "DibImage.h"
#include "DibRows.h"

#include <cstdint>

using dibrows::RawIndex;
using dibrows::RawSetIndex;

BYTE CDibImage::GetPixelIndex(LONG x, LONG y) const
{
    if (!dib || !head.biClrUsed) return 0;
    if (!IsInside(x, y)) {
        if (info.transIndex != -1) return BYTE(info.transIndex);
        return head.biSizeImage ? info.bits[0] : 0;
    }
    return RawIndex(dibrows::Row(*this, y), x, head.biBitCount);
}

void CDibImage::SetPixelIndex(LONG x, LONG y, BYTE i)
{
    if (!dib || !head.biClrUsed || !IsInside(x, y)) return;
    RawSetIndex(dibrows::Row(*this, y), x, head.biBitCount, i);
}

RGBQUAD CDibImage::GetPixelColor(LONG x, LONG y) const
{
    if (!dib) return info.transColor;
    if (!IsInside(x, y)) {
        if (info.transIndex != -1) return GetTransColor();
        // The first pixel stands in for everything outside; a picture
        // without pixels has none.
        if (head.biWidth <= 0 || head.biHeight <= 0) return info.transColor;
        x = 0;
        y = 0;
    }
    RGBQUAD c;
    if (head.biClrUsed) {
        c = GetPaletteColor(RawIndex(dibrows::Row(*this, y), x, head.biBitCount));
    } else {
        const BYTE* p = dibrows::Row(*this, y) + size_t(x) * 3;
        c.rgbBlue = p[0];
        c.rgbGreen = p[1];
        c.rgbRed = p[2];
        c.rgbReserved = info.transColor.rgbReserved;
    }
    if (alpha) c.rgbReserved = alpha[size_t(y) * head.biWidth + x];
    return c;
}

BYTE CDibImage::GetPixelGray(LONG x, LONG y) const
{
    return dibrows::Grey(GetPixelColor(x, y));
}

void CDibImage::SetPixelColor(LONG x, LONG y, RGBQUAD c, bool setalpha)
{
    if (!dib || !IsInside(x, y)) return;
    if (head.biClrUsed) {
        SetPixelIndex(x, y, GetNearestIndex(c));
        return;
    }
    BYTE* p = dibrows::Row(*this, y) + size_t(x) * 3;
    p[0] = c.rgbBlue;
    p[1] = c.rgbGreen;
    p[2] = c.rgbRed;
    if (setalpha && alpha) alpha[size_t(y) * head.biWidth + x] = c.rgbReserved;
}

void CDibImage::SetPixelColor(LONG x, LONG y, COLORREF c)
{
    SetPixelColor(x, y, RGBtoRGBQUAD(c), false);
}

bool CDibImage::IsTransparent(LONG x, LONG y) const
{
    if (!dib) return false;
    if (info.transIndex != -1) {
        if (head.biClrUsed) return GetPixelIndex(x, y) == info.transIndex;
        RGBQUAD c = GetPixelColor(x, y);
        c.rgbReserved = 0;
        const RGBQUAD& t = info.transColor;
        return dibrows::SameColor(c, t) && t.rgbReserved == 0;
    }
    if (alpha) return AlphaGet(x, y) == 0;
    return false;
}

RGBQUAD CDibImage::GetTransColor() const
{
    if (head.biClrUsed && info.transIndex != -1) {
        // An index past the palette names no colour.
        if (info.transIndex < 0 || DWORD(info.transIndex) >= head.biClrUsed) {
            const RGBQUAD none = {0, 0, 0, 0};
            return none;
        }
        return GetPaletteColor(BYTE(info.transIndex));
    }
    return info.transColor;
}

// Bresenham's line. The points are visited only while the leading coordinate
// lies inside the picture: the error term after k steps is computed directly,
// so a line with far-away ends costs no more than one across the picture and
// the differences of extreme ends do not overflow.
void CDibImage::DrawLine(int startx, int endx, int starty, int endy, RGBQUAD c, bool setalpha)
{
    if (!dib) return;
    const int64_t dx = endx >= startx ? int64_t(endx) - startx : int64_t(startx) - endx;
    const int64_t dy = endy >= starty ? int64_t(endy) - starty : int64_t(starty) - endy;
    const int sx = endx >= startx ? 1 : -1;
    const int sy = endy >= starty ? 1 : -1;
    const bool xLeads = dx >= dy;
    const int64_t lead = xLeads ? dx : dy;         // steps of the leading axis
    const int64_t minor = xLeads ? dy : dx;
    const int64_t leadStart = xLeads ? startx : starty;
    const int64_t minorStart = xLeads ? starty : startx;
    const int leadStep = xLeads ? sx : sy;
    const int minorStep = xLeads ? sy : sx;
    const int64_t limit = xLeads ? head.biWidth : head.biHeight;

    // Steps k (0..lead) whose leading coordinate is inside 0..limit-1.
    int64_t kFirst, kLast;
    if (leadStep > 0) {
        kFirst = -leadStart;
        kLast = limit - 1 - leadStart;
    } else {
        kFirst = leadStart - (limit - 1);
        kLast = leadStart;
    }
    if (kFirst < 0) kFirst = 0;
    if (kLast > lead) kLast = lead;

    const uint64_t err0 = uint64_t(lead / 2);
    for (int64_t k = kFirst; k <= kLast; k++) {
        const int64_t steps = lead ? int64_t((err0 + uint64_t(k) * uint64_t(minor)) / uint64_t(lead)) : 0;
        const int64_t a = leadStart + leadStep * k;
        const int64_t b = minorStart + minorStep * steps;
        if (b < INT32_MIN || b > INT32_MAX) continue;
        if (xLeads) SetPixelColor(LONG(a), LONG(b), c, setalpha);
        else SetPixelColor(LONG(b), LONG(a), c, setalpha);
    }
}

void CDibImage::DrawLine(int startx, int endx, int starty, int endy, COLORREF c)
{
    DrawLine(startx, endx, starty, endy, RGBtoRGBQUAD(c), false);
}

RGBQUAD CDibImage::RGBtoRGBQUAD(COLORREF c)
{
    RGBQUAD q;
    q.rgbRed = GetRValue(c);
    q.rgbGreen = GetGValue(c);
    q.rgbBlue = GetBValue(c);
    q.rgbReserved = 0;
    return q;
}

COLORREF CDibImage::RGBQUADtoRGB(RGBQUAD c)
{
    return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
}

void CDibImage::RGBtoBGR(BYTE* buffer, int length) const
{
    if (!buffer || head.biClrUsed || length <= 0) return;
    const DWORD n = DWORD(length) < info.effWidth ? DWORD(length) : info.effWidth;
    for (DWORD i = 0; i + 2 < n; i += 3) {
        const BYTE t = buffer[i];
        buffer[i] = buffer[i + 2];
        buffer[i + 2] = t;
    }
}
