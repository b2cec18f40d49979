// CDibImage and GDI bitmaps and icons: MakeBitmap, CreateFromHBITMAP and
// CreateFromHICON.
#include "DibImage.h"
#include "win/GdiCanvas.h"
#include "PixelQuad.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::GdiObjectCount;

using testsupport::Q;

using testsupport::SameRgb;

// Red is 30x, green 50y and blue x ^ y, with y counted in stored rows from the bottom. The largest
// size used here, 7 x 5, peaks at red 180 and green 200, so no channel wraps, and a shifted,
// flipped or channel-swapped copy compares unequal.
CDibImage Pattern(DWORD w, DWORD h)
{
    CDibImage img(w, h, 24);
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++) img.SetPixelColor(x, y, Q(BYTE(30 * x), BYTE(50 * y), BYTE(x ^ y)));
    return img;
}

// Compares sizes first, since the loop reads b at a's coordinates. A failed ASSERT leaves just
// this helper, not the test that called it, so the caller carries on with its next statement.
void ExpectSamePixels(const CDibImage& a, const CDibImage& b)
{
    ASSERT_EQ(a.GetWidth(), b.GetWidth());
    ASSERT_EQ(a.GetHeight(), b.GetHeight());
    for (LONG y = 0; y < LONG(a.GetHeight()); y++)
        for (LONG x = 0; x < LONG(a.GetWidth()); x++)
            ASSERT_TRUE(SameRgb(a.GetPixelColor(x, y), b.GetPixelColor(x, y))) << x << "," << y;
}

TEST(DrawHandles, MakeBitmapAndBackWithAndWithoutADC)
{
    CDibImage img = Pattern(7, 5);
    testsupport::GdiCanvas canvas(1, 1);
    // With NULL the picture has to find a device context of its own; with the canvas it uses the
    // one given. Both must give the same 24-bit pixels back.
    for (HDC dc : {HDC(NULL), canvas.Dc()}) {
        HBITMAP bmp = img.MakeBitmap(dc);
        ASSERT_NE(bmp, nullptr);
        CDibImage back;
        back.CreateFromHBITMAP(bmp);
        EXPECT_EQ(back.GetBpp(), 24);
        ExpectSamePixels(img, back);
        // The bitmap belongs to the caller of MakeBitmap, so each round deletes its own.
        DeleteObject(bmp);
    }
    CDibImage empty;
    EXPECT_EQ(empty.MakeBitmap(NULL), nullptr);
}

TEST(DrawHandles, FromHBITMAPConvertsDepthsAndFillsThePalette)
{
    // A 32-bit DIB section becomes 24 bits; a 4-bit one keeps its palette.
    CDibImage src(3, 2, 4);
    src.SetPaletteColor(0, 0, 0, 0);
    src.SetPaletteColor(3, 250, 10, 20);
    src.SetPixelIndex(1, 1, 3);
    HBITMAP four = src.MakeBitmap(NULL);
    CDibImage back;
    back.CreateFromHBITMAP(four);
    // The depth has to survive both directions: index 3 is read back as an index, not as a colour
    // that was looked up on the way.
    EXPECT_EQ(back.GetBpp(), 4);
    EXPECT_EQ(back.GetPixelIndex(1, 1), 3);
    EXPECT_TRUE(SameRgb(back.GetPaletteColor(3), Q(250, 10, 20)));
    DeleteObject(four);

    BITMAPINFO bmi = {};
    // The positive height of 2 stores the rows bottom-up, which is why bits[0] is the bottom-left
    // pixel. Two 32-bit pixels fill a row without padding.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    DWORD* bits = nullptr;
    // The pixel memory belongs to the bitmap, so bits is valid until wide is deleted.
    HBITMAP wide = CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), NULL, 0);
    bits[0] = 0x00112233;   // bottom-left
    GdiFlush();
    // back still holds the 4-bit picture, so this also checks that a new bitmap replaces the old
    // depth and palette.
    back.CreateFromHBITMAP(wide);
    EXPECT_EQ(back.GetBpp(), 24);
    EXPECT_TRUE(SameRgb(back.GetPixelColor(0, 0), Q(0x11, 0x22, 0x33)));
    DeleteObject(wide);
}

TEST(DrawHandles, BadHandlesLeaveAnEmptyPicture)
{
    // Each case starts from a valid picture; IsValid being false afterwards then shows that the
    // failed call emptied it, not that it had never been filled.
    CDibImage img = Pattern(2, 2);
    img.CreateFromHBITMAP(NULL);
    EXPECT_FALSE(img.IsValid());
    img = Pattern(2, 2);
    img.CreateFromHBITMAP(reinterpret_cast<HBITMAP>(GetStockObject(BLACK_BRUSH)));   // not a bitmap
    EXPECT_FALSE(img.IsValid());
    img = Pattern(2, 2);
    img.CreateFromHICON(NULL);
    EXPECT_FALSE(img.IsValid());
}

// An icon of w x h: colour bitmap from colours, mask 1 (transparent) where
// transparent[i] is set.
HICON MakeIcon(int w, int h, const std::vector<COLORREF>& colours, const std::vector<bool>& transparent)
{
    CDibImage colour(w, h, 24);
    // i runs row by row from the top left, while SetPixelColor counts rows from the bottom. For 2
    // x 2, i = 0 lands on (0, 1) and i = 3 on (1, 0).
    for (int i = 0; i < w * h; i++) colour.SetPixelColor(i % w, h - 1 - i / w, colours[i]);
    HBITMAP colourBmp = colour.MakeBitmap(NULL);
    // CreateBitmap expects each mask row padded to 16 bits: a width of 2 gives (17 / 16) x 2 = 2
    // bytes a row, so 4 bytes for two rows.
    std::vector<BYTE> maskBits(size_t(((w + 15) / 16) * 2) * h, 0);
    const int stride = ((w + 15) / 16) * 2;
    for (int i = 0; i < w * h; i++)
        if (transparent[i]) maskBits[size_t(i / w) * stride + (i % w) / 8] |= BYTE(0x80 >> (i % w));
    HBITMAP maskBmp = CreateBitmap(w, h, 1, 1, maskBits.data());
    ICONINFO ii = {TRUE, 0, 0, maskBmp, colourBmp};
    HICON icon = CreateIconIndirect(&ii);
    // CreateIconIndirect copies both bitmaps, so they are deleted here. The icon itself goes to
    // the caller, who must call DestroyIcon.
    DeleteObject(colourBmp);
    DeleteObject(maskBmp);
    return icon;
}

TEST(DrawHandles, FromHICONTakesTheMaskAsAlpha)
{
    const std::vector<COLORREF> colours = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(9, 9, 9)};
    const std::vector<bool> transparent = {false, true, true, false};
    HICON icon = MakeIcon(2, 2, colours, transparent);
    ASSERT_NE(icon, nullptr);
    // Once before counting: a process's first screen DC makes the system's
    // own objects, which stay.
    CDibImage img;
    img.CreateFromHICON(icon);
    const DWORD before = GdiObjectCount();
    // Refilling the same picture three times would raise the count if a call left behind a bitmap
    // or a device context.
    for (int i = 0; i < 3; i++) img.CreateFromHICON(icon);
    EXPECT_EQ(GdiObjectCount(), before);
    DestroyIcon(icon);
    ASSERT_TRUE(img.IsValid());
    ASSERT_TRUE(img.AlphaIsValid());
    // Top-left (stored 0, 1) red and opaque; top-right transparent.
    EXPECT_TRUE(SameRgb(img.GetPixelColor(0, 1), Q(255, 0, 0)));
    EXPECT_EQ(img.AlphaGet(0, 1), 255);
    EXPECT_EQ(img.AlphaGet(1, 1), 0);
    // Stored (0, 0) is the bottom-left pixel, i = 2 in the lists, and (1, 0) is i = 3: transparent
    // and opaque.
    EXPECT_EQ(img.AlphaGet(0, 0), 0);
    EXPECT_EQ(img.AlphaGet(1, 0), 255);
}

TEST(DrawHandles, MonochromeIconTakesBothHalvesOfItsMask)
{
    // AND half on top (1 = transparent), XOR half below (the picture).
    // Rows of a monochrome bitmap are padded to 16 bits.
    const BYTE bits[] = {0x40, 0,    // AND row 0: pixel 1 transparent
                         0x00, 0,    // AND row 1
                         0x80, 0,    // XOR row 0: pixel 0 white
                         0x40, 0};   // XOR row 1: pixel 1 white
    HBITMAP mask = CreateBitmap(2, 4, 1, 1, bits);
    // Without a colour bitmap the mask holds both halves, so it is 4 rows high for an icon of 2.
    ICONINFO ii = {TRUE, 0, 0, mask, NULL};
    HICON icon = CreateIconIndirect(&ii);
    DeleteObject(mask);
    ASSERT_NE(icon, nullptr);
    CDibImage img;
    img.CreateFromHICON(icon);
    DestroyIcon(icon);
    ASSERT_TRUE(img.IsValid());
    EXPECT_EQ(img.GetHeight(), 2u);
    ASSERT_TRUE(img.AlphaIsValid());
    // AND row 0 is the icon's top row, stored row 1: pixel 1 has its bit set and gets alpha 0,
    // pixel 0 gets 255.
    EXPECT_EQ(img.AlphaGet(1, 1), 0);
    EXPECT_EQ(img.AlphaGet(0, 1), 255);
    // The colour comes from the XOR half: 0x80 sets pixel 0 of the top row white, and 0x40 leaves
    // pixel 0 of the bottom row black.
    EXPECT_EQ(img.GetPixelColor(0, 1).rgbRed, 255);
    EXPECT_EQ(img.GetPixelColor(0, 0).rgbRed, 0);
}

}  // namespace
