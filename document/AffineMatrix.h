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

// The matrix with every element put on the whole number it lies within
// float rounding of, when all six do (a quarter turn made from a cosine
// holds 6.1e-17 where it means 0); a copy of m otherwise. A turn by any
// other angle, or a move by a fraction of a pixel, keeps its elements: a
// move is near a whole number within a ten-thousandth of a pixel however
// long it is (or a few float steps, where one step is more).
void SnapToWholeNumbers(const float m[6], float out[6]);

// The bounding box of the rectangle's mapped corners, exact for a matrix
// of whole numbers or one that snaps to them (a move, a quarter turn, a
// mirror, a whole scale), where the rounding above would pull a corner
// left of or above the origin a pixel inward; TransformRectBounds for any
// other matrix.
void TransformRectBoundsExact(RECT* rect, const float m[6]);

// Maps the four corners and the points, then shifts all of them so that the
// corners' bounding box starts at 0, 0; nothing when that box is less than 1
// wide or high.
void TransformShapeToOrigin(POINT corners[4], POINT* points, int count, const float m[6]);

// The reverse of TransformShapeToOrigin for the rectangle's corners: points
// of the shifted space back to the rectangle's space, truncated toward zero.
// Nothing for a box less than 1 wide or high or a singular matrix.
void InverseTransformPoints(int left, int top, int right, int bottom, POINT* points, int count, const float m[6]);
