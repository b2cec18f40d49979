/*
 * Maps slider values to thumb pixels and back, and computes the value after a page click or an
 * arrow key. The plain slider works on a SliderRange, whose bounds and page are kept consistent by
 * its setters. The pop-up pair works on bare bounds and a fixed track length.
 */
#include "skin/SliderGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UINT kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28;
constexpr int kPopupTravel = 100;

}  // namespace

void SliderRange::SetBounds(int a, int b)
{
    min = std::min(a, b);
    max = std::max(a, b);
    // The old page may exceed the new span, so it is limited again once both bounds are set.
    SetPage(page);
}

void SliderRange::SetPage(int step)
{
    // The lower limit is applied last, so an empty span gives 1 and not 0.
    page = int(std::max<long long>(1, std::min<long long>(step, Span())));
}

int SliderRange::Clamp(int value) const { return std::max(min, std::min(value, max)); }

int SliderThumbLeft(const SliderRange& range, int pos, int travel)
{
    if (range.Span() <= 0 || travel <= 0) return 0;
    // For 0 to 360 over 180 pixels, value 90 stands at 45. The product is formed in 64 bits before
    // dividing.
    return int(((long long)range.Clamp(pos) - range.min) * travel / range.Span());
}

int SliderValueAt(const SliderRange& range, int x, int clientWidth, int thumbWidth)
{
    const int travel = clientWidth - thumbWidth;
    if (range.Span() <= 0 || travel <= 0) return range.min;
    // Half the thumb is taken off so that its centre follows the mouse: x 50, width 200 and thumb
    // 20 give 40 * 360 / 180 = 80.
    const long long moved = (long long)(x - thumbWidth / 2) * range.Span() / travel;
    return int(std::max<long long>(range.min, std::min<long long>(range.min + moved, range.max)));
}

int SliderPageClick(const SliderRange& range, int pos, int x, int thumbLeft, int thumbRight)
{
    if (x > thumbRight) return int(std::min<long long>((long long)pos + range.page, range.max));
    if (x < thumbLeft) return int(std::max<long long>((long long)pos - range.page, range.min));
    return pos;
}

int SliderKeyStep(const SliderRange& range, int pos, UINT key)
{
    if ((key == kKeyLeft || key == kKeyDown) && pos > range.min) return pos - 1;
    if ((key == kKeyRight || key == kKeyUp) && pos < range.max) return pos + 1;
    return pos;
}

int PopupThumbOffset(int value, int min, int max)
{
    const long long span = std::llabs((long long)max - min);
    if (span == 0) return 0;
    return int(std::max<long long>(0, std::min<long long>(((long long)value - min) * kPopupTravel / span, kPopupTravel)));
}

int PopupValueAt(int offset, int min, int max)
{
    // The span is taken in double, where extreme int bounds do not overflow. The final cast drops
    // the fraction: offset 25 over 0 to 10 gives 2.
    const double span = std::abs((double)max - min);
    return int(span * std::max(0, std::min(offset, kPopupTravel)) * 0.01 + min);
}
