// The pixel arithmetic of the mask and art-photo panels without a window. A
// mask picture marks a window: the part whose red differs from that of its
// bottom-left pixel (the image library's pixel 0, 0); a dark corner makes
// the light part the window and a light corner the dark part. The mask
// panel turns the mask into a front image laid over the photo (transparent
// in the window); both panels also shape a photo by the mask directly, and
// the art-photo panel fades the shaped photo by an opacity in percent.
#pragma once

#include "framework/Afx.h"

class CDibImage;

namespace composition {

// The front image of a mask without an alpha plane of its own: raised to
// 24 bits, alpha 255 - red on a dark corner (red below 128), red on a light
// one, so the window is transparent. A mask with an alpha plane keeps it.
void KeyMaskFront(CDibImage* mask);

// Every pixel of the front image takes the colour; its alpha stays.
void PaintMaskColour(CDibImage* mask, COLORREF colour);

// The mask at w x h, bicubic, its alpha plane too (the library's resample
// takes alpha by nearest neighbour, which turns a small mask's edge into
// steps as wide as the scale). False, the mask as it was, when it cannot be
// scaled.
bool ScaleMask(CDibImage* mask, LONG w, LONG h);

// The front image takes the picture's pixels, resampled bicubic to its size,
// and keeps its alpha plane. False, leaving the front as it was, when the
// picture cannot be brought to its size.
bool FillMaskWithPicture(CDibImage* mask, const CDibImage& picture);

// The photo's alpha (fully opaque when it has none) times the mask's window:
// alpha * r / 255 on a dark corner, alpha * (255 - r) / 255 on a light one,
// with r the red of the mask resampled bicubic to the photo's size. False,
// leaving the photo as it was, when the mask cannot be brought to its size.
bool ShapeByMask(CDibImage* photo, const CDibImage& mask);

// The size of the mask panel's result: the mask's when the photo fits the
// mask (fit mode 0), the photo's when the mask fits the photo (1), in every
// background mode.
CSize MaskResultSize(int fitMode, CSize photo, CSize mask);

// The art photo's opacity: every alpha value a := (int)(a * percent * 0.01),
// on an image that gets a fully opaque plane when it has none.
void FadeAlpha(CDibImage* image, int percent);
// The same fade written into out's alpha plane from a kept copy of the
// unfaded plane (one byte a pixel, out's layout; null: fully opaque), so an
// opacity change needs no new rendering of the photo; out's colours are
// untouched. Bit for bit what FadeAlpha gives on the unfaded picture.
void FadeAlphaFrom(const BYTE* unfaded, CDibImage* out, int percent);

}  // namespace composition
