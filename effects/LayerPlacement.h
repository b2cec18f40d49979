// Where a top picture placed on a bottom picture lands: its left edge at
// column x, its top edge y rows below the bottom's top edge (rows bottom-up).
#pragma once

#include "EffectProcessor.h"

#include <algorithm>
#include <cstdint>

struct LayerPlacement {
    LONG left = 0, right = 0, bottom = 0, top = 0;  // covered bottom span, right and top exclusive
    LONG dx = 0, dy = 0;                            // top pixel = bottom pixel - (dx, dy)
    bool Empty() const { return left >= right || bottom >= top; }
};

inline LayerPlacement PlaceLayer(LONG topWidth, LONG topHeight, LONG bottomWidth, LONG bottomHeight, LONG x, LONG y)
{
    LayerPlacement p;
    const int64_t rowShift = int64_t(bottomHeight) - topHeight - y;
    if (int64_t(x) + topWidth < 0 || int64_t(bottomHeight) - y < 0) return p;
    p.left = LONG(std::clamp<int64_t>(x, 0, bottomWidth));
    p.right = LONG(std::clamp<int64_t>(int64_t(x) + topWidth, 0, bottomWidth));
    p.bottom = LONG(std::clamp<int64_t>(rowShift, 0, bottomHeight));
    p.top = LONG(std::clamp<int64_t>(int64_t(bottomHeight) - y, 0, bottomHeight));
    p.dx = x;
    p.dy = LONG(std::clamp<int64_t>(rowShift, INT32_MIN, INT32_MAX));
    return p;
}

inline bool HasPixels(const CDibImage* img) { return img && img->IsValid() && img->GetWidth() && img->GetHeight(); }
