/*
 * Turns a client rectangle into positions for the strip's controls, then answers the picture
 * pool's scrolling, drawing and hit-test questions. Nothing is kept between calls. Scroll position
 * feeds PicturePoolCells, whose result PicturePoolCellRect needs to place a document in the
 * client.
 */
#include "BottomBarRules.h"

#include <algorithm>
#include <cstdlib>

using namespace bottombar;

namespace {

constexpr int kLeftBarWidth = 178;
constexpr int kRightBarWidth = 132;
constexpr int kButton = 30;
constexpr int kButtonHeight = 26;
constexpr int kLineHeight = 18;
constexpr int kFileButton = 70;
constexpr int kPoolHeight = 58;

}  // namespace

BottomBarLayout LayOutBottomBar(const CRect& client, int scrollBarHeight)
{
    const int L = client.left, T = client.top, R = client.right, B = client.bottom;
    const int c = R - kRightBarWidth - (L + kLeftBarWidth);
    int d = L + 180, u = L + 329, s = 12, k = 128;
    if (c >= 662) {
        d = L + 196;
        // The run from undo to fit is 466 wide at full gaps and slider, so the spare room is split
        // evenly, which takes effect once it passes 194 a side.
        u = L + kLeftBarWidth + std::max(194, (c - 466) / 2);
    } else if (c >= 619) {
        const int e = c - 612;
        d = int(e * 0.36 + L + kLeftBarWidth);
        u = int(d + 144 + e * 0.67);
    } else if (c >= 569) {
        // Five gaps use s, so each 5 pixels of width widens all of them by one: c = 589 gives 6.
        s = (c - 569) / 5 + 2;
    } else {
        s = 2;
        // A narrow strip has no room left for the slider.
        k = std::max(0, c - 441);
    }

    BottomBarLayout layout;
    layout.sliderWidth = k;
    layout.leftBar = CRect(CPoint(2, 2), CSize(86, 33));
    layout.pool = CRect(CPoint(90, 2), CSize(86, 33));
    layout.infoPage = CRect(CPoint(R - 134, 0), CSize(67, 35));
    layout.layerPage = CRect(CPoint(R - 67, 0), CSize(67, 35));

    const int y = T + 5;
    const int lineY = T + 11;
    layout.open = CRect(CPoint(d, y), CSize(kFileButton, kButtonHeight));
    layout.save = CRect(CPoint(d + 74, y), CSize(kFileButton, kButtonHeight));
    int x = u;
    const auto button = [&](CRect& rect, int step) {
        rect = CRect(CPoint(x, y), CSize(kButton, kButtonHeight));
        x += step;
    };
    button(layout.undo, 32);
    button(layout.redo, kButton + s);
    button(layout.rotateLeft, 32);
    button(layout.rotateRight, kButton + s);
    button(layout.compare, kButton + s);
    // Must precede the zoomOut step while x is still its left edge; 32 + k + 2 + 30 = k + 64
    // reaches zoomIn's right edge.
    layout.progress = CRect(CPoint(x, lineY), CSize(k + 64, kLineHeight));
    button(layout.zoomOut, 32);
    layout.slider = CRect(CPoint(x, lineY), CSize(k, kLineHeight));
    x += k + 2;
    button(layout.zoomIn, kButton + s);
    button(layout.actualSize, kButton + s);
    button(layout.fit, 0);

    if (T + kStripHeight < B) layout.picturePool = CRect(CPoint(L, T + kStripHeight), CSize(R - L, scrollBarHeight + kPoolHeight));
    return layout;
}

CRect ProgressArea(const BottomBarLayout& layout)
{
    CRect area;
    area.UnionRect(&layout.progress, &layout.zoomOut);
    area.UnionRect(&area, &layout.slider);
    area.UnionRect(&area, &layout.zoomIn);
    return area;
}

// Unsigned subtraction survives a wrap: from 0xFFFFFFF0 to 0x22 is 50, so due.
bool ProgressPaintDue(unsigned lastPaint, unsigned now) { return now - lastPaint >= kProgressPaintPeriodMs; }

PoolScroll PicturePoolScroll(int count, int active, int width)
{
    const int extent = kCellPitch * count;
    // Centres on the active cell's left edge: 20 documents, active 10, width 600 give 600 - 300 =
    // 300.
    if (width < extent) return {extent, width, std::max(0, kCellPitch * active - width / 2)};
    return {width, width, 0};
}

PoolCells PicturePoolCells(int count, int scrollPos, int width)
{
    const int first = scrollPos / kCellPitch;
    // Two extra cells cover those cut at either end; a count of 0 gives last = -1, an empty range.
    return {first, std::min(count, width / kCellPitch + first + 2) - 1, scrollPos % kCellPitch};
}

CRect PicturePoolCellRect(const PoolCells& cells, int index)
{
    CRect cell(kCellRect);
    cell.OffsetRect((index - cells.first) * kCellPitch - cells.shift, 0);
    return cell;
}

// Division truncates toward zero, so without the test -59 would hit cell 0. The caller must check
// the upper end against the count.
int PicturePoolIndexAt(int contentX) { return contentX < 0 ? -1 : contentX / kCellPitch; }

bool InClickBox(CPoint press, CPoint release)
{
    return std::abs(release.x - press.x) <= kClickSlack && std::abs(release.y - press.y) <= kClickSlack;
}
