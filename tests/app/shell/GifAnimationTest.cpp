// The GIF animation maker's frames (scaled or centred to the first one's
// size, with pixels within the quantisation's error, the background keyed
// when asked and nothing else, whatever the picture's own transparent index)
// and its file read back by Pillow and ImageMagick: the frame count, each
// frame's delay, the loop count and the pixels. The readers'
// tests are skipped, and counted so, where a reader is missing (always
// under Wine, which cannot start them).
#include "app/shell/GifAnimation.h"
#include "document/ImageLoader.h"
#include "imagelib/DibIOFile.h"
#include "imagelib/DibMemFile.h"
#include "tests/imagelib/CodecInterop.h"
#include "tests/app/shell/LinedAnimation.h"
#include "HiddenColours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

using namespace codectest;
using namespace interop;

namespace {

// A picture whose pixels say where they came from: red across, green down,
// blue from the seed; a plain white border, a twentieth of the width, that a
// key must leave (halving the picture leaves it white).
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
// quantisation's error; keyed, a frame has a transparent index, but an
// opaque picture filling the screen has no pixel see-through, its white
// border neither.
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
        ASSERT_LE(0, m_made[f].GetTransIndex());
        for (LONG y = 0; y < 30; ++y)
            for (LONG x = 0; x < 40; ++x)
                ASSERT_NE(m_made[f].GetPixelIndex(x, y), BYTE(m_made[f].GetTransIndex())) << x << "," << y;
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
        const auto black = [&](LONG x, LONG y) {
            return !made.IsTransparent(x, y) && made.GetPixelColor(x, y).rgbRed < 128;
        };
        for (LONG x = 0; x < 60; ++x) blackColumns += black(x, 20);
        for (LONG y = 0; y < 40; ++y) blackRows += black(30, y);
        EXPECT_NEAR(32, blackColumns, 1);
        EXPECT_NEAR(blackColumns, blackRows, 1);
        // The margins are the white ground, one palette entry, or see-through
        // when asked.
        const BYTE ground = made.GetPixelIndex(0, 39);
        if (transparent) {
            EXPECT_EQ(BYTE(made.GetTransIndex()), ground);
        } else {
            EXPECT_GE(made.GetPixelColor(0, 39).rgbRed, 250);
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

// The see-through pixels a picture can have of its own.
enum class OwnClear { kNone, kTransIndex, kAlphaPlane, kPaletteAlpha };

// What a pixel of the see-through tables' pictures holds, also its palette
// index: see-through (the ground where the picture has no see-through
// pixels), a black line, red, or an opaque white.
enum Part : BYTE { kClear, kLine, kRed, kWhite };

// Part at (x, y from the top) of a w x h picture: the line along the top
// row, through the top-left corner; a white and a red block near the
// bottom corners; see-through elsewhere.
Part PartAt(LONG x, LONG yTop, LONG w, LONG h)
{
    if (yTop == 0) return kLine;
    if (yTop >= h - 6 && yTop < h - 2) {
        if (x >= 2 && x < 6) return kWhite;
        if (x >= w - 8 && x < w - 2) return kRed;
    }
    return kClear;
}

// The colours of the parts; the see-through pixels' own is hidden (for the
// transparent index the opaque white's, as in a file where white was the
// ground), and is the ground's where the picture shows none see-through.
RGBQUAD PartColour(OwnClear kind, Part part)
{
    const RGBQUAD hidden[] = {{90, 160, 90, 0}, {255, 255, 255, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}};
    const RGBQUAD parts[] = {hidden[int(kind)], {0, 0, 0, 0}, {30, 30, 200, 0}, {255, 255, 255, 0}};
    return parts[part];
}

// A picture of w x h cells of PartAt, each scale x scale pixels, its
// see-through pixels of the given kind: under half in the alpha plane (0 or
// 100; the opaque ones 128 or 255), or entry 0 transparent by index or by
// the palette's alpha.
CDibImage OwnClearPicture(OwnClear kind, LONG w, LONG h, LONG scale)
{
    const bool indexed = kind == OwnClear::kTransIndex || kind == OwnClear::kPaletteAlpha;
    CDibImage img(DWORD(w * scale), DWORD(h * scale), indexed ? 8 : 24);
    for (BYTE part = kClear; part <= kWhite; ++part) {
        const RGBQUAD c = PartColour(kind, Part(part));
        if (indexed) img.SetPaletteColor(part, c.rgbRed, c.rgbGreen, c.rgbBlue, part == kClear ? 0 : 255);
    }
    if (kind == OwnClear::kTransIndex) img.SetTransIndex(kClear);
    if (kind == OwnClear::kPaletteAlpha) img.AlphaPaletteEnable();
    if (kind == OwnClear::kAlphaPlane) img.AlphaCreate();
    for (LONG yTop = 0; yTop < h * scale; ++yTop)
        for (LONG x = 0; x < w * scale; ++x) {
            const Part part = PartAt(x / scale, yTop / scale, w, h);
            const LONG y = h * scale - 1 - yTop;
            if (indexed)
                img.SetPixelIndex(x, y, part);
            else
                img.SetPixelColor(x, y, PartColour(kind, part));
            if (kind == OwnClear::kAlphaPlane) img.AlphaSet(x, y, part == kClear ? BYTE(x % 2 * 100) : BYTE(128 + x % 2 * 127));
        }
    return img;
}

// How opaque the picture of `kind` shows a pixel of `part` in column x.
int PartOpacity(OwnClear kind, Part part, LONG x)
{
    if (kind == OwnClear::kAlphaPlane) return part == kClear ? int(x % 2 * 100) : int(128 + x % 2 * 127);
    return part == kClear && kind != OwnClear::kNone ? 0 : 255;
}

// The colour drawn onto white at an opacity out of 255.
RGBQUAD OnWhite(const RGBQUAD& c, double opacity)
{
    const auto mix = [opacity](BYTE channel) {
        return BYTE(std::lround((channel * opacity + 255 * (255 - opacity)) / 255));
    };
    return RGBQUAD{mix(c.rgbBlue), mix(c.rgbGreen), mix(c.rgbRed), 0};
}

// The maker's frame of that picture on a 24 x 18 screen, a scale 1 picture
// filling it and a scale 2 one of 18 x 18 cells centred on it, see-through
// pixels with an alpha of 0. Unkeyed, the picture shows on white, each
// pixel of the frame at the mean opacity of the pixels it was scaled from,
// and the margins show the top-left corner's colour; keyed, a picture's own
// see-through pixels and the margins are see-through and the rest keeps its
// colours.
CDibImage ShownFrame(OwnClear kind, LONG scale, bool keyed)
{
    const LONG w = 24, h = 18, content = scale == 1 ? w : h, left = (w - content) / 2;
    CDibImage shown(DWORD(w), DWORD(h), 24);
    shown.AlphaCreate();
    const auto onWhite = [&](Part part, LONG x) {
        double opacity = 0;
        for (LONG i = 0; i < scale; ++i) opacity += PartOpacity(kind, part, x * scale + i);
        return OnWhite(PartColour(kind, part), opacity / scale);
    };
    for (LONG yTop = 0; yTop < h; ++yTop)
        for (LONG x = 0; x < w; ++x) {
            const bool margin = x < left || x >= left + content;
            const Part part = margin ? kLine : PartAt(x - left, yTop, content, h);
            const bool clear = keyed && (margin || (part == kClear && kind != OwnClear::kNone));
            shown.SetPixelColor(x, h - 1 - yTop,
                                keyed ? PartColour(kind, part) : onWhite(part, margin ? 0 : x - left));
            shown.AlphaSet(x, h - 1 - yTop, clear ? 0 : 255);
        }
    return shown;
}

// The made frame shows as `shown`: the same see-through pixels (by its
// transparent index, by alpha 0 in `shown`) and elsewhere the same colours,
// within `tolerance` a channel.
testing::AssertionResult ShowsAs(const CDibImage& made, const CDibImage& shown, int tolerance = 0)
{
    if (made.GetWidth() != shown.GetWidth() || made.GetHeight() != shown.GetHeight())
        return testing::AssertionFailure() << "size " << made.GetWidth() << " x " << made.GetHeight();
    const LONG h = LONG(made.GetHeight());
    const auto close = [tolerance](BYTE a, BYTE b) { return std::abs(a - b) <= tolerance; };
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < LONG(made.GetWidth()); ++x) {
            const bool clear = made.GetPixelIndex(x, y) == made.GetTransIndex(), want = shown.IsTransparent(x, y);
            const RGBQUAD got = made.GetPixelColor(x, y), c = shown.GetPixelColor(x, y);
            const bool same =
                close(got.rgbRed, c.rgbRed) && close(got.rgbGreen, c.rgbGreen) && close(got.rgbBlue, c.rgbBlue);
            if (clear != want || (!clear && !same))
                return testing::AssertionFailure()
                       << "at (" << x << ", " << h - 1 - y << " from the top): " << (clear ? "see-through " : "")
                       << int(got.rgbRed) << "," << int(got.rgbGreen) << "," << int(got.rgbBlue) << " for "
                       << (want ? "see-through " : "") << int(c.rgbRed) << "," << int(c.rgbGreen) << ","
                       << int(c.rgbBlue);
        }
    return testing::AssertionSuccess();
}

const struct {
    const char* name;
    OwnClear kind;
} kOwnClearKinds[] = {
    {"no see-through pixels", OwnClear::kNone},
    {"a transparent index", OwnClear::kTransIndex},
    {"an alpha plane", OwnClear::kAlphaPlane},
    {"a palette's alpha", OwnClear::kPaletteAlpha},
};

// Before, keyed, a picture's own see-through pixels showed their hidden
// colour and the colour of its top-left corner was keyed though it was a
// line: the frame came out inside out. Unkeyed, the hidden colours showed,
// and keyed, a picture without see-through pixels lost its line.
TEST(GifAnimation, FramesShowThePicturesOwnSeeThroughPixelsAndColours)
{
    for (const auto& k : kOwnClearKinds)
        for (LONG scale : {1, 2})
            for (bool keyed : {false, true}) {
                SCOPED_TRACE(std::string(k.name) + (scale == 1 ? ", filling the screen" : ", scaled and centred") +
                             (keyed ? ", keyed" : ""));
                const CDibImage picture = OwnClearPicture(k.kind, scale == 1 ? 24 : 18, 18, scale);
                CDibImage made;
                ASSERT_TRUE(MakeGifFrame(picture, 24, 18, keyed, &made));
                // Colours mixed by alpha (with white, or with neighbours weighed
                // by it) are rounded twice.
                EXPECT_TRUE(ShowsAs(made, ShownFrame(k.kind, scale, keyed), 2));
            }
}

TEST(GifAnimation, PillowReadsFramesWithSeeThroughPixelsOfTheirOwnAsTheyShow)
{
    SKIP_WITHOUT_PILLOW();
    for (const auto& k : kOwnClearKinds)
        for (bool keyed : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (keyed ? ", keyed" : ""));
            const CDibImage filling = OwnClearPicture(k.kind, 24, 18, 1), scaled = OwnClearPicture(k.kind, 18, 18, 2);
            // The frames as made, which the test above holds to how the pictures show.
            CDibImage shown[2];
            ASSERT_TRUE(MakeGifFrame(filling, 24, 18, keyed, &shown[0]));
            ASSERT_TRUE(MakeGifFrame(scaled, 24, 18, keyed, &shown[1]));
            EXPECT_TRUE(PillowComposesFrames(Encode({{&filling, 10}, {&scaled, 10}}, {true, keyed}),
                                             {&shown[0], &shown[1]}));
        }
}

// The lined animation opened as the program opens one, each frame a picture.
class OpenedAnimation : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace linedanimation;
        const std::string path = m_dir.File("lines.gif");
        testsupport::WriteFileBytes(path, File());
        for (int f = 0; f < kFrames; ++f) {
            ASSERT_TRUE(LoadImageFile(&m_pictures[f], CString::FromUtf8(path), 0, f)) << f;
            m_frames.push_back({&m_pictures[f], 10});
            // As it shows keyed: its line, on the ground of a later frame,
            // which shows it opaque.
            m_shown[f].Create(kWidth, kHeight, 24);
            m_shown[f].AlphaCreate();
            for (LONG y = 0; y < kHeight; ++y)
                for (LONG x = 0; x < kWidth; ++x) {
                    m_shown[f].SetPixelColor(x, kHeight - 1 - y, y == f ? LineColour() : GroundColour());
                    m_shown[f].AlphaSet(x, kHeight - 1 - y, y == f || f > 0 ? 255 : 0);
                }
        }
    }

    testsupport::TempDir m_dir;
    CDibImage m_pictures[linedanimation::kFrames], m_shown[linedanimation::kFrames];
    std::vector<GifAnimationFrame> m_frames;
};

// Before, the first frame came out inside out: its see-through pixels
// opaque in their hidden colour, its line keyed as the top-left colour; and
// the later frames lost their opaque ground.
TEST_F(OpenedAnimation, KeyedFramesShowWhatTheirPicturesShow)
{
    for (int f = 0; f < linedanimation::kFrames; ++f) {
        CDibImage made;
        ASSERT_TRUE(MakeGifFrame(m_pictures[f], linedanimation::kWidth, linedanimation::kHeight, true, &made));
        EXPECT_TRUE(ShowsAs(made, m_shown[f])) << f;
    }
}

TEST_F(OpenedAnimation, PillowReadsTheKeyedFramesAsTheyShow)
{
    SKIP_WITHOUT_PILLOW();
    EXPECT_TRUE(PillowComposesFrames(Encode(m_frames, {true, true}),
                                     {&m_shown[0], &m_shown[1], &m_shown[2], &m_shown[3], &m_shown[4], &m_shown[5]}));
}

// Before, unkeyed, a frame showed what its picture hides: the blue under a
// transparent index, the green under a sprite's alpha 0.
TEST(GifAnimation, NoFrameShowsAColourItsPictureHides)
{
    for (const testsupport::HiddenColourKind& kind : testsupport::HiddenColourKinds())
        for (bool keyed : {false, true})
            for (const GifFrameSize screen : {GifFrameSize{24, 18}, GifFrameSize{40, 18}, GifFrameSize{12, 9}}) {
                SCOPED_TRACE(std::string(kind.name) + (keyed ? ", keyed, " : ", ") + std::to_string(screen.width));
                CDibImage made;
                ASSERT_TRUE(MakeGifFrame(kind.make(), screen.width, screen.height, keyed, &made));
                EXPECT_EQ(0, testsupport::HiddenShown(made, kind.hidden));
            }
}

// A photo whose dark top-left corner shares its colour with dark parts
// inside, and pictures of one colour: keyed, each shows every pixel of its
// own opaque, and only the margins around it see-through.
CDibImage DarkCornerPhoto(LONG w, LONG h)
{
    CDibImage photo(DWORD(w), DWORD(h), 24);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            // Dark bands across, and a gradient between them.
            const bool dark = (h - 1 - y) % 10 < 3;
            const BYTE v = dark ? BYTE(20) : BYTE(40 + 200 * x / w);
            photo.SetPixelColor(x, y, RGBQUAD{BYTE(v / 2), BYTE(v * 3 / 4), v, 0});
        }
    return photo;
}

CDibImage OneColour(LONG w, LONG h, COLORREF colour)
{
    CDibImage picture(DWORD(w), DWORD(h), 24);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) picture.SetPixelColor(x, y, colour);
    return picture;
}

// Before, keyed, the colour of the top-left corner was the key: every pixel
// the reduced palette gave its entry went see-through, holes in a photo's
// dark parts and a flat picture nearly all gone.
TEST(GifAnimation, KeyedOpaquePicturesLoseNoPixelOnlyTheirMargins)
{
    const struct {
        const char* name;
        CDibImage picture;
    } pictures[] = {
        {"photo", DarkCornerPhoto(60, 40)},
        {"one colour", OneColour(60, 40, RGB(200, 30, 30))},
        {"black", OneColour(60, 40, RGB(0, 0, 0))},
    };
    for (const auto& p : pictures)
        for (const GifFrameSize screen : {GifFrameSize{60, 40}, GifFrameSize{80, 40}, GifFrameSize{60, 60}}) {
            SCOPED_TRACE(std::string(p.name) + " on " + std::to_string(screen.width) + " x " +
                         std::to_string(screen.height));
            CDibImage made;
            ASSERT_TRUE(MakeGifFrame(p.picture, screen.width, screen.height, true, &made));
            const GifFrameSize fitted = FitInside(60, 40, screen.width, screen.height);
            const LONG left = LONG(screen.width - fitted.width) / 2, bottom = LONG(screen.height - fitted.height) / 2;
            int holes = 0, shownMargins = 0;
            for (LONG y = 0; y < LONG(screen.height); ++y)
                for (LONG x = 0; x < LONG(screen.width); ++x) {
                    const bool inside = x >= left && x < left + LONG(fitted.width) && y >= bottom &&
                                        y < bottom + LONG(fitted.height);
                    const bool clear = made.GetPixelIndex(x, y) == made.GetTransIndex();
                    holes += inside && clear;
                    shownMargins += !inside && !clear;
                }
            EXPECT_EQ(0, holes) << "see-through pixels inside the picture";
            EXPECT_EQ(0, shownMargins) << "margins that show";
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

// A name that cannot be a file is refused before anything is opened, with
// the prompts' cause: "NUL.gif" would take every byte and keep none.
TEST(GifAnimation, ANameThatCannotBeAFileIsRefusedWithItsCause)
{
    testsupport::TempDir dir;
    const CDibImage picture = Picture(12, 9, 1);
    for (const char* name : {"NUL.gif", "CONOUT$.gif", "a\tb.gif"}) {
        const CString path = CString::FromUtf8(dir.File(name));
        CString error;
        EXPECT_FALSE(WriteGifAnimation(path, {{&picture, 7}}, GifAnimationChoice(), &error)) << name;
        EXPECT_EQ(FileNameFaultText(CheckFileName(path)), error) << name;
        EXPECT_FALSE(error.IsEmpty()) << name;
        EXPECT_TRUE(testsupport::ReadFileBytes(dir.File(name)).empty()) << name;
    }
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
