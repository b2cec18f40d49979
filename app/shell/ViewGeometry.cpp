/*
 * Computes positions, sizes and zooms for the document view from plain rectangles and numbers,
 * with no window calls and no state. For a new picture, FitLimit supplies the limit that FitZoom
 * works with. FrameSizeForPicture gives an outer size of the kind FramePositionInClient then
 * places. Degenerate input such as an empty canvas or range gets a fixed result before a division
 * could fail.
 */
#include "ViewGeometry.h"

#include <algorithm>
#include <cstdint>

namespace {

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

POINT CanvasOrigin(const RECT& visible, const RECT& display)
{
    const LONG x = (Width(visible) - Width(display)) / 2;
    const LONG y = (Height(visible) - Height(display)) / 2;
    return POINT{std::max<LONG>(x, 0), std::max<LONG>(y, 0)};
}

SIZE FitLimit(int areaWidth, int areaHeight)
{
    if (areaWidth > 0 && areaHeight > 0) return SIZE{areaWidth, areaHeight};
    return SIZE{kDefaultFitWidth, kDefaultFitHeight};
}

float FitZoom(int canvasWidth, int canvasHeight, SIZE limit)
{
    if (canvasWidth <= 0 || canvasHeight <= 0) return 1.0f;
    if (canvasWidth <= limit.cx && canvasHeight <= limit.cy) return 1.0f;
    const float byWidth = float(limit.cx) / float(canvasWidth);
    const float byHeight = float(limit.cy) / float(canvasHeight);
    // The smaller ratio satisfies both sides: 1600 x 900 in 800 x 600 gives 0.5 and 0.667, so 0.5.
    return std::min(byWidth, byHeight);
}

int RescaleScrollPos(int oldPos, int oldRange, int newRange, int clientExtent)
{
    if (oldRange <= 0 || clientExtent >= newRange) return 0;
    // The product needs 64 bits for large ranges. Position 50 of 200 becomes 100 of 400.
    return int(int64_t(newRange) * oldPos / oldRange);
}

CString ZoomPercentText(float zoom)
{
    // In single precision, as the zoom is kept: 0.7f shows 70%, not 69%.
    const float percent = zoom * 100.0f;
    CString text;
    text.Format(L"%d%%", int(percent));
    return text;
}

std::vector<RECT> OutsideBands(const RECT& picture, const RECT& visible)
{
    const RECT& r = picture;
    const RECT& v = visible;
    std::vector<RECT> bands;
    // The left and right bands take the full height and the top and bottom ones just the picture's
    // width, so the corners are not covered twice.
    if (r.left > v.left) bands.push_back(RECT{v.left, v.top, r.left, v.bottom});
    if (r.top > v.top) bands.push_back(RECT{r.left, v.top, r.right, r.top});
    if (v.right > r.right) bands.push_back(RECT{r.right, v.top, v.right, v.bottom});
    if (v.bottom > r.bottom) bands.push_back(RECT{r.left, r.bottom, r.right, v.bottom});
    return bands;
}

SIZE FrameSizeForPicture(SIZE display, SIZE area, SIZE nonClient)
{
    const LONG cx = area.cx > 0 ? std::min(display.cx, area.cx) : display.cx;
    const LONG cy = area.cy > 0 ? std::min(display.cy, area.cy) : display.cy;
    return SIZE{cx + nonClient.cx + 4, cy + nonClient.cy + 4};
}

POINT FramePositionInClient(POINT placed, SIZE frame, SIZE client)
{
    // The outer max has the last word: a frame larger than the client makes room - size negative
    // and lands at 0. Otherwise a frame 600 wide placed at 500 in a client of 1000 moves back to
    // 400.
    const auto along = [](LONG at, LONG size, LONG room) { return std::max(LONG(0), std::min(at, room - size)); };
    return POINT{along(placed.x, frame.cx, client.cx), along(placed.y, frame.cy, client.cy)};
}

RECT FitToPage(SIZE picture, const RECT& page)
{
    if (picture.cx <= 0 || picture.cy <= 0) return RECT{page.left, page.top, page.left, page.top};
    const int64_t pageWidth = Width(page), pageHeight = Height(page);
    // Width-bound when pageWidth / picture.cx <= pageHeight / picture.cy.
    LONG w, h;
    // Cross-multiplying compares the ratios without rounding. A 400 x 200 picture on a 1000 x 1000
    // page gives 200000 against 400000, so it becomes 1000 x 500, 250 below the page's top.
    if (pageWidth * picture.cy <= pageHeight * picture.cx) {
        w = LONG(pageWidth);
        h = LONG(pageWidth * picture.cy / picture.cx);
    } else {
        h = LONG(pageHeight);
        w = LONG(pageHeight * picture.cx / picture.cy);
    }
    const LONG left = page.left + (LONG(pageWidth) - w) / 2, top = page.top + (LONG(pageHeight) - h) / 2;
    return RECT{left, top, left + w, top + h};
}
