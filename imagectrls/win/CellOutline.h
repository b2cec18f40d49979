// The outline the browsers draw around a selected cell (2 pixels) or a
// rubber band (1 pixel): four lines from the top-left corner round to just
// above it.
#pragma once

#include "framework/win/AfxGdi.h"

void OutlineCell(CDC& dc, const CRect& r, int width, COLORREF colour);
