// ContentMap: where a change of the background moves its content, as a map
// from the old picture's pixel space to the new one's. The layers above the
// background follow it, so that each stays over the content it lay on.
#pragma once

#include "LayerMatrix.h"

struct ContentMap {
    LayerMatrix matrix;
    // A mirror moves a layer to where its middle went but keeps the layer
    // itself as it is: a text stays readable.
    bool placeOnly = false;
    // The turn the matrix holds, clockwise on screen, for the layer's angle.
    float degrees = 0.0f;

    // The point (x, y) of the old picture in the new one.
    void Apply(float* x, float* y) const;

    // A picture that grew or shrank around its middle: the old content keeps
    // its place, the new picture's origin moving by half the change of size
    // (truncated toward zero).
    static ContentMap AroundMiddle(int oldWidth, int oldHeight, int newWidth, int newHeight);
    static ContentMap Mirror(int width);
    static ContentMap Flip(int height);
    // A quarter turn of a picture width x height, clockwise on screen when right.
    static ContentMap QuarterTurn(int width, int height, bool right);
    // The picture library's turn by any angle (clockwise on screen) onto the
    // canvas that holds the turned picture; false for an angle it refuses.
    static bool Turn(int width, int height, float degrees, ContentMap* out);
    static ContentMap Resample(int oldWidth, int oldHeight, int newWidth, int newHeight);
    // The part at (left, top) of the old picture cut out, then scaled by
    // (sx, sy).
    static ContentMap Cut(int left, int top, float sx = 1.0f, float sy = 1.0f);
    // Any placement of the old picture in the new one.
    static ContentMap Placed(const LayerMatrix& matrix);
};
