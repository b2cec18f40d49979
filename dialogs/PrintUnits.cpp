#include "PrintUnits.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels to size divides by the resolution and multiplies by the first;
// size to pixels multiplies the resolution by the second.
struct UnitFactors {
    double toPrint;
    double toPixels;
};

constexpr UnitFactors kUnits[] = {
    {25.4, 0.03937007874015748},
    {2.54, 0.39370078740157477},
    {1.0, 1.0},
};

const UnitFactors& Factors(int unit) { return kUnits[unit >= 0 && unit <= 2 ? unit : 0]; }

int ClampPixels(double value)
{
    if (!(value > 0)) return 0;  // also not a number
    return value >= kPixelCountLimit ? kPixelCountLimit : int(value);
}

}  // namespace

double PixelsToPrint(int pixels, int dpi, int unit)
{
    if (dpi < 1) return 0;
    return double(pixels) / dpi * Factors(unit).toPrint;
}

int PrintToPixels(double size, int dpi, int unit) { return ClampPixels(double(dpi) * size * Factors(unit).toPixels); }

int MatchingSide(int value, int startThis, int startOther)
{
    if (startThis == 0) return 0;
    const long long side = (long long)value * startOther / startThis;
    return int(std::clamp<long long>(side, 0, kPixelCountLimit));
}

double MatchingPrintSide(double value, int startThis, int startOther)
{
    return startThis == 0 ? 0.0 : double(startOther) * value / startThis;
}
