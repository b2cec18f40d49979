// The canvas of a turn by any angle: the cosine and sine the turn samples
// with and the canvas's extent in the turned space, shared by the turn
// itself and by what must know where its pixels go.
#pragma once

#include <cstdint>

struct RotatedCanvas {
    double c = 1.0, s = 0.0;   // of minus the angle: the turn is clockwise on screen
    int64_t minX = 0, minY = 0;
    int64_t width = 0, height = 0;
};

// False for an angle that is no number or a canvas beyond 32-bit sizes.
bool MeasureRotatedCanvas(int64_t width, int64_t height, float angle, RotatedCanvas* out);
