/*
 * Paints scroll-bar parts by copying square cells from a skin bitmap held in a memory DC. Each
 * drawing function turns a column and row into a source rectangle through ScrollSkinCell, then
 * blits, stretches or tiles it into the destination. ScrollSkinSource supplies that DC for one
 * drawing, so it has to outlive the calls that use its handle.
 */
#include "ScrollSkinPaint.h"

#include "skin/ScrollBarGeometry.h"

namespace {

constexpr int kThumbCap = 3;

// Tiles the source rectangle over dest from its top-left corner, the last
// tiles cut to fit.
void Tile(HDC dc, HDC skin, const CRect& src, const CRect& dest)
{
    // A zero step would keep the loops below from ever advancing, so an empty source is refused
    // first.
    if (src.Width() <= 0 || src.Height() <= 0) return;
    for (int y = dest.top; y < dest.bottom; y += src.Height()) {
        // A 16-pixel-high source over 40 pixels gives rows of 16, 16 and 8.
        int h = dest.bottom - y < src.Height() ? dest.bottom - y : src.Height();
        for (int x = dest.left; x < dest.right; x += src.Width()) {
            int w = dest.right - x < src.Width() ? dest.right - x : src.Width();
            ::BitBlt(dc, x, y, w, h, skin, src.left, src.top, SRCCOPY);
        }
    }
}

}  // namespace

void DrawScrollCell(HDC dc, HDC skin, int cell, int column, int row, const RECT& dest)
{
    CRect d(dest), s = ScrollSkinCell(cell, column, row);
    if (d.IsRectEmpty() || cell <= 0) return;
    if (d.Width() == cell && d.Height() == cell)
        ::BitBlt(dc, d.left, d.top, cell, cell, skin, s.left, s.top, SRCCOPY);
    else
        ::StretchBlt(dc, d.left, d.top, d.Width(), d.Height(), skin, s.left, s.top, cell, cell, SRCCOPY);
}

void DrawScrollThumb(HDC dc, HDC skin, int cell, int column, int row, const RECT& dest, bool vertical)
{
    CRect d(dest), s = ScrollSkinCell(cell, column, row);
    // A cell of 6 pixels or less has no middle left between its two caps.
    if (d.IsRectEmpty() || cell <= 2 * kThumbCap) return;
    // Caps and middle along the bar, in source and destination.
    CRect srcFirst = s, srcMiddle = s, srcLast = s, dstFirst = d, dstMiddle = d, dstLast = d;
    if (vertical) {
        srcFirst.bottom = srcMiddle.top = s.top + kThumbCap;
        srcLast.top = srcMiddle.bottom = s.bottom - kThumbCap;
        dstFirst.bottom = dstMiddle.top = d.top + kThumbCap;
        dstLast.top = dstMiddle.bottom = d.bottom - kThumbCap;
    } else {
        srcFirst.right = srcMiddle.left = s.left + kThumbCap;
        srcLast.left = srcMiddle.right = s.right - kThumbCap;
        dstFirst.right = dstMiddle.left = d.left + kThumbCap;
        dstLast.left = dstMiddle.right = d.right - kThumbCap;
    }
    Tile(dc, skin, srcMiddle, dstMiddle);
    // On a thumb 2 pixels long the middle is inverted and tiles nothing, and each 3-pixel cap is
    // clipped to the 2 pixels there are.
    Tile(dc, skin, srcFirst, dstFirst & d);
    Tile(dc, skin, srcLast, dstLast & d);
}

void TileScrollCell(HDC dc, HDC skin, int cell, int column, int row, const RECT& dest)
{
    if (cell <= 0) return;
    Tile(dc, skin, ScrollSkinCell(cell, column, row), CRect(dest));
}

ScrollSkinSource::ScrollSkinSource(CDC& target, HBITMAP bitmap)
{
    if (m_dc.CreateCompatibleDC(&target)) m_old = ::SelectObject(m_dc.m_hDC, bitmap);
}

ScrollSkinSource::~ScrollSkinSource()
{
    // The bitmap is the caller's: it has to leave the DC before the DC goes, and m_dc is destroyed
    // only after this body.
    if (m_old) ::SelectObject(m_dc.m_hDC, m_old);
}
