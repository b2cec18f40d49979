// Counting levels for the histograms, and the panel's cap.
#include "imagectrls/ToneHistogram.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A w x h picture: the left half one colour, the right half another.
CDibImage TwoColours(int w, int h, RGBQUAD left, RGBQUAD right, int bpp)
{
    CDibImage img(w, h, bpp);
    // In 8 bits the pixels hold only the indexes 0 and 1, so a count that skipped the palette
    // would land in those two bins.
    if (bpp == 8) {
        img.SetPaletteColor(0, left);
        img.SetPaletteColor(1, right);
    }
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // The division rounds down: at width 5 the left colour gets two columns and the right
            // one three.
            if (bpp == 8)
                img.SetPixelIndex(x, y, x < w / 2 ? 0 : 1);
            else
                img.SetPixelColor(x, y, x < w / 2 ? left : right);
        }
    return img;
}

TEST(ToneHistogram, CountsEachKindFromTheSamePixels)
{
    // The six channel values all differ, so reading one channel for another fills the wrong bin.
    // RGBQUAD lists blue first.
    const RGBQUAD a = {30, 20, 10, 0};    // blue 30, green 20, red 10
    const RGBQUAD b = {200, 100, 50, 0};  // blue 200, green 100, red 50
    const struct {
        int kind;
        // A 4 x 4 picture has 16 pixels, 8 of each colour. For luminance the bins work out as 1810
        // / 100 = 18 and 9600 / 100 = 96, rounded down.
        int binA, binB, countEach;
    } cases[] = {
        {kHistRed, 10, 50, 8},
        {kHistGreen, 20, 100, 8},
        {kHistBlue, 30, 200, 8},
        // (30 R + 59 G + 11 B) / 100
        {kHistLuminance, (30 * 10 + 59 * 20 + 11 * 30) / 100, (30 * 50 + 59 * 100 + 11 * 200) / 100, 8},
    };
    for (int bpp : {24, 8}) {
        const CDibImage img = TwoColours(4, 4, a, b, bpp);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << bpp << " bits");
            LevelCounts counts;
            // None of the expected bins is 7, so it reads 0 afterwards only if CountLevels clears
            // the table before counting.
            counts.count[7] = 99;  // left from an earlier picture
            CountLevels(img, c.kind, counts);
            EXPECT_EQ(c.countEach, counts.count[c.binA]);
            EXPECT_EQ(c.countEach, counts.count[c.binB]);
            EXPECT_EQ(0, counts.count[7]);
            EXPECT_EQ(c.countEach, counts.maximum);
        }
    }
}

TEST(ToneHistogram, CombinedTableCountsAGreyThreeTimes)
{
    const RGBQUAD grey = {90, 90, 90, 0};
    LevelCounts counts;
    CountLevels(TwoColours(5, 2, grey, grey, 24), kHistRgb, counts);
    // 5 x 2 is 10 pixels, and each adds one for red, green and blue to the same bin: 30.
    EXPECT_EQ(30, counts.count[90]);
    EXPECT_EQ(30, counts.maximum);
}

TEST(ToneHistogram, APictureWithoutPixelsCountsNothing)
{
    LevelCounts counts;
    // Both the bin and the maximum start out stale, so an early return that left the old counts
    // standing would fail.
    counts.count[3] = 5, counts.maximum = 5;
    CountLevels(CDibImage(), kHistRgb, counts);
    EXPECT_EQ(0, counts.count[3]);
    EXPECT_EQ(0, counts.maximum);
}

TEST(ToneHistogram, CapIsAtLeastOneAndDoesNotOverflow)
{
    const struct {
        // The rows fit pixels / 25 for the combined histogram and pixels / 60 for a single one:
        // 10000 / 25 = 400, 12000 / 60 = 200. 16 / 25 rounds down to 0 and is raised to 1. In the
        // last row the pixel count, 10000000000, does not fit in 32 bits although the cap does.
        DWORD w, h;
        int kind, cap;
    } cases[] = {
        {100, 100, kHistRgb, 400}, {120, 100, kHistRed, 200}, {4, 4, kHistRgb, 1},
        {1, 1, kHistLuminance, 1}, {0, 0, kHistRgb, 1}, {100000, 100000, kHistRgb, 400000000},
    };
    for (const auto& c : cases) EXPECT_EQ(c.cap, HistogramCap(c.w, c.h, c.kind)) << c.w << " x " << c.h;
    // These results match the first argument divided by the second, or by the third where the
    // second exceeds it: 100 / 100 = 1 and 100 / 400 = 0.25. A second argument of 0 gives 0
    // instead of a division by zero.
    EXPECT_FLOAT_EQ(0.0f, HistogramFactor(100, 0, 1));
    EXPECT_FLOAT_EQ(1.0f, HistogramFactor(100, 100, 400));
    EXPECT_FLOAT_EQ(0.25f, HistogramFactor(100, 1000, 400));
}

// The row-wise count, banded over threads on a large picture, gives what
// counting each pixel gives, for every kind and also for widths whose rows
// end mid-group.
TEST(ToneHistogram, FastCountMatchesCountingEachPixel)
{
    // The fixed seed gives the same pictures on every run, so a failure can be repeated.
    std::mt19937 random(7);
    const struct {
        // 24-bit rows are padded to a multiple of 4 bytes: width 1 has one padding byte, width 64
        // none. Counted padding would show up as extra levels. 701 x 1500, over a million pixels,
        // is the large picture.
        int width, height;
    } sizes[] = {{1, 23}, {5, 23}, {37, 23}, {64, 23}, {701, 1500}};
    for (const auto& size : sizes) {
        CDibImage img(DWORD(size.width), DWORD(size.height), 24);
        for (int y = 0; y < size.height; y++)
            for (int x = 0; x < size.width; x++)
                img.SetPixelColor(x, y, RGBQUAD{BYTE(random()), BYTE(random()), BYTE(random()), 0});
        for (const int kind : {kHistRgb, kHistRed, kHistGreen, kHistBlue, kHistLuminance}) {
            SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << ", kind " << kind);
            int expected[256] = {};
            for (int y = 0; y < size.height; y++)
                for (int x = 0; x < size.width; x++) {
                    const RGBQUAD c = img.GetPixelColor(x, y);
                    const int red = c.rgbRed, green = c.rgbGreen, blue = c.rgbBlue;
                    switch (kind) {
                    case kHistRgb: ++expected[red], ++expected[green], ++expected[blue]; break;
                    case kHistRed: ++expected[red]; break;
                    case kHistGreen: ++expected[green]; break;
                    case kHistBlue: ++expected[blue]; break;
                    // The weights add up to 100, so white gives 25500 / 100 = 255 and the index
                    // stays inside the table.
                    default: ++expected[(30 * red + 59 * green + 11 * blue) / 100]; break;
                    }
                }
            LevelCounts counts;
            CountLevels(img, kind, counts);
            for (int level = 0; level < 256; level++) ASSERT_EQ(counts.count[level], expected[level]) << level;
        }
    }
}

}  // namespace
