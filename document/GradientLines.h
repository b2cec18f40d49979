// The lines of a two-colour gradient rectangle: where each 1-pixel line
// runs and its colour, for the four directions (1 diagonal rising, 2
// columns, 3 rows, 4 diagonal falling).
#pragma once

#include "WinTypes.h"

struct GradientLine {
    POINT from, to;      // drawn from `from` up to, not including, `to`
    COLORREF color;
};

// Number of lines for a w x h rectangle; 0 for an empty rectangle or an
// unknown direction.
int GradientLineCount(int direction, int w, int h);

// Line k (0 .. count - 1).
GradientLine GradientLineAt(int direction, int w, int h, COLORREF from, COLORREF to, int k);
