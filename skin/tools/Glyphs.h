// Glyphs of the icon buttons, each drawn in an s x s box from its top-left
// corner: the proportional crop's buttons and the bottom bar's and layer
// page's tool buttons share them, so one action has one picture.
#pragma once

#include "Shapes.h"

namespace glyph {

constexpr float kHalfTurn = 3.14159265f;

// An arc of a circle with a head at one end, pointing along the arc: the
// arc runs clockwise (screen) from a0 to a1; the head is at a1 clockwise,
// at a0 otherwise.
Shape TurnArrow(float s, float a0, float a1, bool clockwise);
Shape TurnLeft(float s);
Shape TurnRight(float s);
// A magnifier with a plus (sign > 0), a minus (sign < 0) or nothing.
Shape Magnifier(float s, int sign);
Shape ZoomIn(float s);
Shape ZoomOut(float s);
// A frame with arrows out to two corners: fit the picture to the window.
Shape FitWindow(float s);
// "1:1": the picture at its actual size.
Shape ActualSize(float s);
// A hooked arrow back to the left: undo; its mirror image: redo.
Shape Undo(float s);
Shape Redo(float s);
// A square half filled: the picture before and after.
Shape Compare(float s);
Shape Folder(float s);
Shape Disk(float s);
// A dot in a ring of fading dots: a soft edge.
Shape Feather(float s);
// A square drawn with a thick outline.
Shape StrokeSquare(float s);
// A square with its shadow falling to the bottom right.
Shape ShadowSquare(float s);
Shape Bin(float s);

}  // namespace glyph
