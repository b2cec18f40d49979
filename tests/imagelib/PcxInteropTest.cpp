// PCX files of Pillow read here, and PCX files written here read by Pillow.
#include "CodecInterop.h"

#include <gtest/gtest.h>

using namespace codectest;
using namespace interop;

namespace {

TEST(PcxInterop, FilesOfPillowAndOfOneBitPlanes)
{
    CDibImage mono;
    ASSERT_TRUE(mono.Load(FixturePath("pcx_1.pcx").c_str(), 8)) << mono.GetLastError();
    EXPECT_EQ(1, mono.GetBpp());
    ExpectPixels(mono, [](int x, int y) { return Grey(TwoColourWhite(x, y) ? 255 : 0); });

    CDibImage pal;
    ASSERT_TRUE(pal.Load(FixturePath("pcx_8.pcx").c_str(), 8)) << pal.GetLastError();
    EXPECT_EQ(8, pal.GetBpp());
    ExpectPixels(pal, [](int x, int y) { return IndexedColour(x, y, 13); });

    CDibImage rgb;
    ASSERT_TRUE(rgb.Load(FixturePath("pcx_24.pcx").c_str(), 8)) << rgb.GetLastError();
    EXPECT_EQ(24, rgb.GetBpp());
    ExpectPixels(rgb, [](int x, int y) { return Gradient(x, y, 7, 5); });

    CDibImage ega;
    ASSERT_TRUE(ega.Load(FixturePath("pcx_4planes.pcx").c_str(), 8)) << ega.GetLastError();
    EXPECT_EQ(4, ega.GetBpp());
    ExpectPixels(ega, [](int x, int y) { return IndexedColour(x, y, 16); });
}

TEST(PcxInterop, PillowReadsWhatIsWritten)
{
    SKIP_WITHOUT_PILLOW();
    CDibImage mono = MakeIndexed(21, 6, 1);
    mono.SetPaletteColor(0, 255, 255, 255, 0);  // written inverted
    mono.SetPaletteColor(1, 0, 0, 0, 0);
    // Pillow takes the planes of a 1-bit planar line as (width + 7) / 8 bytes,
    // not the line's even length: 29 pixels make the two agree.
    CDibImage ega = MakeIndexed(29, 6, 4), pal = MakeIndexed(21, 6, 8), rgb = MakeRgb(21, 6);
    for (CDibImage* img : {&mono, &ega, &pal, &rgb}) {
        SCOPED_TRACE(img->GetBpp());
        EXPECT_TRUE(PillowReads(EncodeBytes(*img, 8), 0, *img, false));
    }
}

TEST(PcxInterop, ImageMagickReadsPaddedPlanarLines)
{
    if (!HaveMagick()) GTEST_SKIP() << "ImageMagick is not available";
    CDibImage ega = MakeIndexed(21, 6, 4);
    EXPECT_TRUE(MagickReads(EncodeBytes(ega, 8), "PCX", ega));
}

}  // namespace
