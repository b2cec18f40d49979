// WBMP files of ImageMagick read here, and WBMP files written here read by it.
#include "CodecInterop.h"

#include <gtest/gtest.h>

using namespace codectest;
using namespace interop;

namespace {

TEST(WbmpInterop, FileOfImageMagick)
{
    CDibImage img;
    ASSERT_TRUE(img.Load(FixturePath("wbmp_10x3.wbmp").c_str(), 9)) << img.GetLastError();
    ASSERT_EQ(10u, img.GetWidth());
    // y counts down from the top row here, while the image's own row 0 is the bottom one.
    ExpectPixels(img, [](int x, int y) {
        const BYTE v = TwoColourWhite(x, y) ? 255 : 0;
        RGBQUAD c = {v, v, v, 0};
        return c;
    });
}

TEST(WbmpInterop, ImageMagickReadsWhatIsWritten)
{
    if (!HaveMagick()) GTEST_SKIP() << "ImageMagick is not available";
    CDibImage img = MakeIndexed(37, 11, 1);
    // A WBMP stores no palette and is read back as black and white, so the source needs exactly
    // these two colours to compare equal. At 37 pixels, each row's fifth byte ends in 3 unused
    // bits.
    img.SetPaletteColor(0, 0, 0, 0, 0);
    img.SetPaletteColor(1, 255, 255, 255, 0);
    EXPECT_TRUE(MagickReads(EncodeBytes(img, 9), "WBMP", img));
}

}  // namespace
