// The side bars' small copies of pictures: nearest neighbours for pictures
// of many colours, the average for 1-bit ones, whose fine patterns nearest
// neighbours turn to noise.
#include "sidebars/ThumbnailShrink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// 40 x 20 pixels that each say where they came from: red 5 x column, green
// 9 x row in true colour; grey (7 x column + 13 x row) mod 256 in 8 bits.
CDibImage Numbered(DWORD bpp)
{
    CDibImage picture(40, 20, bpp);
    picture.SetGrayPalette();
    for (LONG y = 0; y < 20; y++)
        for (LONG x = 0; x < 40; x++) {
            if (bpp == 8) picture.SetPixelIndex(x, y, BYTE(7 * x + 13 * y));
            else picture.SetPixelColor(x, y, RGBQUAD{0, BYTE(9 * y), BYTE(5 * x), 0});
        }
    return picture;
}

TEST(ThumbnailShrink, ManyColoursByNearestNeighbours)
{
    const struct {
        DWORD bpp;
        LONG boxW, boxH, w, h;
    } cases[] = {{24, 10, 10, 10, 5}, {24, 8, 30, 8, 4}, {24, 50, 50, 40, 20}, {8, 10, 10, 10, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bpp) + " bits into " + std::to_string(c.boxW) + "x" + std::to_string(c.boxH));
        const CDibImage picture = Numbered(c.bpp);
        CDibImage copy;
        ASSERT_TRUE(ShrinkIntoBox(picture, c.boxW, c.boxH, copy));
        ASSERT_EQ(LONG(copy.GetWidth()), c.w);
        ASSERT_EQ(LONG(copy.GetHeight()), c.h);
        EXPECT_EQ(copy.GetBpp(), c.bpp);
        const LONG step = 40 / c.w;
        for (LONG y = 0; y < c.h; y++)
            for (LONG x = 0; x < c.w; x++) {
                const RGBQUAD p = copy.GetPixelColor(x, y), q = picture.GetPixelColor(step * x, step * y);
                ASSERT_EQ(p.rgbRed, q.rgbRed) << x << "," << y;
                ASSERT_EQ(p.rgbGreen, q.rgbGreen) << x << "," << y;
            }
    }
}

TEST(ThumbnailShrink, OneBitPatternsAverage)
{
    const struct {
        const char* name;
        bool (*white)(LONG x, LONG y);
        BYTE grey;
    } cases[] = {
        {"Checkerboard", [](LONG x, LONG y) { return ((x + y) & 1) == 1; }, 127},
        {"Columns", [](LONG x, LONG) { return (x & 1) == 1; }, 127},
        {"RowsOfOneInFour", [](LONG, LONG y) { return (y & 3) == 0; }, 63},
    };
    for (const auto& c : cases) {
        CDibImage picture(40, 20, 1);
        picture.SetGrayPalette();
        for (LONG y = 0; y < 20; y++)
            for (LONG x = 0; x < 40; x++) picture.SetPixelIndex(x, y, c.white(x, y) ? 1 : 0);
        CDibImage copy;
        ASSERT_TRUE(ShrinkIntoBox(picture, 10, 10, copy)) << c.name;
        ASSERT_EQ(copy.GetWidth(), 10u) << c.name;
        ASSERT_EQ(copy.GetHeight(), 5u) << c.name;
        for (LONG y = 0; y < 5; y++)
            for (LONG x = 0; x < 10; x++) ASSERT_EQ(copy.GetPixelColor(x, y).rgbGreen, c.grey) << c.name << " at " << x << "," << y;
    }
}

// The part of picture pixel x (of n) that copy pixel c (of size) covers, in
// units of 1 / (n x size) of a pixel's side.
long long Overlap(long x, long c, long n, long size)
{
    const long long from = std::max<long long>(1LL * x * size, 1LL * c * n);
    const long long to = std::min<long long>(1LL * (x + 1) * size, 1LL * (c + 1) * n);
    return std::max<long long>(0, to - from);
}

// Random bits of odd-sized pictures, in two greys or two colours, against
// the plain area average worked pixel by pixel: each copy pixel is the two
// colours mixed by the area of bit 1 under it, cut down to a whole level.
// Copy pixels span one picture pixel and a bit up to 68 of them.
TEST(ThumbnailShrink, OneBitAveragesAreThePlainAreaAverage)
{
    const struct {
        LONG w, h, boxW, boxH;
        RGBQUAD zero, one;
    } cases[] = {
        {37, 23, 10, 10, {0, 0, 0, 0}, {255, 255, 255, 0}},      {101, 67, 13, 17, {255, 255, 255, 0}, {0, 0, 0, 0}},
        {5, 3, 2, 2, {0, 0, 0, 0}, {255, 255, 255, 0}},          {31, 44, 7, 10, {200, 30, 90, 0}, {10, 250, 60, 0}},
        {113, 160, 112, 159, {0, 0, 0, 0}, {255, 255, 255, 0}},  {64, 9, 63, 3, {40, 40, 40, 0}, {170, 170, 170, 0}},
        {203, 131, 3, 3, {0, 0, 0, 0}, {255, 255, 255, 0}},
        // Spans of 61 pixels, most starting inside a byte and reaching into a ninth.
        {1220, 40, 20, 20, {0, 0, 0, 0}, {255, 255, 255, 0}},
    };
    unsigned seed = 12345;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " into " + std::to_string(c.boxW) + "x" +
                     std::to_string(c.boxH));
        CDibImage picture(DWORD(c.w), DWORD(c.h), 1);
        picture.SetPaletteColor(0, c.zero.rgbRed, c.zero.rgbGreen, c.zero.rgbBlue, 0);
        picture.SetPaletteColor(1, c.one.rgbRed, c.one.rgbGreen, c.one.rgbBlue, 0);
        for (LONG y = 0; y < c.h; y++)
            for (LONG x = 0; x < c.w; x++) {
                seed = seed * 1103515245u + 12345u;
                picture.SetPixelIndex(x, y, (seed >> 16) & 1);
            }
        CDibImage copy;
        ASSERT_TRUE(ShrinkIntoBox(picture, c.boxW, c.boxH, copy));
        const LONG nw = LONG(copy.GetWidth()), nh = LONG(copy.GetHeight());
        ASSERT_TRUE(nw <= c.boxW && nh <= c.boxH && (nw == c.boxW || nh == c.boxH));
        const bool grey = c.zero.rgbRed == c.zero.rgbBlue && c.one.rgbRed == c.one.rgbBlue;
        EXPECT_EQ(copy.GetBpp(), grey ? 8u : 24u);
        const long long area = 1LL * c.w * c.h;
        for (LONG v = 0; v < nh; v++)
            for (LONG u = 0; u < nw; u++) {
                // Every pixel the copy pixel can touch, and one more on each side.
                long long ones = 0;
                for (LONG y = std::max(LONG(0), v * c.h / nh - 1); y <= std::min(c.h - 1, (v + 1) * c.h / nh + 1); y++)
                    for (LONG x = std::max(LONG(0), u * c.w / nw - 1); x <= std::min(c.w - 1, (u + 1) * c.w / nw + 1); x++)
                        if (picture.GetPixelIndex(x, y))
                            ones += Overlap(x, u, c.w, nw) * Overlap(y, v, c.h, nh);
                const auto mix = [&](BYTE a, BYTE b) { return int((a * (area - ones) + b * ones) / area); };
                const RGBQUAD got = copy.GetPixelColor(u, v);
                ASSERT_EQ(mix(c.zero.rgbRed, c.one.rgbRed), got.rgbRed) << u << "," << v;
                ASSERT_EQ(mix(c.zero.rgbGreen, c.one.rgbGreen), got.rgbGreen) << u << "," << v;
                ASSERT_EQ(mix(c.zero.rgbBlue, c.one.rgbBlue), got.rgbBlue) << u << "," << v;
            }
    }
}

// Palette entries that carry alpha the view uses are not two colours to
// average: the copy keeps each side's see-through.
TEST(ThumbnailShrink, OneBitPictureWhoseEntriesCarryAlphaKeepsThem)
{
    CDibImage picture(40, 20, 1);
    picture.SetPaletteColor(0, 255, 0, 0, 255);
    picture.SetPaletteColor(1, 0, 0, 255, 60);
    picture.AlphaPaletteEnable(true);
    for (LONG y = 0; y < 20; y++)
        for (LONG x = 0; x < 40; x++) picture.SetPixelIndex(x, y, x < 20 ? 0 : 1);
    CDibImage copy;
    ASSERT_TRUE(ShrinkIntoBox(picture, 10, 10, copy));
    ASSERT_EQ(10u, copy.GetWidth());
    ASSERT_TRUE(copy.AlphaIsValid());
    // Columns two copy pixels away from where the entries meet.
    for (LONG y = 0; y < 5; y++) {
        EXPECT_EQ(255, copy.GetPixelColor(1, y).rgbRed) << y;
        EXPECT_EQ(255, copy.AlphaGet(1, y)) << y;
        EXPECT_EQ(255, copy.GetPixelColor(8, y).rgbBlue) << y;
        EXPECT_EQ(60, copy.AlphaGet(8, y)) << y;
    }
}

// A strip far longer than the box is wide keeps a row (or a column) of its
// pixels, of one bit or many.
TEST(ThumbnailShrink, AThinStripKeepsOnePixelAcross)
{
    const struct {
        LONG w, h;
        DWORD bpp;
        LONG copyW, copyH;
    } cases[] = {{40, 1, 24, 10, 1}, {1, 40, 24, 1, 10}, {40, 2, 1, 10, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + ", " + std::to_string(c.bpp) + " bits");
        const CDibImage strip(DWORD(c.w), DWORD(c.h), c.bpp);
        CDibImage copy;
        ASSERT_TRUE(ShrinkIntoBox(strip, 10, 10, copy));
        EXPECT_EQ(LONG(copy.GetWidth()), c.copyW);
        EXPECT_EQ(LONG(copy.GetHeight()), c.copyH);
    }
}

TEST(ThumbnailShrink, NoPictureOrNoBoxMakesNoCopy)
{
    CDibImage empty, copy;
    EXPECT_FALSE(ShrinkIntoBox(empty, 10, 10, copy));
    const CDibImage picture = Numbered(24);
    EXPECT_FALSE(ShrinkIntoBox(picture, 0, 10, copy));
    EXPECT_FALSE(ShrinkIntoBox(picture, 10, 0, copy));
    EXPECT_FALSE(copy.IsValid());
}

}  // namespace
