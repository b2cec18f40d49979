// GIF files of other tools read here, and GIF files written here read by Pillow.
#include "CodecInterop.h"
#include "DibImageGIF.h"
#include "GifTestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

using namespace codectest;
using namespace interop;

namespace {

// Checks GIF exchange in both directions: fixture files of other tools are decoded and compared
// with a per-pixel colour formula, and pictures encoded in memory are handed to Pillow for
// comparison. The fixture tests need just their files, while the tests that call Pillow skip
// themselves when it is absent. Where several frames of one file are decoded here, each takes a
// decode of its own, since SetFrame picks the frame beforehand.
TEST(GifInterop, InterlacedFileOfImageMagick)
{
    CDibImage img;
    img.SetFrame(0);
    ASSERT_TRUE(img.Load(FixturePath("gif_interlaced.gif").c_str(), 2)) << img.GetLastError();
    ASSERT_EQ(8u, img.GetWidth());
    ASSERT_EQ(12u, img.GetHeight());
    ExpectPixels(img, [](int x, int y) { return IndexedColour(x, y, 4); });
}

TEST(GifInterop, AnimatedFileOfPillowWithLocalTables)
{
    const std::string path = FixturePath("gif_anim_local.gif");
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // Each pass opens the file anew and closes it before the assertion, which would otherwise
        // leave the test with the file still open.
        FILE* fp = fopen(path.c_str(), "rb");
        ASSERT_NE(nullptr, fp);
        CDibImageGIF gif;
        gif.SetFrame(frame);
        const bool ok = gif.Decode(fp);
        fclose(fp);
        ASSERT_TRUE(ok) << gif.GetLastError();
        EXPECT_EQ(3, gif.GetNumFrames());
        // The delays are 10, 20 and 30, so one taken from a neighbouring frame shows up.
        EXPECT_EQ((DWORD)(10 * (frame + 1)), gif.GetFrameDelay());
        EXPECT_EQ(2, gif.GetLoops());
        char comment[256];
        gif.GetComment(comment);
        EXPECT_STREQ("tulvane", comment);
        ExpectPixels(gif, [frame](int x, int y) { return IndexedColour(x, y, 4, frame); });
    }
}

TEST(GifInterop, PillowReadsWhatEveryCoderWrites)
{
    SKIP_WITHOUT_PILLOW();
    for (DWORD option : {0u, 1u, 2u}) {
        for (DWORD bpp : {1u, 4u, 8u}) {
            SCOPED_TRACE(testing::Message() << "option " << option << " bpp " << bpp);
            CDibImage img = MakeIndexed(301, 67, bpp);
            // Breaks the regular pattern: at (3, 7) the product 21 divides by 7, so a 16-entry
            // picture gets 3 ^ 7 = 4 in place of 24 % 16 = 8.
            for (LONG y = 0; y < 67; ++y)
                for (LONG x = 0; x < 301; ++x)
                    if ((x * y) % 7 == 0) img.SetPixelIndex(x, y, (BYTE)((x ^ y) % img.GetNumColors()));
            img.SetEncodeOption(option);
            EXPECT_TRUE(PillowReads(EncodeBytes(img, 2), 0, img, false));
        }
    }
}

TEST(GifInterop, PillowReadsTrueColourTilesAndAnimatedFrames)
{
    SKIP_WITHOUT_PILLOW();
    CDibImage rgb = MakeRgb(40, 31);
    // The writer cuts tiles of 17 x 15: 40 / 17 and 31 / 15 both round up to 3, so there are 9
    // tiles and the last is frame 8.
    const Bytes tiles = EncodeBytes(rgb, 2);
    // Pillow shows the tiles as frames drawn over each other: the last one is the picture.
    EXPECT_TRUE(PillowReads(tiles, 3 * 3 - 1, rgb, false));

    CDibImage a = MakeIndexed(20, 10, 8), b = MakeIndexed(20, 10, 8), c = MakeIndexed(20, 10, 4);
    for (LONG x = 0; x < 20; ++x) b.SetPixelIndex(x, 3, 200);
    CDibImage* frames[] = {&a, &b, &c};
    CDibImageGIF writer;
    writer.SetLoops(0);
    CDibMemFile out;
    out.Open();
    ASSERT_TRUE(writer.Encode(&out, frames, 3, true));
    const Bytes file(out.GetBuffer(false), out.GetBuffer(false) + out.Size());
    for (int f = 0; f < 3; ++f) EXPECT_TRUE(PillowReads(file, f, *frames[f], false)) << f;
}

TEST(GifInterop, EveryFrameShowsAsPillowShowsIt)
{
    SKIP_WITHOUT_PILLOW();
    std::vector<giftest::FramesCase> cases = giftest::SmallFirstFrameCases();
    for (const giftest::FramesCase& c : giftest::DisposalCases()) cases.push_back(c);
    for (const giftest::FramesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = c.File();
        // Sized once up front, because the other vector keeps pointers to these elements and
        // growth would move them.
        std::vector<CDibImage> read(c.frames.size());
        std::vector<const CDibImage*> frames;
        for (size_t k = 0; k < read.size(); ++k) {
            read[k].SetFrame((LONG)k);
            ASSERT_TRUE(DecodeBytes(read[k], file, 2)) << read[k].GetLastError();
            frames.push_back(&read[k]);
        }
        EXPECT_TRUE(PillowReadsFrames(file, frames, false));
    }
}

}  // namespace
