// GIF frames as a viewer shows them: every frame composed over the frames
// before it on the logical screen, by each frame's disposal; the screen
// widened by the first frame and cutting the frames after it; each frame's
// transparency its own; and ordinary files show the frames written in them
// and read as Pillow composes them.
#include "CodecInterop.h"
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

// The frames as the writer saves an animation, each asking for `disposal`.
Bytes AnimationOf(CDibImage** frames, int count, int disposal, bool local = false)
{
    CDibImageGIF writer;
    writer.SetDisposalMethod(disposal);
    CDibMemFile out;
    out.Open();
    if (!writer.Encode(&out, frames, count, local)) return Bytes();
    return Bytes(out.GetBuffer(false), out.GetBuffer(false) + out.Size());
}

// A pixel of the screen as a viewer shows it: a colour, or see-through.
struct ScreenPixel {
    RGBQUAD colour;
    bool clear;
};

// Frame `upTo` of the file FramesFile writes on a screen of sw x sh,
// composed by the rules alone (frames cut to the screen):
// the screen starts as the first frame's transparent index, see-through
// (else its first colour); before each frame the one before is left,
// cleared to its transparent index (else the background colour, else its
// first colour) or put back as it found the screen; a frame's pixels of its
// own transparent index let the screen through, and every other pixel
// shows, whatever index an earlier frame took as transparent. Only a screen
// whose first frame has a transparent index shows see-through pixels: on
// another a rectangle cleared to a transparent index takes its colour.
std::vector<ScreenPixel> Composed(int sw, int sh, bool global, int background, const std::vector<FrameSpec>& frames,
                                  int upTo)
{
    auto shift = [](const FrameSpec& f) { return f.localShift >= 0 ? f.localShift : 0; };
    const FrameSpec& first = frames[0];
    std::vector<ScreenPixel> screen((size_t)sw * sh,
                                    ScreenPixel{TableColour(std::max(first.trans, 0), shift(first)), first.trans >= 0});
    std::vector<ScreenPixel> before;
    for (int k = 0; k <= upTo; ++k) {
        if (k > 0) {
            const FrameSpec& p = frames[k - 1];
            const ScreenPixel clear = {TableColour(p.trans >= 0 ? p.trans : (global ? background : 0), shift(p)),
                                       p.trans >= 0 && first.trans >= 0};
            for (int y = p.top; y < std::min(p.top + p.h, sh); ++y)
                for (int x = p.left; x < std::min(p.left + p.w, sw); ++x) {
                    if (p.disposal == 2) screen[(size_t)y * sw + x] = clear;
                    if (p.disposal == 3) screen[(size_t)y * sw + x] = before[(size_t)y * sw + x];
                }
        }
        const FrameSpec& f = frames[k];
        before = screen;
        for (int y = 0; y < std::min(f.h, sh - f.top); ++y)
            for (int x = 0; x < std::min(f.w, sw - f.left); ++x) {
                const int index = FrameIndex(x, y, k);
                if (index != f.trans) screen[(size_t)(f.top + y) * sw + f.left + x] = {TableColour(index, shift(f)), false};
            }
    }
    return screen;
}

// The picture shows the screen: the same see-through pixels (whose hidden
// colours no viewer shows) and elsewhere the same colours.
testing::AssertionResult ShowsScreen(const CDibImage& img, int sw, int sh, const std::vector<ScreenPixel>& want)
{
    if ((int)img.GetWidth() != sw || (int)img.GetHeight() != sh)
        return testing::AssertionFailure() << "size " << img.GetWidth() << " x " << img.GetHeight();
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const RGBQUAD got = img.GetPixelColor(x, sh - 1 - y), c = want[(size_t)y * sw + x].colour;
            const bool clear = img.IsTransparent(x, sh - 1 - y), wantClear = want[(size_t)y * sw + x].clear;
            if (clear != wantClear ||
                (!clear && (got.rgbRed != c.rgbRed || got.rgbGreen != c.rgbGreen || got.rgbBlue != c.rgbBlue)))
                return testing::AssertionFailure()
                       << "at (" << x << ", " << y << "): " << (clear ? "see-through " : "") << (int)got.rgbRed << ","
                       << (int)got.rgbGreen << "," << (int)got.rgbBlue << " for " << (wantClear ? "see-through " : "")
                       << (int)c.rgbRed << "," << (int)c.rgbGreen << "," << (int)c.rgbBlue;
        }
    return testing::AssertionSuccess();
}

// A picture as the screen shows it, rows from the top: its colours, and
// see-through where it is.
std::vector<ScreenPixel> ScreenOf(const CDibImage& picture)
{
    std::vector<ScreenPixel> screen;
    for (LONG y = LONG(picture.GetHeight()) - 1; y >= 0; --y)
        for (LONG x = 0; x < LONG(picture.GetWidth()); ++x)
            screen.push_back({picture.GetPixelColor(x, y), picture.IsTransparent(x, y)});
    return screen;
}

// A screen `width` pixels wide with the picture drawn on it at (left, top),
// rows from the top: the picture's see-through pixels let the screen show.
std::vector<ScreenPixel> DrawnOver(std::vector<ScreenPixel> screen, int width, const CDibImage& picture, int left,
                                   int top)
{
    const std::vector<ScreenPixel> drawn = ScreenOf(picture);
    const int w = int(picture.GetWidth()), h = int(picture.GetHeight());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!drawn[size_t(y * w + x)].clear)
                screen[size_t((top + y) * width + left + x)] = drawn[size_t(y * w + x)];
    return screen;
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
        EXPECT_TRUE(ShowsScreen(img, width, height, Composed(width, height, global, 3, frames, k)));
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

TEST(GifFrames, TheScreenIsWidenedByTheFirstFrameAndCutsTheFramesAfterIt)
{
    // A 0 x 0 screen refused its frame ("GIF frame has no pixels") once, and
    // a later frame past the screen widened it.
    struct Case {
        const char* name;
        int sw, sh;
        std::vector<FrameSpec> frames;
        int width, height;
    };
    const Case cases[] = {
        {"0 x 0, one frame", 0, 0, {{0, 0, 7, 5, 0, -1, -1}}, 7, 5},
        {"0 x 0, a frame off the origin", 0, 0, {{3, 2, 7, 5, 0, -1, -1}}, 10, 7},
        {"narrower than a later frame", 6, 9, {{0, 0, 6, 9, 1, -1, -1}, {4, 1, 5, 3, 1, -1, -1}}, 6, 9},
        {"lower than the first frame", 12, 3, {{1, 0, 11, 8, 1, -1, -1}}, 12, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFramesComposed(FramesFile(c.sw, c.sh, true, 3, c.frames), true, c.frames, c.width, c.height);
    }
}

// Every frame of each file, as read here, against Pillow's composition of
// it: size, see-through pixels and colours.
struct ComposedFile {
    std::string name;
    Bytes file;
    int frames;
    DWORD width, height;  // of every frame
    bool pillowOpens = true;  // Pillow refuses a screen widened past its limit
    // The frames FramesFile wrote, composed by the rules on a screen of the
    // frames' size; none for another file.
    std::vector<FrameSpec> specs = {};
    // Each frame as it must show, where the test wrote it by other means;
    // none for a file of other tools.
    std::vector<std::vector<ScreenPixel>> shown = {};
};

// Every frame of the file read here, of the file's frame count and size.
void ReadFrames(const ComposedFile& c, std::vector<CDibImage>* read)
{
    ASSERT_FALSE(c.file.empty());
    read->resize(size_t(c.frames));
    for (int k = 0; k < c.frames; ++k) {
        CDibImage& frame = (*read)[size_t(k)];
        frame.SetFrame(k);
        ASSERT_TRUE(DecodeBytes(frame, c.file, 2)) << k << ": " << frame.GetLastError();
        EXPECT_EQ((LONG)c.frames, frame.GetNumFrames());
        EXPECT_EQ(c.width, frame.GetWidth()) << k;
        EXPECT_EQ(c.height, frame.GetHeight()) << k;
    }
}

// Every frame of the file shows as `shown` gives it, where it does.
void ExpectFramesShown(const ComposedFile& c)
{
    std::vector<CDibImage> read;
    ReadFrames(c, &read);
    for (size_t k = 0; k < c.shown.size() && k < read.size(); ++k)
        EXPECT_TRUE(ShowsScreen(read[k], int(c.width), int(c.height), c.shown[k])) << "frame " << k;
}

void ExpectAsPillowComposes(const ComposedFile& c)
{
    std::vector<CDibImage> read;
    ReadFrames(c, &read);
    if (testing::Test::HasFatalFailure()) return;
    std::vector<const CDibImage*> frames;
    for (const CDibImage& frame : read) frames.push_back(&frame);
    if (c.pillowOpens) {
        EXPECT_TRUE(interop::PillowComposesFrames(c.file, frames));
    }
}

void ExpectAsPillowComposes(const std::vector<ComposedFile>& files)
{
    for (const ComposedFile& c : files) {
        SCOPED_TRACE(c.name);
        ExpectAsPillowComposes(c);
    }
}

// Files of frames after the first that reach past the screen or have a
// transparency of their own. Before, a later frame widened the screen to
// hold it (a 1 x 1 frame at (2047, 2047) made a 3 x 2 file 2048 x 2048) and
// one further off refused the file; an opaque pixel of the index the first
// frame took as transparent was see-through, and so was a rectangle cleared
// to the background when that index was the first frame's; a transparent
// index past the table filled the screen with an opaque colour.
std::vector<ComposedFile> CutFramesAndOwnTransparency()
{
    std::vector<ComposedFile> files;
    auto add = [&files](const std::string& name, int sw, int sh, const std::vector<FrameSpec>& frames, DWORD width,
                        DWORD height) {
        files.push_back({name, FramesFile(sw, sh, true, 3, frames), (int)frames.size(), width, height, true, frames});
    };
    for (int x : {100, 2047, 2048, 12000})
        add("a 1 x 1 frame at (" + std::to_string(x) + ", " + std::to_string(x) + ")", 3, 2,
            {{0, 0, 3, 2, 1, -1, -1}, {x, x, 1, 1, 1, -1, -1}}, 3, 2);
    add("a frame past the right and bottom, interlaced", 5, 9,
        {{0, 0, 5, 9, 1, -1, -1}, {2, 3, 6, 14, 1, -1, -1, true}}, 5, 9);
    add("a first frame past the screen widens it; the next is cut", 4, 3,
        {{1, 1, 6, 4, 1, -1, -1}, {5, 2, 5, 5, 1, -1, -1}}, 7, 5);
    add("an opaque pixel of the first frame's transparent index", 4, 3,
        {{0, 0, 4, 3, 1, 1, -1}, {1, 0, 3, 3, 1, -1, -1}}, 4, 3);
    add("cleared by a frame of another transparent index", 4, 3,
        {{0, 0, 4, 3, 1, 1, -1}, {0, 0, 2, 2, 2, 2, -1}, {3, 2, 1, 1, 1, -1, -1}}, 4, 3);
    add("cleared to a background that is the first frame's transparent index", 4, 3,
        {{0, 0, 4, 3, 1, 3, -1}, {0, 0, 2, 2, 2, -1, -1}, {3, 2, 1, 1, 1, -1, -1}}, 4, 3);
    add("put back after a pixel of the transparent index", 4, 3,
        {{1, 0, 3, 3, 1, 2, -1}, {0, 0, 2, 3, 3, -1, -1}, {2, 1, 1, 1, 1, -1, -1}}, 4, 3);
    for (int trans : {20, 255})
        add("transparent index " + std::to_string(trans) + " past the table", 4, 3,
            {{1, 1, 2, 1, 1, trans, -1}, {0, 0, 1, 1, 1, -1, -1}}, 4, 3);

    // A 60000 x 60000 frame at the far end of the range, with six pixels'
    // data, after a first frame as FramesFile writes it.
    const std::vector<FrameSpec> offRangeFrames = {{0, 0, 3, 2, 0, -1, -1}, {65535, 0, 60000, 60000, 1, -1, -1}};
    Bytes offRange = ScreenHeader(3, 2, 4);
    PutImage(offRange, 0, 0, 3, 2, Bytes{FrameIndex(0, 0, 0), FrameIndex(1, 0, 0), FrameIndex(2, 0, 0),
                                         FrameIndex(0, 1, 0), FrameIndex(1, 1, 0), FrameIndex(2, 1, 0)});
    PutGce(offRange, 1, -1);
    PutImage(offRange, 65535, 0, 60000, 60000, Filled(6, 2));
    offRange.push_back(';');
    files.push_back({"a 60000 x 60000 frame past the far end", offRange, 2, 3, 2, false, offRangeFrames});

    // Written here: two-colour frames left to the background, the second
    // painting the first's transparent index; three frames of which the
    // second paints the first's transparent index.
    CDibImage a = MakeIndexed(4, 3, 1), b = MakeIndexed(3, 2, 1);
    a.SetTransIndex(1);
    b.SetOffset(1, 1);
    CDibImage* twoColour[] = {&a, &b};
    CDibImage c = MakeIndexed(5, 4, 8), d = MakeIndexed(5, 4, 8), e = MakeIndexed(2, 2, 8);
    c.SetTransIndex(3);
    e.SetTransIndex(0);
    e.SetOffset(3, 2);
    CDibImage* three[] = {&c, &d, &e};
    // The first frames have a transparent index: the screens start see-through.
    const ScreenPixel clear = {{0, 0, 0, 0}, true};
    const std::vector<ScreenPixel> clear43(12, clear), clear54(20, clear);
    const std::vector<ScreenPixel> cShown = DrawnOver(clear54, 5, c, 0, 0), dShown = DrawnOver(cShown, 5, d, 0, 0);
    files.push_back({"two-colour frames cleared to the background", AnimationOf(twoColour, 2, 2), 2, 4, 3, true, {},
                     {DrawnOver(clear43, 4, a, 0, 0), DrawnOver(clear43, 4, b, 1, 1)}});
    files.push_back({"three frames left in place", AnimationOf(three, 3, 1), 3, 5, 4, true, {},
                     {cShown, dShown, DrawnOver(dShown, 5, e, 3, 2)}});
    return files;
}

// By the rules, in every build; the files the codec wrote show the pictures
// written into them.
TEST(GifFrames, FramesAfterTheFirstAreCutToTheScreenAndTransparencyIsEachFramesOwn)
{
    for (const ComposedFile& c : CutFramesAndOwnTransparency()) {
        SCOPED_TRACE(c.name);
        if (c.specs.empty()) {
            ExpectFramesShown(c);
        } else {
            ExpectFramesComposed(c.file, true, c.specs, int(c.width), int(c.height));
        }
    }
}

TEST(GifFrames, FramesAfterTheFirstShowAsPillowComposesThem)
{
    SKIP_WITHOUT_PILLOW();
    ExpectAsPillowComposes(CutFramesAndOwnTransparency());
}

// Files whose frames fill their screen, written here and by other tools,
// with each frame of those written here as it must show.
std::vector<ComposedFile> OrdinaryFiles()
{
    CDibImage noise = MakeIndexed(300, 120, 8);
    for (DWORD y = 0; y < 120; ++y)
        for (DWORD x = 0; x < 300; ++x) noise.SetPixelIndex(x, y, (BYTE)((x * x + 7 * y) % 251));
    CDibImage a = MakeIndexed(40, 30, 8), b = MakeIndexed(40, 30, 4), c = MakeIndexed(40, 30, 8);
    for (LONG x = 0; x < 40; ++x) c.SetPixelIndex(x, 11, 200);
    b.SetPaletteColor(3, 9, 8, 7, 0);
    CDibImage* three[] = {&a, &b, &c};
    const std::vector<std::vector<ScreenPixel>> threeShown = {ScreenOf(a), ScreenOf(b), ScreenOf(c)};

    // Each frame after the first of FiveFrames paints one more pixel of the
    // top row, x = k - 1 for frame k, with index 1 + k % 3; the rest is index 1.
    std::vector<std::vector<ScreenPixel>> fiveShown;
    for (int k = 0; k < 5; ++k) {
        std::vector<ScreenPixel> screen(8, ScreenPixel{TableColour(1, 0), false});
        for (int x = 0; x < k; ++x) screen[size_t(x)].colour = TableColour(1 + (x + 1) % 3, 0);
        fiveShown.push_back(screen);
    }

    const Bytes indices = {1, 5, 100, 0, 2, 127};
    Bytes transparent = ScreenHeader(3, 2, 128);
    PutGce(transparent, 0, 5);
    PutImage(transparent, 0, 0, 3, 2, indices, 7);
    transparent.push_back(';');
    std::vector<ScreenPixel> transparentShown;
    for (const uint8_t i : indices) transparentShown.push_back({TableColour(i, 0), i == 5});

    return {
        {"one frame", EncodeBytes(noise, 2), 1, 300, 120, true, {}, {ScreenOf(noise)}},
        {"animated, a table for the frame of other colours", AnimationOf(three, 3, 0), 3, 40, 30, true, {}, threeShown},
        {"animated, a table for every frame", AnimationOf(three, 3, 0, true), 3, 40, 30, true, {}, threeShown},
        {"disposal 1 over a transparent index", FiveFrames(), 5, 4, 2, true, {}, fiveShown},
        {"transparent index", transparent, 1, 3, 2, true, {}, {transparentShown}},
        {"Pillow's animation", testsupport::ReadFileBytes(FixturePath("gif_anim_local.gif")), 3, 6, 4},
        {"ImageMagick's interlaced file", testsupport::ReadFileBytes(FixturePath("gif_interlaced.gif")), 1, 8, 12},
    };
}

// True-colour pictures, which are written as tiles of at most 256 colours:
// a gradient, and one whose pixels of a key colour are see-through.
std::vector<CDibImage> TrueColourPictures()
{
    CDibImage rgb = MakeRgb(40, 31), keyed = MakeRgb(23, 17);
    keyed.SetTransColor(keyed.GetPixelColor(4, 4));
    keyed.SetTransIndex(0);
    return {rgb, keyed};
}

// The tiles of a true-colour picture read asking for the first tile and
// for the last; the last one's number in `lastTile`.
void ReadFirstAndLastTile(const Bytes& tiles, CDibImage* first, CDibImage* last, int* lastTile)
{
    ASSERT_TRUE(DecodeBytes(*first, tiles, 2)) << first->GetLastError();
    *lastTile = first->GetNumFrames() - 1;
    last->SetFrame(*lastTile);
    ASSERT_TRUE(DecodeBytes(*last, tiles, 2)) << last->GetLastError();
}

// In every build: the frames written here show as written, and true-colour
// tiles read as one picture whichever tile is asked.
TEST(GifFrames, OrdinaryFilesShowTheFramesWrittenInThem)
{
    for (const ComposedFile& c : OrdinaryFiles()) {
        SCOPED_TRACE(c.name);
        ExpectFramesShown(c);
    }
    for (CDibImage& picture : TrueColourPictures()) {
        CDibImage first, last;
        int lastTile = 0;
        ReadFirstAndLastTile(EncodeBytes(picture, 2), &first, &last, &lastTile);
        EXPECT_GT(lastTile, 0) << "a picture of more than 256 colours in one tile";
        for (const CDibImage* read : {&first, &last})
            EXPECT_TRUE(ShowsScreen(*read, int(picture.GetWidth()), int(picture.GetHeight()), ScreenOf(picture)));
    }
}

TEST(GifFrames, OrdinaryFilesShowAsPillowComposesThem)
{
    SKIP_WITHOUT_PILLOW();
    ExpectAsPillowComposes(OrdinaryFiles());
    // Pillow draws the tiles over each other, so its last frame is the picture.
    for (CDibImage& picture : TrueColourPictures()) {
        const Bytes tiles = EncodeBytes(picture, 2);
        CDibImage first, last;
        int lastTile = 0;
        ReadFirstAndLastTile(tiles, &first, &last, &lastTile);
        for (const CDibImage* read : {&first, &last})
            EXPECT_TRUE(interop::PillowComposesFrames(tiles, {read}, lastTile));
    }
}

}  // namespace
