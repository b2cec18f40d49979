// Icon files of Pillow and ImageMagick read here, and icons written here read
// by Pillow.
#include "CodecInterop.h"

#include <gtest/gtest.h>

using namespace codectest;
using namespace interop;

namespace {

// The same checks run on both ways of storing an entry, so a bitmap entry and a PNG entry must
// decode to the same picture and alpha.
TEST(IcoInterop, AlphaIconsOfPillowAsBitmapsAndAsPng)
{
    for (const char* name : {"ico_rgba_bmp.ico", "ico_rgba_png.ico"}) {
        SCOPED_TRACE(name);
        CDibImage small;
        ASSERT_TRUE(small.Load(FixturePath(name).c_str(), 5)) << small.GetLastError();
        EXPECT_EQ(2, small.GetNumFrames());
        EXPECT_EQ(16u, small.GetWidth());

        CDibImage img;
        // The frame has to be chosen before Load, which decodes just that entry: frame 0 is 16
        // pixels wide and frame 1 is 32.
        img.SetFrame(1);
        ASSERT_TRUE(img.Load(FixturePath(name).c_str(), 5)) << img.GetLastError();
        EXPECT_EQ(5u, img.GetType());
        ASSERT_EQ(32u, img.GetWidth());
        ASSERT_TRUE(img.AlphaIsValid());
        ExpectPixels(img, [](int x, int y) { return Gradient(x, y, 32, 32); });
        // The pattern counts rows from the top and AlphaGet from the bottom, so row 0 of the
        // pattern is row 31 here.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) ASSERT_EQ(GradientAlpha(x, y), img.AlphaGet(x, 31 - y)) << x << "," << y;
    }
}

// The depth must be the smallest that holds the palette: 40 colours are too many for 4 bits and
// take 8.
TEST(IcoInterop, PaletteIconsOfImageMagick)
{
    struct Case {
        const char* name;
        int entries;
        WORD bpp;
    };
    for (const Case& c : {Case{"ico_pal2.ico", 2, 1}, Case{"ico_pal16.ico", 16, 4}, Case{"ico_pal40.ico", 40, 8}}) {
        SCOPED_TRACE(c.name);
        CDibImage img;
        ASSERT_TRUE(img.Load(FixturePath(c.name).c_str(), 5)) << img.GetLastError();
        EXPECT_EQ(c.bpp, img.GetBpp());
        const int n = c.entries;
        ExpectPixels(img, [n](int x, int y) { return IndexedColour(x, y, n); });
    }
}

TEST(IcoInterop, PillowReadsWhatIsWritten)
{
    SKIP_WITHOUT_PILLOW();
    CDibImage rgba = MakeRgb(24, 24);
    rgba.AlphaCreate();
    // The sum passes 255 in the last column and wraps: at (23, 23) it is 276, stored as 20.
    for (LONG y = 0; y < 24; ++y)
        for (LONG x = 0; x < 24; ++x) rgba.AlphaSet(x, y, (BYTE)(x * 11 + y));
    CDibImage mono = MakeIndexed(16, 16, 1), ega = MakeIndexed(16, 16, 4), pal = MakeIndexed(32, 32, 8),
              rgb = MakeRgb(48, 48);
    // These have no transparency, so the last argument is false; the calls for pictures with alpha
    // pass true.
    for (CDibImage* img : {&mono, &ega, &pal, &rgb}) {
        SCOPED_TRACE(img->GetBpp());
        EXPECT_TRUE(PillowReads(EncodeBytes(*img, 5), 0, *img, false));
    }
    EXPECT_TRUE(PillowReads(EncodeBytes(rgba, 5), 0, rgba, true));

    // Only the transparent index's pixels are see-through, not those of the
    // other entries of its colour.
    CDibImage twins = MakeTransparentWithTwins();
    // The expected result is built as 24-bit colour with an alpha plane, because two entries of
    // one colour can't be told apart by colour once the palette is gone.
    CDibImage seen(twins.GetWidth(), twins.GetHeight(), 24);
    seen.AlphaCreate();
    for (LONG y = 0; y < (LONG)seen.GetHeight(); ++y)
        for (LONG x = 0; x < (LONG)seen.GetWidth(); ++x) {
            seen.SetPixelColor(x, y, twins.GetPixelColor(x, y));
            // The test is on the index, so the twin entry's pixels stay opaque at 255.
            seen.AlphaSet(x, y, twins.GetPixelIndex(x, y) == twins.GetTransIndex() ? 0 : 255);
        }
    EXPECT_TRUE(PillowReads(EncodeBytes(twins, 5), 0, seen, true));
}

}  // namespace
