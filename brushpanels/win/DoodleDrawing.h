// The doodle shapes in GDI+: a figure as a path, and one shape drawn with
// its style (freehand strokes with round joins and caps, lines with flat
// caps, the other shapes filled when asked and outlined with round joins,
// rectangles with mitred ones), at a scale for the on-screen preview.
#pragma once

#include "brushpanels/DoodleShapes.h"

#include <gdiplus.h>

// High-quality, anti-aliased drawing.
void SetDoodleQuality(Gdiplus::Graphics& graphics);

void AddDoodleFigure(Gdiplus::GraphicsPath& path, const DoodleFigure& figure);

// figure in the graphics' units; widths are multiplied by scale.
void DrawDoodleShape(Gdiplus::Graphics& graphics, int type, const DoodleStyle& style, const DoodleFigure& figure,
                     float scale);
