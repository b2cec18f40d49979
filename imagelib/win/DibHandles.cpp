// CDibImage and Windows objects: packed bitmaps in global memory (the
// clipboard's format), bitmap handles and icons.
#include "DibImage.h"
#include "DibReader.h"
#include "win/DibGdiRows.h"
#include "win/GdiScoped.h"

#include <cstdlib>
#include <cstring>

// The caller owns the returned block. It is movable because the clipboard takes only such memory.
HANDLE CDibImage::CopyToHandle()
{
    if (!dib) return NULL;
    const SIZE_T size = SIZE_T(GetSize());
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!block) return NULL;
    {
        gdiscoped::GlobalLock lock(block);
        if (!lock.Data()) {
            ::GlobalFree(block);
            return NULL;
        }
        memcpy(lock.Data(), dib, size);
    }
    return block;
}

bool CDibImage::CreateFromHANDLE(HANDLE block)
{
    gdiscoped::GlobalLock lock(block);
    return CreateFromPackedDib(static_cast<const BYTE*>(lock.Data()), lock.Size());
}

// With a DC the result is a device bitmap in that DC's format; without one it is a DIB section in
// the picture's own depth. The caller deletes either.
HBITMAP CDibImage::MakeBitmap(HDC dc)
{
    if (!dib) return NULL;
    const BITMAPINFO* bmi = static_cast<const BITMAPINFO*>(dib);
    if (dc) return ::CreateDIBitmap(dc, &bmi->bmiHeader, CBM_INIT, GetBits(0), bmi, DIB_RGB_COLORS);
    gdiscoped::MemoryDC mem(NULL);
    void* bits = NULL;
    HBITMAP bitmap = ::CreateDIBSection(mem.Get(), bmi, DIB_RGB_COLORS, &bits, NULL, 0);
    // The section was made from this same header, so both pixel blocks have the same layout and
    // one copy does.
    if (bitmap && bits) memcpy(bits, GetBits(0), head.biSizeImage);
    return bitmap;
}

// The old picture goes first, so a failure up to Create leaves none. When only GetDIBits fails,
// the new picture stays and lastError alone tells of it.
void CDibImage::CreateFromHBITMAP(HBITMAP bmp, HPALETTE pal)
{
    Destroy();
    if (!bmp || ::GetObjectType(bmp) != OBJ_BITMAP) return;
    BITMAP bm;
    if (!::GetObjectW(bmp, sizeof bm, &bm)) return;
    const DWORD height = DWORD(std::labs(bm.bmHeight));
    if (!Create(DWORD(bm.bmWidth), height, DWORD(bm.bmBitsPixel) * bm.bmPlanes, 0)) return;
    gdiscoped::ScreenDC screen;
    gdiscoped::SelectPalette realized(screen.Get(), pal);
    if (!GetDIBitsInto(*this, screen.Get(), bmp)) CopyErrorText(info.lastError, "GetDIBits failed");
}

void CDibImage::CreateFromHICON(HICON icon)
{
    Destroy();
    if (!icon) return;
    ICONINFO ii;
    if (!::GetIconInfo(icon, &ii)) return;
    // GetIconInfo hands out bitmaps of its own making, which must be deleted here; the colour one
    // is null for a monochrome icon.
    gdiscoped::Object<HBITMAP> colour(ii.hbmColor), maskBitmap(ii.hbmMask);

    CDibImage mask;
    mask.CreateFromHBITMAP(maskBitmap.Get());
    if (!mask.IsValid()) return;
    if (colour) {
        CreateFromHBITMAP(colour.Get());
    } else {
        // A monochrome icon's mask holds the transparency above the
        // picture, each half as tall as the icon.
        const LONG w = LONG(mask.GetWidth()), h = LONG(mask.GetHeight() / 2);
        // A 32 x 32 icon has a 32 x 64 mask: rows 32 to 64 go into this picture first, then the
        // mask is cut to rows 0 to 32. The other order would lose the picture.
        if (h <= 0 || !mask.Crop(0, h, w, 2 * h, this) || !mask.Crop(0, 0, w, h)) return;
    }
    if (!IsValid()) return;
    // An icon mask is white where the icon shows see-through, but opacity counts the other way:
    // negated, 255 becomes 0 and 0 becomes 255.
    mask.GrayScale();
    mask.Negative();
    AlphaSet(mask);
}
