// Painting a picture into a rectangle of a DC: natural size, fitted,
// stretched or tiled, and a part of it mapped onto a rectangle. Each does
// nothing for a null or empty picture or an empty target rectangle.
#pragma once

#include "DibImage.h"

enum ImageDrawMode { kDrawNatural = 0, kDrawFit = 1, kDrawStretch = 2, kDrawTile = 3 };

// By mode; any other mode draws as kDrawNatural.
void DrawImageInRect(HDC dc, CDibImage* image, RECT rect, int mode);
void DrawImageNatural(HDC dc, CDibImage* image, RECT rect);
void DrawImageFit(HDC dc, CDibImage* image, RECT rect);
void DrawImageStretch(HDC dc, CDibImage* image, RECT rect);
void DrawImageTile(HDC dc, CDibImage* image, RECT rect);

// Fitted as DrawImageFit, clipped to clip and the placed picture.
void DrawImageFitClipped(HDC dc, CDibImage* image, RECT rect, RECT clip);
// Stretched to rect, clipped to clip and rect.
void DrawImageStretchClipped(HDC dc, CDibImage* image, RECT rect, RECT clip);
// Scaled so that the source rectangle lands exactly on dest, clipped to it.
void DrawImagePart(HDC dc, CDibImage* image, int srcLeft, int srcTop, int srcRight, int srcBottom, RECT dest);

// Drawn into rect as CDibImage::Draw draws it, with the same pixels; at its
// own size only the part inside the DC's clip box is read, and a part
// without transparency goes to the DC in one copy instead of being blended.
void DrawImageInto(HDC dc, CDibImage* image, const RECT& rect);
