// CDibImage and 32-bit straight-alpha GDI+ bitmaps, both ways, and a GDI+
// bitmap drawn onto a picture over or behind it.
#pragma once

#include "DibImage.h"

#include <gdiplus.h>

// A new bitmap (delete it as a GDI+ object), or null for a null or empty
// picture. Alpha is the picture's plane, or opaque without one.
Gdiplus::Bitmap* ImageToGdiBitmap(CDibImage* image);
// A new 24-bit picture with an alpha plane (delete it), or null.
CDibImage* GdiBitmapToImage(Gdiplus::Bitmap* bitmap);
// mode 1 over the picture, any other mode behind it; at (x, y) as the
// compositing helpers place pictures.
void DrawGdiBitmapOnImage(Gdiplus::Bitmap* bitmap, CDibImage* image, int mode, int x, int y);
