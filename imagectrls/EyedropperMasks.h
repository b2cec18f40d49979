// The eyedropper cursor's two monochrome masks: a 16 x 16 pattern at the
// top-left of a cursor of the system size, every other pixel transparent.
// Rows are padded to whole 16-bit words, as cursor masks are.
#pragma once

#include "framework/Afx.h"

#include <vector>

struct CursorMasks {
    int width = 0, height = 0;
    std::vector<BYTE> andMask, xorMask;  // AND 1 and XOR 0: transparent
};

// Empty (no masks) unless both sides lie between 16 and 99.
CursorMasks EyedropperMasks(int width, int height);

// The hot spot: the dropper's tip, at the bottom-left of the pattern.
constexpr POINT kEyedropperHotSpot = {0, 15};
