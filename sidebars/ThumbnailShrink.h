// The small copies of pictures that the side bars' lists and panels show.
#pragma once

#include "imagelib/DibImage.h"

// The picture fitted into a box of width x height (centred, proportions
// kept, never enlarged) into copy: by nearest neighbours, quick enough to
// redo at every step of a slider and showing no finer detail at that size,
// but a 1-bit picture averaged, as its fine patterns would turn to noise.
// False when the copy cannot be made.
bool ShrinkIntoBox(const CDibImage& picture, LONG width, LONG height, CDibImage& copy);
