// The side bars' small copies of pictures: nearest neighbours for pictures
// of many colours, the average for 1-bit ones, whose fine patterns nearest
// neighbours turn to noise.
#include "sidebars/ThumbnailShrink.h"

#include <gtest/gtest.h>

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
