// The background opacity as the opacity dialog shows it, in per cent, and
// back: single-precision constants in a wider sum, so 100 gives 255, 50
// gives 127 and 0 gives 0. A percent the user left as it opened keeps the
// layer's own byte (128 shows as 50, which would otherwise come back 127).
#pragma once

#include "framework/Afx.h"

int OpacityToPercent(BYTE opacity);
BYTE PercentToOpacity(int percent);
BYTE CommittedOpacity(int percent, BYTE openedOpacity);
