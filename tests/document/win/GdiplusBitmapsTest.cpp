// CDibImage and GDI+ bitmaps both ways with alpha, and GDI+ bitmaps drawn
// over and behind pictures.
#include "win/GdiplusBitmaps.h"
#include "win/GdiCanvas.h"
#include "win/GdiplusSession.h"
#include "win/GradientRect.h"
#include "Compositing.h"
#include "win/TestWindow.h"
#include "PixelQuad.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// GDI+ has to be running before any of its bitmaps is made and until the last is gone. The session
// is a fixture member, so it outlives the bitmaps that are local to a test body.
class GdiplusBitmaps : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no bitmap is created without a
    // running session.
    void SetUp() override { ASSERT_TRUE(m_gdiplus.Ok()); }
    testsupport::GdiplusSession m_gdiplus;
};

using testsupport::Q;

TEST_F(GdiplusBitmaps, OpaquePictureRoundTrip)
{
    CDibImage img(3, 2, 24);
    for (LONG y = 0; y < 2; y++)
        for (LONG x = 0; x < 3; x++) img.SetPixelColor(x, y, Q(BYTE(50 * x), BYTE(100 * y), 7));
    // The test owns the returned bitmap and the picture converted back from it, so both go into a
    // unique_ptr.
    std::unique_ptr<Gdiplus::Bitmap> bmp(ImageToGdiBitmap(&img));
    ASSERT_TRUE(bmp);
    Gdiplus::Color c;
    // GDI+ counts rows from the top and CDibImage from the bottom. Pixel (2, 0) here is therefore
    // stored pixel (2, 1), with red 50 * 2 = 100 and green 100 * 1 = 100.
    bmp->GetPixel(2, 0, &c);   // top row is stored row 1
    EXPECT_EQ(c.GetA(), 255);
    EXPECT_EQ(c.GetR(), 100);
    EXPECT_EQ(c.GetG(), 100);
    std::unique_ptr<CDibImage> back(GdiBitmapToImage(bmp.get()));
    ASSERT_TRUE(back);
    // The source picture had no alpha, yet the one that comes back has it, with 255 at each pixel.
    ASSERT_TRUE(back->AlphaIsValid());
    for (LONG y = 0; y < 2; y++)
        for (LONG x = 0; x < 3; x++) {
            EXPECT_EQ(back->GetPixelColor(x, y).rgbRed, 50 * x);
            EXPECT_EQ(back->GetPixelColor(x, y).rgbGreen, 100 * y);
            EXPECT_EQ(back->AlphaGet(x, y), 255);
        }
}

TEST_F(GdiplusBitmaps, AlphaTravelsBothWays)
{
    CDibImage img(2, 1, 24);
    img.SetPixelColor(0, 0, Q(10, 20, 30));
    img.SetPixelColor(1, 0, Q(40, 50, 60));
    img.AlphaCreate();
    img.AlphaSet(0, 0, 0);
    img.AlphaSet(1, 0, 128);
    std::unique_ptr<Gdiplus::Bitmap> bmp(ImageToGdiBitmap(&img));
    ASSERT_TRUE(bmp);
    Gdiplus::Color c;
    bmp->GetPixel(1, 0, &c);
    EXPECT_EQ(c.GetA(), 128);
    // Premultiplied, the blue would be about 60 * 128 / 255 = 30.
    EXPECT_EQ(c.GetB(), 60);   // straight, not premultiplied
    std::unique_ptr<CDibImage> back(GdiBitmapToImage(bmp.get()));
    EXPECT_EQ(back->AlphaGet(0, 0), 0);
    EXPECT_EQ(back->AlphaGet(1, 0), 128);
    EXPECT_EQ(back->GetPixelColor(1, 0).rgbBlue, 60);
}

TEST_F(GdiplusBitmaps, DrawingOverAndBehind)
{
    Gdiplus::Bitmap clear(4, 4, PixelFormat32bppARGB);   // fully transparent
    CDibImage img(4, 4, 24);
    img.Clear(90);
    // The third argument picks the side: 1 draws the bitmap over the picture, 0 behind it. The
    // last two are the bitmap's left and top, counted from the picture's top-left corner.
    DrawGdiBitmapOnImage(&clear, &img, 1, 0, 0);
    EXPECT_EQ(img.GetPixelColor(2, 2).rgbRed, 90);

    Gdiplus::Bitmap solid(2, 2, PixelFormat32bppARGB);
    for (int i = 0; i < 4; i++) solid.SetPixel(i % 2, i / 2, Gdiplus::Color(255, 200, 0, 0));
    // The 2 x 2 bitmap covers columns 1 and 2 of the top two rows, which are stored rows 3 and 2.
    // Pixels (1, 3) and (2, 2) therefore turn red, while (0, 3) to the left and (1, 1) below keep
    // 90.
    DrawGdiBitmapOnImage(&solid, &img, 1, 1, 0);   // top edge on the top row
    EXPECT_EQ(img.GetPixelColor(1, 3).rgbRed, 200);
    EXPECT_EQ(img.GetPixelColor(2, 2).rgbRed, 200);
    EXPECT_EQ(img.GetPixelColor(0, 3).rgbRed, 90);
    EXPECT_EQ(img.GetPixelColor(1, 1).rgbRed, 90);

    // Behind an opaque picture nothing shows; behind a transparent one the
    // bitmap does.
    CDibImage front(4, 4, 24);
    front.Clear(30);
    front.AlphaCreate();
    front.AlphaSet(BYTE(255));
    DrawGdiBitmapOnImage(&solid, &front, 0, 0, 0);
    EXPECT_EQ(front.GetPixelColor(0, 3).rgbRed, 30);
    front.AlphaSet(BYTE(0));
    DrawGdiBitmapOnImage(&solid, &front, 0, 0, 0);
    EXPECT_EQ(front.GetPixelColor(0, 3).rgbRed, 200);
    // The opaque bitmap also fills in the alpha: where it shows behind a clear pixel, the result
    // is opaque.
    EXPECT_EQ(front.AlphaGet(0, 3), 255);
}

TEST_F(GdiplusBitmaps, NullsGiveNull)
{
    CDibImage empty;
    EXPECT_EQ(ImageToGdiBitmap(nullptr), nullptr);
    EXPECT_EQ(ImageToGdiBitmap(&empty), nullptr);
    EXPECT_EQ(GdiBitmapToImage(nullptr), nullptr);
    // These three calls have no result to compare; they must simply return when the bitmap or the
    // picture is null or the picture is empty.
    DrawGdiBitmapOnImage(nullptr, &empty, 1, 0, 0);
    Gdiplus::Bitmap b(2, 2, PixelFormat32bppARGB);
    DrawGdiBitmapOnImage(&b, nullptr, 1, 0, 0);
    DrawGdiBitmapOnImage(&b, &empty, 1, 0, 0);
}

TEST_F(GdiplusBitmaps, CompositesInAWindow)
{
    // A gradient background, a photo with a keyed-out colour composited over
    // it, and a GDI+ bitmap drawn behind a half-transparent picture.
    CDibImage photo(120, 80, 24);
    // Squares of 20 pixels alternate between pure green, which the key removes, and a yellow that
    // stays.
    for (LONG y = 0; y < 80; y++)
        for (LONG x = 0; x < 120; x++)
            photo.SetPixelColor(x, y, (x / 20 + y / 20) % 2 ? Q(0, 255, 0) : Q(240, 200, 40));
    ColorKeyToAlpha(&photo, 0, 0, 255, 0, 30);
    CDibImage behind(120, 80, 24);
    behind.Clear(255);
    behind.AlphaCreate();
    behind.AlphaSet(BYTE(100));
    Gdiplus::Bitmap ring(120, 80, PixelFormat32bppARGB);
    {
        // The inner block ends the Graphics before ring is used as a source, so nothing is still
        // drawing on the bitmap when it is read.
        Gdiplus::Graphics g(&ring);
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 30, 60, 200));
        g.FillEllipse(&brush, 10, 10, 100, 60);
    }
    DrawGdiBitmapOnImage(&ring, &behind, 0, 0, 0);
    testsupport::TestWindow window(300, 120, [&](HDC dc, const RECT& rc) {
        CDC cdc;
        cdc.Attach(dc);
        DrawGradientRect(&cdc, 0xD8316C, 0xEE4993, rc, 3);
        // The window's DC is only borrowed. A CDC deletes the DC it still holds when it is
        // destroyed, so it must be detached first; the Draw calls below go on using dc.
        cdc.Detach();
        photo.Draw(dc, 20, 20);
        behind.Draw(dc, 160, 20);
    }, L"Compositing");
    const testsupport::Capture cap = testsupport::CaptureClient(window.Handle());
    cap.SaveBmp("compositing_window.bmp");
    // With the photo at (20, 20), this is its pixel (25, 5) from the top, stored row 74. 25 / 20 +
    // 74 / 20 = 1 + 3 is even, so the square is yellow, 240, 200, 40. Pixel (5, 5) below gives 0 +
    // 3, an odd and so keyed square.
    EXPECT_EQ(cap.At(45, 25), 0xF0C828u);   // a kept colour
    EXPECT_NE(cap.At(25, 25), 0x00FF00u);   // the keyed colour shows the gradient
}

}  // namespace
