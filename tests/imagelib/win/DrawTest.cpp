// CDibImage on a device context: Draw's nearest-pixel scaling and blending,
// Draw2's colour key, Stretch and Tile, into memory DCs and a real window.
#include "DibImage.h"
#include "win/GdiCanvas.h"
#include "win/TestWindow.h"
#include "PixelQuad.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using testsupport::GdiCanvas;
using testsupport::GdiObjectCount;
using testsupport::Rgb;

using testsupport::Q;
// Brings a picture's colour into the packed form that the canvas and the window capture return, so
// the two can be compared directly.
uint32_t AsRgb(RGBQUAD c) { return Rgb(c.rgbRed, c.rgbGreen, c.rgbBlue); }

// A 24-bit picture whose pixel (x, y from the top) has red 40x + 10 and
// green 40y + 10.
CDibImage Numbered(DWORD w, DWORD h)
{
    // y counts from the top here, and h - 1 - y turns it into the stored row. Coordinates up to 6
    // fit a byte (40 x 6 + 10 = 250); a larger picture would wrap and no longer match NumberedAt.
    CDibImage img(w, h, 24);
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++) img.SetPixelColor(x, LONG(h) - 1 - y, Q(BYTE(40 * x + 10), BYTE(40 * y + 10), 99));
    return img;
}
// The colour expected where source pixel (x, y from the top) was painted. It has to use the same
// formula as Numbered.
uint32_t NumberedAt(LONG x, LONG y) { return Rgb(40 * x + 10, 40 * y + 10, 99); }

// Its blue of 77 differs from the 99 in each Numbered pixel, so untouched background can't be
// mistaken for paint.
const uint32_t kGrey = Rgb(77, 77, 77);

TEST(Draw, OwnSizeAtAPosition)
{
    GdiCanvas canvas(20, 12);
    canvas.Fill(kGrey);
    CDibImage img = Numbered(4, 3);
    EXPECT_EQ(img.Draw(canvas.Dc(), 10, 5), 1);
    for (LONG y = 0; y < 3; y++)
        for (LONG x = 0; x < 4; x++) EXPECT_EQ(canvas.At(10 + x, 5 + y), NumberedAt(x, y)) << x << "," << y;
    // The picture covers columns 10 to 13 and rows 5 to 7; these three pixels lie just left, right
    // and below, where an edge one too far would show.
    EXPECT_EQ(canvas.At(9, 5), kGrey);
    EXPECT_EQ(canvas.At(14, 5), kGrey);
    EXPECT_EQ(canvas.At(10, 8), kGrey);
}

TEST(Draw, RefusalsDrawNothing)
{
    GdiCanvas canvas(8, 8);
    canvas.Fill(kGrey);
    CDibImage img = Numbered(2, 2);
    CDibImage empty;
    EXPECT_EQ(img.Draw(NULL, 0, 0), 0);
    // A zero width or height is a refusal that returns 0, not a request for the picture's own
    // size.
    EXPECT_EQ(img.Draw(canvas.Dc(), 0, 0, 0, 4), 0);
    EXPECT_EQ(img.Draw(canvas.Dc(), 0, 0, 4, 0), 0);
    EXPECT_EQ(empty.Draw(canvas.Dc(), 0, 0), 0);
    EXPECT_EQ(empty.Draw2(canvas.Dc(), 0, 0), 0);
    EXPECT_EQ(empty.Stretch(canvas.Dc(), 0, 0, 4, 4), 0);
    EXPECT_EQ(img.Stretch(NULL, 0, 0, 4, 4), 0);
    RECT r = {0, 0, 8, 8};
    EXPECT_EQ(img.Tile(canvas.Dc(), NULL), 0);
    EXPECT_EQ(empty.Tile(canvas.Dc(), &r), 0);
    // A picture without columns has nothing to tile and must not loop.
    CDibImage thin;
    // Valid, yet with no columns: a tiling loop that advances by the picture's width would stand
    // still. Tile reports 1 for it, while Draw refuses with 0.
    thin.Create(0, 5, 24);
    ASSERT_TRUE(thin.IsValid());
    EXPECT_EQ(thin.Tile(canvas.Dc(), &r), 1);
    EXPECT_EQ(thin.Draw(canvas.Dc(), 0, 0), 0);
    // Switching the picture off makes Draw and Draw2 return 0 even though pixels, device context
    // and sizes are all good.
    img.Enable(false);
    EXPECT_EQ(img.Draw(canvas.Dc(), 0, 0), 0);
    EXPECT_EQ(img.Draw2(canvas.Dc(), 0, 0), 0);
    // One sweep after all the calls above: had one of them painted a pixel, the grey would be
    // gone.
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) ASSERT_EQ(canvas.At(x, y), kGrey);
    // Stretch ignores the enable flag.
    EXPECT_EQ(img.Stretch(canvas.Dc(), 0, 0, 2, 2), 1);
    EXPECT_EQ(canvas.At(0, 0), NumberedAt(0, 0));
}

TEST(Draw, ScalesByNearestPixel)
{
    GdiCanvas canvas(8, 8);
    CDibImage img = Numbered(2, 2);
    // No fill is needed, as the picture covers the whole canvas. Each source pixel becomes a 4 x 4
    // block, so the borders to probe lie between columns 3 and 4 and between rows 3 and 4.
    img.Draw(canvas.Dc(), 0, 0, 8, 8);
    EXPECT_EQ(canvas.At(0, 0), NumberedAt(0, 0));
    EXPECT_EQ(canvas.At(3, 3), NumberedAt(0, 0));
    EXPECT_EQ(canvas.At(4, 3), NumberedAt(1, 0));
    EXPECT_EQ(canvas.At(3, 4), NumberedAt(0, 1));
    EXPECT_EQ(canvas.At(7, 7), NumberedAt(1, 1));

    // Halving: columns floor(X x 2); the painted row whose lower edge is at
    // Y takes stored row 4 - ceil(Y x 2), so rows 1 and 3 from the top.
    CDibImage big = Numbered(4, 4);
    canvas.Fill(kGrey);
    big.Draw(canvas.Dc(), 0, 0, 2, 2);
    // The top painted row has its lower edge at Y = 1: stored row 4 - 2 = 2, which is row 1 from
    // the top. The second has Y = 2: stored row 0, row 3 from the top. Columns 0 and 1 take source
    // columns 0 and 2.
    EXPECT_EQ(canvas.At(0, 0), NumberedAt(0, 1));
    EXPECT_EQ(canvas.At(1, 0), NumberedAt(2, 1));
    EXPECT_EQ(canvas.At(0, 1), NumberedAt(0, 3));
    // Just right of the 2 x 2 result, so it must keep the grey.
    EXPECT_EQ(canvas.At(2, 0), kGrey);
}

TEST(Draw, PaletteDepths)
{
    // Indexes 0 and 1 exist at all three depths, so one picture serves 1, 4 and 8 bits.
    for (DWORD bpp : {1u, 4u, 8u}) {
        GdiCanvas canvas(4, 2);
        CDibImage img(3, 1, bpp);
        img.SetPaletteColor(0, 10, 20, 30);
        img.SetPaletteColor(1, 200, 100, 50);
        img.SetPixelIndex(0, 0, 1);
        img.SetPixelIndex(1, 0, 0);
        img.SetPixelIndex(2, 0, 1);
        img.Draw(canvas.Dc(), 0, 0, 3, 2);   // scaled: the sampling path
        EXPECT_EQ(canvas.At(0, 0), Rgb(200, 100, 50)) << bpp;
        // Height 1 is stretched to 2, so the second painted row repeats the single source row:
        // column 1 shows palette entry 0 there too.
        EXPECT_EQ(canvas.At(1, 1), Rgb(10, 20, 30)) << bpp;
        EXPECT_EQ(canvas.At(2, 0), Rgb(200, 100, 50)) << bpp;
    }
}

TEST(Draw, TransparentColourLeavesTheBackground)
{
    GdiCanvas canvas(4, 1);
    CDibImage img(4, 1, 24);
    img.SetPixelColor(0, 0, Q(255, 255, 255));
    img.SetPixelColor(1, 0, Q(0, 0, 255));
    img.SetPixelColor(2, 0, Q(255, 255, 255));
    img.SetPixelColor(3, 0, Q(0, 255, 0));
    // For a 24-bit picture the colour says what to leave out, and an index of 0 switches the key
    // on; the -1 further down switches it off again with the colour still set.
    img.SetTransColor(Q(255, 255, 255));
    img.SetTransIndex(0);
    canvas.Fill(Rgb(255, 0, 0));
    img.Draw(canvas.Dc(), 0, 0);
    EXPECT_EQ(canvas.At(0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(canvas.At(1, 0), Rgb(0, 0, 255));
    EXPECT_EQ(canvas.At(2, 0), Rgb(255, 0, 0));
    img.SetTransIndex(-1);
    img.Draw(canvas.Dc(), 0, 0);
    // With the key off, the white that was skipped before now covers the red background.
    EXPECT_EQ(canvas.At(0, 0), Rgb(255, 255, 255));
}

// Entries 0 and 2 hold one colour, entry 0 the transparent one: only its
// pixels leave the background, at the picture's size and scaled, through
// Draw and Draw2 alike; with the palette's alpha switched on, entry 1's
// alpha of 0 hides it too.
TEST(Draw, APalettePicturesSeeThroughPixelsAreItsTransparentIndexsAlone)
{
    const uint32_t kRed = Rgb(255, 0, 0);
    for (DWORD bpp : {4u, 8u}) {
        CDibImage img(3, 1, bpp);
        img.SetPaletteColor(0, 255, 0, 255, 255);
        img.SetPaletteColor(1, 10, 20, 30, 0);
        img.SetPaletteColor(2, 255, 0, 255, 255);
        // Pixel x holds index x, so each column of the picture stands for one palette entry.
        for (LONG x = 0; x < 3; x++) img.SetPixelIndex(x, 0, BYTE(x));
        img.SetTransIndex(0);
        for (const bool paletteAlpha : {false, true}) {
            img.AlphaPaletteEnable(paletteAlpha);
            // Entry 1 has alpha 0 but an index that isn't the transparent one, so it disappears
            // just in the rounds where the palette's alpha counts.
            const uint32_t second = paletteAlpha ? kRed : Rgb(10, 20, 30);
            for (const int scale : {1, 2}) {
                // A fresh canvas each round, or paint from an earlier round could pass for a pixel
                // that this one should have drawn.
                GdiCanvas canvas(6, 2);
                canvas.Fill(kRed);
                img.Draw(canvas.Dc(), 0, 0, 3 * scale, scale);
                SCOPED_TRACE(std::to_string(bpp) + " bits, scale " + std::to_string(scale) +
                             (paletteAlpha ? ", palette alpha" : ""));
                EXPECT_EQ(canvas.At(0, 0), kRed);
                EXPECT_EQ(canvas.At(scale, 0), second);
                // Entry 2 has the same colour as the transparent entry 0 and must still be
                // painted: a key that compared colours instead of indexes would drop it.
                EXPECT_EQ(canvas.At(2 * scale, 0), Rgb(255, 0, 255));
            }
        }
        GdiCanvas canvas(6, 2);
        canvas.Fill(kRed);
        // The loop leaves the palette's alpha switched on, yet entry 1 is expected in its own
        // colour: Draw2 keys on the index and takes no account of palette alpha. At double size
        // entry 0 covers columns 0 and 1, entry 1 columns 2 and 3, entry 2 columns 4 and 5.
        EXPECT_EQ(img.Draw2(canvas.Dc(), 0, 0, 6, 2), 1);
        EXPECT_EQ(canvas.At(1, 1), kRed) << bpp;
        EXPECT_EQ(canvas.At(2, 0), Rgb(10, 20, 30)) << bpp;
        EXPECT_EQ(canvas.At(5, 1), Rgb(255, 0, 255)) << bpp;
    }
}

TEST(Draw, AlphaPlaneAndGlobalOpacityBlend)
{
    // Alpha 128 with maximum 255 gives o = 128, and red 200 x 129 >> 8 = 100. Alpha 255 with
    // maximum 127 gives o = 127, and 200 x 128 >> 8 = 100 as well. A zero in either place gives o
    // = 0, and 200 >> 8 = 0.
    struct Case { int alpha; int alphaMax; uint32_t expected; };
    // Over black, as the merge lays a layer: s x (o + 1) >> 8 with
    // o = (alpha x (alphaMax + 1)) >> 8, 128 and 127 here.
    const Case cases[] = {
        {128, 255, Rgb(100, 50, 25)},
        {255, 127, Rgb(100, 50, 25)},
        {255, 255, Rgb(200, 100, 50)},
        {0, 255, Rgb(0, 0, 0)},
        {255, 0, Rgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        GdiCanvas canvas(2, 2);
        // Black adds nothing of its own, so the result is the picture's share of the blend alone.
        canvas.Fill(0);
        CDibImage img(2, 2, 24);
        for (LONG i = 0; i < 4; i++) img.SetPixelColor(i % 2, i / 2, Q(200, 100, 50));
        img.AlphaCreate();
        // One argument sets the whole plane, which AlphaCreate has to make first. The maximum set
        // next scales the plane's values while drawing.
        img.AlphaSet(BYTE(c.alpha));
        img.AlphaSetMax(BYTE(c.alphaMax));
        EXPECT_EQ(img.Draw(canvas.Dc(), 0, 0), 1);
        EXPECT_EQ(canvas.At(1, 1), c.expected) << c.alpha << "/" << c.alphaMax;
    }
}

TEST(Draw, PaletteAlphaWhenEnabled)
{
    GdiCanvas canvas(2, 1);
    canvas.Fill(Rgb(0, 0, 255));
    CDibImage img(2, 1, 8);
    img.SetPaletteColor(0, 255, 0, 0, 0);     // alpha byte 0: hidden
    img.SetPaletteColor(1, 0, 255, 0, 255);   // alpha byte 255: shown
    img.SetPixelIndex(0, 0, 0);
    img.SetPixelIndex(1, 0, 1);
    // Without this switch the alpha bytes in the palette have no say, and pixel 0 would be painted
    // red.
    img.AlphaPaletteEnable(true);
    img.Draw(canvas.Dc(), 0, 0);
    EXPECT_EQ(canvas.At(0, 0), Rgb(0, 0, 255));
    EXPECT_EQ(canvas.At(1, 0), Rgb(0, 255, 0));
}

TEST(Draw, ClipRectangleLimitsThePaintAndTheClipRegionComesBack)
{
    GdiCanvas canvas(10, 10);
    canvas.Fill(kGrey);
    CDibImage img(10, 10, 24);
    img.Clear(0);
    RECT clip = {2, 2, 5, 5};
    // Black on grey shows where paint landed. Right and bottom of the clip are exclusive, so (4,
    // 4) is the last pixel painted and (5, 5) stays grey.
    EXPECT_EQ(img.Draw(canvas.Dc(), 0, 0, -1, -1, &clip), 1);
    EXPECT_EQ(canvas.At(2, 2), 0u);
    EXPECT_EQ(canvas.At(4, 4), 0u);
    EXPECT_EQ(canvas.At(5, 5), kGrey);
    EXPECT_EQ(canvas.At(1, 2), kGrey);
    // No clip region before, none after: a fill reaches every pixel again.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn needs an existing region to write into. It returns 0 when the device context has
    // none, 1 when it has copied one, and -1 on an error.
    EXPECT_EQ(GetClipRgn(canvas.Dc(), rgn), 0);
    RECT all = {0, 0, 10, 10};
    // This also leaves the canvas white, which the region check below relies on.
    FillRect(canvas.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(canvas.At(9, 9), Rgb(255, 255, 255));

    // A two-part clip region is restored exactly, not grown to its box.
    HRGN left = CreateRectRgn(0, 0, 3, 10), right = CreateRectRgn(7, 0, 10, 10);
    // left now covers columns 0 to 2 and 7 to 9, with a gap between. Its bounding box would be the
    // full 10 x 10, so EqualRgn can tell the region from its box.
    CombineRgn(left, left, right, RGN_OR);
    // The device context takes a copy, so left stays usable for the comparison and has to be
    // deleted here.
    SelectClipRgn(canvas.Dc(), left);
    img.Draw(canvas.Dc(), 0, 0, -1, -1, &clip);
    ASSERT_EQ(GetClipRgn(canvas.Dc(), rgn), 1);
    EXPECT_TRUE(EqualRgn(rgn, left));
    // Clip columns 2 to 4 meet the region in column 2 alone: that column turns black, and the
    // pixel in column 4 keeps the white fill.
    EXPECT_EQ(canvas.At(2, 2), 0u);
    EXPECT_EQ(canvas.At(4, 4), Rgb(255, 255, 255));   // clipped away by the region
    SelectClipRgn(canvas.Dc(), NULL);
    DeleteObject(left);
    DeleteObject(right);
    DeleteObject(rgn);
}

TEST(Draw, HugeSizesAndPositionsAreClippedWithoutOverflow)
{
    GdiCanvas canvas(6, 6);
    canvas.Fill(kGrey);
    CDibImage img = Numbered(2, 2);
    // An alpha plane of 255 blends without changing a colour, so the expected pixels stay those of
    // Numbered.
    img.AlphaCreate();
    img.AlphaSet(BYTE(255));
    EXPECT_EQ(img.Draw(canvas.Dc(), 0, 0, INT_MAX, INT_MAX), 1);
    // At this size each source pixel covers about a billion columns and rows, so the 6 x 6 canvas
    // sees the top-left one alone.
    EXPECT_EQ(canvas.At(5, 5), NumberedAt(0, 0));
    // Position plus size goes far beyond what an int holds. Here and in the next call the picture
    // misses the canvas, which still counts as success.
    EXPECT_EQ(img.Draw(canvas.Dc(), INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX), 1);
    EXPECT_EQ(img.Draw(canvas.Dc(), INT_MIN, INT_MIN, 4, 4), 1);
}

TEST(Draw2, ColourKeyThroughRasterOperations)
{
    GdiCanvas canvas(8, 4);
    canvas.Fill(Rgb(255, 0, 0));
    CDibImage img(4, 2, 24);
    // Even columns are white, the key colour, and odd columns blue, in both rows.
    for (LONG i = 0; i < 8; i++) img.SetPixelColor(i % 4, i / 4, (i % 2) ? Q(0, 0, 255) : Q(255, 255, 255));
    img.SetTransColor(Q(255, 255, 255));
    img.SetTransIndex(0);
    // An unusual background colour, so that a Draw2 which changed it for its masks and did not put
    // it back would be caught below.
    const COLORREF bk = SetBkColor(canvas.Dc(), RGB(1, 2, 3));
    EXPECT_EQ(img.Draw2(canvas.Dc(), 0, 0, 8, 4), 1);   // twice the size
    // Doubled, source column 0 fills columns 0 and 1, where the red shows through, and source
    // column 1 fills columns 2 and 3 in blue.
    EXPECT_EQ(canvas.At(0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(canvas.At(1, 0), Rgb(255, 0, 0));
    EXPECT_EQ(canvas.At(2, 0), Rgb(0, 0, 255));
    EXPECT_EQ(canvas.At(3, 3), Rgb(0, 0, 255));
    EXPECT_EQ(GetBkColor(canvas.Dc()), RGB(1, 2, 3));
    SetBkColor(canvas.Dc(), bk);
    // Outside the visible area nothing is drawn, and that is no failure.
    EXPECT_EQ(img.Draw2(canvas.Dc(), 100, 100, 8, 4), 1);
    // Without a key: a plain stretch.
    img.SetTransIndex(-1);
    img.Draw2(canvas.Dc(), 0, 0, 8, 4);
    // White now covers the red here: with index -1 the key colour is painted like the others.
    EXPECT_EQ(canvas.At(0, 0), Rgb(255, 255, 255));
}

TEST(Tile, SixTilesWithTheLastColumnAndRowCut)
{
    GdiCanvas canvas(30, 20);
    canvas.Fill(kGrey);
    CDibImage img(10, 10, 24);
    // Colours rise by 20 a pixel from the top left, at most 180, so a canvas pixel tells which
    // tile pixel it came from.
    for (LONG y = 0; y < 10; y++)
        for (LONG x = 0; x < 10; x++) img.SetPixelColor(x, 9 - y, Q(BYTE(20 * x), BYTE(20 * y), 1));
    // 10 x 10 tiles start at columns 0, 10 and 20 and rows 0 and 10, six in all.
    RECT r = {0, 0, 25, 15};
    EXPECT_EQ(img.Tile(canvas.Dc(), &r), 1);
    EXPECT_EQ(canvas.At(0, 0), Rgb(0, 0, 1));
    EXPECT_EQ(canvas.At(10, 0), Rgb(0, 0, 1));
    // Pixel (24, 14) lies in the tile that starts at (20, 10), at its own (4, 4): 20 x 4 = 80.
    EXPECT_EQ(canvas.At(24, 14), Rgb(80, 80, 1));   // right column 5 wide, bottom row 5 high
    EXPECT_EQ(canvas.At(19, 9), Rgb(180, 180, 1));
    // The first column and row outside the rectangle: cut tiles must not run over its edge.
    EXPECT_EQ(canvas.At(25, 0), kGrey);
    EXPECT_EQ(canvas.At(0, 15), kGrey);
}

TEST(Draw, NoGdiObjectLeaks)
{
    GdiCanvas canvas(40, 40);
    CDibImage img = Numbered(5, 5);
    img.AlphaCreate();
    img.AlphaSet(BYTE(100));
    CDibImage keyed = Numbered(5, 5);
    keyed.SetTransIndex(0);
    RECT clip = {3, 3, 30, 30};
    RECT r = {0, 0, 37, 33};
    // Counted once the canvas and both pictures exist, so that just the loop's own objects can
    // change it.
    const DWORD before = GdiObjectCount();
    for (int i = 0; i < 20; i++) {
        img.Draw(canvas.Dc(), 1, 1, 33, 29, &clip);
        keyed.Draw2(canvas.Dc(), 0, 0, 20, 20);
        img.Tile(canvas.Dc(), &r);
        img.Stretch(canvas.Dc(), 0, 0, 7, 7);
        // The refused call is in the loop because an early return, too, must leave nothing behind.
        img.Draw(NULL, 0, 0);
    }
    EXPECT_EQ(GdiObjectCount(), before);
}

TEST(Draw, PictureInAWindow)
{
    CDibImage photo(120, 80, 24);
    // y is the stored row here, so the top of the picture is row 79 with green 3 x 79 = 237. The
    // largest red is 2 x 119 = 238, so neither wraps.
    for (LONG y = 0; y < 80; y++)
        for (LONG x = 0; x < 120; x++) photo.SetPixelColor(x, y, Q(BYTE(2 * x), BYTE(3 * y), 160));
    CDibImage glass(60, 60, 24);
    glass.Clear(255);
    glass.AlphaCreate();
    // Alpha climbs from 0 at the left edge to 4 x 59 = 236 at the right, so the glass fades in
    // over the photo.
    for (LONG y = 0; y < 60; y++)
        for (LONG x = 0; x < 60; x++) glass.AlphaSet(x, y, BYTE(4 * x));
    // The painter holds both pictures by reference. They are declared before the window and so
    // outlive it.
    testsupport::TestWindow window(260, 180, [&](HDC dc, const RECT& rc) {
        FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        photo.Draw(dc, 10, 10, 240, 160);
        glass.Draw(dc, 180, 100);
    }, L"Draw");
    ASSERT_NE(window.Handle(), nullptr);
    const testsupport::Capture cap = testsupport::CaptureClient(window.Handle());
    cap.SaveBmp("draw_window.bmp");
    EXPECT_EQ(cap.At(5, 5), 0u);
    // The photo's corner at (10, 10) is its top-left pixel, stored at (0, 79). It is drawn at
    // twice its size, which leaves the corner's colour alone.
    EXPECT_EQ(cap.At(10, 10), AsRgb(photo.GetPixelColor(0, 79)));
    // Right edge of the glass: alpha 236, nearly white.
    EXPECT_GT(cap.At(239, 120) & 0xFF, 200u);
}

}  // namespace
