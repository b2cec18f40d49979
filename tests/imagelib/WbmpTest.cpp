// The WBMP codec: row layout, writing, detection and damaged files.
#include "DibImageWBMP.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"

#include <gtest/gtest.h>

using namespace codectest;

namespace {

// Runs the codec class itself on the bytes, with no detection of the format, so the caller can
// look at the error text and pixels in wbmp. The bytes are copied because the memory file is
// handed a writable pointer; the copy is declared first and so outlives the file that reads from
// it. Empty input goes in as NULL with length 0.
bool DecodeWbmp(CDibImageWBMP& wbmp, const Bytes& bytes)
{
    Bytes copy(bytes);
    CDibMemFile in(copy.empty() ? NULL : copy.data(), (DWORD)copy.size());
    return wbmp.Decode(&in);
}

TEST(WbmpCodec, RowsRunFromTheTopWithTheLeftPixelInTheTopBit)
{
    // 10 x 3: two bytes a row.
    const Bytes file = {0, 0, 10, 3, 0x80, 0x40, 0x00, 0x00, 0xFF, 0xC0};
    // In the first row 0x80 sets pixel 0 and 0x40 in the second byte sets pixel 8 + 1 = 9. The
    // last row, 0xFF 0xC0, sets all ten pixels; the 6 low bits of its second byte are padding.
    CDibImageWBMP wbmp;
    ASSERT_TRUE(DecodeWbmp(wbmp, file)) << wbmp.GetLastError();
    EXPECT_EQ(10u, wbmp.GetWidth());
    EXPECT_EQ(3u, wbmp.GetHeight());
    EXPECT_EQ(1, wbmp.GetBpp());
    EXPECT_EQ(1, wbmp.GetPixelIndex(0, 2));  // first file row is the top row
    EXPECT_EQ(1, wbmp.GetPixelIndex(9, 2));
    EXPECT_EQ(0, wbmp.GetPixelIndex(1, 2));
    EXPECT_EQ(0, wbmp.GetPixelIndex(0, 1));
    for (LONG x = 0; x < 10; ++x) EXPECT_EQ(1, wbmp.GetPixelIndex(x, 0));
    EXPECT_EQ(0, wbmp.GetPaletteColor(0).rgbRed);
    EXPECT_EQ(255, wbmp.GetPaletteColor(1).rgbBlue);
}

TEST(WbmpCodec, WritingKeepsDarkFirstIndicesAndReadsBackBlackAndWhite)
{
    CDibImage img = MakeIndexed(13, 7, 1);
    img.SetPaletteColor(0, 10, 200, 30, 0);
    Bytes b = EncodeBytes(img, 9);
    // 13 pixels take 2 bytes, and rows are not padded to 4 bytes as in a DIB: 4 header bytes + 14
    // = 18.
    ASSERT_EQ(4u + 2u * 7u, b.size());
    EXPECT_EQ((Bytes{0, 0, 13, 7}), Bytes(b.begin(), b.begin() + 4));
    CDibImage back;
    ASSERT_TRUE(DecodeBytes(back, b, 9));
    for (LONG y = 0; y < 7; ++y)
        for (LONG x = 0; x < 13; ++x) EXPECT_EQ(img.GetPixelIndex(x, y), back.GetPixelIndex(x, y));
    // The indices survive but the colours do not: entry 0 was written with green 200 and comes
    // back as 0.
    EXPECT_EQ(0, back.GetPaletteColor(0).rgbGreen);
    EXPECT_EQ(255, back.GetPaletteColor(1).rgbGreen);
}

TEST(WbmpCodec, SizesOf128AndMoreAreIntegersOfSevenBitsAByte)
{
    struct Case {
        DWORD width, height;
        Bytes header;
    };
    // Each byte carries 7 bits, high part first, and a set top bit says another byte follows. 128
    // is 1 * 128 + 0, so 0x81 0x00; 255 is 1 * 128 + 127, so 0x81 0x7F; 127 still fits in one
    // byte.
    const Case cases[] = {
        {127, 1, {0, 0, 0x7F, 0x01}},
        {128, 3, {0, 0, 0x81, 0x00, 0x03}},
        {255, 129, {0, 0, 0x81, 0x7F, 0x81, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CDibImage img = MakeIndexed(c.width, c.height, 1);
        const Bytes b = EncodeBytes(img, 9);
        // Rows round up to whole bytes: 127 pixels take 16, 255 take 32.
        ASSERT_EQ(c.header.size() + (c.width + 7) / 8 * c.height, b.size());
        EXPECT_EQ(c.header, Bytes(b.begin(), b.begin() + c.header.size()));
        CDibImageWBMP back;
        ASSERT_TRUE(DecodeWbmp(back, b)) << back.GetLastError();
        EXPECT_EQ(c.width, back.GetWidth());
        EXPECT_EQ(c.height, back.GetHeight());
    }
}

TEST(WbmpCodec, FilesOfSingleByteSizesStillRead)
{
    // 200 x 2 as earlier versions wrote it: read as integers, 0xC8 0x02 is
    // a width of 9218 and the rows' bytes no height.
    Bytes file = {0, 0, 200, 2};
    // A row of 200 pixels is 25 bytes. The first is all ones and the second all zeros, so the
    // checks below also show that the top row is y = 1.
    for (int i = 0; i < 2 * 25; ++i) file.push_back(i < 25 ? 0xFF : 0x00);
    CDibImageWBMP wbmp;
    ASSERT_TRUE(DecodeWbmp(wbmp, file)) << wbmp.GetLastError();
    EXPECT_EQ(200u, wbmp.GetWidth());
    EXPECT_EQ(2u, wbmp.GetHeight());
    EXPECT_EQ(1, wbmp.GetPixelIndex(199, 1));
    EXPECT_EQ(0, wbmp.GetPixelIndex(0, 0));

    // 128 x 3 of old reads as 3 wide and as tall as the first row byte says
    // (1): the file's length tells the two apart.
    Bytes old128 = {0, 0, 128, 3, 0x01};
    // The file is 4 + 48 = 52 bytes long. Read as integers, 0x80 0x03 is a width of 3 and 0x01 a
    // height of 1, which would need just 5 header bytes and 1 row byte. Resizing keeps the 0x01 in
    // place and fills the rest of the rows.
    old128.resize(4 + 16 * 3, 0x55);
    CDibImageWBMP wide;
    ASSERT_TRUE(DecodeWbmp(wide, old128)) << wide.GetLastError();
    EXPECT_EQ(128u, wide.GetWidth());
    EXPECT_EQ(3u, wide.GetHeight());
}

TEST(WbmpCodec, OneIsWrittenForTheBrighterColour)
{
    CDibImage img(9, 1, 1, 0);
    img.SetPaletteColor(0, 250, 250, 200, 0);
    img.SetPaletteColor(1, 30, 0, 60, 0);
    // Index 1 is the dark colour here, so its pixels 0 and 8 must be written as 0 and the seven
    // between them as 1. That makes the first byte 0x7F and clears the top bit of the second; the
    // other bits there are padding and are not compared.
    for (LONG x = 0; x < 9; ++x) img.SetPixelIndex(x, 0, x == 0 || x == 8 ? 1 : 0);
    const Bytes b = EncodeBytes(img, 9);
    ASSERT_EQ(6u, b.size());
    EXPECT_EQ(0x7F, b[4]);
    EXPECT_EQ(0x00, b[5] & 0x80);
}

TEST(WbmpCodec, DetectionReadsAStreamNoOtherReaderAccepts)
{
    CDibImage img = MakeIndexed(12, 5, 1);
    CDibImage back;
    // Type 0 names no format, so the reader has to be found from the bytes. These start with two
    // zeros and hold no signature to go by.
    ASSERT_TRUE(DecodeBytes(back, EncodeBytes(img, 9), 0)) << back.GetLastError();
    EXPECT_EQ(9u, back.GetType());
}

TEST(WbmpCodec, OnlySmallOneBitPicturesAreWritten)
{
    CDibImage wide = MakeIndexed(256, 2, 1);
    CDibImage tall = MakeIndexed(2, 256, 1);
    CDibImage grey = MakeGreyRamp(4, 4);
    // 256 is one past the largest size accepted, tried in each direction; 255 is written in the
    // test of the sizes above. The refusal must come before the first byte goes out, hence the
    // check that the stream is still empty.
    for (CDibImage* img : {&wide, &tall, &grey}) {
        CDibMemFile out;
        out.Open();
        EXPECT_FALSE(img->Encode(&out, 9));
        EXPECT_STREQ("Can't save this image as WBMP", img->GetLastError());
        EXPECT_EQ(0, out.Size());
    }
}

TEST(WbmpCodec, DamagedFilesGiveTheirTexts)
{
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    // Each case breaks one thing. The type 1 file has enough row bytes for its 4 x 4 pixels, so
    // the type alone is at fault; 16 x 3 needs 6 row bytes and gets 3.
    const Case cases[] = {
        {"empty", Bytes{}, "Not a WBMP"},
        {"short header", Bytes{0, 0, 4}, "Not a WBMP"},
        {"type 1", Bytes{1, 0, 4, 4, 0, 0, 0, 0}, "Unsupported WBMP type"},
        {"width 0", Bytes{0, 0, 0, 4}, "Corrupted WBMP"},
        {"height 0", Bytes{0, 0, 4, 0}, "Corrupted WBMP"},
        {"missing rows", Bytes{0, 0, 16, 3, 1, 2, 3}, "Corrupted WBMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImageWBMP wbmp;
        EXPECT_FALSE(DecodeWbmp(wbmp, c.bytes));
        EXPECT_STREQ(c.error, wbmp.GetLastError());
    }
}

}  // namespace
