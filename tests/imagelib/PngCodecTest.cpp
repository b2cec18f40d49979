// The PNG codec: round trips, palette length and transparency on writing,
// the depths, transparency, resolution and interlacing of files from other
// writers, and damaged files.
#include "DibImage.h"
#include "DibImagePNG.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace codectest;

namespace {

// Checks the PNG codec from both sides: what it writes is taken apart chunk by chunk or decoded
// again, and what it reads comes from stored files or from bytes damaged on purpose. The two chunk
// helpers walk the file without checking checksums, so they tell what was written independently of
// the decoder. Encoding can change its source, as with a transparent index, so some tests save a
// value first and compare with the source as it is afterwards. Row y = 0 is the bottom one, so the
// top row of a file is found at the highest y.
bool HasChunk(const Bytes& png, const char* name)
{
    // The first 8 bytes are the signature. The condition leaves room for a length and a name, so
    // both can be read without passing the end.
    for (size_t i = 8; i + 8 <= png.size();) {
        // Lengths are stored high byte first. The cast keeps the top byte from being shifted into
        // the sign of an int.
        uint32_t len = (uint32_t)png[i] << 24 | png[i + 1] << 16 | png[i + 2] << 8 | png[i + 3];
        if (memcmp(&png[i + 4], name, 4) == 0) return true;
        // A chunk is 4 bytes of length, 4 of name, the data and 4 of checksum, so 12 bytes come on
        // top of the data.
        i += 12 + (size_t)len;
    }
    return false;
}

// The data length of the first chunk of that name, or -1.
long ChunkLength(const Bytes& png, const char* name)
{
    for (size_t i = 8; i + 8 <= png.size();) {
        uint32_t len = (uint32_t)png[i] << 24 | png[i + 1] << 16 | png[i + 2] << 8 | png[i + 3];
        if (memcmp(&png[i + 4], name, 4) == 0) return (long)len;
        i += 12 + (size_t)len;
    }
    // A chunk without data gives 0, so a missing one needs a value of its own.
    return -1;
}

CDibImage LoadFixture(const char* name)
{
    CDibImage img;
    // A fatal assertion can't be used in a function that returns a value, so after a failed load
    // the picture is still returned and the caller's checks run on it.
    EXPECT_TRUE(img.Load(FixturePath(name).c_str(), 4)) << name << ": " << img.GetLastError();
    return img;
}

TEST(PngCodec, RoundTripPerDepth)
{
    for (DWORD bpp : {1u, 4u, 8u, 24u}) {
        SCOPED_TRACE(bpp);
        CDibImage src = bpp == 24 ? MakeRgb(11, 6) : MakeIndexed(11, 6, bpp);
        Bytes bytes = EncodeBytes(src, 4);
        ASSERT_FALSE(bytes.empty()) << src.GetLastError();
        EXPECT_TRUE(HasChunk(bytes, "bKGD"));
        EXPECT_TRUE(HasChunk(bytes, "pHYs"));
        CDibImage img;
        ASSERT_TRUE(DecodeBytes(img, bytes, 4)) << img.GetLastError();
        EXPECT_EQ(bpp, img.GetBpp());
        EXPECT_TRUE(SamePixels(src, img));
        // pHYs counts pixels per metre, and 96 dpi is 3779.5 of them, so the rounding on the way
        // out must still lead back to 96.
        EXPECT_EQ(96, img.GetXDPI());
    }
}

TEST(PngCodec, AlphaPlaneRoundTripsScaledByTheGlobalOpacity)
{
    CDibImage src = MakeRgb(6, 4);
    src.AlphaCreate();
    for (DWORD y = 0; y < 4; ++y)
        for (DWORD x = 0; x < 6; ++x) src.AlphaSet(x, y, (BYTE)(x * 40 + y));
    Bytes bytes = EncodeBytes(src, 4);
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bytes, 4));
    ASSERT_TRUE(img.AlphaIsValid());
    EXPECT_TRUE(SamePixels(src, img));
    // 5 * 40 + 1. The largest alpha in the picture is 203, so no value wraps around in the cast to
    // BYTE.
    EXPECT_EQ(201, img.AlphaGet(5, 1));

    src.AlphaSetMax(128);
    bytes = EncodeBytes(src, 4);
    ASSERT_TRUE(DecodeBytes(img, bytes, 4));
    // The global opacity is worked into the stored alpha: 201 * 128 / 255 gives 100 in whole
    // numbers.
    EXPECT_EQ(201 * 128 / 255, img.AlphaGet(5, 1));
}

TEST(PngCodec, PaletteLengthFollowsTheIndicesUsedOnSmallPictures)
{
    CDibImage small(100, 100, 8, 0);
    small.SetGrayPalette();
    small.Clear(0);
    for (DWORD x = 0; x < 10; ++x) small.SetPixelIndex(x, 50, (BYTE)x);
    // Indices 0 to 9 are in use, so ten entries of 3 bytes are written.
    EXPECT_EQ(30, ChunkLength(EncodeBytes(small, 4), "PLTE"));

    CDibImage large(300, 300, 8, 0);
    large.SetGrayPalette();
    large.Clear(3);
    // The large picture uses index 3 alone and still gets all 256 entries, 768 bytes.
    EXPECT_EQ(768, ChunkLength(EncodeBytes(large, 4), "PLTE"));
}

TEST(PngCodec, TransparentIndexMovesToZeroInFileAndSource)
{
    CDibImage src = MakeIndexed(8, 4, 8);
    // Saved before encoding, because the encoder rearranges the palette and the pixels of its
    // source.
    const RGBQUAD seven = src.GetPaletteColor(7);
    src.SetTransIndex(7);
    Bytes bytes = EncodeBytes(src, 4);
    // The tRNS chunk holds one alpha byte per entry from entry 0 on. With the transparent entry
    // moved to the front, a single byte is enough; at index 7 it would take eight.
    EXPECT_EQ(1, ChunkLength(bytes, "tRNS"));
    EXPECT_EQ(0, src.GetTransIndex());
    EXPECT_EQ(seven.rgbRed, src.GetPaletteColor(0).rgbRed);
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bytes, 4));
    EXPECT_EQ(0, img.GetTransIndex());
    // The source was changed along with the file, so the two still agree.
    EXPECT_TRUE(SamePixels(src, img));
}

TEST(PngCodec, TransparentColourOfAColourPictureBecomesAlpha)
{
    CDibImage src = MakeRgb(5, 5);
    // Taken from the picture itself, so that at least one pixel matches. Others may share the
    // colour, which is why the loop below compares each one.
    RGBQUAD key = src.GetPixelColor(2, 3);
    src.SetTransColor(key);
    src.SetTransIndex(0);
    Bytes bytes = EncodeBytes(src, 4);
    // The alpha exists only in the file; the source must not be left with a plane it didn't have.
    EXPECT_FALSE(src.AlphaIsValid());
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bytes, 4));
    ASSERT_TRUE(img.AlphaIsValid());
    for (DWORD y = 0; y < 5; ++y)
        for (DWORD x = 0; x < 5; ++x) {
            RGBQUAD c = src.GetPixelColor(x, y);
            bool isKey = c.rgbRed == key.rgbRed && c.rgbGreen == key.rgbGreen && c.rgbBlue == key.rgbBlue;
            EXPECT_EQ(isKey ? 0 : 255, img.AlphaGet(x, y)) << x << "," << y;
        }
}

TEST(PngCodec, FilesFromOtherWriters)
{
    CDibImage rgb16 = LoadFixture("png_rgb16.png");
    EXPECT_EQ(24, rgb16.GetBpp());
    EXPECT_FALSE(rgb16.AlphaIsValid());
    EXPECT_EQ(255, rgb16.GetPixelColor(0, 2).rgbRed);  // top row is red
    EXPECT_EQ(0, rgb16.GetPixelColor(0, 2).rgbBlue);
    EXPECT_EQ(255, rgb16.GetPixelColor(0, 0).rgbBlue);

    // Grey with alpha at 8 bits is composed against grey 192.
    CDibImage la = LoadFixture("png_la8.png");
    EXPECT_EQ(8, la.GetBpp());
    EXPECT_FALSE(la.AlphaIsValid());
    EXPECT_EQ(200, la.GetPixelColor(0, 1).rgbRed);
    // 192 is the bare background, so nothing of this pixel's own grey is left. The next one is a
    // mix and gets a margin of 2 for rounding.
    EXPECT_EQ(192, la.GetPixelColor(1, 1).rgbRed);
    EXPECT_NEAR(146, la.GetPixelColor(2, 1).rgbRed, 2);

    CDibImage rgba = LoadFixture("png_rgba.png");
    EXPECT_EQ(24, rgba.GetBpp());
    ASSERT_TRUE(rgba.AlphaIsValid());
    EXPECT_EQ(7, rgba.AlphaGet(1, 4));

    CDibImage interlaced = LoadFixture("png_rgba_interlaced.png");
    EXPECT_TRUE(SamePixels(rgba, interlaced));
    // The alpha is compared value by value as well, since interlacing spreads each row over
    // several passes.
    for (DWORD y = 0; y < 5; ++y)
        for (DWORD x = 0; x < 7; ++x) EXPECT_EQ(rgba.AlphaGet(x, y), interlaced.AlphaGet(x, y));

    CDibImage grey2 = LoadFixture("png_grey2.png");
    // Two bits a pixel become a 4-bit picture, and the four greys lie 255 / 3 = 85 apart.
    EXPECT_EQ(4, grey2.GetBpp());
    const BYTE levels[] = {0, 85, 170, 255, 85};
    for (DWORD x = 0; x < 5; ++x) EXPECT_EQ(levels[x], grey2.GetPixelColor(x, 0).rgbGreen);
}

TEST(PngCodec, PaletteTransparencyAndResolution)
{
    CDibImage one = LoadFixture("png_pal_trns1.png");
    EXPECT_EQ(4, one.GetBpp());
    // A single transparent entry becomes the transparent index, while several alpha values, as in
    // the next file, switch on the alpha of the palette.
    EXPECT_EQ(0, one.GetTransIndex());
    EXPECT_FALSE(one.AlphaPaletteIsEnabled());
    EXPECT_EQ(2, one.GetPixelIndex(2, 1));

    CDibImage multi = LoadFixture("png_pal_trns_multi.png");
    EXPECT_TRUE(multi.AlphaPaletteIsEnabled());
    EXPECT_EQ(128, multi.GetPaletteColor(1).rgbReserved);
    EXPECT_EQ(255, multi.GetPaletteColor(3).rgbReserved);

    CDibImage dpi = LoadFixture("png_phys3780.png");
    // 3780 pixels per metre times 0.0254 is 96.01.
    EXPECT_EQ(96, dpi.GetXDPI());
    EXPECT_EQ(0, one.GetXDPI());  // no pHYs chunk
}

TEST(PngCodec, DamagedFilesGiveTheirTexts)
{
    CDibImage src = MakeRgb(16, 16);
    const Bytes good = EncodeBytes(src, 4);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    Bytes badCrc = good;
    // 8 bytes of signature, 8 of length and name and 13 of data put the checksum at 29.
    badCrc[29] ^= 0xFF;  // the IHDR checksum
    Bytes badSig = good;
    badSig[1] = 'X';
    Bytes badIhdr = good;
    // The width starts at byte 16, high byte first, so it becomes more than 2147483648. The
    // checksum no longer fits either, so this case is kept out of the table and its text is only
    // searched for IHDR.
    badIhdr[16] = 0x80;  // width beyond what PNG allows
    const Case cases[] = {
        {"truncated in the data", Bytes(good.begin(), good.begin() + good.size() / 2), "Read Error"},
        {"truncated header", Bytes(good.begin(), good.begin() + 20), "Read Error"},
        {"bad checksum", badCrc, "IHDR: CRC error"},
        {"bad signature", badSig, "Not a PNG file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage img;
        EXPECT_FALSE(DecodeBytes(img, c.bytes, 4));
        EXPECT_STREQ(c.error, img.GetLastError());
    }
    CDibImage img;
    EXPECT_FALSE(DecodeBytes(img, badIhdr, 4));
    EXPECT_NE(nullptr, strstr(img.GetLastError(), "IHDR")) << img.GetLastError();
}

TEST(PngCodec, EscapeCancelsKeepingTheText)
{
    CDibImage src = MakeRgb(4, 4);
    Bytes bytes = EncodeBytes(src, 4);
    CDibImagePNG codec;
    // A marker in the codec's own text buffer: cancelling returns false but must not write a
    // message over it.
    strcpy(codec.GetLastError(), "before");
    codec.SetEscape(1);
    CDibMemFile stream(bytes.data(), (DWORD)bytes.size());
    EXPECT_FALSE(codec.Decode(&stream));
    EXPECT_STREQ("before", codec.GetLastError());
}

TEST(PngCodec, ShortWriteFails)
{
    CDibImage src = MakeRgb(64, 64);
    ShortWriteFile out(200);
    EXPECT_FALSE(src.Encode(&out, 4));
    EXPECT_STREQ("Error saving PNG file", src.GetLastError());
}

TEST(PngCodec, Expand2To4WidensInPlace)
{
    BYTE row[4] = {0x1B, 0xE4, 0, 0};  // 0 1 2 3 3 2 1 0
    // Eight pixels grow from 2 bytes to 4 in the same buffer, so the row must have room for the
    // wider form. The second byte has to be read before the first one's pixels are spread over it.
    CDibImagePNG::Expand2To4(row, 8);
    const BYTE expect[4] = {0x01, 0x23, 0x32, 0x10};
    EXPECT_EQ(0, memcmp(expect, row, 4));
}

TEST(PngCodec, PillowReadsWhatWeWrite)
{
    if (!HavePillow()) GTEST_SKIP() << "no Pillow";
    testsupport::TempDir dir;
    CDibImage src = MakeRgb(6, 3);
    src.AlphaCreate();
    src.AlphaSet(1, 2, 77);  // top row, second pixel
    const std::string path = dir.File("ours.png");
    ASSERT_TRUE(src.Save(path.c_str(), 4));
    RGBQUAD c = src.GetPixelColor(1, 2);
    char expect[64];
    snprintf(expect, sizeof expect, "(%d, %d, %d, 77)", c.rgbRed, c.rgbGreen, c.rgbBlue);
    // Pillow counts rows from the top, so its (1, 0) is (1, 2) here. The resolution is only
    // bounded from below, as whole pixels per metre don't give exactly 96.
    EXPECT_TRUE(RunPillow("im = Image.open('" + path + "')\n"
                          "assert im.mode == 'RGBA', im.mode\n"
                          "assert str(im.getpixel((1, 0))) == '" + expect + "', im.getpixel((1, 0))\n"
                          "assert im.info['dpi'][0] > 95.9"));
}

}  // namespace
