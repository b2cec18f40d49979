// Where a picture lands when it is fitted into a rectangle or mapped so that
// a part of it covers one: 16.16 ratios, truncating divisions and halving
// by arithmetic shift.
#pragma once

#include "WinTypes.h"

// Position and size of a drawn picture.
struct ImagePlace {
    LONG x, y, width, height;
};

// Centred in rect, own size when it fits, else shrunk keeping its aspect
// ratio; never enlarged. The rectangle must not be empty.
ImagePlace FitImage(LONG imageWidth, LONG imageHeight, const RECT& rect);

// The whole picture placed so that the source rectangle (clamped to the
// picture) lands on dest; false when the clamped source is empty.
bool MapImagePart(LONG imageWidth, LONG imageHeight, LONG srcLeft, LONG srcTop, LONG srcRight, LONG srcBottom,
                  const RECT& dest, ImagePlace* place);
