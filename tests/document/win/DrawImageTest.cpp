// The four placements of a picture in a rectangle and the part mapping,
// drawn into memory DCs and a window.
#include "win/DrawImage.h"
#include "AffineResample.h"
#include "win/GdiCanvas.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::GdiCanvas;
using testsupport::Rgb;

const uint32_t kGrey = Rgb(77, 77, 77);

// A picture of one colour with a one-pixel frame of another.
CDibImage Framed(DWORD w, DWORD h, RGBQUAD inside, RGBQUAD frame)
{
    // The frame is the same on all four sides, so a Framed picture looks alike whichever end its
    // rows are stored from, and tests that use it need not care about row order.
    CDibImage img(w, h, 24);
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++)
            img.SetPixelColor(x, y, (x == 0 || y == 0 || x == LONG(w) - 1 || y == LONG(h) - 1) ? frame : inside);
    return img;
}

// RGBQUAD lists blue, green, red and a reserved byte in that order, so {0, 0, 255, 0} is red.
const RGBQUAD kRedQuad = {0, 0, 255, 0}, kBlueQuad = {255, 0, 0, 0};

// Bounding box of the canvas pixels that are not grey.
RECT Painted(const GdiCanvas& c)
{
    // The box starts inside out, so the first painted pixel sets all four sides. If nothing is
    // painted, right and bottom stay at -1, which the last check of ClippedVariantsAndPartMapping
    // relies on.
    RECT r = {c.Width(), c.Height(), -1, -1};
    for (int y = 0; y < c.Height(); y++)
        for (int x = 0; x < c.Width(); x++)
            if (c.At(x, y) != kGrey) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                // Right and bottom lie one past the last painted pixel, as in a RECT, so the box
                // compares directly with the rectangles given to the drawing calls.
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

// One row of the placement table: a w x h picture drawn into rect with the given mode, and the box
// that Painted must then report.
struct DrawModeCase {
    int mode;
    DWORD w, h;
    RECT rect;
    RECT painted;
};

TEST(DrawImage, PlacementsByMode)
{
    // Mode 1 centres the picture and shrinks it only when it is too large. 100 x 50 in 200 x 200
    // keeps its size and starts at (200 - 100) / 2 = 50 and (200 - 50) / 2 = 75. 400 x 100 is
    // halved to 200 x 50, and 300 x 300 in 200 x 100 becomes 100 x 100 with 50 free on each side.
    // Modes 2 and 3 cover the whole rectangle.
    const DrawModeCase cases[] = {
        {1, 100, 50, {0, 0, 200, 200}, {50, 75, 150, 125}},
        {1, 400, 100, {0, 0, 200, 200}, {0, 75, 200, 125}},
        {1, 300, 300, {0, 0, 200, 100}, {50, 0, 150, 100}},
        {0, 300, 300, {10, 20, 60, 40}, {10, 20, 60, 40}},    // clipped to the rectangle
        {7, 300, 300, {10, 20, 60, 40}, {10, 20, 60, 40}},    // unknown: natural
        {2, 30, 10, {5, 5, 105, 55}, {5, 5, 105, 55}},
        {3, 30, 20, {0, 0, 70, 50}, {0, 0, 70, 50}},
    };
    for (const DrawModeCase& c : cases) {
        // Each case gets a fresh canvas, since Painted would count pixels left by the case before.
        // At 220 it is larger than every rectangle in the table, so paint past the right or bottom
        // edge would widen the box.
        GdiCanvas canvas(220, 220);
        canvas.Fill(kGrey);
        CDibImage img = Framed(c.w, c.h, kRedQuad, kBlueQuad);
        DrawImageInRect(canvas.Dc(), &img, c.rect, c.mode);
        const RECT p = Painted(canvas);
        EXPECT_EQ(p.left, c.painted.left) << "mode " << c.mode << " " << c.w << "x" << c.h;
        EXPECT_EQ(p.top, c.painted.top) << "mode " << c.mode << " " << c.w << "x" << c.h;
        EXPECT_EQ(p.right, c.painted.right) << "mode " << c.mode << " " << c.w << "x" << c.h;
        EXPECT_EQ(p.bottom, c.painted.bottom) << "mode " << c.mode << " " << c.w << "x" << c.h;
    }
}

TEST(DrawImage, TileRepeatsFromTheTopLeft)
{
    GdiCanvas canvas(100, 100);
    canvas.Fill(kGrey);
    CDibImage img = Framed(30, 20, kRedQuad, kBlueQuad);
    // Tiles start at x = 5, 35, 65 and y = 5, 25, 45. The rectangle ends at 75, 55, so the last
    // column and the last row are cut to 10 pixels.
    DrawImageTile(canvas.Dc(), &img, RECT{5, 5, 75, 55});
    EXPECT_EQ(canvas.At(5, 5), Rgb(0, 0, 255));     // frame of the first tile
    EXPECT_EQ(canvas.At(35, 25), Rgb(0, 0, 255));   // corner of the tile at (35, 25)
    EXPECT_EQ(canvas.At(36, 26), Rgb(255, 0, 0));
    // x = 75 is the rectangle's exclusive right edge, so the cut tile must not reach it.
    EXPECT_EQ(canvas.At(75, 30), kGrey);
}

TEST(DrawImage, ClippedVariantsAndPartMapping)
{
    GdiCanvas canvas(220, 220);
    CDibImage img = Framed(100, 100, kRedQuad, kBlueQuad);
    canvas.Fill(kGrey);
    // The picture is stretched over 0..200 and the clip starts at 150. Only the overlap 150..200
    // may be painted, although the clip itself runs on to 400.
    DrawImageStretchClipped(canvas.Dc(), &img, RECT{0, 0, 200, 200}, RECT{150, 150, 400, 400});
    RECT p = Painted(canvas);
    EXPECT_EQ(p.left, 150);
    EXPECT_EQ(p.right, 200);

    canvas.Fill(kGrey);
    DrawImageFitClipped(canvas.Dc(), &img, RECT{0, 0, 200, 100}, RECT{0, 0, 80, 80});
    p = Painted(canvas);   // fitted at 50, 0, 100 x 100; clip leaves 50..80
    EXPECT_EQ(p.left, 50);
    EXPECT_EQ(p.right, 80);
    EXPECT_EQ(p.bottom, 80);

    // Source 10,10-60,60 of a 100 x 100 picture on 0,0-100,100: drawn 200 x
    // 200 at -20,-20, so picture pixel (10, 10) lands at (0, 0).
    CDibImage ramp(100, 100, 24);
    // Stored rows run from the bottom up, so writing to row 99 - y makes green 2 * y with y
    // counted from the top, and red 2 * x from the left. A canvas pixel's colour thus tells which
    // picture pixel landed there; the largest value, 198, still fits a BYTE.
    for (LONG y = 0; y < 100; y++)
        for (LONG x = 0; x < 100; x++) ramp.SetPixelColor(x, 99 - y, RGBQUAD{0, BYTE(2 * y), BYTE(2 * x), 0});
    canvas.Fill(kGrey);
    DrawImagePart(canvas.Dc(), &ramp, 10, 10, 60, 60, RECT{0, 0, 100, 100});
    EXPECT_EQ(canvas.At(0, 0), Rgb(20, 20, 0));
    // At scale 2 canvas pixel 99 shows picture pixel 10 + 99 / 2 = 59, whose value is 2 * 59 =
    // 118.
    EXPECT_EQ(canvas.At(99, 99), Rgb(118, 118, 0));
    EXPECT_EQ(canvas.At(100, 100), kGrey);

    canvas.Fill(kGrey);
    DrawImagePart(canvas.Dc(), &ramp, 120, 0, 150, 50, RECT{0, 0, 100, 100});   // wholly right of the picture
    DrawImageInRect(canvas.Dc(), nullptr, RECT{0, 0, 10, 10}, 0);
    DrawImageInRect(canvas.Dc(), &ramp, RECT{5, 5, 5, 50}, 2);                 // empty rectangle
    DrawImageInRect(NULL, &ramp, RECT{0, 0, 10, 10}, 2);
    // The canvas is not refilled between the four calls above, so this one check shows that none
    // of them painted.
    EXPECT_EQ(Painted(canvas).right, -1);
}

TEST(DrawImage, ModesAndARotatedPictureInAWindow)
{
    CDibImage photo(80, 60, 24);
    // The largest values are 4 * 59 = 236 and 3 * 79 = 237, so the BYTE casts lose nothing.
    for (LONG y = 0; y < 60; y++)
        for (LONG x = 0; x < 80; x++) photo.SetPixelColor(x, y, RGBQUAD{BYTE(4 * y), 90, BYTE(3 * x), 0});
    CDibImage rotated;
    // The first four values are the cosine and sine of 30 degrees, and the last two leave the
    // offset at zero.
    const float rot30[6] = {0.8660254f, 0.5f, -0.5f, 0.8660254f, 0, 0};
    TransformImage(&photo, &rotated, rot30, kAffineBicubic);
    ASSERT_TRUE(rotated.IsValid());
    testsupport::TestWindow window(500, 140, [&](HDC dc, const RECT& rc) {
        FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        for (int mode = 0; mode < 4; mode++) {
            // Four cells of 90 x 60, 100 apart, one for each mode; the rotated picture goes to the
            // right of them.
            const RECT cell = {10 + mode * 100, 10, 100 + mode * 100, 70};
            FrameRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            DrawImageInRect(dc, &photo, cell, mode);
        }
        DrawImageFit(dc, &rotated, RECT{410, 10, 490, 130});
    }, L"DrawImage");
    const testsupport::Capture cap = testsupport::CaptureClient(window.Handle());
    cap.SaveBmp("draw_image_window.bmp");
    // This point lies just inside the first cell's frame. Every photo pixel has green 90, so white
    // here would mean that the picture was not drawn.
    EXPECT_NE(cap.At(12, 12), 0xFFFFFFu);
}

}  // namespace
