// A two-colour gradient filling a rectangle of a DC, drawn line by line.
#pragma once

#include "framework/win/AfxGdi.h"

// direction: 1 diagonal rising to the right, 2 columns, 3 rows, 4 diagonal
// falling to the right (colours exchanged); any other draws nothing.
void DrawGradientRect(CDC* dc, COLORREF from, COLORREF to, RECT rect, int direction);
