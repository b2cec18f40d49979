// CDibImage: cropping, borders and thumbnails.
#include "DibImage.h"
#include "DibRows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using dibrows::RawIndex;
using dibrows::RawSetIndex;
using dibrows::Row;

// Copies the part of the rectangle that lies inside the picture. Coordinates count from the top
// left, right and bottom are exclusive, and opposite edges may come in either order.
bool CDibImage::Crop(LONG left, LONG top, LONG right, LONG bottom, CDibImage* dst)
{
    if (!dib) return false;
    const int64_t w = head.biWidth, h = head.biHeight;
    // Clamping keeps every later row and column index inside the picture: with a width of 100,
    // left = -5 and right = 120 become 0 and 100.
    const int64_t l = std::clamp<int64_t>(left, 0, w), r = std::clamp<int64_t>(right, 0, w);
    const int64_t t = std::clamp<int64_t>(top, 0, h), b = std::clamp<int64_t>(bottom, 0, h);
    // The rectangle counts rows from the top; the rows are stored bottom-up.
    int64_t startX = l, endX = r, startY = h - t, endY = h - b;
    // Nothing is left after clamping, for example when the rectangle lies wholly to one side of
    // the picture.
    if (startX == endX || startY == endY) return false;
    if (startX > endX) std::swap(startX, endX);
    // The flip to bottom-up rows reverses the order of top and bottom. With h = 100, top = 10 and
    // bottom = 30 give 90 and 70, swapped to stored rows 70 to 89.
    if (startY > endY) std::swap(startY, endY);

    const int bpp = head.biBitCount;
    CDibImage tmp(DWORD(endX - startX), DWORD(endY - startY), bpp, info.type);
    if (!tmp.IsValid()) return false;
    tmp.SetPalette(GetPalette(), head.biClrUsed);
    // The palette is taken over unchanged, so the transparent index still means the same entry.
    tmp.info.transIndex = info.transIndex;
    tmp.info.transColor = info.transColor;
    if (alpha) {
        tmp.AlphaCreate();
        if (!tmp.alpha) return false;
    }

    const size_t cw = size_t(endX - startX);
    for (int64_t y = startY; y < endY; y++) {
        info.progress = LONG(100 * y / endY);
        const BYTE* srow = Row(*this, y);
        BYTE* drow = Row(tmp, y - startY);
        if (bpp >= 8) {
            memcpy(drow, srow + size_t(startX) * (bpp / 8), cw * (bpp / 8));
        } else {
            // Below 8 bits several pixels share a byte and the cut may start inside one, so pixels
            // move one at a time.
            for (int64_t x = startX; x < endX; x++) RawSetIndex(drow, x - startX, bpp, RawIndex(srow, x, bpp));
        }
        // The alpha plane holds one byte per pixel without row padding, hence the plain widths as
        // strides, and uses the same row order as the pixels.
        if (alpha) memcpy(tmp.alpha + size_t(y - startY) * cw, alpha + size_t(y) * w + startX, cw);
    }
    dibrows::Deliver(tmp, this, dst);
    return true;
}

bool CDibImage::Crop(const RECT& rect, CDibImage* dst)
{
    return Crop(rect.left, rect.top, rect.right, rect.bottom, dst);
}

// Adds margins of the given widths, filled with the canvas colour; a negative margin is refused.
// Sums are taken in 64 bits so that they can be checked against the 32-bit limit before use.
bool CDibImage::Expand(LONG left, LONG top, LONG right, LONG bottom, RGBQUAD canvas, CDibImage* dst)
{
    if (!dib || left < 0 || top < 0 || right < 0 || bottom < 0) return false;
    const int64_t w = head.biWidth, h = head.biHeight;
    const int64_t nw = w + left + right, nh = h + top + bottom;
    if (nw > INT32_MAX || nh > INT32_MAX) return false;

    const int bpp = head.biBitCount;
    CDibImage tmp(DWORD(nw), DWORD(nh), bpp, info.type);
    if (!tmp.IsValid()) return false;
    tmp.SetPalette(GetPalette(), head.biClrUsed);
    tmp.info.transIndex = info.transIndex;
    tmp.info.transColor = info.transColor;

    if (bpp < 8) {
        // An indexed picture can only show its palette's colours, so the palette must be set
        // before this search.
        const BYTE index = tmp.GetNearestIndex(canvas);
        for (int64_t y = 0; y < nh; y++) {
            BYTE* drow = Row(tmp, y);
            // Stored rows start at the bottom, so the bottom margin comes first. With h = 10,
            // bottom = 2 and top = 3, rows 0, 1 and 12 to 14 are border and source row 0 lands in
            // row 2.
            const bool border = y < bottom || y >= bottom + h;
            const BYTE* srow = border ? NULL : Row(*this, y - bottom);
            for (int64_t x = 0; x < nw; x++) {
                const bool out = border || x < left || x >= left + w;
                // On a border row srow is null; out is then true for the whole row, so it is not
                // read.
                RawSetIndex(drow, x, bpp, out ? index : RawIndex(srow, x - left, bpp));
            }
        }
    } else {
        if (bpp == 8) {
            memset(tmp.GetBits(0), tmp.GetNearestIndex(canvas), tmp.head.biSizeImage);
        } else {
            // A three-byte colour cannot be set with memset, so one row is built and copied to the
            // others.
            BYTE* first = Row(tmp, 0);
            for (int64_t x = 0; x < nw; x++) {
                first[x * 3] = canvas.rgbBlue;
                first[x * 3 + 1] = canvas.rgbGreen;
                first[x * 3 + 2] = canvas.rgbRed;
            }
            for (int64_t y = 1; y < nh; y++) memcpy(Row(tmp, y), first, size_t(nw) * 3);
        }
        const size_t px = size_t(bpp / 8);
        // The old picture goes over the filled canvas, whole rows at a time, which works because
        // pixels here take whole bytes.
        for (int64_t y = 0; y < h; y++)
            memcpy(Row(tmp, y + bottom) + size_t(left) * px, Row(*this, y), size_t(w) * px);
    }
    dibrows::Deliver(tmp, this, dst);
    return true;
}

// Centres the picture on a larger canvas. An odd remainder goes to the right and bottom: from
// width 10 to 15, left gets 2 and right 3.
bool CDibImage::Expand(LONG newWidth, LONG newHeight, RGBQUAD canvas, CDibImage* dst)
{
    if (!dib || newWidth < head.biWidth || newHeight < head.biHeight) return false;
    const LONG left = (newWidth - head.biWidth) / 2;
    const LONG top = (newHeight - head.biHeight) / 2;
    return Expand(left, top, newWidth - head.biWidth - left, newHeight - head.biHeight - top, canvas, dst);
}

// Shrinks a copy to fit the box, keeping its proportions and never enlarging it, then pads it to
// the exact box size.
bool CDibImage::Thumbnail(LONG width, LONG height, RGBQUAD canvas, CDibImage* dst)
{
    if (!dib || width < 1 || height < 1) return false;
    CDibImage copy(*this, true, true, true);
    if (!copy.IsValid()) return false;
    const LONG w = head.biWidth, h = head.biHeight;
    if (w > width || h > height) {
        const float aspect = float(width) / float(height);
        // The tighter side sets the scale. For a 400 x 200 picture and a 100 x 100 box, 1 x 200 is
        // not above 400, so the scale is 100 / 400 and the result 100 x 50.
        const float scale = aspect * float(h) > float(w) ? float(height) / float(h) : float(width) / float(w);
        // A side that shrinks to nothing makes the resample refuse.
        copy.Resample(LONG(scale * float(w)), LONG(scale * float(h)), 0);
    }
    // A picture still larger than the box cannot be centred on it and is
    // delivered as it is.
    if (copy.head.biWidth <= width && copy.head.biHeight <= height && !copy.Expand(width, height, canvas)) return false;
    dibrows::Deliver(copy, this, dst);
    return true;
}
