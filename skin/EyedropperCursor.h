// The colour buttons' eyedropper cursor: a 16 x 16 pipette with its tip,
// the hot spot, at (0, 15), in the top-left corner of monochrome planes of
// the system cursor size; the rest of the planes is transparent.
#pragma once

#include "framework/Afx.h"

#include <vector>

struct CursorPlanes {
    int width = 0, height = 0;
    std::vector<BYTE> andPlane, xorPlane;  // rows of width / 8 bytes, top row first
};

constexpr POINT kEyedropperHotSpot = {0, 15};

// Empty planes (no cursor) unless both sizes lie in 16..99 and the width is
// a whole number of bytes.
CursorPlanes EyedropperPlanes(int width, int height);
