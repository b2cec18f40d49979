// Rendering a layer picture through its matrix, and scaling an alpha plane:
// the shared steps of the display copy, merging and flattening.
#pragma once

#include "LayerMatrix.h"
#include "WinTypes.h"

#include <memory>

class CDibImage;

// A matrix that only moves by whole pixels, up to float rounding:
// rendering through it copies.
bool IsWholePixelTranslation(const LayerMatrix& m);

// The bounds of a rectangle through m: TransformRectBoundsExact.
void LayerRectBounds(RECT* rect, const LayerMatrix& m);

// dst = src through m with the quality of TransformImage, on the centred
// grid: dst's pixel (0, 0) lies at the corner of LayerRectBounds, and the
// content where m puts it, see-through where src shows see-through (by its
// alpha, transparent index or key colour, or palette alpha). A whole-pixel
// translation, a quarter or half turn or a mirror, also one up to float
// rounding (a turn made from a sine and a cosine), is copied exactly.
// FALSE when dst could not be made.
bool RenderThroughMatrix(const CDibImage* src, CDibImage* dst, const LayerMatrix& m, int quality);

// Whether RenderThroughMatrix resamples through m: it copies a whole-pixel
// translation, a quarter or half turn and a mirror.
bool ResamplesThrough(const LayerMatrix& m);

// What RenderThroughMatrix(placed, dst, view, kAffineNearest) draws of
// placed = RenderThroughMatrix(src, m, quality), byte for byte, where it
// resamples through both m and view: placed is not made, only its pixels
// that the view picks are resampled. FALSE when dst could not be made.
bool RenderThroughMatrices(const CDibImage* src, CDibImage* dst, const LayerMatrix& m, int quality,
                           const LayerMatrix& view);

// src as RenderThroughMatrix reads it: src itself, or where a colour key, a
// transparent index or a palette's alpha hides pixels, a true-colour copy
// with them in its alpha plane, held by copy. NULL without memory.
const CDibImage* ReadAsShown(const CDibImage* src, std::unique_ptr<CDibImage>& copy);

// Every alpha becomes min(255, alpha x num / den), truncated; a picture
// without alpha plane is opaque and gets one only when num < den. FALSE
// without memory.
bool ScaleImageAlpha(CDibImage* image, int num, int den);
