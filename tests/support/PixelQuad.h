// Pixels as the pictures store them: one written red first as people say
// it, and two compared by their colour.
#pragma once

#include "imagelib/WinTypes.h"

namespace testsupport {

inline RGBQUAD Q(BYTE r, BYTE g, BYTE b, BYTE a = 0) { return RGBQUAD{b, g, r, a}; }

// The same colour, whatever the fourth byte holds.
inline bool SameRgb(RGBQUAD a, RGBQUAD b) { return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue; }

}  // namespace testsupport
