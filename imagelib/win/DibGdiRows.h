// Reading a GDI bitmap's pixels into a CDibImage of the same size, in the
// picture's own depth and layout.
#pragma once

#include "DibImage.h"

#include <cstring>

// Copies all rows of bmp into img through img's header and palette (Windows
// converts the depth and fills the palette); returns the rows copied, 0 on
// failure. The header inside the picture is kept as it was: GetDIBits may
// rewrite fields of the header it is given.
inline int GetDIBitsInto(CDibImage& img, HDC dc, HBITMAP bmp)
{
    if (!img.IsValid() || !dc || !bmp) return 0;
    BITMAPINFOHEADER kept;
    memcpy(&kept, img.GetDIB(), sizeof kept);
    const int rows = ::GetDIBits(dc, bmp, 0, UINT(img.GetHeight()), img.GetBits(0),
                                 static_cast<BITMAPINFO*>(img.GetDIB()), DIB_RGB_COLORS);
    memcpy(img.GetDIB(), &kept, sizeof kept);
    return rows;
}
