// Working pictures the effects build from their source: pixel copies and
// blurred copies.
#pragma once

#include "EffectProcessor.h"

#include <memory>

// Copies the pixels (and palette) of src into dst of the same size and depth;
// nothing when they are one picture. dst keeps its selection and alpha.
void CopyPixels(const CDibImage& src, CDibImage& dst);

// A full copy of src blurred with GaussianBlur(copy, copy, radius, 0, 1);
// null when memory runs out.
std::unique_ptr<CDibImage> BlurredCopy(CEffectProcessor& proc, const CDibImage& src, double radius);
