// The GIF animation maker's frames (scaled or centred to the first one's
// size, with pixels within the quantisation's error, the background keyed
// when asked and nothing else, whatever the picture's own transparent index)
// and its file read back by Pillow and ImageMagick: the frame count, each
// frame's delay, the loop count and the pixels. The readers'
// tests are skipped, and counted so, where a reader is missing (always
// under Wine, which cannot start them).
#include "app/shell/GifAnimation.h"
#include "imagelib/DibIOFile.h"
#include "imagelib/DibMemFile.h"
#include "tests/imagelib/CodecInterop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

using namespace codectest;
using namespace interop;

namespace {

// A picture whose pixels say where they came from: red across, green down,
// blue from the seed; a plain white border, a twentieth of the width, that a
// key can take out (halving the picture leaves it white).
CDibImage Picture(LONG w, LONG h, int seed)
{
    CDibImage img;
    img.Create(DWORD(w), DWORD(h), 24);
    const LONG b = w / 20;
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            const bool border = x < b || y < b || x >= w - b || y >= h - b;
            RGBQUAD c = {BYTE(seed * 70), BYTE(y * 255 / (h - 1)), BYTE(x * 255 / (w - 1)), 0};
            if (border) c = RGBQUAD{255, 255, 255, 0};
            img.SetPixelColor(x, y, c);
        }
    return img;
}

Bytes Encode(const std::vector<GifAnimationFrame>& frames, const GifAnimationChoice& choice)
{
    CDibMemFile out;
    out.Open();
    CString error;
    EXPECT_TRUE(EncodeGifAnimation(&out, frames, choice, &error)) << error.ToUtf8();
    return Bytes(out.GetBuffer(false), out.GetBuffer(false) + out.Size());
}

// The largest difference of a colour channel between two pictures of one size.
int LargestError(const CDibImage& a, const CDibImage& b)
{
    int worst = 0;
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            worst = std::max({worst, std::abs(p.rgbRed - q.rgbRed), std::abs(p.rgbGreen - q.rgbGreen),
                              std::abs(p.rgbBlue - q.rgbBlue)});
        }
    return worst;
}

// What Pillow says of the file: "frames loop" and, per frame, "delay size",
// with the first frame's transparent index (-1 for none); Pillow gives later
// frames composed, without their own.
std::string PillowSays(const Bytes& file)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("anim.gif"), out = dir.File("said.txt"), py = dir.File("say.py");
    testsupport::WriteFileBytes(path, file);
    const std::string script =
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1])\n"
        "said = ['%d %d %d' % (im.n_frames, im.info.get('loop', -1), im.info.get('transparency', -1))]\n"
        "for f in range(im.n_frames):\n"
        "    im.seek(f)\n"
        "    said.append('%d %dx%d' % (im.info['duration'], im.size[0], im.size[1]))\n"
        "open(sys.argv[2], 'w').write('\\n'.join(said))\n";
    testsupport::WriteFileBytes(py, Bytes(script.begin(), script.end()));
    EXPECT_TRUE(RunTool("/usr/bin/python3 " + py + " " + path + " " + out, dir));
    const Bytes said = testsupport::ReadFileBytes(out);
    return std::string(said.begin(), said.end());
}

// What ImageMagick says: per frame "delay widthxheight;", then the loop
// count of each frame that has one ("Iterations: 0" for ever).
std::string MagickSays(const Bytes& file)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("anim.gif");
    testsupport::WriteFileBytes(path, file);
    std::string said;
    for (const std::string& command : {"/usr/bin/identify -format '%T %wx%h;' gif:" + path,
                                       "/usr/bin/identify -verbose gif:" + path + " | grep -o 'Iterations: [0-9]*'"}) {
        EXPECT_TRUE(RunTool(command, dir) || command.find("grep") != std::string::npos);
        const Bytes out = testsupport::ReadFileBytes(dir.File("tool.log"));
        said += std::string(out.begin(), out.end());
    }
    return said;
}

// ImageMagick reads the first frame as img's pixels.
testing::AssertionResult MagickReadsFirstFrame(const Bytes& file, const CDibImage& img)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("anim.gif"), out = dir.File("read.rgb");
    testsupport::WriteFileBytes(path, file);
    testing::AssertionResult r = RunTool("/usr/bin/convert 'gif:" + path + "[0]' -depth 8 rgb:" + out, dir);
    if (!r) return r;
    if (testsupport::ReadFileBytes(out) != RawPixels(img, false))
        return testing::AssertionFailure() << "ImageMagick read other pixels";
    return testing::AssertionSuccess();
}

struct ChoiceCase {
    const char* name;
    bool loop, transparent;
};

// Three frames, the second larger, made into a file with the case's choice;
// the frames as the file holds them, each at the first one's size.
class GifAnimationFile : public ::testing::TestWithParam<ChoiceCase> {
protected:
    void SetUp() override
    {
        const ChoiceCase& c = GetParam();
        m_file = Encode(m_frames, {c.loop, c.transparent});
        for (int f = 0; f < 3; ++f) ASSERT_TRUE(MakeGifFrame(*m_frames[f].picture, 40, 30, c.transparent, &m_made[f]));
    }

    const CDibImage m_first = Picture(40, 30, 0), m_second = Picture(80, 60, 1), m_third = Picture(40, 30, 2);
    const std::vector<GifAnimationFrame> m_frames = {{&m_first, 1}, {&m_second, 50}, {&m_third, 250}};
    Bytes m_file;
    CDibImage m_made[3];
};

// Each frame is its picture at the first one's size within the
// quantisation's error; keyed, the whole white border is the key and
// nothing inside it.
TEST_P(GifAnimationFile, FramesAreTheirPicturesAtTheFirstOnesSize)
{
    CDibImage scaled(m_second);
    ASSERT_TRUE(scaled.Resample(40, 30, 0));
    const CDibImage* sources[] = {&m_first, &scaled, &m_third};
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(40u, m_made[f].GetWidth());
        ASSERT_EQ(30u, m_made[f].GetHeight());
        EXPECT_LE(LargestError(m_made[f], *sources[f]), 24);
        if (!GetParam().transparent) {
            EXPECT_EQ(-1, m_made[f].GetTransIndex());
            continue;
        }
        for (LONG y = 0; y < 30; ++y)
            for (LONG x = 0; x < 40; ++x) {
                const bool border = x < 2 || y < 2 || x >= 38 || y >= 28;
                ASSERT_EQ(border, m_made[f].GetPixelIndex(x, y) == BYTE(m_made[f].GetTransIndex())) << x << "," << y;
            }
    }
}

// Pillow reads the frame count, each frame's delay, the loop count, the
// first frame's key and the frames' pixels as made.
TEST_P(GifAnimationFile, PillowReadsItBackAsMade)
{
    SKIP_WITHOUT_PILLOW();
    const ChoiceCase& c = GetParam();
    std::ostringstream pillow;
    pillow << "3 " << (c.loop ? 0 : -1) << " " << (c.transparent ? int(m_made[0].GetTransIndex()) : -1);
    for (const GifAnimationFrame& frame : m_frames) pillow << "\n" << frame.delay * 10 << " 40x30";
    EXPECT_EQ(pillow.str(), PillowSays(m_file));
    // Later keyed frames show through to what a viewer clears to.
    for (int f = 0; !c.transparent && f < 3; ++f) EXPECT_TRUE(PillowReads(m_file, f, m_made[f], false)) << f;
    if (c.transparent) {
        CDibImage shown(m_made[0]);
        shown.AlphaCreate();
        for (LONG y = 0; y < 30; ++y)
            for (LONG x = 0; x < 40; ++x)
                shown.AlphaSet(x, y, m_made[0].GetPixelIndex(x, y) == BYTE(m_made[0].GetTransIndex()) ? 0 : 255);
        EXPECT_TRUE(PillowReads(m_file, 0, shown, true));
    }
}

// ImageMagick reads each frame's delay and size, the loop count, and the
// first frame as made without compositing.
TEST_P(GifAnimationFile, ImageMagickReadsItBackAsMade)
{
    SKIP_WITHOUT_MAGICK();
    std::ostringstream magick;
    for (const GifAnimationFrame& frame : m_frames) magick << frame.delay << " 40x30;";
    for (int f = 0; GetParam().loop && f < 3; ++f) magick << "Iterations: 0\n";
    EXPECT_EQ(magick.str(), MagickSays(m_file));
    EXPECT_TRUE(MagickReadsFirstFrame(m_file, m_made[0]));
}

const ChoiceCase kChoices[] = {
    {"LoopsOpaque", true, false},
    {"PlaysOnceOpaque", false, false},
    {"LoopsKeyed", true, true},
    {"PlaysOnceKeyed", false, true},
};

INSTANTIATE_TEST_SUITE_P(Choices, GifAnimationFile, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST(GifAnimation, FramesFitInsideTheFirstKeepingTheirProportions)
{
    const struct {
        DWORD w, h, boxW, boxH, fitW, fitH;
    } rows[] = {
        {512, 512, 600, 400, 400, 400}, {600, 400, 600, 400, 600, 400}, {1200, 300, 600, 400, 600, 150},
        {30, 20, 600, 400, 600, 400},   {20, 30, 600, 400, 267, 400},   {1, 5000, 600, 400, 1, 400},
        {5000, 1, 600, 400, 600, 1},    {599, 400, 600, 400, 599, 400},
    };
    for (const auto& r : rows) {
        const GifFrameSize fit = FitInside(r.w, r.h, r.boxW, r.boxH);
        EXPECT_EQ(r.fitW, fit.width) << r.w << "x" << r.h;
        EXPECT_EQ(r.fitH, fit.height) << r.w << "x" << r.h;
    }
}

// A black square on a white ground; the first frame is 60 x 40.
CDibImage Square()
{
    CDibImage square;
    square.Create(51, 51, 24);
    for (LONG y = 0; y < 51; ++y)
        for (LONG x = 0; x < 51; ++x) {
            const bool ground = x < 5 || y < 5 || x >= 46 || y >= 46;
            square.SetPixelColor(x, y, ground ? RGBQUAD{255, 255, 255, 0} : RGBQUAD{0, 0, 0, 0});
        }
    return square;
}

TEST(GifAnimation, ASquareFrameIsCentredOnItsBackgroundNotStretched)
{
    const CDibImage square = Square();
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        CDibImage made;
        ASSERT_TRUE(MakeGifFrame(square, 60, 40, transparent, &made));
        ASSERT_EQ(60u, made.GetWidth());
        ASSERT_EQ(40u, made.GetHeight());
        // 40 x 40 in the middle: columns 10 to 49; the black square inside
        // it spans about 32 of them, as tall as it is wide.
        int blackColumns = 0, blackRows = 0;
        for (LONG x = 0; x < 60; ++x) blackColumns += made.GetPixelColor(x, 20).rgbRed < 128;
        for (LONG y = 0; y < 40; ++y) blackRows += made.GetPixelColor(30, y).rgbRed < 128;
        EXPECT_NEAR(32, blackColumns, 1);
        EXPECT_NEAR(blackColumns, blackRows, 1);
        // The margins are the white ground, one palette entry, keyed when asked.
        const BYTE ground = made.GetPixelIndex(0, 39);
        EXPECT_GE(made.GetPixelColor(0, 39).rgbRed, 250);
        if (transparent) {
            EXPECT_EQ(BYTE(made.GetTransIndex()), ground);
        }
        for (LONG y = 0; y < 40; ++y)
            for (LONG x : {0L, 9L, 50L, 59L}) ASSERT_EQ(ground, made.GetPixelIndex(x, y)) << x << "," << y;
    }
}

// The square's frame in a file after a 60 x 40 one: Pillow reads it as
// made, ImageMagick at the first one's size.
TEST(GifAnimation, PillowReadsTheSquaresFrameAsMade)
{
    SKIP_WITHOUT_PILLOW();
    const CDibImage square = Square(), first = Picture(60, 40, 0);
    CDibImage made;
    ASSERT_TRUE(MakeGifFrame(square, 60, 40, false, &made));
    EXPECT_TRUE(PillowReads(Encode({{&first, 10}, {&square, 10}}, {true, false}), 1, made, false));
}

TEST(GifAnimation, ImageMagickReadsTheSquaresFrameAtTheFirstOnesSize)
{
    SKIP_WITHOUT_MAGICK();
    const CDibImage square = Square(), first = Picture(60, 40, 0);
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        const std::string sizes = "10 60x40;10 60x40;";
        EXPECT_EQ(sizes, MagickSays(Encode({{&first, 10}, {&square, 10}}, {true, transparent})).substr(0, sizes.size()));
    }
}

// Frames as a GIF opens them: 8 bits, a white border (the top-left
// corner), a black line across row 4 + f in index 0, and inside colours of
// which two are a level apart. The first two keep their file's transparent
// index 0, the black; the third has none.
CDibImage KeyedSource(int f)
{
    CDibImage img(24, 18, 8);
    const RGBQUAD entries[] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {20, 30, 220, 0}, {40, 80, 120, 0}, {40, 80, 121, 0}};
    for (BYTE i = 0; i < 5; ++i) img.SetPaletteColor(i, entries[i]);
    for (LONG y = 0; y < 18; ++y)
        for (LONG x = 0; x < 24; ++x) {
            const LONG top = 17 - y;
            const bool border = x < 2 || top < 2 || x >= 22 || top >= 16;
            img.SetPixelIndex(x, y, border ? 1 : top == 4 + f ? 0 : BYTE(2 + (x + top + f) % 3));
        }
    img.SetTransIndex(f < 2 ? 0 : -1);
    return img;
}

// Each frame as its picture shows it, in its own colours; keyed, its white
// see-through.
CDibImage Shown(const CDibImage& picture, bool keyed)
{
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    CDibImage shown(DWORD(w), DWORD(h), 24);
    shown.AlphaCreate();
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            const RGBQUAD c = picture.GetPixelColor(x, y);
            shown.SetPixelColor(x, y, c);
            shown.AlphaSet(x, y, keyed && c.rgbRed == 255 && c.rgbGreen == 255 && c.rgbBlue == 255 ? 0 : 255);
        }
    return shown;
}

// A picture's own transparent index is not the frame's: before, it stayed
// on the frame and keyed the colour the reduced palette put at it (the
// black line), though no key was asked for.
TEST(GifAnimation, PillowReadsFramesWithTheirOwnTransparentIndexAsThePicturesShowThem)
{
    SKIP_WITHOUT_PILLOW();
    const CDibImage sources[] = {KeyedSource(0), KeyedSource(1), KeyedSource(2)};
    for (bool keyed : {false, true}) {
        SCOPED_TRACE(keyed);
        std::vector<GifAnimationFrame> frames;
        for (const CDibImage& source : sources) frames.push_back({&source, 10});
        const CDibImage shown[] = {Shown(sources[0], keyed), Shown(sources[1], keyed), Shown(sources[2], keyed)};
        EXPECT_TRUE(PillowReadsFrames(Encode(frames, {true, keyed}), {&shown[0], &shown[1], &shown[2]}, true));
    }
}

TEST(GifAnimation, APicturePlacedByAnotherReaderFillsTheScreenLikeTheRest)
{
    // A TIFF page's position stays with its picture; as a frame it would be
    // written there (or, left of the screen, refused).
    CDibImage placed = Picture(40, 30, 1);
    placed.SetOffset(-3, 7);
    CDibImage made;
    ASSERT_TRUE(MakeGifFrame(placed, 40, 30, false, &made));
    LONG x = 1, y = 1;
    made.GetOffset(&x, &y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);
    const CDibImage first = Picture(40, 30, 0);
    const Bytes file = Encode({{&first, 10}, {&placed, 10}}, {true, false});
    ASSERT_GT(file.size(), 10u);
    EXPECT_EQ(40, file[6] | (file[7] << 8));
    EXPECT_EQ(30, file[8] | (file[9] << 8));
}

TEST(GifAnimation, NothingToWriteIsAClearErrorAndNoFile)
{
    testsupport::TempDir dir;
    const CString path = CString::FromUtf8(dir.File("none.gif"));
    CString error;
    EXPECT_FALSE(WriteGifAnimation(path, {}, GifAnimationChoice(), &error));
    EXPECT_EQ(CString(L"没有可生成的帧。"), error);
    const CDibImage empty;
    EXPECT_FALSE(WriteGifAnimation(path, {{&empty, 1}}, GifAnimationChoice(), &error));
    EXPECT_TRUE(testsupport::ReadFileBytes(dir.File("none.gif")).empty());
}

TEST(GifAnimation, WritesTheFileAtAChinesePath)
{
    testsupport::TempDir dir;
    const CDibImage picture = Picture(12, 9, 1);
    const CString path = CString::FromUtf8(dir.File("动画 一.gif"));
    CString error;
    ASSERT_TRUE(WriteGifAnimation(path, {{&picture, 7}, {&picture, 8}}, GifAnimationChoice(), &error)) << error.ToUtf8();
    // Read by the name as the program passes it on, in UTF-8.
    CDibIOFile file;
    ASSERT_TRUE(file.Open(dir.File("动画 一.gif").c_str(), "rb"));
    char head[6] = {};
    ASSERT_EQ(6u, file.Read(head, 1, 6));
    EXPECT_EQ("GIF89a", std::string(head, 6));
}

}  // namespace
