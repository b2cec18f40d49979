// The splash window's picture files: a screen bitmap as a packed 24-bit
// device-independent bitmap, and that written as a .bmp file.
#pragma once

#include "framework/win/AfxWin.h"

// A global memory block holding a BITMAPINFOHEADER (24 bits per pixel, the
// given compression) and the bitmap's pixels read through the screen with
// the palette (the default one when null). Null for BI_BITFIELDS and on any
// failure; the caller frees the block with GlobalFree.
HGLOBAL BitmapToDib(HBITMAP bitmap, DWORD compression, HPALETTE palette);

// The bitmap as a .bmp file (created or truncated); FALSE when it cannot be
// converted or the file cannot be written.
BOOL WriteBitmapFile(LPCTSTR fileName, HBITMAP bitmap);
