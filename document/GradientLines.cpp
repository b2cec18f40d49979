// Gradient lines: per channel c1 + (c2 - c1) x step / steps, truncated
// toward zero.
#include "GradientLines.h"

#include <algorithm>
#include <cstdint>

namespace {

COLORREF Blend(COLORREF c1, COLORREF c2, int64_t step, int64_t steps)
{
    auto ch = [&](int shift) {
        const int64_t a = (c1 >> shift) & 0xFF, b = (c2 >> shift) & 0xFF;
        return COLORREF(a + (b - a) * step / steps) << shift;
    };
    return ch(0) | ch(8) | ch(16);
}

}  // namespace

int GradientLineCount(int direction, int w, int h)
{
    if (w <= 0 || h <= 0) return 0;
    switch (direction) {
    case 1:
    case 4: return int(std::min<int64_t>(int64_t(w) + h - 1, INT32_MAX));
    case 2: return w;
    case 3: return h;
    default: return 0;
    }
}

GradientLine GradientLineAt(int direction, int w, int h, COLORREF from, COLORREF to, int k)
{
    GradientLine line;
    const int64_t step = int64_t(k) + 1;
    switch (direction) {
    case 3:
        line.from = POINT{0, LONG(k)};
        line.to = POINT{LONG(w), LONG(k)};
        line.color = Blend(from, to, step, h);
        break;
    case 2:
        line.from = POINT{LONG(k), 0};
        line.to = POINT{LONG(k), LONG(h)};
        line.color = Blend(from, to, step, w);
        break;
    default: {
        // Diagonal step s starts on the left edge at row s (then along the
        // bottom row) and ends on the top edge at column s + 1 (then down
        // the right edge); direction 4 is its mirror from the bottom.
        const int64_t s = step;
        const int64_t startX = s <= h - 1 ? -1 : s - h, startY = s <= h - 1 ? s : h - 1;
        const int64_t endX = s + 1 <= w ? s + 1 : w, endY = s + 1 <= w ? -1 : s - w;
        const bool falling = direction == 4;
        line.from = POINT{LONG(startX), LONG(falling ? h - 1 - startY : startY)};
        line.to = POINT{LONG(endX), LONG(falling ? h - 1 - endY : endY)};
        line.color = falling ? Blend(to, from, s, int64_t(w) + h) : Blend(from, to, s, int64_t(w) + h);
        break;
    }
    }
    return line;
}
