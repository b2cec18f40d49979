// Pictures for the image-library tests: random pictures of awkward sizes and
// depths, and a comparison that names the first difference.
#pragma once

#include "DibImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dibtest {

struct Size { DWORD w, h; };

// Sizes whose rows need padding, single pixels, widths that are not a
// multiple of 8 or 2, sides of a whole byte of 1-bit pixels and one past,
// both sides past 64 pixels, and rows long enough for the 16-pixel row
// kernels with a remainder.
const std::vector<Size>& AwkwardSizes();
const std::vector<DWORD>& AllDepths();   // 1, 4, 8, 24

// A picture of random pixels (padding included) and, for palette pictures,
// a random palette. With alpha, a random alpha plane.
void Randomize(CDibImage& img, uint32_t seed, bool withAlpha = false);
CDibImage* NewRandom(DWORD w, DWORD h, DWORD bpp, uint32_t seed, bool withAlpha = false);

RGBQUAD Quad(BYTE r, BYTE g, BYTE b, BYTE a = 0);

// Empty when the two pictures have the same size, depth, palette, pixels
// (row padding aside) and alpha plane; otherwise the first difference.
std::string Difference(const CDibImage& a, const CDibImage& b);

// True for a true-colour picture whose alpha plane hides something: its
// colour mixes weigh by alpha.
bool HidesSomething(const CDibImage& img);

// A test name part such as "13x11x4".
std::string Name(DWORD w, DWORD h, DWORD bpp);

// Index or 24-bit colour of a pixel read straight from the buffer.
uint32_t RawPixel(const CDibImage& img, LONG x, LONG y);

// A reference picture of nw x nh, src's depth and palette: pixel (x, y) is
// src's pixel at map(x, y), moved as an index (palette pictures) or a colour
// through the per-pixel accessors, so that reads outside src give what they
// give there. With alpha, the plane takes src's alpha at the same place (0
// outside). Destination pixels for which map returns false are left alone.
using PixelMap = std::function<bool(LONG x, LONG y, LONG& sx, LONG& sy)>;
CDibImage* Remap(const CDibImage& src, DWORD nw, DWORD nh, bool withAlpha, const PixelMap& map);

}  // namespace dibtest
