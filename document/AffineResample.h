// Resampling a picture through a 2x3 matrix (see AffineMatrix.h) with a
// 16.16 fixed-point inverse mapping: nearest, bilinear or bicubic.
#pragma once

#include "DibImage.h"

enum AffineQuality { kAffineNearest = 0, kAffineBilinear = 1, kAffineBicubic = 2 };

// dst becomes a 24-bit picture of the mapped bounding box with an alpha
// plane; pixels that map outside src stay black and fully transparent.
// Nothing for src == dst, a null or empty src, a null dst or matrix, a
// mapped box under one pixel, or a singular matrix.
void TransformImage(CDibImage* src, CDibImage* dst, const float m[6], int quality);

// The bicubic weight table T[0..512] (cubic convolution, a = -1), built once
// per process.
const int* BicubicWeights();
