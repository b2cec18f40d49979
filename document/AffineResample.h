// Resampling a picture through a 2x3 matrix (see AffineMatrix.h) with a
// 16.16 fixed-point inverse mapping: nearest, bilinear or bicubic.
#pragma once

#include "DibImage.h"

enum AffineQuality { kAffineNearest = 0, kAffineBilinear = 1, kAffineBicubic = 2 };

// Which point of the source a destination pixel shows.
enum AffineGrid {
    // Destination pixel (i, k) of the box shows the source at the inverse of
    // point (i + 1, k + 1), and source pixel (x, y) lies at point (x, y):
    // the content lands about a pixel up and left of where m puts it.
    kAffineGridShifted = 0,
    // A pixel is the square from (x, y) to (x + 1, y + 1) on either side:
    // the destination pixel's middle is mapped back, nearest takes the
    // source pixel it falls in, the others weigh the pixels around it
    // (held to the picture's edge pixels inside it).
    kAffineGridCentred = 1
};

// dst becomes a 24-bit picture of the mapped bounding box (on the centred
// grid the exact one of TransformRectBoundsExact) with an alpha plane; pixels that map outside src stay black and fully transparent.
// Bilinear and bicubic mix colours by their alpha, so that no colour under
// alpha 0 shows, with weights that keep a flat picture flat.
// Nothing for src == dst, a null or empty src, a null dst or matrix, a
// mapped box under one pixel, or a singular matrix.
void TransformImage(CDibImage* src, CDibImage* dst, const float m[6], int quality,
                    AffineGrid grid = kAffineGridShifted);

// What TransformImage(placed, dst, view, kAffineNearest, kAffineGridCentred)
// makes of placed = TransformImage(src, m, quality, kAffineGridCentred),
// byte for byte, without placed: only the pixels of it that the view picks
// are resampled. For a view that shrinks, where most of placed would go
// unseen. Nothing where either TransformImage would make nothing.
void TransformImageThrough(CDibImage* src, CDibImage* dst, const float m[6], int quality, const float view[6]);
