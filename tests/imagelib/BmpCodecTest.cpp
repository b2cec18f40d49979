// The BMP codec: round trips per depth, the accepted header forms, bit fields
// and alpha masks (also in files another program wrote), RLE, top-down files,
// resolution, and damaged files.
#include "DibImage.h"
#include "DibImageBMP.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"
#include "CodecInterop.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace codectest;

namespace {

// A file header plus a 40-byte info header; palette and pixels are appended by
// the caller, and the pixel offset is fixed by Finish.
struct BmpBuilder {
    Bytes bytes = Bytes(54, 0);
    BmpBuilder(int32_t w, int32_t h, int bpp, uint32_t compression = 0, uint32_t clrUsed = 0)
    {
        bytes[0] = 'B';
        bytes[1] = 'M';
        Store32(bytes, 14, 40);
        Store32(bytes, 18, (uint32_t)w);
        // The cast keeps the bit pattern, so a negative height, the mark of a top-down file,
        // reaches the header intact: -2 is stored as 0xFFFFFFFE.
        Store32(bytes, 22, (uint32_t)h);
        Store16(bytes, 26, 1);
        Store16(bytes, 28, bpp);
        Store32(bytes, 30, compression);
        Store32(bytes, 46, clrUsed);
    }
    void Add(std::initializer_list<int> data)
    {
        for (int v : data) bytes.push_back((uint8_t)v);
    }
    void Grey(int entries)
    {
        for (int i = 0; i < entries; ++i) Add({i, i, i, 0});
    }
    // Takes the current length as the pixel offset, so it has to run after palette or masks are in
    // and before the first pixel byte. With 16 palette entries it stores 54 + 64 = 118.
    void MarkPixels() { Store32(bytes, 10, (uint32_t)bytes.size()); }
};

struct RoundTripCase {
    DWORD w, h, bpp;
};

// Encodes a generated picture, decodes the bytes and compares both ends. Several widths need
// padding to a multiple of four bytes: 5 pixels of 24 bits fill 15 bytes and are stored in 16, 33
// pixels of 1 bit fill 5 and are stored in 8.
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
        // Goes beyond the colours: the raw rows must match over their full stored width, so a
        // reordered palette with remapped indices would fail here.
        EXPECT_EQ(0, memcmp(src.GetBits(0), img.GetBits(0), src.GetEffWidth() * c.h));
    }
}

// Format 1 is BMP, while 0 names no format and leaves the decoder to recognise the data. Without
// the 14-byte file header there is no "BM" mark and no pixel offset, so both calls have to work
// from the info header.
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
    Store32(topDown, 22, (uint32_t)-4);
    const size_t row = src.GetEffWidth();
    // The last stored row is the top of the picture, so copying starts there. A row of 5 pixels
    // takes 16 bytes, and y = 3 copies bytes 102 to 117, the end of the encoded file.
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
    // Pixels are little-endian words: 0x7C00 sets the five red bits, 0x03E0 the five green ones. A
    // full field of 31 must scale to 255 and not stop at 31 << 3 = 248.
    plain.Add({0x00, 0x7C, 0xE0, 0x03});
    CDibImage a;
    ASSERT_TRUE(DecodeBytes(a, plain.bytes, 1));
    EXPECT_EQ(24, a.GetBpp());
    EXPECT_EQ(255, a.GetPixelColor(0, 0).rgbRed);
    EXPECT_EQ(255, a.GetPixelColor(1, 0).rgbGreen);

    BmpBuilder fields(2, 1, 16, 3);
    fields.Add({0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0});
    fields.MarkPixels();
    fields.Add({0xE0, 0x07, 0x20, 0x00});  // full green; the lowest green step
    CDibImage b;
    ASSERT_TRUE(DecodeBytes(b, fields.bytes, 1));
    EXPECT_EQ(255, b.GetPixelColor(0, 0).rgbGreen);
    // The word 0x0020 is green step 1 of 63, and 255 / 63 gives 4. Read as 5-5-5 it would be step
    // 1 of 31 and give 8.
    EXPECT_EQ(4, b.GetPixelColor(1, 0).rgbGreen);
    // In 5-5-5 the word 0x07E0 would also set the lowest red bit, so a reader that ignored the
    // masks would find red here.
    EXPECT_EQ(0, b.GetPixelColor(0, 0).rgbRed);
    EXPECT_FALSE(b.AlphaIsValid());
}

TEST(BmpCodec, ThirtyTwoBitPixelsTakeTheirFirstThreeBytes)
{
    BmpBuilder bmp(2, 2, 32);
    bmp.MarkPixels();
    // Rows are stored bottom-up: the first eight bytes are row y = 0, and the last four are pixel
    // (1, 1).
    bmp.Add({1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99, 10, 11, 12, 99});
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bmp.bytes, 1));
    ASSERT_EQ(24, img.GetBpp());
    RGBQUAD c = img.GetPixelColor(1, 1);
    EXPECT_EQ(10, c.rgbBlue);
    EXPECT_EQ(11, c.rgbGreen);
    EXPECT_EQ(12, c.rgbRed);
    EXPECT_EQ(6, img.GetPixelColor(1, 0).rgbRed);
    // Without bit fields the fourth byte is no alpha.
    EXPECT_FALSE(img.AlphaIsValid());
}

// A file whose info header is `headerSize` bytes long (40, or one of the
// later forms with their masks at byte 40 of the header), with bit fields.
Bytes MaskedFile(uint32_t headerSize, int32_t w, int32_t h, int bpp, uint32_t compression,
                 std::initializer_list<uint32_t> masks, std::initializer_list<int> pixels)
{
    BmpBuilder bmp(w, h, bpp, compression);
    Store32(bmp.bytes, 14, headerSize);
    if (headerSize > 40) bmp.bytes.resize(14 + headerSize, 0);
    // Byte 54 is 14 + 40. In a longer header the mask fields lie there, and behind a 40-byte
    // header it is the first byte after it, so one loop can write the masks of both forms.
    size_t at = 54;
    for (uint32_t m : masks) {
        // Only a 40-byte header makes the file grow here: three masks take it from 54 to 66 bytes,
        // which a 52-byte header reaches already.
        if (at + 4 > bmp.bytes.size()) bmp.bytes.resize(at + 4, 0);
        Store32(bmp.bytes, at, m);
        at += 4;
    }
    bmp.MarkPixels();
    bmp.Add(pixels);
    return bmp.bytes;
}

struct MaskedCase {
    const char* name;
    Bytes file;
    // (x, y from the top): red, green, blue, alpha; alpha -1 for no plane.
    int pixels[2][4];
};

TEST(BmpCodec, LaterHeadersReadTheirBitFieldsAndAlpha)
{
    const uint32_t kRgbaBytes[] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
    // Pixels are little-endian, so mask 0x000000FF picks the first byte in the file. In the
    // 4-4-4-4 case bytes 0x21, 0xF3 form 0xF321: alpha 15, red 3, green 2, blue 1, and times 17
    // these give 255, 51, 34, 17. An alpha mask whose bits are clear in all pixels yields no
    // plane, and with BI_RGB the masks in the header are ignored.
    const MaskedCase cases[] = {
        // Bytes red, green, blue, alpha: a mask order no default has.
        {"108-byte header, 32 bits, alpha", MaskedFile(108, 2, 1, 32, BI_BITFIELDS,
                                                       {kRgbaBytes[0], kRgbaBytes[1], kRgbaBytes[2], kRgbaBytes[3]},
                                                       {10, 20, 30, 128, 200, 150, 100, 255}),
         {{10, 20, 30, 128}, {200, 150, 100, 255}}},
        {"124-byte header, 32 bits, alpha, top-down",
         MaskedFile(124, 1, -2, 32, BI_BITFIELDS, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                    {3, 2, 1, 64, 6, 5, 4, 192}),
         {{1, 2, 3, 64}, {4, 5, 6, 192}}},
        {"124-byte header, 32 bits, alpha all clear: opaque",
         MaskedFile(124, 2, 1, 32, BI_BITFIELDS, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                    {3, 2, 1, 0, 6, 5, 4, 0}),
         {{1, 2, 3, -1}, {4, 5, 6, -1}}},
        {"108-byte header, 16 bits 5-6-5", MaskedFile(108, 2, 1, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F, 0},
                                                      {0x1F, 0xF8, 0x20, 0x00}),
         {{255, 0, 255, -1}, {0, 4, 0, -1}}},
        {"124-byte header, 16 bits 4-4-4-4", MaskedFile(124, 2, 1, 16, BI_BITFIELDS, {0x0F00, 0x00F0, 0x000F, 0xF000},
                                                        {0x21, 0xF3, 0xFF, 0x0F}),
         {{51, 34, 17, 255}, {255, 255, 255, 0}}},
        {"52-byte header, 32 bits, no alpha mask", MaskedFile(52, 1, 1, 32, BI_BITFIELDS,
                                                              {0x0000FF00, 0x00FF0000, 0xFF000000}, {9, 1, 2, 3}),
         {{1, 2, 3, -1}, {1, 2, 3, -1}}},
        {"40-byte header, 32 bits, no blue mask: no blue", MaskedFile(40, 1, 1, 32, BI_BITFIELDS,
                                                                      {0x00FF0000, 0x0000FF00, 0}, {3, 2, 1, 9}),
         {{1, 2, 0, -1}, {1, 2, 0, -1}}},
        {"40-byte header, masks with alpha after it", MaskedFile(40, 1, 1, 32, 6,
                                                                  {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                                                                  {3, 2, 1, 77}),
         {{1, 2, 3, 77}, {1, 2, 3, 77}}},
        {"124-byte header without bit fields: default masks",
         MaskedFile(124, 1, 1, 32, BI_RGB, {0xFF, 0xFF, 0xFF, 0xFF}, {3, 2, 1, 9}), {{1, 2, 3, -1}, {1, 2, 3, -1}}},
    };
    for (const MaskedCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage img;
        ASSERT_TRUE(DecodeBytes(img, c.file, 1)) << img.GetLastError();
        ASSERT_EQ(24, img.GetBpp());
        ExpectRgba(img, c.pixels);
    }
}

// A value of 0-255 stored in a field of `bits` bits as the fixtures' writer
// stores it (scaled, rounded down), and read back scaled to 0-255.
int Quantised(int v, int bits)
{
    const int max = (1 << bits) - 1;
    // The first division rounds down to the stored step; adding max / 2 makes the last one round
    // to nearest. For v = 100 in 5 bits: 3100 / 255 = 12, then (3060 + 15) / 31 = 99. With 8 bits
    // v comes back unchanged. `bits` must be at least 1, or max is 0 and the division fails.
    return (v * max / 255 * 255 + max / 2) / max;
}

struct WrittenCase {
    const char* file;
    int bits[4];  // red, green, blue, alpha as stored; alpha 0: no alpha plane
};

// Files another program wrote (make_own_codec_fixtures.sh): the long header
// in all its common depths, and the basic one with 32 bits.
TEST(BmpCodec, FilesOfAnotherWriterReadAsTheirPictures)
{
    const WrittenCase cases[] = {
        {"bmp_v5_argb32.bmp", {8, 8, 8, 8}},    {"bmp_v5_rgb24.bmp", {8, 8, 8, 0}},
        {"bmp_v5_rgb565.bmp", {5, 6, 5, 0}},    {"bmp_v5_argb4444.bmp", {4, 4, 4, 4}},
        // Written with every alpha bit clear, which means an opaque picture.
        {"bmp_v5_argb1555.bmp", {5, 5, 5, 0}},  {"bmp_v3_rgba32.bmp", {8, 8, 8, 0}},
    };
    for (const WrittenCase& c : cases) {
        SCOPED_TRACE(c.file);
        CDibImage img;
        ASSERT_TRUE(img.Load(FixturePath(c.file).c_str(), 1)) << img.GetLastError();
        ASSERT_EQ(7u, img.GetWidth());
        ASSERT_EQ(5u, img.GetHeight());
        EXPECT_EQ(c.bits[3] != 0, img.AlphaIsValid());
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                // The reference picture counts y from the top, the decoded one from the bottom, so
                // with 5 rows line y is read at 4 - y.
                const RGBQUAD want = interop::Gradient(x, y, 7, 5), got = img.GetPixelColor(x, 4 - y);
                const int channels[][2] = {{want.rgbRed, got.rgbRed},
                                           {want.rgbGreen, got.rgbGreen},
                                           {want.rgbBlue, got.rgbBlue},
                                           {interop::GradientAlpha(x, y), img.AlphaGet(x, 4 - y)}};
                // Without stored alpha the loop stops after blue, which also keeps Quantised from
                // being called with 0 bits.
                for (int k = 0; k < (c.bits[3] ? 4 : 3); ++k)
                    ASSERT_EQ(Quantised(channels[k][0], c.bits[k]), channels[k][1])
                        << "channel " << k << " at (" << x << ", " << y << " from the top)";
            }
    }
    CDibImage pal;
    ASSERT_TRUE(pal.Load(FixturePath("bmp_v5_pal8.bmp").c_str(), 1)) << pal.GetLastError();
    interop::ExpectPixels(pal, [](int x, int y) { return interop::IndexedColour(x, y, 13); });
}

struct RunLengthCase {
    const char* name;
    int bpp;
    std::vector<int> codes;   // one row's codes, each row the same, before its end of line
    std::vector<BYTE> pixels; // the row they give
    bool pillow;              // Pillow 9 reads a delta's bytes twice: rows with one are not given to it
};

// Every row of the picture is the same codes; Pillow reads each file it is
// given as the same indices.
TEST(BmpCodec, RunLengthRowsGiveTheirIndices)
{
    // In the first case 07 12 gives seven pixels alternating 1 and 2, 00 04 copies the four
    // nibbles 3, 4, 5, 6, and 02 AB gives 10, 11, together 13 pixels. In the third, 00 02 01 00
    // moves one pixel right and no row up, which leaves index 0 there. Absolute runs are padded to
    // an even byte count, hence the 0x00 after 07 08 09.
    const RunLengthCase cases[] = {
        {"4-bit absolute run from an odd pixel",
         4,
         {0x07, 0x12, 0x00, 0x04, 0x34, 0x56, 0x02, 0xAB},
         {1, 2, 1, 2, 1, 2, 1, 3, 4, 5, 6, 10, 11},
         true},
        {"4-bit encoded run from an odd pixel",
         4,
         {0x07, 0x12, 0x06, 0x34},
         {1, 2, 1, 2, 1, 2, 1, 3, 4, 3, 4, 3, 4},
         true},
        {"4-bit runs after an odd delta",
         4,
         {0x03, 0x12, 0x00, 0x02, 0x01, 0x00, 0x00, 0x03, 0x34, 0x50, 0x02, 0x67},
         {1, 2, 1, 0, 3, 4, 5, 6, 7},
         false},
        {"8-bit runs, an odd absolute run and a delta",
         8,
         {0x03, 0x05, 0x00, 0x03, 0x07, 0x08, 0x09, 0x00, 0x00, 0x02, 0x01, 0x00, 0x02, 0x0A},
         {5, 5, 5, 7, 8, 9, 0, 10, 10},
         false},
        {"8-bit runs and an odd absolute run", 8, {0x02, 0x05, 0x00, 0x03, 0x07, 0x08, 0x09, 0x00, 0x01, 0x0A},
         {5, 5, 7, 8, 9, 10}, true},
    };
    const int height = 7;
    for (const RunLengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = (int)c.pixels.size();
        // The colour count has to equal the number of entries Grey appends, or the palette would
        // not end where the pixels are marked.
        BmpBuilder bmp(width, height, c.bpp, c.bpp == 8 ? BI_RLE8 : BI_RLE4, 1u << c.bpp);
        bmp.Grey(1 << c.bpp);
        bmp.MarkPixels();
        for (int y = 0; y < height; ++y) {
            for (int v : c.codes) bmp.Add({v});
            // 0, 0 ends a row, and 0, 1 after the last one ends the bitmap. The rows follow each
            // other without a gap, so a code read with the wrong length also upsets the rows after
            // it.
            bmp.Add({0, 0});
        }
        bmp.Add({0, 1});
        CDibImage img;
        ASSERT_TRUE(DecodeBytes(img, bmp.bytes, 1)) << img.GetLastError();
        ASSERT_EQ((DWORD)width, img.GetWidth());
        for (int y = 0; y < height; ++y) {
            std::vector<BYTE> row(width);
            for (int x = 0; x < width; ++x) row[x] = img.GetPixelIndex(x, y);
            EXPECT_EQ(c.pixels, row) << "row " << y;
            // The rows share their codes, so the first wrong one says enough and the others are
            // not reported.
            if (row != c.pixels) break;
        }
        if (c.pillow && HavePillow()) {
            EXPECT_TRUE(interop::PillowReads(bmp.bytes, 0, img, false));
        }
    }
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
    // From here on the files keep pixel offset 0 and hold no pixels: they are to be refused on
    // their headers or their size.
    BmpBuilder noWidth(0, 2, 8);
    BmpBuilder leastHeight(2, INT32_MIN, 8);  // top-down with no positive size
    BmpBuilder depth2(4, 4, 2);
    // Both sides are positive 32-bit numbers, but a single row would take 0x7FFFFFFF * 3 bytes,
    // over 6 GB. The refusal has to be the one about memory, not the one about the header.
    BmpBuilder huge(0x7FFFFFFF, 0x7FFFFFFF, 24);
    BmpBuilder oddHeader(2, 2, 8);
    Store32(oddHeader.bytes, 14, 60);  // longer header with a wrong image size
    // The first two entries end inside a header: four bytes do not fill the 14-byte file header,
    // and 14 + 2 bytes cut the info header's size field in half.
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
    // Rows take 24 bytes, so 54 + 48 + 5 = 107 bytes remain: rows 0 and 1 whole and a piece of row
    // 2. As the file is bottom-up, the top of the picture is lost.
    bytes.resize(54 + src.GetEffWidth() * 2 + 5);
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bytes, 1));
    EXPECT_EQ(src.GetPixelColor(3, 1).rgbRed, img.GetPixelColor(3, 1).rgbRed);
    // Nothing was read for the top row, yet it must be black and not leftover memory.
    RGBQUAD c = img.GetPixelColor(7, 7);
    EXPECT_EQ(0, c.rgbRed + c.rgbGreen + c.rgbBlue);
}

TEST(BmpCodec, ShortWriteFails)
{
    CDibImage src = MakeRgb(20, 20);
    // The complete file would take 54 + 20 * 60 = 1254 bytes, far above the 100 given here, so the
    // encoder cannot get it all out and has to report that on the source picture.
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
    // Pillow counts y from the top, so (1, 4) in a picture 5 rows high is the second pixel of the
    // bottom row, and p[3:6] is the red, green and blue of palette entry 1. Saving as RGB makes
    // the second file true colour, so the comparison below is one of colours, not of indices.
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
