// Compositing helpers shared by the document, panels and canvases: colour
// keys, two in-place composites at an offset, BGRA pixels drawn over or
// behind a picture, and the inversion of a selection.
//
// Placement at (x, y): the placed picture's left edge lies on column x of
// the target, its top edge y rows below the target's top edge; the covered
// span is clipped to the target.
#pragma once

#include "DibImage.h"

// Pixels within tolerance (Euclidean RGB distance) of (r, g, b) get the
// alpha value; an image without an alpha plane first gets an opaque one.
void ColorKeyToAlpha(CDibImage* image, BYTE alpha, int r, int g, int b, int tolerance);

// top drawn over bottom, written into bottom.
void AlphaCompositeInPlace(CDibImage* top, CDibImage* bottom, int x, int y);

// back put behind front, written into front.
void CompositeBehindInPlace(CDibImage* front, CDibImage* back, int x, int y);

// Straight-alpha BGRA pixels (rows from the top, stride bytes apart) drawn
// on image at (x, y): mode 1 over it, any other mode behind it (only on an
// image with an alpha plane).
void CompositeBgraOnImage(const BYTE* bgra, int stride, int width, int height, CDibImage* image, int mode, int x,
                          int y);

// The selection becomes exactly the formerly unselected pixels, with their
// bounding box; when every pixel was selected, a selection of no pixel.
void InvertSelection(CDibImage* image);
