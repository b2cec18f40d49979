// GIF frames as a viewer shows them: every frame composed over the frames
// before it on the logical screen, by each frame's disposal; the screen's
// size when the file gives none or one too small; and ordinary files read to
// the same pictures as before the composition was made whole.
#include "DibImageGIF.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"
#include "GifTestFiles.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace codectest;
using namespace giftest;

namespace {

// FNV-1a over what a decode gives: sizes, depth, palette, rows, transparency,
// frame count and delay.
uint64_t PictureHash(const CDibImage& img)
{
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* data, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const BYTE*>(data)[i]) * 1099511628211ull;
    };
    const LONG fields[] = {(LONG)img.GetWidth(), (LONG)img.GetHeight(), img.GetBpp(), img.GetTransIndex(),
                           img.GetNumFrames(), (LONG)img.GetFrameDelay()};
    add(fields, sizeof(fields));
    if (img.GetNumColors()) add(img.GetPalette(), img.GetNumColors() * sizeof(RGBQUAD));
    if (img.GetBpp() > 8 && img.GetTransIndex() >= 0) {
        const RGBQUAD c = img.GetTransColor();
        add(&c, 3);
    }
    for (DWORD y = 0; y < img.GetHeight(); ++y) add(img.GetBits(y), img.GetEffWidth());
    return h;
}

Bytes Animated(CDibImage** frames, int count, bool local)
{
    CDibImageGIF writer;
    CDibMemFile out;
    out.Open();
    if (!writer.Encode(&out, frames, count, local)) return Bytes();
    return Bytes(out.GetBuffer(false), out.GetBuffer(false) + out.Size());
}

// Frame `upTo` of the file FramesFile writes, composed by the rules alone:
// the screen starts as the first frame's transparent index (else its first
// colour); before each frame the one before is left, cleared to its
// transparent index (else the background colour, else its first colour) or
// put back as it found the screen; transparent pixels let the screen through.
std::vector<RGBQUAD> Composed(int sw, int sh, bool global, int background, const std::vector<FrameSpec>& frames,
                              int upTo)
{
    auto shift = [](const FrameSpec& f) { return f.localShift >= 0 ? f.localShift : 0; };
    std::vector<RGBQUAD> screen((size_t)sw * sh, TableColour(std::max(frames[0].trans, 0), shift(frames[0])));
    std::vector<RGBQUAD> before;
    for (int k = 0; k <= upTo; ++k) {
        if (k > 0) {
            const FrameSpec& p = frames[k - 1];
            const RGBQUAD clear = TableColour(p.trans >= 0 ? p.trans : (global ? background : 0), shift(p));
            for (int y = p.top; y < p.top + p.h; ++y)
                for (int x = p.left; x < p.left + p.w; ++x) {
                    if (p.disposal == 2) screen[(size_t)y * sw + x] = clear;
                    if (p.disposal == 3) screen[(size_t)y * sw + x] = before[(size_t)y * sw + x];
                }
        }
        const FrameSpec& f = frames[k];
        before = screen;
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x) {
                const int index = FrameIndex(x, y, k);
                if (index != f.trans) screen[(size_t)(f.top + y) * sw + f.left + x] = TableColour(index, shift(f));
            }
    }
    return screen;
}

testing::AssertionResult ShowsColours(const CDibImage& img, int sw, int sh, const std::vector<RGBQUAD>& want)
{
    if ((int)img.GetWidth() != sw || (int)img.GetHeight() != sh)
        return testing::AssertionFailure() << "size " << img.GetWidth() << " x " << img.GetHeight();
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const RGBQUAD got = img.GetPixelColor(x, sh - 1 - y), c = want[(size_t)y * sw + x];
            if (got.rgbRed != c.rgbRed || got.rgbGreen != c.rgbGreen || got.rgbBlue != c.rgbBlue)
                return testing::AssertionFailure()
                       << "at (" << x << ", " << y << "): " << (int)got.rgbRed << "," << (int)got.rgbGreen << ","
                       << (int)got.rgbBlue << " for " << (int)c.rgbRed << "," << (int)c.rgbGreen << ","
                       << (int)c.rgbBlue;
        }
    return testing::AssertionSuccess();
}

// Every frame of the file shows as Composed on a width x height screen.
void ExpectFramesComposed(const Bytes& file, bool global, const std::vector<FrameSpec>& frames, int width,
                          int height)
{
    for (int k = 0; k < (int)frames.size(); ++k) {
        SCOPED_TRACE(k);
        CDibImage img;
        img.SetFrame(k);
        ASSERT_TRUE(DecodeBytes(img, file, 2)) << img.GetLastError();
        EXPECT_EQ((LONG)frames.size(), img.GetNumFrames());
        EXPECT_TRUE(ShowsColours(img, width, height, Composed(width, height, global, 3, frames, k)));
    }
}

TEST(GifFrames, EveryFrameShowsWholeOnTheScreenAsComposedByTheDisposals)
{
    // Before, a first frame smaller than the screen lost the frames after
    // it: without a global table every frame read as the last, with one the
    // first frame's size held every frame (the second kept its top-left
    // quarter).
    std::vector<FramesCase> cases = SmallFirstFrameCases();
    for (const FramesCase& c : DisposalCases()) cases.push_back(c);
    for (const FramesCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFramesComposed(c.File(), c.global, c.frames, c.sw, c.sh);
    }
}

TEST(GifFrames, TheScreenTakesTheFramesExtentWhenItHasNoneOrTooLittle)
{
    // Before, a 0 x 0 screen refused its frame ("GIF frame has no pixels")
    // and a smaller screen cut the frames to it.
    struct Case {
        const char* name;
        int sw, sh;
        std::vector<FrameSpec> frames;
        int width, height;
    };
    const Case cases[] = {
        {"0 x 0, one frame", 0, 0, {{0, 0, 7, 5, 0, -1, -1}}, 7, 5},
        {"0 x 0, a frame off the origin", 0, 0, {{3, 2, 7, 5, 0, -1, -1}}, 10, 7},
        {"narrower than a later frame", 6, 9, {{0, 0, 6, 9, 1, -1, -1}, {4, 1, 5, 3, 1, -1, -1}}, 9, 9},
        {"lower than the first frame", 12, 3, {{1, 0, 11, 8, 1, -1, -1}}, 12, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFramesComposed(FramesFile(c.sw, c.sh, true, 3, c.frames), true, c.frames, c.width, c.height);
    }
}

TEST(GifFrames, OrdinaryFilesReadToTheSamePicturesAsBefore)
{
    // Files whose frames fill their screen, written here and by other tools;
    // the hashes are of what the reader gave before frames were composed on
    // the screen.
    CDibImage noise = MakeIndexed(300, 120, 8);
    for (DWORD y = 0; y < 120; ++y)
        for (DWORD x = 0; x < 300; ++x) noise.SetPixelIndex(x, y, (BYTE)((x * x + 7 * y) % 251));
    CDibImage a = MakeIndexed(40, 30, 8), b = MakeIndexed(40, 30, 4), c = MakeIndexed(40, 30, 8);
    for (LONG x = 0; x < 40; ++x) c.SetPixelIndex(x, 11, 200);
    b.SetPaletteColor(3, 9, 8, 7, 0);
    CDibImage* three[] = {&a, &b, &c};
    CDibImage rgb = MakeRgb(40, 31);
    CDibImage keyed = MakeRgb(23, 17);
    keyed.SetTransColor(keyed.GetPixelColor(4, 4));
    keyed.SetTransIndex(0);
    const Bytes fiveFrames = FiveFrames();
    Bytes transparent = ScreenHeader(3, 2, 128);
    PutGce(transparent, 0, 5);
    PutImage(transparent, 0, 0, 3, 2, Bytes{1, 5, 100, 0, 2, 127}, 7);
    transparent.push_back(';');

    struct Case {
        const char* name;
        Bytes file;
        int frame;
        uint64_t hash;
    };
    const Case cases[] = {
        {"one frame", EncodeBytes(noise, 2), 0, 0x900138e9cd865513ull},
        {"animated, first", Animated(three, 3, false), 0, 0x59b9e010f9090112ull},
        {"animated, second with its own colours", Animated(three, 3, false), 1, 0x99d294a60402def2ull},
        {"animated, last", Animated(three, 3, true), 2, 0x8963cd4add0fd0f2ull},
        {"true-colour tiles", EncodeBytes(rgb, 2), 0, 0x4d3313b9c5c1755ull},
        {"true-colour tiles, last", EncodeBytes(rgb, 2), 8, 0x4d3313b9c5c1755ull},
        {"keyed true-colour tiles", EncodeBytes(keyed, 2), 0, 0xc98dcb6f97089677ull},
        {"disposal 1 over a transparent index, second", fiveFrames, 1, 0xb329a8bf0e14c446ull},
        {"disposal 1 over a transparent index, last", fiveFrames, 4, 0xd6bcd8cc272ff0b7ull},
        {"transparent index", transparent, 0, 0xf55b3b9658f6bf01ull},
        {"Pillow's animation, second", testsupport::ReadFileBytes(FixturePath("gif_anim_local.gif")), 1, 0x9f49a3f70c4c898aull},
        {"ImageMagick's interlaced file", testsupport::ReadFileBytes(FixturePath("gif_interlaced.gif")), 0, 0x6b1110a60a9bb796ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.empty());
        CDibImage img;
        img.SetFrame(c.frame);
        ASSERT_TRUE(DecodeBytes(img, c.file, 2)) << img.GetLastError();
        EXPECT_EQ(c.hash, PictureHash(img));
    }
}

}  // namespace
