// The planes of pictures that the brush canvases' stroke history keeps
// (brushpanels/StrokeHistory.h): a picture's alpha plane and its pixels,
// in the pictures' own row order (y from the bottom row), and the planes a
// cut-out canvas's dabs change.
#pragma once

#include "StrokeHistory.h"
#include "imagelib/DibImage.h"

#include <vector>

// Empty (no bits) when the picture has no such plane; pixels of fewer than
// eight bits are no plane either, since their cells share bytes.
StrokePlane AlphaPlaneOf(const CDibImage& picture);
StrokePlane PixelPlaneOf(const CDibImage& picture);

// A cut-out canvas: its dabs change only the picture's alpha (the cut-out),
// or the colour layer, its coverage and the picture composited from them.
std::vector<StrokePlane> CutoutStrokePlanes(bool alphaOnly, const CDibImage& picture, const CDibImage& layer,
                                            const CDibImage& coverage);
