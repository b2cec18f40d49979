// TGA files of Pillow read here, and TGA files written here read by Pillow.
#include "CodecInterop.h"

#include <gtest/gtest.h>

using namespace codectest;
using namespace interop;

namespace {

// An ASSERT returns from the whole test, so the first file that fails to load also keeps the
// palette and grey pictures from being checked; the trace puts the file's name in the message.
TEST(TgaInterop, FilesOfPillowInEveryOriginAndCoding)
{
    for (const char* name : {"tga_rgb_bottom_raw.tga", "tga_rgb_top_raw.tga", "tga_rgb_bottom_rle.tga",
                             "tga_rgb_top_rle.tga", "tga_rgba_top_rle.tga"}) {
        SCOPED_TRACE(name);
        CDibImage img;
        ASSERT_TRUE(img.Load(FixturePath(name).c_str(), 7)) << img.GetLastError();
        ASSERT_EQ(7u, img.GetWidth());
        ASSERT_EQ(5u, img.GetHeight());
        ExpectPixels(img, [](int x, int y) { return Gradient(x, y, 7, 5); });
        if (strstr(name, "rgba")) {
            ASSERT_TRUE(img.AlphaIsValid());
            // GradientAlpha counts y from the top while AlphaGet counts rows from the bottom, so
            // in a picture 5 high the fixture's row 0 is row 4 here.
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 7; ++x) EXPECT_EQ(GradientAlpha(x, y), img.AlphaGet(x, 4 - y));
        }
    }

    CDibImage pal;
    ASSERT_TRUE(pal.Load(FixturePath("tga_pal8_rle.tga").c_str(), 7)) << pal.GetLastError();
    EXPECT_EQ(8, pal.GetBpp());
    ExpectPixels(pal, [](int x, int y) { return IndexedColour(x, y, 7); });

    CDibImage grey;
    ASSERT_TRUE(grey.Load(FixturePath("tga_grey.tga").c_str(), 7)) << grey.GetLastError();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            // Pillow's grey: (299 R + 587 G + 114 B) / 1000, rounded.
            const RGBQUAD c = Gradient(x, y, 7, 5);
            // Adding 500 turns the truncating division into rounding: full green alone sums to
            // 149685, which gives 150 and not 149.
            const int want = (c.rgbRed * 299 + c.rgbGreen * 587 + c.rgbBlue * 114 + 500) / 1000;
            EXPECT_NEAR(want, grey.GetPixelColor(x, 4 - y).rgbRed, 1);
        }
}

TEST(TgaInterop, PillowReadsWhatIsWritten)
{
    SKIP_WITHOUT_PILLOW();
    CDibImage rgba = MakeRgb(13, 9);
    rgba.AlphaCreate();
    // 19 x + 3 y peaks at 252 for x = 12, y = 8, so the cast drops nothing, and no two of the 117
    // pixels share an alpha.
    for (LONG y = 0; y < 9; ++y)
        for (LONG x = 0; x < 13; ++x) rgba.AlphaSet(x, y, (BYTE)(x * 19 + y * 3));
    CDibImage rgb = MakeRgb(13, 9), pal = MakeIndexed(13, 9, 8), grey = MakeGreyRamp(13, 9);
    EXPECT_TRUE(PillowReads(EncodeBytes(rgb, 7), 0, rgb, false));
    EXPECT_TRUE(PillowReads(EncodeBytes(rgba, 7), 0, rgba, true));
    EXPECT_TRUE(PillowReads(EncodeBytes(pal, 7), 0, pal, false));
    EXPECT_TRUE(PillowReads(EncodeBytes(grey, 7), 0, grey, false));
}

}  // namespace
