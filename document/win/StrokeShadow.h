// Outlining the visible shape of a picture (alpha >= 1) with a stroke inside,
// on or outside its edge, and a fading drop shadow; both may enlarge it.
#pragma once

#include "DibImage.h"
#include "framework/win/AfxGdi.h"

#include <gdiplus.h>

// Runs of scanned pixels >= threshold OR-ed into *region (top-down rows).
// FALSE for a null plane or region.
BOOL AlphaPlaneToRegion(const BYTE* plane, int width, int height, int firstColumn, int step, BYTE threshold,
                        HRGN* region);
// The shape of image; an image without alpha plane first gets one at 255.
BOOL ImageAlphaToRegion(CDibImage* image, HRGN* region);
// outline = the pixels of shape with a diagonal neighbour outside it.
BOOL RegionOutline(CRgn* shape, CRgn* outline);
// The outline's rectangles added to path.
void RegionOutlineToPath(CRgn* shape, Gdiplus::GraphicsPath* path);

enum StrokePosition { kStrokeInside = 0, kStrokeCentre = 1, kStrokeOutside = 2 };

void StrokeAlphaShape(CDibImage* image, float width, COLORREF colour, int opacity, int position,
                      COLORREF shadowColour, int shadowOpacity, int shadowDistance, float shadowAngle);
void ShadowAlphaShape(CDibImage* image, COLORREF colour, int opacity, int distance, float angle);
