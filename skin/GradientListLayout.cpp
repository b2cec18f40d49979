/*
 * Lays out a scrolling list of square swatches and converts between preset numbers, pixels and
 * scroll positions. LayOutGradientList builds the layout first; the other functions read it, and
 * the caller keeps the scroll position. New positions pass through ClampScroll, so they stay valid
 * for that layout.
 */
#include "GradientListLayout.h"

#include <algorithm>

namespace {

// WM_VSCROLL request codes.
enum { kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbTrack = 5, kTop = 6, kBottom = 7 };
constexpr int kLine = 5, kPage = 50, kWheel = 10;
constexpr int kLeftMargin = 5;

}  // namespace

int GradientContentHeight(int count, int columns)
{
    columns = std::max(columns, 1);
    // A started row adds its 40-pixel cell and the gaps around it: 10 presets in 4 columns need 2
    // x 44 + 48 = 136 pixels, while 8 need 92.
    return (count / columns) * GradientListLayout::kPitch + (count % columns ? 48 : 4);
}

GradientListLayout LayOutGradientList(int clientWidth, int clientHeight, int count)
{
    GradientListLayout layout;
    layout.columns = std::max((clientWidth - kLeftMargin) / GradientListLayout::kPitch, 1);
    layout.count = std::max(count, 0);
    layout.clientHeight = std::max(clientHeight, 0);
    // Raising the height to the client height makes the scroll range 0 when all presets fit.
    layout.contentHeight = std::max(GradientContentHeight(layout.count, layout.columns), layout.clientHeight);
    return layout;
}

CRect GradientListLayout::CellRect(int k, int scroll) const
{
    const int row = k / columns, column = k % columns;
    // The first column starts at 5 and later ones at 48, 92 and so on.
    const int left = column == 0 ? kLeftMargin : kGap + kPitch * column;
    const int top = kGap + kPitch * row - scroll;
    return CRect(left, top, left + kCell, top + kCell);
}

int GradientListLayout::HitTest(CPoint point, int scroll) const
{
    const long long y = (long long)point.y + scroll;
    if (point.x < 0 || y < 0) return 0;
    if (point.x % kPitch < kGap || y % kPitch < kGap || point.x >= columns * kPitch) return 0;
    // With 4 columns and no scroll, point (50, 60) is in column 1 of row 1, which is preset 6.
    const long long index = (y / kPitch) * columns + point.x / kPitch + 1;
    return index <= count ? int(index) : 0;
}

int GradientListLayout::ClampScroll(int scroll) const { return std::clamp(scroll, 0, MaxScroll()); }

int ScrollGradientList(const GradientListLayout& layout, int scroll, int code, int track)
{
    long long target = scroll;
    switch (code) {
    case kLineUp: target -= kLine; break;
    case kLineDown: target += kLine; break;
    case kPageUp: target -= kPage; break;
    case kPageDown: target += kPage; break;
    case kThumbTrack: target = track; break;
    case kTop: target = 0; break;
    // The clamp below cuts this to the largest scroll position.
    case kBottom: target = layout.contentHeight; break;
    default: break;
    }
    return layout.ClampScroll(int(std::clamp<long long>(target, 0, layout.MaxScroll())));
}

int WheelGradientList(const GradientListLayout& layout, int scroll, int delta)
{
    return layout.ClampScroll(delta < 0 ? scroll + kWheel : scroll - kWheel);
}
