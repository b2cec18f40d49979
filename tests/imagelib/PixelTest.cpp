// Single pixels: where each depth keeps an index, what a read outside the
// picture gives, colours with and without alpha, transparency and lines.
#include "DibImage.h"
#include "DibTestPictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <utility>

using dibtest::Quad;

namespace {

// Checks reading and writing of single pixels against the raw bytes of the picture, against the
// rules for coordinates outside it, and against the alpha plane and transparent colour. The index
// tests run from a table of places, each naming the byte that may change. The line tests draw on a
// picture cleared to index 0, collect the nonzero pixels as a set of points, and compare that set
// with fixed points, a count or a slow reference line. That works only if the line's colour maps
// to a nonzero palette entry, so entry 1 is made white before drawing.
struct IndexPlace {
    DWORD bpp;
    LONG x;
    // May be too large for the depth; only the low bpp bits are kept, so 3 in a 1-bit picture
    // reads back as 1 and 0x1F in a 4-bit one as 0xF.
    BYTE index;
    size_t byte;     // byte of row 0 that holds the pixel
    BYTE expected;   // that byte after writing index into a zero row
};

class PixelIndexPlace : public ::testing::TestWithParam<IndexPlace> {};

TEST_P(PixelIndexPlace, WritesOnlyItsBitsAndReadsThemBack)
{
    const IndexPlace& p = GetParam();
    CDibImage img(11, 2, p.bpp);
    img.Clear(0);
    img.SetPixelIndex(p.x, 0, p.index);
    EXPECT_EQ(img.GetBits(0)[p.byte], p.expected);
    EXPECT_EQ(img.GetPixelIndex(p.x, 0), p.index & ((1 << p.bpp) - 1));
    // Goes over both rows with their padding, so a write that spills into the next pixel's byte,
    // the padding or row 1 is caught.
    for (size_t i = 0; i < img.GetEffWidth() * 2; i++) {
        if (i != p.byte) {
            EXPECT_EQ(img.GetBits(0)[i], 0) << "byte " << i;
        }
    }
}

// Pixels fill a byte from the top down. In 1 bit, x = 10 is bit 2 of byte 1, 0x80 >> 2 = 0x20. In
// 4 bits, an even x is the high half and an odd x the low half, so x = 10 gives 0xF0 in byte 5.
INSTANTIATE_TEST_SUITE_P(Depths, PixelIndexPlace,
                         ::testing::Values(IndexPlace{1, 0, 1, 0, 0x80}, IndexPlace{1, 7, 1, 0, 0x01},
                                           IndexPlace{1, 10, 3, 1, 0x20}, IndexPlace{4, 0, 0xA, 0, 0xA0},
                                           IndexPlace{4, 1, 0xA, 0, 0x0A}, IndexPlace{4, 10, 0x1F, 5, 0xF0},
                                           IndexPlace{8, 10, 200, 10, 200}));

TEST(PixelIndex, TwentyFourBitPicturesHaveNoIndex)
{
    CDibImage img(2, 2, 24);
    // Filled with 7 so that the 0 read as index can't come from the pixel data, and a stray write
    // of 3 would show.
    img.Clear(7);
    img.SetPixelIndex(0, 0, 3);
    EXPECT_EQ(img.GetPixelIndex(0, 0), 0);
    EXPECT_EQ(img.GetBits(0)[0], 7);
}

TEST(PixelIndex, OutsideGivesTransparentIndexElseFirstByte)
{
    CDibImage img(4, 4, 4);
    img.Clear(0);
    img.GetBits(0)[0] = 0xB3;
    // The fallback is the whole first byte, 0xB3, and not the 4-bit index 0xB of the first pixel.
    EXPECT_EQ(img.GetPixelIndex(-1, 0), 0xB3);
    EXPECT_EQ(img.GetPixelIndex(4, 0), 0xB3);
    img.SetTransIndex(5);
    // y = 4 is one past the last row, so the upper limits are exclusive in both directions.
    EXPECT_EQ(img.GetPixelIndex(0, 4), 5);
    img.SetPixelIndex(-1, 0, 9);   // ignored
    EXPECT_EQ(img.GetBits(0)[0], 0xB3);
}

TEST(PixelIndex, EmptyPictureReadsZeroAndIgnoresWrites)
{
    CDibImage img;
    EXPECT_EQ(img.GetPixelIndex(0, 0), 0);
    img.SetPixelIndex(0, 0, 1);
    img.SetPixelColor(0, 0, Quad(1, 2, 3));
    const RGBQUAD c = img.GetPixelColor(0, 0);
    EXPECT_EQ(c.rgbRed, 0);
}

TEST(PixelColor, OutsideA24BitPictureGivesFirstPixelOrTransparentColour)
{
    CDibImage img(3, 3, 24);
    img.Clear(0);
    img.SetPixelColor(0, 0, Quad(10, 20, 30));
    RGBQUAD c = img.GetPixelColor(-1, 0);
    EXPECT_EQ(c.rgbRed, 10);
    EXPECT_EQ(c.rgbGreen, 20);
    EXPECT_EQ(c.rgbBlue, 30);
    img.SetTransColor(Quad(1, 2, 3, 99));
    // With a transparent colour and index both set, a read outside no longer falls back to the
    // first pixel.
    img.SetTransIndex(0);
    c = img.GetPixelColor(-1, 0);
    EXPECT_EQ(c.rgbRed, 1);
    EXPECT_EQ(c.rgbReserved, 0);   // SetTransColor cleared it
}

TEST(PixelColor, OutsideAPalettePictureWithTransparentIndexGivesThatEntry)
{
    CDibImage img(3, 3, 8);
    img.Clear(0);
    img.SetPaletteColor(9, 50, 60, 70, 80);
    img.SetTransIndex(9);
    // The entry comes back whole, with its fourth byte of 80.
    const RGBQUAD c = img.GetPixelColor(5, 5);
    EXPECT_EQ(c.rgbRed, 50);
    EXPECT_EQ(c.rgbReserved, 80);
    img.SetTransIndex(300);   // no such entry: no colour, and no read past the palette
    EXPECT_EQ(img.GetPixelColor(5, 5).rgbRed, 0);
    EXPECT_EQ(img.GetTransColor().rgbRed, 0);
}

TEST(PixelColor, AlphaPlaneGivesTheFourthByte)
{
    CDibImage img(2, 1, 24);
    img.Clear(0);
    img.SetTransColor(Quad(0, 0, 0));
    img.AlphaCreate();
    img.AlphaSet(1, 0, 77);
    EXPECT_EQ(img.GetPixelColor(1, 0).rgbReserved, 77);
    EXPECT_EQ(img.GetPixelColor(0, 0).rgbReserved, 0);
    // The last argument decides whether the fourth byte of the colour goes to the alpha plane:
    // true stores 44, false below leaves it there although the colour says 55.
    img.SetPixelColor(0, 0, Quad(1, 2, 3, 44), true);
    EXPECT_EQ(img.AlphaGet(0, 0), 44);
    img.SetPixelColor(0, 0, Quad(1, 2, 3, 55), false);
    EXPECT_EQ(img.AlphaGet(0, 0), 44);
}

TEST(PixelColor, PalettePictureNeverWritesAlpha)
{
    CDibImage img(2, 2, 8);
    img.Clear(0);
    img.SetPaletteColor(3, 255, 0, 0);
    img.AlphaCreate();
    // The form with one value fills the whole plane.
    img.AlphaSet(BYTE(9));
    // (250, 0, 0) is not the colour set for entry 3, so the pixel gets the closest one, (255, 0,
    // 0). The alpha stays 9 even though writing it was asked for.
    img.SetPixelColor(1, 1, Quad(250, 0, 0, 200), true);
    EXPECT_EQ(img.GetPixelIndex(1, 1), 3);
    EXPECT_EQ(img.AlphaGet(1, 1), 9);
}

TEST(PixelColor, GreyLevelUsesTheLibraryWeights)
{
    CDibImage img(1, 1, 24);
    img.SetPixelColor(0, 0, RGB(255, 0, 0));
    // With the usual weights of 0.299 for red and 0.587 for green, the results are 76.2 and 149.7;
    // the expected values are cut down, not rounded.
    EXPECT_EQ(img.GetPixelGray(0, 0), 76);
    img.SetPixelColor(0, 0, RGB(0, 255, 0));
    EXPECT_EQ(img.GetPixelGray(0, 0), 149);
}

TEST(PixelColor, ZeroSizedPictureReadsNothingOutside)
{
    const DWORD noColumns = 0;
    CDibImage img(noColumns, 3, 24);
    ASSERT_TRUE(img.IsValid());
    img.SetTransColor(Quad(4, 5, 6));
    // Without columns even (0, 0) lies outside, and there is no first pixel to fall back on, so
    // the transparent colour is the answer.
    EXPECT_EQ(img.GetPixelColor(0, 0).rgbRed, 4);
    EXPECT_EQ(img.GetPixelIndex(0, 0), 0);
}

TEST(Transparency, FollowsTransparentColourThenAlpha)
{
    CDibImage img(2, 1, 24);
    img.Clear(0);
    EXPECT_FALSE(img.IsTransparent(0, 0));
    img.AlphaCreate();
    img.AlphaSet(1, 0, 255);
    // A new alpha plane starts at 0, which counts as fully transparent.
    EXPECT_TRUE(img.IsTransparent(0, 0));
    EXPECT_FALSE(img.IsTransparent(1, 0));
    img.SetTransColor(Quad(0, 0, 0));
    img.SetTransIndex(0);
    EXPECT_TRUE(img.IsTransparent(1, 0));   // colour match wins over alpha
    // One step of blue is enough to miss the transparent colour. The decision then falls to the
    // alpha, which is still 255 because this call doesn't touch it.
    img.SetPixelColor(1, 0, Quad(0, 0, 1));
    EXPECT_FALSE(img.IsTransparent(1, 0));
}

TEST(Transparency, PalettePictureMatchesTheIndex)
{
    CDibImage img(2, 1, 4);
    img.Clear(0);
    img.SetPixelIndex(1, 0, 6);
    img.SetTransIndex(6);
    EXPECT_TRUE(img.IsTransparent(1, 0));
    EXPECT_FALSE(img.IsTransparent(0, 0));
}

// Points set by a line, from the picture after drawing.
std::set<std::pair<LONG, LONG>> Drawn(CDibImage& img)
{
    std::set<std::pair<LONG, LONG>> points;
    for (LONG y = 0; y < LONG(img.GetHeight()); y++)
        for (LONG x = 0; x < LONG(img.GetWidth()); x++)
            if (img.GetPixelIndex(x, y)) points.insert(std::make_pair(x, y));
    return points;
}

// Bresenham's line exactly as described, one point after the other.
std::set<std::pair<LONG, LONG>> ReferenceLine(int x0, int x1, int y0, int y1, LONG w, LONG h)
{
    std::set<std::pair<LONG, LONG>> points;
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    int x = x0, y = y0;
    if (dx >= dy) {
        // Starting at half the length puts the steps in y in the middle of their stretches. For
        // (0, 0) to (4, 2) err starts at 2 and reaches 4 after the first point, so y steps at
        // once; it steps again after the third.
        int err = dx / 2;
        for (int i = 0; i <= dx; i++) {
            // Points outside are skipped but the walk goes on, so the error term at the edge is
            // that of the full line.
            if (x >= 0 && x < w && y >= 0 && y < h) points.insert(std::make_pair(x, y));
            err += dy;
            x += sx;
            if (err >= dx) {
                y += sy;
                err -= dx;
            }
        }
    } else {
        // The steep case swaps the roles: y moves on each step and x when err overflows.
        int err = dy / 2;
        for (int i = 0; i <= dy; i++) {
            if (x >= 0 && x < w && y >= 0 && y < h) points.insert(std::make_pair(x, y));
            err += dx;
            y += sy;
            if (err >= dy) {
                x += sx;
                err -= dy;
            }
        }
    }
    return points;
}

TEST(DrawLine, SetsThePointsOfTheExample)
{
    CDibImage img(8, 8, 8);
    img.Clear(0);
    img.SetPaletteColor(1, 255, 255, 255);
    // Both x come first, then both y: this is the line from (0, 0) to (4, 2).
    img.DrawLine(0, 4, 0, 2, RGB(255, 255, 255));
    const std::set<std::pair<LONG, LONG>> expected = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
    EXPECT_EQ(Drawn(img), expected);
}

TEST(DrawLine, SinglePoint)
{
    CDibImage img(5, 5, 8);
    img.Clear(0);
    img.SetPaletteColor(1, 255, 255, 255);
    img.DrawLine(2, 2, 2, 2, RGB(255, 255, 255));
    EXPECT_EQ(Drawn(img).size(), 1u);
}

struct LineCase { int x0, x1, y0, y1; };

class DrawLineClipped : public ::testing::TestWithParam<LineCase> {};

TEST_P(DrawLineClipped, MatchesThePointByPointLine)
{
    const LineCase& c = GetParam();
    CDibImage img(23, 17, 8);
    img.Clear(0);
    img.SetPaletteColor(1, 255, 255, 255);
    img.DrawLine(c.x0, c.x1, c.y0, c.y1, RGB(255, 255, 255));
    // Clipping may shorten the work but must not shift a pixel, so the whole set has to match, not
    // just the count.
    EXPECT_EQ(Drawn(img), ReferenceLine(c.x0, c.x1, c.y0, c.y1, 23, 17));
}

// The first two entries are one line in both directions, kept apart because rounding can differ
// with the starting end. The others are steep, horizontal, vertical and nearly diagonal lines, and
// one from corner to corner that needs no clipping.
INSTANTIATE_TEST_SUITE_P(Ends, DrawLineClipped,
                         ::testing::Values(LineCase{-40, 60, -7, 30}, LineCase{60, -40, 30, -7},
                                           LineCase{3, 9, -50, 70}, LineCase{22, 0, 16, 0},
                                           LineCase{-3, 30, 5, 5}, LineCase{10, 10, 40, -40},
                                           LineCase{-1000, 1000, -999, 999}));

TEST(DrawLine, FarAwayEndsFinishAndDrawTheVisiblePart)
{
    CDibImage img(16, 16, 8);
    img.Clear(0);
    img.SetPaletteColor(1, 255, 255, 255);
    // The whole span of int: a point-by-point walk would take billions of steps.
    img.DrawLine(-2147483647 - 1, 2147483647, 5, 5, RGB(255, 255, 255));
    EXPECT_EQ(Drawn(img).size(), 16u);
    img.Clear(0);
    // Both spans are 4294967295, more than an int can hold, so the differences need a wider type.
    // Being equal, they give x = y throughout.
    img.DrawLine(-2147483647 - 1, 2147483647, -2147483647 - 1, 2147483647, RGB(255, 255, 255));
    EXPECT_EQ(Drawn(img).size(), 16u);   // the diagonal
}

TEST(ColourConversions, RoundTripAndByteSwap)
{
    const RGBQUAD q = CDibImage::RGBtoRGBQUAD(RGB(1, 2, 3));
    EXPECT_EQ(q.rgbRed, 1);
    EXPECT_EQ(q.rgbBlue, 3);
    EXPECT_EQ(CDibImage::RGBQUADtoRGB(q), RGB(1, 2, 3));

    CDibImage img(2, 1, 24);   // effWidth 8
    BYTE buf[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // With 8 bytes to a row, the groups at 0 and 3 fit. The one at 6 would reach byte 8, so it
    // stays as it is although the length given is 10.
    img.RGBtoBGR(buf, 10);
    const BYTE expected[10] = {3, 2, 1, 6, 5, 4, 7, 8, 9, 10};   // groups inside effWidth only
    EXPECT_EQ(memcmp(buf, expected, 10), 0);

    CDibImage pal(2, 1, 8);
    BYTE same[3] = {1, 2, 3};
    // Only 24-bit pictures have colour triples to swap; here the buffer is left alone.
    pal.RGBtoBGR(same, 3);
    EXPECT_EQ(same[0], 1);
    img.RGBtoBGR(NULL, 3);   // no buffer: nothing
    img.RGBtoBGR(buf, -5);
}

}  // namespace
