// The exchange with GDI+ bitmaps goes through locked 32bppARGB bits; a
// failed GDI+ call stays in the bitmap's last status.
#include "win/GdiplusBitmaps.h"
#include "Compositing.h"

#include <memory>

namespace {

// Bits of the whole bitmap locked in straight ARGB, unlocked on scope exit.
class LockedBits {
public:
    // LockBits converts to PixelFormat32bppARGB whatever the bitmap's own format, so the loops
    // below can rely on four bytes per pixel in the order blue, green, red, alpha. If the lock
    // fails, m_ok stays false and the destructor leaves the bitmap alone.
    LockedBits(Gdiplus::Bitmap& bitmap, UINT mode) : m_bitmap(bitmap)
    {
        const Gdiplus::Rect all(0, 0, INT(bitmap.GetWidth()), INT(bitmap.GetHeight()));
        m_ok = bitmap.LockBits(&all, mode, PixelFormat32bppARGB, &m_data) == Gdiplus::Ok;
    }
    ~LockedBits()
    {
        if (m_ok) m_bitmap.UnlockBits(&m_data);
    }
    LockedBits(const LockedBits&) = delete;
    LockedBits& operator=(const LockedBits&) = delete;

    bool Ok() const { return m_ok; }
    // The row number is widened and signed before it is multiplied, so a negative stride, which
    // GDI+ uses for bottom-up bitmaps, steps backwards correctly.
    BYTE* Row(UINT r) const { return static_cast<BYTE*>(m_data.Scan0) + INT_PTR(r) * m_data.Stride; }
    int Stride() const { return m_data.Stride; }
    const BYTE* Scan0() const { return static_cast<const BYTE*>(m_data.Scan0); }

private:
    Gdiplus::Bitmap& m_bitmap;
    Gdiplus::BitmapData m_data = {};
    bool m_ok = false;
};

}  // namespace

Gdiplus::Bitmap* ImageToGdiBitmap(CDibImage* image)
{
    if (!image || !image->IsValid()) return nullptr;
    const UINT w = image->GetWidth(), h = image->GetHeight();
    std::unique_ptr<Gdiplus::Bitmap> bitmap(new Gdiplus::Bitmap(INT(w), INT(h), PixelFormat32bppARGB));
    if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
    {
        LockedBits bits(*bitmap, Gdiplus::ImageLockModeWrite);
        if (bits.Ok()) {
            const bool hasAlpha = image->AlphaIsValid();
            for (UINT r = 0; r < h; r++) {
                // GDI+ counts rows from the top, the picture from the bottom: with h = 3, bitmap
                // row 0 is picture row 2.
                const LONG y = LONG(h - 1 - r);
                BYTE* p = bits.Row(r);
                for (UINT x = 0; x < w; x++, p += 4) {
                    const RGBQUAD c = image->GetPixelColor(LONG(x), y);
                    p[0] = c.rgbBlue;
                    p[1] = c.rgbGreen;
                    p[2] = c.rgbRed;
                    p[3] = hasAlpha ? image->AlphaGet(LONG(x), y) : 255;
                }
            }
        }
    }
    // Ownership passes to the caller here; until then the unique_ptr frees the bitmap on every
    // early return.
    return bitmap.release();
}

CDibImage* GdiBitmapToImage(Gdiplus::Bitmap* bitmap)
{
    if (!bitmap) return nullptr;
    const UINT w = bitmap->GetWidth(), h = bitmap->GetHeight();
    if (w == 0 || h == 0) return nullptr;
    std::unique_ptr<CDibImage> image(new CDibImage(w, h, 24));
    if (!image->IsValid()) return nullptr;
    // A 24-bit picture has no room for alpha in its pixels, so the fourth byte needs a plane of
    // its own.
    image->AlphaCreate();
    if (!image->AlphaIsValid()) return nullptr;
    // Without its pixels the picture would be undefined, not a copy.
    LockedBits bits(*bitmap, Gdiplus::ImageLockModeRead);
    if (!bits.Ok()) return nullptr;
    {
        for (UINT r = 0; r < h; r++) {
            const LONG y = LONG(h - 1 - r);
            const BYTE* p = bits.Row(r);
            for (UINT x = 0; x < w; x++, p += 4) {
                // RGBQUAD lists blue, green, red, reserved, the order of the locked bytes, so they
                // are passed on unswapped.
                image->SetPixelColor(LONG(x), y, RGBQUAD{p[0], p[1], p[2], 0}, false);
                image->AlphaSet(LONG(x), y, p[3]);
            }
        }
    }
    return image.release();
}

void DrawGdiBitmapOnImage(Gdiplus::Bitmap* bitmap, CDibImage* image, int mode, int x, int y)
{
    if (!bitmap || !image || !image->IsValid()) return;
    LockedBits bits(*bitmap, Gdiplus::ImageLockModeRead);
    if (!bits.Ok()) return;
    // Scan0 points into the locked bits, so the lock must last until the compositing returns; bits
    // is released only at the end of the function.
    CompositeBgraOnImage(bits.Scan0(), bits.Stride(), INT(bitmap->GetWidth()), INT(bitmap->GetHeight()), image, mode,
                         x, y);
}
