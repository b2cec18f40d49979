#include "SkyFilterBox.h"

#include <cmath>

namespace {

// Truncated toward zero, held far inside the LONG range.
LONG Whole(float value)
{
    const float kLimit = 1e9f;
    if (!(value > -kLimit)) return 0;  // also not a number
    return LONG(std::trunc(value < kLimit ? value : kLimit));
}

}  // namespace

SkyFilterArea SkyFilterBox(int pictureWidth, int pictureHeight, bool defaultBox, const SkyBoxPixels& box)
{
    SkyFilterArea area;
    if (defaultBox) {
        area.width = pictureWidth;
        area.height = pictureHeight / 2;
    } else {
        area.x = Whole(box.x);
        area.y = Whole(box.y);
        area.width = Whole(box.width);
        area.height = Whole(box.height);
    }
    return area;
}
