// Pictures for the effect tests: random and photo-like pictures with and
// without a selection, and comparisons that name the first difference.
#pragma once

#include "EffectProcessor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace effecttest {

enum class Kind { Photo, Noise, Palette };

// A w x h picture: Photo is smooth gradients with mild noise, Noise random
// bytes, Palette an 8-bit picture with a random palette of 64 colours.
std::unique_ptr<CDibImage> MakePicture(Kind kind, DWORD w, DWORD h, uint32_t seed);
// Adds an ellipse and a rectangle to the selection (not touching the edges).
void AddSelection(CDibImage& img);
// Fills the row padding with a recognisable value.
void FillPadding(CDibImage& img, BYTE value);

// Empty when both pictures hold the same colours at every pixel (and the same
// alpha planes); otherwise the first difference.
std::string ColourDifference(const CDibImage& a, const CDibImage& b);

RGBQUAD Pixel(int r, int g, int b);
// A w x h 24-bit picture of one colour.
std::unique_ptr<CDibImage> Solid(DWORD w, DWORD h, RGBQUAD c);

// Identifies a test case in failure messages.
std::string CaseName(Kind kind, bool selection);

}  // namespace effecttest
