// CDibImage: the selection mask and its bounding box; rectangles, ellipses,
// colours and single pixels. Polygons are in DibSelectionPolygon.cpp.
#include "BlockCache.h"
#include "DibImage.h"
#include "DibRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using dibrows::PlaneSize;

namespace {

// Works in 64 bits so that callers can clip sums and differences of extreme LONG coordinates
// without overflow.
int64_t Clamp(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; }

} // namespace

bool CDibImage::SelectionCreate()
{
    // Any earlier mask is dropped and the box reset first, so callers that want to add to a
    // selection test for a mask before calling this.
    SelectionDelete();
    if (!dib) return false;
    const size_t size = PlaneSize(*this);
    // One byte per pixel, rows without padding; zero means not selected, so a new mask selects
    // nothing.
    selection = static_cast<BYTE*>(blockcache::TakeZeroed(size));
    return selection != NULL;
}

bool CDibImage::SelectionDelete()
{
    blockcache::Give(selection);
    // Cleared at once because the block now belongs to the cache, and a null pointer is how the
    // other methods recognise that there is no mask.
    selection = NULL;
    // The empty box is inside out: left and bottom start at the far limits, right and top at 0, so
    // the first min and max against it take over the new shape's bounds.
    info.selectionBox.left = head.biWidth;
    info.selectionBox.top = 0;
    info.selectionBox.right = 0;
    info.selectionBox.bottom = head.biHeight;
    return true;
}

bool CDibImage::SelectionClear()
{
    if (!selection) return false;
    // The mask stays allocated, unlike after SelectionDelete: here SelectionIsInside answers false
    // for every pixel, there it answers true for every pixel of the picture.
    memset(selection, 0, PlaneSize(*this));
    info.selectionBox.left = head.biWidth;
    info.selectionBox.top = 0;
    info.selectionBox.right = 0;
    info.selectionBox.bottom = head.biHeight;
    return true;
}

bool CDibImage::SelectionIsValid() const { return selection != NULL; }

bool CDibImage::SelectionIsInside(LONG x, LONG y) const
{
    if (!IsInside(x, y)) return false;
    // Without a mask the whole picture counts as selected.
    return !selection || selection[size_t(y) * head.biWidth + x] != 0;
}

bool CDibImage::SelectionAddRect(RECT r)
{
    if (!selection && !SelectionCreate()) return false;
    const int64_t w = head.biWidth, h = head.biHeight;
    // The corners may come in either order and are clipped to the picture, with the upper ends
    // exclusive. In a picture 100 wide, left = 10 and right = -5 give xlo = 0 and xhi = 10, so
    // columns 0..9 are set.
    const int64_t xlo = Clamp(std::min<int64_t>(r.left, r.right), 0, w);
    const int64_t xhi = Clamp(std::max<int64_t>(r.left, r.right), 0, w);
    const int64_t ylo = Clamp(std::min<int64_t>(r.top, r.bottom), 0, h);
    const int64_t yhi = Clamp(std::max<int64_t>(r.top, r.bottom), 0, h);
    for (int64_t y = ylo; y < yhi; y++)
        if (xhi > xlo) memset(selection + y * w + xlo, 255, size_t(xhi - xlo));
    RECT& box = info.selectionBox;
    box.left = LONG(std::min<int64_t>(box.left, xlo));
    box.right = LONG(std::max<int64_t>(box.right, xhi));
    // bottom is the lowest row and top the exclusive upper one, so bottom takes the minimum and
    // top the maximum.
    box.bottom = LONG(std::min<int64_t>(box.bottom, ylo));
    box.top = LONG(std::max<int64_t>(box.top, yhi));
    return true;
}

bool CDibImage::SelectionAddEllipse(RECT r)
{
    if (!selection && !SelectionCreate()) return false;
    const int64_t a = (r.right >= r.left ? int64_t(r.right) - r.left : int64_t(r.left) - r.right) / 2;
    const int64_t b = (r.top >= r.bottom ? int64_t(r.top) - r.bottom : int64_t(r.bottom) - r.top) / 2;
    // A side shorter than 2 halves to 0; it is refused here, ahead of the division by a.
    if (a == 0 || b == 0) return false;
    const int64_t xc = (int64_t(r.left) + r.right) / 2;
    const int64_t yc = (int64_t(r.top) + r.bottom) / 2;
    const int64_t w = head.biWidth, h = head.biHeight;
    const int64_t xlo = Clamp(xc - a, 0, w), xhi = Clamp(xc + a, 0, w);
    const int64_t ylo = Clamp(yc - b, 0, h), yhi = Clamp(yc + b, 0, h);

    RECT& box = info.selectionBox;
    box.left = LONG(std::min<int64_t>(box.left, xlo));
    box.right = LONG(std::max<int64_t>(box.right, xhi));
    box.bottom = LONG(std::min<int64_t>(box.bottom, ylo));
    box.top = LONG(std::max<int64_t>(box.top, yhi));

    for (int64_t x = xlo; x < xhi; x++) {
        // x runs from xc - a to xc + a - 1 at most, so t stays within -1..1 and the root is real.
        // hx is half the ellipse's height at this column: with a = 10, b = 5 and x = xc + 6, t is
        // 0.6 and hx is 4.
        const double t = double(x - xc) / double(a);
        const double hx = double(b) * std::sqrt(1.0 - t * t);
        // Rows below the centre, then from the centre up.
        const int64_t below = int64_t(double(yc) - hx);
        const int64_t above = int64_t(double(yc) + hx);
        // Both comparisons are strict, so the end rows themselves stay out: yc = 20 and hx = 4
        // select rows 17..23. The loop limits keep the writes inside the mask when the centre lies
        // outside the picture.
        for (int64_t y = std::max<int64_t>(ylo, 0); y < std::min<int64_t>(yc, h); y++)
            if (y > below) selection[y * w + x] = 255;
        for (int64_t y = std::max<int64_t>(yc, 0); y < yhi; y++)
            if (y < above) selection[y * w + x] = 255;
    }
    return true;
}

bool CDibImage::SelectionAddColor(RGBQUAD c)
{
    if (!selection && !SelectionCreate()) return false;
    const LONG w = head.biWidth, h = head.biHeight;
    // These start as an empty range, so a colour that occurs nowhere leaves the box as it was.
    LONG left = w, right = 0, bottom = h, top = 0;
    for (LONG y = 0; y < h; y++) {
        for (LONG x = 0; x < w; x++) {
            // SameColor compares blue, green and red only; the reserved byte plays no part.
            if (!dibrows::SameColor(GetPixelColor(x, y), c)) continue;
            selection[size_t(y) * w + x] = 255;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    RECT& box = info.selectionBox;
    box.left = std::min(box.left, left);
    box.right = std::max(box.right, right);
    box.bottom = std::min(box.bottom, bottom);
    box.top = std::max(box.top, top);
    return true;
}

bool CDibImage::SelectionAddPixel(int x, int y)
{
    // The mask is made before the position is checked, so a pixel outside the picture returns
    // false but can still leave a new, empty mask behind.
    if (!selection && !SelectionCreate()) return false;
    if (!IsInside(x, y)) return false;
    selection[size_t(y) * head.biWidth + x] = 255;
    return true;
}

bool CDibImage::SelectionRemovePixel(int x, int y)
{
    if (!selection && !SelectionCreate()) return false;
    if (!IsInside(x, y)) return false;
    selection[size_t(y) * head.biWidth + x] = 0;
    return true;
}

bool CDibImage::SelectionInvert()
{
    if (!selection) return false;
    const size_t n = PlaneSize(*this);
    // Swaps 0 and 255; a value v between them becomes 255 - v.
    for (size_t i = 0; i < n; i++) selection[i] = BYTE(255 - selection[i]);
    return true;
}

bool CDibImage::SelectionCopy(const CDibImage& src)
{
    // A source with fewer rows would be read past its end.
    if (!src.selection || !dib || src.head.biWidth != head.biWidth || src.head.biHeight < head.biHeight)
        return false;
    // Copying a mask onto itself is already done, and memcpy must not be given overlapping blocks.
    if (&src == this) return true;
    if (!selection) {
        // The block needs no zeroing because the copy below overwrites all of it.
        selection = static_cast<BYTE*>(blockcache::Take(PlaneSize(*this)));
        if (!selection) return false;
    }
    // Equal widths make the rows line up, so a taller source simply gives its first biHeight rows.
    memcpy(selection, src.selection, PlaneSize(*this));
    info.selectionBox = src.info.selectionBox;
    return true;
}

bool CDibImage::SelectionSplit(CDibImage* dst)
{
    if (!selection || !dst) return false;
    // The mask bytes become the grey picture's palette indices, so fully selected pixels get index
    // 255 and unselected ones index 0.
    return dibrows::SplitPlane(selection, GetWidth(), GetHeight(), dst);
}
