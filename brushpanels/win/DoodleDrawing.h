// The doodle shapes: a figure as a GDI+ path, and one shape painted with
// its style (freehand strokes with round joins and caps, lines with flat
// caps, the other shapes filled when asked and outlined with round joins,
// rectangles with mitred ones) into a 32-bit ARGB bitmap: its fill and the
// pen's widened outline filled with exact edge coverage, so the edges are
// antialiased whatever smoothing the platform's own drawing gives.
#pragma once

#include "brushpanels/DoodleShapes.h"

#include <gdiplus.h>

void AddDoodleFigure(Gdiplus::GraphicsPath& path, const DoodleFigure& figure);

// figure in the bitmap's pixels, painted only inside `clip`; the pen's
// width is multiplied by scale (the on-screen preview's zoom).
void PaintDoodleShape(Gdiplus::Bitmap& bitmap, const RECT& clip, int type, const DoodleStyle& style,
                      const DoodleFigure& figure, float scale = 1.0f);
