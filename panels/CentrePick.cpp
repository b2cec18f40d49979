/*
 * Does the centre and size arithmetic in integers, widening products to 64 bits before dividing.
 */
#include "CentrePick.h"

#include <algorithm>
#include <cstdint>

std::optional<CentrePercent> PickedCentre(bool onPicture, int x, int y, int width, int height)
{
    if (!onPicture || width <= 0 || height <= 0) return std::nullopt;
    const auto percent = [](int at, int side) { return std::clamp(int(int64_t(at) * 100 / side), 0, 100); };
    return CentrePercent{percent(x, width), percent(y, height)};
}

int HalfLargerSide(int width, int height) { return std::max(1, std::max(width, height) / 2); }

int SpherizeBrushRadius(int radiusPercent, int width, int height)
{
    // Dividing by 200 also halves the side: 50 percent of 800 by 600 gives 200.
    return int(int64_t(radiusPercent) * std::max(width, height) / 200);
}
