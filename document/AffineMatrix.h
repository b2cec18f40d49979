// 2x3 affine matrices on points and rectangles, with the program's own
// rounding. A matrix is six floats m11, m12, m21, m22, dx, dy: a point
// (x, y) maps to (x m11 + y m21 + dx, x m12 + y m22 + dy).
#pragma once

#include "WinTypes.h"

// Adds 0.49999899 and truncates toward zero: positive values round to the
// nearest integer (halves down), negative ones are not mirrored (-1.7 gives
// -1). Values beyond the int range are held at its ends.
int RoundMatrixValue(float v);

// Each point in place. Nothing for a null matrix or a count below 1.
void TransformPoints(POINT* points, int count, const float m[6]);

// The bounding box of the rectangle's four mapped corners.
void TransformRectBounds(RECT* rect, const float m[6]);

// Maps the four corners and the points, then shifts all of them so that the
// corners' bounding box starts at 0, 0; nothing when that box is less than 1
// wide or high.
void TransformShapeToOrigin(POINT corners[4], POINT* points, int count, const float m[6]);

// The reverse of TransformShapeToOrigin for the rectangle's corners: points
// of the shifted space back to the rectangle's space, truncated toward zero.
// Nothing for a box less than 1 wide or high or a singular matrix.
void InverseTransformPoints(int left, int top, int right, int bottom, POINT* points, int count, const float m[6]);
