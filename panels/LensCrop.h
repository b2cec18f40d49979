// The boxes the lens and perspective panels crop their result to: the
// picture less the border its correction leaves uncovered, found by mapping
// points of the picture's edge through the correction's own geometry (real
// arithmetic, truncated toward zero). Boxes are left, top, right, bottom in
// pixels with the top row first; a correction that leaves no border gives
// the whole picture.
#pragma once

#include "imagelib/WinTypes.h"

// Barrel (amount above 0) or pincushion correction.
RECT WideAngleCropBox(int width, int height, int amount);
// Rows narrowed toward the bottom (above 0) or the top (below 0): columns
// off both sides.
RECT PerspectiveVerticalCropBox(int width, int height, int amount);
// Columns narrowed toward the right (above 0) or the left (below 0): rows
// off the top and the bottom.
RECT PerspectiveHorizontalCropBox(int width, int height, int amount);
