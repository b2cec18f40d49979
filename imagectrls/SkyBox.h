// The sky-filter preview's arithmetic: the picture fitted with a margin,
// the sky box (where the sky gradient goes) in picture pixels and in client
// pixels, and the box a tracker drag leaves, kept on the picture.
#pragma once

#include "document/LayerMatrix.h"
#include "framework/Afx.h"

// The sky box in picture pixels; all 0 until a box was set.
struct SkyBoxPixels {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool IsSet() const { return x != 0.0f || y != 0.0f || width != 0.0f || height != 0.0f; }
};

// The box in client pixels (floats, as kept between drags).
struct SkyBoxClient {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

// The zoom fitting a w x h picture into a cw x ch client keeping 10
// pixels on each side (never enlarged); 0 when nothing fits.
float SkyFitZoom(int w, int h, int cw, int ch);

// The box over the picture rectangle: the sky box scaled when it is set,
// else the picture's top half.
SkyBoxClient SkyBoxOnPicture(const SkyBoxPixels& sky, const CRect& image, float zoom);
SkyBoxClient TopHalf(const CRect& image);

// The box after the picture was scrolled from `oldImage` to `newImage`.
SkyBoxClient ScrollSkyBox(const SkyBoxClient& box, const CRect& oldImage, const CRect& newImage);

// The box a drag leaves: its corners through the drag matrix (each rounded),
// their bounding box truncated and clamped into the picture, at least one
// pixel wide and high (grown on the side that did not move).
CRect DraggedSkyBox(const SkyBoxClient& box, const LayerMatrix& drag, const CRect& image);

// The box in picture pixels of a pw x ph picture shown in `image`:
// the offset at least 0, the size at least 1.
SkyBoxPixels SkyBoxInPicture(const CRect& box, const CRect& image, int pw, int ph);
