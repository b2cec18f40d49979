// The BMP codec: round trips per depth, the accepted header forms, bit fields,
// RLE, top-down files, resolution, and damaged files.
#include "DibImage.h"
#include "DibImageBMP.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace codectest;

namespace {

void Put16(Bytes& b, size_t at, unsigned v)
{
    b[at] = (uint8_t)v;
    b[at + 1] = (uint8_t)(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = (uint8_t)(v >> (8 * i));
}

// A file header plus a 40-byte info header; palette and pixels are appended by
// the caller, and the pixel offset is fixed by Finish.
struct BmpBuilder {
    Bytes bytes = Bytes(54, 0);
    BmpBuilder(int32_t w, int32_t h, int bpp, uint32_t compression = 0, uint32_t clrUsed = 0)
    {
        bytes[0] = 'B';
        bytes[1] = 'M';
        Put32(bytes, 14, 40);
        Put32(bytes, 18, (uint32_t)w);
        Put32(bytes, 22, (uint32_t)h);
        Put16(bytes, 26, 1);
        Put16(bytes, 28, bpp);
        Put32(bytes, 30, compression);
        Put32(bytes, 46, clrUsed);
    }
    void Add(std::initializer_list<int> data)
    {
        for (int v : data) bytes.push_back((uint8_t)v);
    }
    void Grey(int entries)
    {
        for (int i = 0; i < entries; ++i) Add({i, i, i, 0});
    }
    void MarkPixels() { Put32(bytes, 10, (uint32_t)bytes.size()); }
};

struct RoundTripCase {
    DWORD w, h, bpp;
};

TEST(BmpCodec, RoundTripKeepsPixelsPaletteAndDepth)
{
    const RoundTripCase cases[] = {{13, 5, 1}, {7, 9, 4}, {31, 3, 8}, {5, 1, 24}, {1, 1, 24}, {33, 17, 1}};
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << "x" << c.bpp);
        CDibImage src = c.bpp == 24 ? MakeRgb(c.w, c.h) : MakeIndexed(c.w, c.h, c.bpp);
        Bytes bytes = EncodeBytes(src, 1);
        ASSERT_EQ((size_t)src.GetSize() + 14, bytes.size());
        CDibImage img;
        ASSERT_TRUE(DecodeBytes(img, bytes, 1));
        EXPECT_EQ(c.bpp, img.GetBpp());
        EXPECT_EQ(1u, img.GetType());
        EXPECT_TRUE(SamePixels(src, img));
        EXPECT_EQ(0, memcmp(src.GetBits(0), img.GetBits(0), src.GetEffWidth() * c.h));
    }
}

TEST(BmpCodec, BarePackedBitmapDecodesFromItsInfoHeader)
{
    CDibImage src = MakeIndexed(6, 4, 8);
    Bytes bytes = EncodeBytes(src, 1);
    Bytes bare(bytes.begin() + 14, bytes.end());
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bare, 1));
    EXPECT_TRUE(SamePixels(src, img));
    CDibImage detected;
    ASSERT_TRUE(DecodeBytes(detected, bare, 0));
    EXPECT_EQ(1u, detected.GetType());
}

TEST(BmpCodec, TopDownFileEqualsItsBottomUpTwin)
{
    CDibImage src = MakeRgb(5, 4);
    Bytes bytes = EncodeBytes(src, 1);
    Bytes topDown(bytes.begin(), bytes.begin() + 54);
    Put32(topDown, 22, (uint32_t)-4);
    const size_t row = src.GetEffWidth();
    for (int y = 3; y >= 0; --y)
        topDown.insert(topDown.end(), bytes.begin() + 54 + y * row, bytes.begin() + 54 + (y + 1) * row);
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, topDown, 1));
    EXPECT_EQ(4u, img.GetHeight());
    EXPECT_TRUE(SamePixels(src, img));
}

TEST(BmpCodec, SixteenBitFilesUse555OrTheirBitFields)
{
    // One row of two pixels: pure red and pure green at full intensity.
    BmpBuilder plain(2, 1, 16);
    plain.MarkPixels();
    plain.Add({0x00, 0x7C, 0xE0, 0x03});
    CDibImage a;
    ASSERT_TRUE(DecodeBytes(a, plain.bytes, 1));
    EXPECT_EQ(24, a.GetBpp());
    EXPECT_EQ(0xF8, a.GetPixelColor(0, 0).rgbRed);
    EXPECT_EQ(0xF8, a.GetPixelColor(1, 0).rgbGreen);

    BmpBuilder fields(2, 1, 16, 3);
    fields.Add({0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0});
    fields.MarkPixels();
    fields.Add({0xE0, 0x07, 0x20, 0x00});  // full green; the lowest green step
    CDibImage b;
    ASSERT_TRUE(DecodeBytes(b, fields.bytes, 1));
    EXPECT_EQ(0xFC, b.GetPixelColor(0, 0).rgbGreen);
    EXPECT_EQ(0x04, b.GetPixelColor(1, 0).rgbGreen);
    EXPECT_EQ(0, b.GetPixelColor(0, 0).rgbRed);
}

TEST(BmpCodec, ThirtyTwoBitPixelsTakeTheirFirstThreeBytes)
{
    BmpBuilder bmp(2, 2, 32);
    bmp.MarkPixels();
    bmp.Add({1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99, 10, 11, 12, 99});
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bmp.bytes, 1));
    ASSERT_EQ(24, img.GetBpp());
    RGBQUAD c = img.GetPixelColor(1, 1);
    EXPECT_EQ(10, c.rgbBlue);
    EXPECT_EQ(11, c.rgbGreen);
    EXPECT_EQ(12, c.rgbRed);
    EXPECT_EQ(6, img.GetPixelColor(1, 0).rgbRed);
}

TEST(BmpCodec, CoreHeaderWithThreeBytePalette)
{
    Bytes b(14 + 12, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 14, 12);
    Put16(b, 18, 3);
    Put16(b, 20, 2);
    Put16(b, 22, 1);
    Put16(b, 24, 1);
    for (int i : {10, 20, 30, 200, 210, 220}) b.push_back((uint8_t)i);
    Put32(b, 10, (uint32_t)b.size());
    for (int i : {0xA0, 0, 0, 0, 0x40, 0, 0, 0}) b.push_back((uint8_t)i);
    b.resize(b.size() + 16);  // the reader takes 40 header bytes whatever the form
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, b, 1));
    EXPECT_EQ(1, img.GetBpp());
    EXPECT_EQ(200, img.GetPaletteColor(1).rgbBlue);
    EXPECT_EQ(220, img.GetPaletteColor(1).rgbRed);
    EXPECT_EQ(30, img.GetPaletteColor(0).rgbRed);
    EXPECT_EQ(1, img.GetPixelIndex(0, 0));
    EXPECT_EQ(0, img.GetPixelIndex(1, 0));
    EXPECT_EQ(1, img.GetPixelIndex(2, 0));
    EXPECT_EQ(1, img.GetPixelIndex(1, 1));
}

TEST(BmpCodec, ShortPaletteIsFoundThroughThePixelOffset)
{
    BmpBuilder bmp(2, 1, 8, 0, 16);
    bmp.Grey(16);
    bmp.MarkPixels();
    bmp.Add({5, 15, 0, 0});
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bmp.bytes, 1));
    EXPECT_EQ(256u, img.GetNumColors());
    EXPECT_EQ(5, img.GetPixelIndex(0, 0));
    EXPECT_EQ(15, img.GetPaletteColor(15).rgbRed);
}

TEST(BmpCodec, Rle8RunsAbsoluteRunsDeltasAndEnds)
{
    BmpBuilder bmp(4, 3, 8, 1);
    bmp.Grey(256);
    bmp.MarkPixels();
    bmp.Add({3, 7, 0, 0,           // row 0: 7 7 7 .
             0, 3, 1, 2, 3, 0,     // row 1: absolute 1 2 3 + pad
             0, 0,                 //
             0, 2, 1, 0,           // delta to (1, 2)
             2, 9, 0, 1});         // row 2: . 9 9; end of picture
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bmp.bytes, 1));
    const int expect[3][4] = {{7, 7, 7, 0}, {1, 2, 3, 0}, {0, 9, 9, 0}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(expect[y][x], img.GetPixelIndex(x, y)) << x << "," << y;
}

TEST(BmpCodec, Rle4AbsoluteRunsArePaddedToWords)
{
    // Runs of 3 and 4 pixels fill whole words; those of 5 and 6 need a pad.
    // The colours of a repeated run alternate by nibble position.
    struct Case {
        int pixels;
        std::initializer_list<int> run;
        bool pad;
    };
    const Case cases[] = {
        {3, {0x12, 0x30}, false}, {5, {0x12, 0x34, 0x50}, true},
        {6, {0x12, 0x34, 0x56}, true}, {4, {0x12, 0x34}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        BmpBuilder bmp(8, 2, 4, 2);
        bmp.Grey(16);
        bmp.MarkPixels();
        bmp.Add({0, c.pixels});
        bmp.Add(c.run);
        if (c.pad) bmp.Add({0});
        bmp.Add({2, 0xEF, 0, 1});  // a run of two more pixels, then the end
        CDibImage img;
        ASSERT_TRUE(DecodeBytes(img, bmp.bytes, 1));
        for (int x = 0; x < c.pixels; ++x) EXPECT_EQ(x + 1, img.GetPixelIndex(x, 0)) << x;
        for (int x = c.pixels; x < c.pixels + 2; ++x) EXPECT_EQ(x % 2 ? 0xF : 0xE, img.GetPixelIndex(x, 0));
    }
}

TEST(BmpCodec, RleRunsPastThePictureAreDropped)
{
    for (int compression : {1, 2}) {
        SCOPED_TRACE(compression);
        BmpBuilder bmp(3, 2, compression == 1 ? 8 : 4, compression);
        bmp.Grey(compression == 1 ? 256 : 16);
        bmp.MarkPixels();
        bmp.Add({255, 0x11, 255, 0x22, 0, 2, 255, 255, 255, 0x33, 0, 255});
        for (int i = 0; i < 255; ++i) bmp.Add({i});
        CDibImage img;
        ASSERT_TRUE(DecodeBytes(img, bmp.bytes, 1));  // the file has no end marker
        EXPECT_EQ(compression == 1 ? 0x11 : 1, img.GetPixelIndex(0, 0));
    }
}

TEST(BmpCodec, ResolutionIsReadAndWrittenAsPixelsPerMetre)
{
    CDibImage src = MakeRgb(3, 3);
    src.SetXDPI(300);
    src.SetYDPI(72);
    Bytes bytes = EncodeBytes(src, 1);
    EXPECT_EQ(11811u, (uint32_t)(bytes[38] | bytes[39] << 8 | bytes[40] << 16 | bytes[41] << 24));
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bytes, 1));
    EXPECT_EQ(300, img.GetXDPI());
    EXPECT_EQ(72, img.GetYDPI());
    Bytes again = EncodeBytes(img, 1);
    EXPECT_EQ(bytes, again);

    Put32(bytes, 38, 0);
    CDibImage zero;
    ASSERT_TRUE(DecodeBytes(zero, bytes, 1));
    EXPECT_EQ(0, zero.GetXDPI());
}

TEST(BmpCodec, EscapeCancels)
{
    CDibImage src = MakeRgb(3, 3);
    Bytes bytes = EncodeBytes(src, 1);
    CDibImageBMP codec;
    codec.SetEscape(1);
    CDibMemFile stream(bytes.data(), (DWORD)bytes.size());
    EXPECT_FALSE(codec.Decode(&stream));
    EXPECT_STREQ("Cancelled", codec.GetLastError());
}

TEST(BmpCodec, DamagedFilesGiveTheirTexts)
{
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    BmpBuilder rle24(2, 2, 24, 1);
    rle24.MarkPixels();
    BmpBuilder jpeg8(2, 2, 8, 4);
    jpeg8.MarkPixels();
    BmpBuilder bits32(2, 2, 32, 2);
    bits32.MarkPixels();
    BmpBuilder noWidth(0, 2, 8);
    BmpBuilder leastHeight(2, INT32_MIN, 8);  // top-down with no positive size
    BmpBuilder depth2(4, 4, 2);
    BmpBuilder huge(0x7FFFFFFF, 0x7FFFFFFF, 24);
    BmpBuilder oddHeader(2, 2, 8);
    Put32(oddHeader.bytes, 14, 52);  // longer header with a wrong image size
    const Case cases[] = {
        {"short file header", Bytes{'B', 'M', 1, 2}, "Not a BMP"},
        {"short info header", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0}, "Error reading BMP info"},
        {"unknown header", oddHeader.bytes, "Error reading BMP info"},
        {"zero width", noWidth.bytes, "Error reading BMP info"},
        {"height of the least 32-bit value", leastHeight.bytes, "Error reading BMP info"},
        {"2-bit", depth2.bytes, "Error reading BMP info"},
        {"too large", huge.bytes, "Can't allocate memory"},
        {"24-bit rle", rle24.bytes, "unknown compression"},
        {"8-bit jpeg", jpeg8.bytes, "compression type not supported"},
        {"32-bit rle4", bits32.bytes, "unknown compression"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage img;
        EXPECT_FALSE(DecodeBytes(img, c.bytes, 1));
        EXPECT_STREQ(c.error, img.GetLastError());
    }
}

TEST(BmpCodec, TruncatedPixelsLeaveTheRestBlack)
{
    CDibImage src = MakeRgb(8, 8);
    Bytes bytes = EncodeBytes(src, 1);
    bytes.resize(54 + src.GetEffWidth() * 2 + 5);
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bytes, 1));
    EXPECT_EQ(src.GetPixelColor(3, 1).rgbRed, img.GetPixelColor(3, 1).rgbRed);
    RGBQUAD c = img.GetPixelColor(7, 7);
    EXPECT_EQ(0, c.rgbRed + c.rgbGreen + c.rgbBlue);
}

TEST(BmpCodec, ShortWriteFails)
{
    CDibImage src = MakeRgb(20, 20);
    ShortWriteFile out(100);
    EXPECT_FALSE(src.Encode(&out, 1));
    EXPECT_STREQ("Error saving BMP file", src.GetLastError());
}

TEST(BmpCodec, PillowReadsOurFilesAndWeReadPillows)
{
    if (!HavePillow()) GTEST_SKIP() << "no Pillow";
    testsupport::TempDir dir;
    CDibImage src = MakeIndexed(9, 5, 4);
    const std::string ours = dir.File("ours.bmp"), theirs = dir.File("theirs.bmp");
    ASSERT_TRUE(src.Save(ours.c_str(), 1));
    ASSERT_TRUE(RunPillow("im = Image.open('" + ours + "')\n"
                          "assert im.size == (9, 5) and im.mode == 'P'\n"
                          "p = im.getpalette()\n"
                          "i = im.getpixel((1, 4))\n"
                          "assert i == 1, i\n"
                          "assert p[3:6] == [37, 254, 11], p[3:6]\n"
                          "im.convert('RGB').save('" + theirs + "')"));
    CDibImage img;
    ASSERT_TRUE(img.Load(theirs.c_str(), 1));
    EXPECT_TRUE(SamePixels(src, img));
}

}  // namespace
