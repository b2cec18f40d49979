#include "LensCrop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A box that has lost its width or height stands for the whole picture.
RECT Checked(RECT box, int width, int height)
{
    if (box.right <= box.left || box.bottom <= box.top) return RECT{0, 0, width, height};
    return box;
}

// The perspective corrections' narrowing of the far edge, as a fraction.
double Narrowing(int amount) { return 2 * 0.0025 * std::abs(amount); }

}  // namespace

RECT WideAngleCropBox(int width, int height, int amount)
{
    const double w = width, h = height;
    const double c = amount > 0 ? 0.01 * amount : 0.005 * amount;
    // The left edge's midpoint moves sideways, the bottom edge's down.
    const auto mapX = [&](double x, double y) { return x + c * (2 * x - w) * (y / h) * (1 - y / h); };
    const auto mapY = [&](double x, double y) { return y + c * (2 * y - h) * (x / w) * (1 - x / w); };
    const LONG ax = LONG(std::trunc(mapX(0, height / 2)));
    const LONG by = LONG(std::trunc(mapY(width / 2, h)));
    RECT box;
    box.left = std::max<LONG>(0, -ax);
    box.right = width + ax;
    if (box.right > width || box.right < 0) box.right = width;
    box.top = std::max<LONG>(0, by - height);
    box.bottom = height - (by - height);
    if (box.bottom > height || box.bottom < 0) box.bottom = height;
    return Checked(box, width, height);
}

RECT PerspectiveVerticalCropBox(int width, int height, int amount)
{
    // The mapped corner's x: the narrowest row's inset from the left.
    const int half = width / 2;
    const LONG left = amount == 0 ? 0 : LONG(std::trunc(half + (0 - half) * (1 - Narrowing(amount))));
    return Checked(RECT{left, 0, width - left, height}, width, height);
}

RECT PerspectiveHorizontalCropBox(int width, int height, int amount)
{
    const int half = height / 2;
    const LONG top = amount == 0 ? 0 : LONG(std::trunc(half + (0 - half) * (1 - Narrowing(amount))));
    return Checked(RECT{0, top, width, height - top}, width, height);
}
