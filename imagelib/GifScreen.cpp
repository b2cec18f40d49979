/*
 * Draws palette frames one after another onto a single picture, which keeps palette indices while
 * these can express the result and otherwise becomes 24-bit, with an alpha plane if the screen
 * shows see-through pixels. For each frame the order is Dispose for the frame before it, then
 * Match, Place and Draw. Place saves covered bytes in the picture's current depth, so the depth
 * must not change before the Dispose that puts them back. Rows are stored bottom-up, while places
 * count from the top.
 */
#include "GifScreen.h"

#include "DibRows.h"

#include <algorithm>
#include <cstring>

namespace gifscreen {

namespace {

// The frame's colours (its table's entries; the rest may be filled for
// transparency) are those of the screen.
bool SamePalette(const CDibImage& screen, const CDibImage& frame, int tableSize)
{
    const size_t entries = std::min<size_t>((size_t)tableSize, frame.GetNumColors());
    return screen.GetBpp() == frame.GetBpp() &&
           memcmp(screen.GetPalette(), frame.GetPalette(), entries * sizeof(RGBQUAD)) == 0;
}

// The bytes of a row that hold columns [left, left + width).
size_t FirstByte(LONG x, int bpp) { return size_t(x) * bpp / 8; }
// Rounds up so that a partly used byte is included. At 4 bits, columns 3 to 5 run from byte 12 / 8
// = 1 up to (24 + 7) / 8 = 3, so bytes 1 and 2 are taken, and byte 1 also holds column 2.
size_t EndByte(LONG x, int bpp) { return (size_t(x) * bpp + 7) / 8; }

BYTE* TopRow(CDibImage& img, LONG y) { return img.GetBits(DWORD(LONG(img.GetHeight()) - 1 - y)); }

// The alpha of row y (counted from the top), or null without an alpha plane.
BYTE* TopAlpha(CDibImage& img, LONG y)
{
    BYTE* plane = img.AlphaGetBits();
    // Alpha rows are exactly one byte per pixel wide, with no padding, and bottom-up like the
    // colour rows.
    return plane ? plane + size_t(LONG(img.GetHeight()) - 1 - y) * img.GetWidth() : nullptr;
}

// The frame has an opaque pixel of the given index.
bool Paints(const CDibImage& frame, LONG index)
{
    const LONG trans = frame.GetTransIndex();
    const int bpp = frame.GetBpp();
    if (index == trans) return false;
    for (DWORD y = 0; y < frame.GetHeight(); ++y) {
        const BYTE* row = frame.GetBits(y);
        for (DWORD x = 0; x < frame.GetWidth(); ++x)
            if (dibrows::RawIndex(row, LONG(x), bpp) == index) return true;
    }
    return false;
}

}  // namespace

void PaletteRowToBgr(const CDibImage& src, DWORD row, LONG x0, LONG count, BYTE* dst, LONG skip)
{
    const BYTE* bits = src.GetBits(row);
    const RGBQUAD* palette = src.GetPalette();
    const LONG entries = (LONG)src.GetNumColors();
    const int bpp = src.GetBpp();
    for (LONG x = 0; x < count; ++x, dst += 3) {
        const BYTE index = dibrows::RawIndex(bits, x0 + x, bpp);
        // A skip of -1 equals no byte value, so every pixel is then written.
        if (index == skip) continue;
        // An index beyond the palette becomes black instead of reading past its end.
        const RGBQUAD c = index < entries ? palette[index] : RGBQUAD{0, 0, 0, 0};
        dst[0] = c.rgbBlue;
        dst[1] = c.rgbGreen;
        dst[2] = c.rgbRed;
    }
}

void FillIndex(CDibImage& img, BYTE index)
{
    img.Clear(0);
    if (index == 0) return;
    const int bpp = img.GetBpp();
    const LONG width = LONG(img.GetWidth()), whole = LONG(size_t(width) * bpp / 8);
    // One byte's worth of equal pixels: index 5 at 4 bits gives 0x55. At 1 bit and 10 columns, one
    // whole byte is filled and columns 8 and 9 are set singly below, which leaves the padding
    // zero.
    const BYTE repeated = bpp == 1 ? ((index & 1) ? 0xFF : 0) : bpp == 4 ? BYTE((index & 15) * 0x11) : index;
    for (DWORD y = 0; y < img.GetHeight(); ++y) {
        BYTE* row = img.GetBits(y);
        memset(row, repeated, size_t(whole));
        for (LONG x = whole * 8 / bpp; x < width; ++x) dibrows::RawSetIndex(row, x, bpp, index);
    }
}

void ToTrueColour(CDibImage& img, LONG transIndex)
{
    CDibImage rgb;
    rgb.CopyInfo(img);
    if (!rgb.Create(img.GetWidth(), img.GetHeight(), 24, img.GetType()))
        throw "CDibImage::Create can't allocate memory";
    // The source picture is replaced only after all rows are converted, so a failed Create leaves
    // it as it was.
    for (DWORD y = 0; y < img.GetHeight(); ++y) PaletteRowToBgr(img, y, 0, (LONG)img.GetWidth(), rgb.GetBits(y));
    if (transIndex >= 0) {
        rgb.SetTransColor(img.GetPaletteColor((BYTE)transIndex));
        rgb.SetTransIndex(0);
    } else {
        rgb.SetTransIndex(-1);
    }
    img.Transfer(rgb);
}

void Screen::Replace(CDibImage& frame)
{
    m_picture.Transfer(frame);
    // m_seeThrough stays as it is, so a later Dispose can still clear to see-through by moving to
    // an alpha plane.
    m_transIndex = -1;
}

void Screen::Dispose()
{
    const Rect r = m_place;
    if (m_disposal == 2) {
        // A frame with a transparent index clears to see-through on a screen
        // that shows such pixels; indices can say so only with the screen's
        // own transparent index, and only it.
        const bool seeThrough = m_seeThrough && m_restoreClear;
        const BYTE index = m_restoreIndex < m_picture.GetNumColors() ? m_restoreIndex : 0;
        // With 3 as the screen's transparent index, clearing to a see-through 3 or to an opaque 5
        // can stay indexed; a see-through 5 or an opaque 3 cannot.
        if (m_picture.IsIndexed() && seeThrough != (index == m_transIndex)) ToTrueColourWithAlpha();
        // Read only now, since the conversion above may have changed the depth.
        const int bpp = m_picture.GetBpp();
        for (LONG y = 0; y < r.height; ++y) {
            BYTE* row = TopRow(m_picture, r.top + y);
            BYTE* alpha = TopAlpha(m_picture, r.top + y);
            for (LONG x = r.left; x < r.left + r.width; ++x) {
                if (bpp > 8) {
                    row[3 * x] = m_restoreColour.rgbBlue;
                    row[3 * x + 1] = m_restoreColour.rgbGreen;
                    row[3 * x + 2] = m_restoreColour.rgbRed;
                    if (alpha) alpha[x] = seeThrough ? 0 : 255;
                } else {
                    dibrows::RawSetIndex(row, x, bpp, index);
                }
            }
        }
    } else if (m_disposal == 3) {
        // Whole bytes: those of the row's neighbours were saved as they still are.
        const int bpp = m_picture.GetBpp();
        // Must give the same byte range as in Place, or the saved rows would be read at wrong
        // offsets.
        const size_t from = FirstByte(r.left, bpp), count = EndByte(r.left + r.width, bpp) - from;
        for (LONG y = 0; y < r.height; ++y) {
            memcpy(TopRow(m_picture, r.top + y) + from, m_covered.data() + size_t(y) * count, count);
            if (BYTE* alpha = TopAlpha(m_picture, r.top + y))
                memcpy(alpha + r.left, m_coveredAlpha.data() + size_t(y) * r.width, size_t(r.width));
        }
    }
    // A second call before the next Place then does nothing.
    m_disposal = 0;
}

void Screen::Match(const CDibImage& frame, int tableSize)
{
    // Draw copies indices unchanged, so each must name the same colour in both pictures. The pixel
    // scan runs only when the palettes agree and the screen has a transparent index.
    if (m_picture.IsIndexed() &&
        (!SamePalette(m_picture, frame, tableSize) || (m_transIndex >= 0 && Paints(frame, m_transIndex))))
        ToTrueColourWithAlpha();
}

void Screen::ToTrueColour()
{
    if (m_picture.IsIndexed()) gifscreen::ToTrueColour(m_picture, m_transIndex);
}

void Screen::ToTrueColourWithAlpha()
{
    CDibImage rgb;
    rgb.CopyInfo(m_picture);
    if (!rgb.Create(m_picture.GetWidth(), m_picture.GetHeight(), 24, m_picture.GetType()))
        throw "CDibImage::Create can't allocate memory";
    if (m_seeThrough) rgb.AlphaCreate();
    const LONG width = LONG(m_picture.GetWidth());
    const int bpp = m_picture.GetBpp();
    for (LONG y = 0; y < LONG(m_picture.GetHeight()); ++y) {
        PaletteRowToBgr(m_picture, DWORD(y), 0, width, rgb.GetBits(DWORD(y)));
        // y counts stored rows here, so it is turned into a count from the top, which TopAlpha
        // turns back.
        BYTE* alpha = TopAlpha(rgb, LONG(rgb.GetHeight()) - 1 - y);
        const BYTE* row = m_picture.GetBits(DWORD(y));
        // Without a transparent index m_transIndex is -1, which no pixel equals, so all become
        // opaque.
        for (LONG x = 0; alpha && x < width; ++x)
            alpha[x] = dibrows::RawIndex(row, x, bpp) == m_transIndex ? 0 : 255;
    }
    rgb.SetTransIndex(-1);
    m_picture.Transfer(rgb);
    m_transIndex = -1;
}

// The place must lie within the screen, as it is used here, in Draw and in Dispose without
// clipping.
void Screen::Place(const Rect& place, int disposal, BYTE restoreIndex, RGBQUAD restoreColour, bool restoreClear)
{
    m_place = place;
    m_disposal = disposal;
    m_restoreIndex = restoreIndex;
    m_restoreColour = restoreColour;
    m_restoreClear = restoreClear;
    if (disposal != 3) return;
    const int bpp = m_picture.GetBpp();
    const size_t from = FirstByte(place.left, bpp), count = EndByte(place.left + place.width, bpp) - from;
    m_covered.resize(count * size_t(place.height));
    // Stays empty when the picture has no alpha; otherwise it gets place.width bytes per row, the
    // spacing Dispose counts on.
    m_coveredAlpha.clear();
    for (LONG y = 0; y < place.height; ++y) {
        memcpy(m_covered.data() + size_t(y) * count, TopRow(m_picture, place.top + y) + from, count);
        if (const BYTE* alpha = TopAlpha(m_picture, place.top + y))
            m_coveredAlpha.insert(m_coveredAlpha.end(), alpha + place.left, alpha + place.left + place.width);
    }
}

// The frame must be as high as the place, because its bottom-up rows are found from
// m_place.height.
void Screen::Draw(const CDibImage& frame)
{
    const LONG left = m_place.left, width = m_place.width;
    const LONG trans = frame.GetTransIndex();
    const int frameBpp = frame.GetBpp(), bpp = m_picture.GetBpp();
    for (LONG y = 0; y < m_place.height; ++y) {
        const DWORD frameRow = DWORD(m_place.height - 1 - y);
        BYTE* dst = TopRow(m_picture, m_place.top + y);
        const BYTE* src = frame.GetBits(frameRow);
        if (bpp > 8) {
            PaletteRowToBgr(frame, frameRow, 0, width, dst + 3 * left, trans);
            // Painted pixels turn opaque even where an earlier disposal had cleared the screen;
            // skipped ones keep their alpha.
            if (BYTE* alpha = TopAlpha(m_picture, m_place.top + y))
                for (LONG x = 0; x < width; ++x)
                    if (trans < 0 || dibrows::RawIndex(src, x, frameBpp) != trans) alpha[left + x] = 255;
            continue;
        }
        for (LONG x = 0; x < width; ++x) {
            const BYTE index = dibrows::RawIndex(src, x, frameBpp);
            if (trans < 0 || index != trans) dibrows::RawSetIndex(dst, left + x, bpp, index);
        }
    }
}

}  // namespace gifscreen
