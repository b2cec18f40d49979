// Where the sky-filter panel lays its gradient: over the whole width and
// the top half of the picture until the user first moves the box, then
// over the box the preview holds, truncated to whole pixels (left, top,
// width, height from the picture's top-left corner). A box without width
// or height takes no gradient: the picture stays as it is.
#pragma once

#include "imagectrls/SkyBox.h"

struct SkyFilterArea {
    LONG x = 0, y = 0, width = 0, height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

SkyFilterArea SkyFilterBox(int pictureWidth, int pictureHeight, bool defaultBox, const SkyBoxPixels& box);
