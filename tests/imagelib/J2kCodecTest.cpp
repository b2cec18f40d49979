// The JPEG-2000 family through CDibImageJ2K: JP2 and code streams from
// another writer, components as frames, round trips, the writer's rate and
// refusals, and damaged files.
#include "DibImage.h"
#include "DibImageJ2K.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace codectest;

namespace {

// The gradient of the fixtures: (x * 32, y * 40, (x * 7 + y * 13) & 255), top row first.
RGBQUAD FixtureColour(DWORD x, DWORD yFromTop)
{
    // RGBQUAD is laid out blue, green, red, reserved, so the initialiser lists the channels in
    // that order. At x = 3, y = 5 it gives blue 3 * 7 + 5 * 13 = 86, green 200 and red 96.
    RGBQUAD c = {(BYTE)((x * 7 + yFromTop * 13) & 255), (BYTE)(yFromTop * 40), (BYTE)(x * 32), 0};
    return c;
}

// The ASSERTs on the size come first because the loops read a fixed 8 x 6 pixels. A failed ASSERT
// only leaves this helper; the calling test goes on.
void ExpectFixtureGradient(const CDibImage& img)
{
    ASSERT_EQ(8u, img.GetWidth());
    ASSERT_EQ(6u, img.GetHeight());
    for (DWORD y = 0; y < 6; ++y)
        for (DWORD x = 0; x < 8; ++x) {
            // GetPixelColor counts rows from the bottom, while the fixture formula counts them
            // from the top, so image row 0 is compared with fixture row 5.
            RGBQUAD want = FixtureColour(x, 5 - y), got = img.GetPixelColor(x, y);
            EXPECT_EQ(want.rgbRed, got.rgbRed) << x << "," << y;
            EXPECT_EQ(want.rgbGreen, got.rgbGreen) << x << "," << y;
            EXPECT_EQ(want.rgbBlue, got.rgbBlue) << x << "," << y;
        }
}

TEST(J2kCodec, FilesFromAnotherWriter)
{
    CDibImage jp2;
    ASSERT_TRUE(jp2.Load(FixturePath("j2k_rgb.jp2").c_str(), 11)) << jp2.GetLastError();
    EXPECT_EQ(24, jp2.GetBpp());
    EXPECT_EQ(11u, jp2.GetType());
    ExpectFixtureGradient(jp2);

    // Twelve tiles of 2 x 2, each with its own bytes.
    CDibImage tiled;
    ASSERT_TRUE(tiled.Load(FixturePath("j2k_rgb_tiles.j2k").c_str(), 12)) << tiled.GetLastError();
    ExpectFixtureGradient(tiled);

    CDibImage detected;
    ASSERT_TRUE(detected.Load(FixturePath("j2k_rgb.jp2").c_str(), 0));
    EXPECT_EQ(0u, detected.GetType());  // detection passes id 0 on

    CDibImage grey;
    ASSERT_TRUE(grey.Load(FixturePath("j2k_grey.j2k").c_str(), 12)) << grey.GetLastError();
    EXPECT_EQ(8, grey.GetBpp());
    EXPECT_TRUE(grey.IsGrayScale());
    EXPECT_EQ(1, grey.GetNumFrames());
    // A grey code stream holds frame 0 only. The frame is chosen before Load, and asking for frame
    // 1 must fail rather than fall back to the first component.
    CDibImage second;
    second.SetFrame(1);
    EXPECT_FALSE(second.Load(FixturePath("j2k_grey.j2k").c_str(), 12));
    EXPECT_STREQ("wrong frame!", second.GetLastError());
}

// Each component of a four-component file comes back as an 8-bit picture of its own, with the
// frame number choosing the component: 0 is red and 3 is alpha.
TEST(J2kCodec, FourComponentsAreFourFrames)
{
    CDibImage alpha;
    alpha.SetFrame(3);
    ASSERT_TRUE(alpha.Load(FixturePath("j2k_rgba.jp2").c_str(), 11)) << alpha.GetLastError();
    EXPECT_EQ(4, alpha.GetNumFrames());
    EXPECT_EQ(8, alpha.GetBpp());
    EXPECT_EQ(77, alpha.GetPixelIndex(3, 3));
    CDibImage red;
    red.SetFrame(0);
    ASSERT_TRUE(red.Load(FixturePath("j2k_rgba.jp2").c_str(), 11));
    // Red depends on x alone in the gradient, so 3 * 32 = 96 holds whichever way the rows are
    // counted.
    EXPECT_EQ(3 * 32, red.GetPixelIndex(3, 0));
}

TEST(J2kCodec, EachComponentIsScaledFromItsOwnPrecision)
{
    // The fixtures' grey as an 8-bit component, then a 12-bit one of 2120
    // everywhere.
    CDibImage grey, reference;
    ASSERT_TRUE(grey.Load(FixturePath("j2k_grey_12bit_second.j2k").c_str(), 12)) << grey.GetLastError();
    ASSERT_TRUE(reference.Load(FixturePath("j2k_grey.j2k").c_str(), 12));
    EXPECT_EQ(2, grey.GetNumFrames());
    EXPECT_EQ(8, grey.GetBpp());
    // The deeper second component must not alter how the first is scaled, so frame 0 has to equal
    // the plain grey fixture exactly.
    EXPECT_TRUE(SamePixels(reference, grey));
    CDibImage second;
    second.SetFrame(1);
    ASSERT_TRUE(second.Load(FixturePath("j2k_grey_12bit_second.j2k").c_str(), 12)) << second.GetLastError();
    EXPECT_EQ(8, second.GetBpp());
    // Twelve bits span 0 to 4095, so the sample becomes 2120 * 255 / 4095 = 132 in integer
    // division, the same for every pixel.
    for (DWORD y = 0; y < 6; ++y)
        for (DWORD x = 0; x < 8; ++x) EXPECT_EQ(2120 * 255 / 4095, second.GetPixelIndex(x, y)) << x << "," << y;
}

TEST(J2kCodec, RoundTripsOfBothJpeg2000Forms)
{
    CDibImage rgb = MakeRgb(24, 17);
    // Rows are stored blue, green, red, so offset 3 * x + 1 is green. The unsigned products wrap
    // in a defined way and give repeatable noise, which keeps the lossless stream large enough for
    // the half-size comparison below.
    for (DWORD y = 0; y < 17; ++y)
        for (DWORD x = 0; x < 24; ++x) rgb.GetBits(y)[3 * x + 1] ^= (BYTE)((x * 2654435761u + y * 40503u) >> 13);
    CDibImage grey = MakeGreyRamp(13, 9);
    for (DWORD type : {11u, 12u}) {
        SCOPED_TRACE(type);
        // The same source is used for both types and leaves each pass at quality 10, so 100 has to
        // be set again here. At 100 the decoded pixels must match exactly.
        rgb.SetJpegQuality(100);
        Bytes lossless = EncodeBytes(rgb, type);
        ASSERT_FALSE(lossless.empty()) << rgb.GetLastError();
        CDibImage back;
        ASSERT_TRUE(DecodeBytes(back, lossless, type)) << back.GetLastError();
        EXPECT_TRUE(SamePixels(rgb, back));
        EXPECT_EQ(type, back.GetType());

        rgb.SetJpegQuality(10);
        Bytes lossy = EncodeBytes(rgb, type);
        EXPECT_LT(lossy.size(), lossless.size() / 2);

        // The grey ramp never has its quality set, so only a small mean difference is asked for.
        // Decoding with type 0 also exercises detection of both forms.
        Bytes g = EncodeBytes(grey, type);
        ASSERT_TRUE(DecodeBytes(back, g, 0));
        EXPECT_EQ(8, back.GetBpp());
        EXPECT_LT(MeanDiff(grey, back), 2.0);
    }
}

TEST(J2kCodec, WriterRefusals)
{
    CDibMemFile out;
    out.Open();
    // An 8-bit picture with a colour palette is neither RGB nor grey, which is the case the first
    // refusal covers.
    CDibImage pal = MakeIndexed(4, 4, 8);
    EXPECT_FALSE(pal.Encode(&out, 11));
    EXPECT_STREQ("JasPer can save only RGB or GrayScale images", pal.GetLastError());
    CDibImage rgb = MakeRgb(4, 4);
    EXPECT_FALSE(rgb.Encode(&out, 13));
    EXPECT_STREQ("PGX can save only GrayScale images", rgb.GetLastError());
    CDibImageJ2K codec;
    // The codec takes its picture from rgb through Ghost, and rgb outlives the call. Format id 16
    // then has to end in the general encoding error, whose text includes the trailing newline.
    codec.Ghost(&rgb);
    EXPECT_FALSE(codec.Encode(&out, 16));
    EXPECT_STREQ("error: cannot encode image\n", codec.GetLastError());
    // A stream limited to 100 makes the writing itself fail, and the caller sees the same text as
    // for an unusable format.
    ShortWriteFile tight(100);
    EXPECT_FALSE(rgb.Encode(&tight, 11));
    EXPECT_STREQ("error: cannot encode image\n", rgb.GetLastError());
}

TEST(J2kCodec, DamagedFilesGiveTheirTexts)
{
    CDibImage src = MakeRgb(32, 32);
    src.SetJpegQuality(100);
    const Bytes jp2 = EncodeBytes(src, 11);
    const Bytes j2k = EncodeBytes(src, 12);
    struct Case {
        const char* name;
        Bytes bytes;
        DWORD type;
        const char* error;
    };
    Bytes garbled = j2k;
    // The first 60 bytes stay intact, so the damage lies further into the stream. XOR with a
    // nonzero value changes every byte it touches.
    for (size_t i = 60; i < garbled.size(); i += 7) garbled[i] ^= 0xA5;
    // The cuts need encoded streams of at least 40 and 30 bytes, since the iterators are moved
    // forward without a check.
    const Case cases[] = {
        {"jp2 cut", Bytes(jp2.begin(), jp2.begin() + 40), 11, "error: cannot load image data"},
        {"j2k cut", Bytes(j2k.begin(), j2k.begin() + 30), 12, "error: cannot load image data"},
        {"unknown", Bytes{'x', 'y', 'z', 'w'}, 11, "error: cannot load image data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage img;
        EXPECT_FALSE(DecodeBytes(img, c.bytes, c.type));
        EXPECT_STREQ(c.error, img.GetLastError());
    }
    CDibImage img;
    // A decoder may get through garbled data and still deliver a picture, so either outcome is
    // accepted. Only when it fails is the error text checked.
    if (!DecodeBytes(img, garbled, 12)) {
        EXPECT_STREQ("error: cannot load image data", img.GetLastError());
    }
}

TEST(J2kCodec, PillowReadsWhatWeWrite)
{
    if (!HavePillow()) GTEST_SKIP() << "no Pillow";
    testsupport::TempDir dir;
    CDibImage src = MakeRgb(9, 7);
    src.SetJpegQuality(100);
    const std::string path = dir.File("ours.jp2");
    ASSERT_TRUE(src.Save(path.c_str(), 11));
    // Row 6 of 7 counted from the bottom is the top row, which Pillow calls y = 0. Quality 100
    // allows the exact comparison.
    RGBQUAD c = src.GetPixelColor(4, 6);
    char check[120];
    snprintf(check, sizeof check, "assert im.getpixel((4, 0)) == (%d, %d, %d), im.getpixel((4, 0))", c.rgbRed,
             c.rgbGreen, c.rgbBlue);
    EXPECT_TRUE(RunPillow("im = Image.open('" + path + "')\nassert im.size == (9, 7)\n" + std::string(check)));
}

}  // namespace
