/*
 * Converts an opacity byte to a whole per cent and back, dropping fractions both ways;
 * CommittedOpacity converts only a percent that differs from the opened byte's.
 */
#include "OpacityPercent.h"

#include <algorithm>

int OpacityToPercent(BYTE opacity) { return opacity * 100 / 255; }

BYTE PercentToOpacity(int percent)
{
    const long double opacity = (long double)std::clamp(percent, 0, 100) * 2.55f + 0.499999f;
    return BYTE(opacity);
}

BYTE CommittedOpacity(int percent, BYTE openedOpacity)
{
    return percent == OpacityToPercent(openedOpacity) ? openedOpacity : PercentToOpacity(percent);
}
