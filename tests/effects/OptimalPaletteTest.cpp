// A true-colour picture reduced to its own 256-colour palette and written as
// GIF: one frame of the whole picture, close to the original, that Pillow
// and ImageMagick read as the reduced pixels (their tests skipped, and
// counted so, where a reader is missing).
#include "effects/OptimalPalette.h"
#include "imagelib/DibImageGIF.h"
#include "imagelib/DibMemFile.h"
#include "tests/imagelib/CodecInterop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

using namespace codectest;
using namespace interop;

namespace {

// Smooth gradients in every channel: many more than 256 colours.
CDibImage Photo(LONG w, LONG h)
{
    CDibImage img;
    img.Create(DWORD(w), DWORD(h), 24);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x)
            img.SetPixelColor(x, y, RGBQUAD{BYTE(x * 255 / (w - 1)), BYTE(y * 255 / (h - 1)), BYTE((x + y) & 255), 0});
    return img;
}

// The mean of the absolute channel differences over the picture.
double MeanError(const CDibImage& a, const CDibImage& b)
{
    double sum = 0;
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            sum += std::abs(p.rgbRed - q.rgbRed) + std::abs(p.rgbGreen - q.rgbGreen) + std::abs(p.rgbBlue - q.rgbBlue);
        }
    return sum / (3.0 * a.GetWidth() * a.GetHeight());
}

// The photo reduced, without and with dithering, and written as GIF.
struct Reduced {
    bool dither;
    CDibImage picture;
    Bytes file;
};

std::vector<Reduced> ReducedPhotos()
{
    std::vector<Reduced> reduced;
    for (bool dither : {false, true}) {
        CDibImage picture = Photo(105, 150);
        EXPECT_TRUE(ReduceToOptimalPalette(picture, dither)) << dither;
        const Bytes file = EncodeBytes(picture, 2);
        reduced.push_back({dither, picture, file});
    }
    return reduced;
}

TEST(OptimalPalette, ATrueColourPictureBecomesOneGifFrameCloseToIt)
{
    const CDibImage photo = Photo(105, 150);
    for (const Reduced& r : ReducedPhotos()) {
        SCOPED_TRACE(r.dither);
        ASSERT_EQ(8, r.picture.GetBpp());
        EXPECT_LT(MeanError(photo, r.picture), 6.0);
        CDibMemFile in(const_cast<BYTE*>(r.file.data()), DWORD(r.file.size()));
        CDibImageGIF gif;
        ASSERT_TRUE(gif.Decode(&in));
        EXPECT_EQ(1, gif.GetNumFrames());
        ExpectPixels(gif, [&](int x, int y) { return r.picture.GetPixelColor(x, 149 - y); });
    }
}

TEST(OptimalPalette, PillowReadsTheFrameAsReduced)
{
    SKIP_WITHOUT_PILLOW();
    for (const Reduced& r : ReducedPhotos()) EXPECT_TRUE(PillowReads(r.file, 0, r.picture, false)) << r.dither;
}

TEST(OptimalPalette, ImageMagickReadsOneWholeFrameAsReduced)
{
    SKIP_WITHOUT_MAGICK();
    for (const Reduced& r : ReducedPhotos()) {
        SCOPED_TRACE(r.dither);
        EXPECT_TRUE(MagickReads(r.file, "gif", r.picture));
        testsupport::TempDir dir;
        const std::string path = dir.File("one.gif");
        testsupport::WriteFileBytes(path, r.file);
        ASSERT_TRUE(RunTool("/usr/bin/identify -format '%wx%h%X%Y;' gif:" + path, dir));
        const Bytes said = testsupport::ReadFileBytes(dir.File("tool.log"));
        EXPECT_EQ("105x150+0+0;", std::string(said.begin(), said.end()));
    }
}

// The number of distinct colours in a picture.
size_t ColourCount(const CDibImage& picture)
{
    std::set<DWORD> colours;
    for (LONG y = 0; y < LONG(picture.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(picture.GetWidth()); ++x) {
            const RGBQUAD c = picture.GetPixelColor(x, y);
            colours.insert(DWORD(c.rgbRed) << 16 | DWORD(c.rgbGreen) << 8 | c.rgbBlue);
        }
    return colours.size();
}

// A palette made by merging near colours joined colours a level apart, though
// the palette had room for them all; with see-through pixels a GIF asks for
// 255. One colour more than asked is the first that the palette cannot hold.
TEST(OptimalPalette, APictureOfNoMoreColoursThanAskedKeepsThemExactly)
{
    const struct {
        int colours;
        unsigned asked;
    } cases[] = {{1, 256}, {255, 256}, {256, 256}, {255, 255}, {16, 16}, {17, 16}, {257, 256}};
    for (const auto& c : cases) {
        for (bool dither : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.colours << " of " << c.asked << (dither ? ", dithered" : ""));
            CDibImage picture;
            picture.Create(40, 13, 24);
            for (LONG y = 0; y < 13; ++y)
                for (LONG x = 0; x < 40; ++x) {
                    const int k = (x + 40 * y) % c.colours;
                    picture.SetPixelColor(x, y, RGBQUAD{BYTE(255 - k / 2), BYTE(k), BYTE(k / 2), 0});
                }
            const CDibImage original(picture);
            ASSERT_EQ(size_t(c.colours), ColourCount(original));
            ASSERT_TRUE(ReduceToOptimalPalette(picture, dither, c.asked));
            ASSERT_EQ(8, picture.GetBpp());
            if (unsigned(c.colours) <= c.asked) {
                EXPECT_EQ(0.0, MeanError(original, picture));
            } else {
                EXPECT_LE(ColourCount(picture), size_t(c.asked));
                EXPECT_LT(MeanError(original, picture), 6.0);
            }
        }
    }
}

TEST(OptimalPalette, AnIndexedOrEmptyPictureIsLeftAsItIs)
{
    CDibImage indexed = MakeIndexed(9, 7, 4);
    const Bytes before = EncodeBytes(indexed, 1);
    EXPECT_TRUE(ReduceToOptimalPalette(indexed, true));
    EXPECT_EQ(before, EncodeBytes(indexed, 1));
    CDibImage empty;
    EXPECT_FALSE(ReduceToOptimalPalette(empty, false));
}

}  // namespace
