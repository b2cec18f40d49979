// The TGA codec: raw and run-length rows, both origins, 15/16/24/32-bit
// pixels, colour maps, writing, and damaged files.
#include "DibImageTGA.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace codectest;

namespace {

// Builds the 18 bytes before the map and pixels, 16-bit fields low byte first: a map length of 257
// is stored as 1, 1. The map flag follows from a non-zero length. The id length, the first map
// index and the picture's origin stay 0, so map or pixel data can be appended directly.
Bytes TgaHeader(int type, int w, int h, int depth, int descriptor, int mapLength = 0, int mapEntry = 0)
{
    return Bytes{0,
                 (uint8_t)(mapLength ? 1 : 0),
                 (uint8_t)type,
                 0,
                 0,
                 (uint8_t)mapLength,
                 (uint8_t)(mapLength >> 8),
                 (uint8_t)mapEntry,
                 0,
                 0,
                 0,
                 0,
                 (uint8_t)w,
                 (uint8_t)(w >> 8),
                 (uint8_t)h,
                 (uint8_t)(h >> 8),
                 (uint8_t)depth,
                 (uint8_t)descriptor};
}

// The caller keeps the codec, so it can read the error text or the pixels afterwards. The copy
// gives the stream a writable buffer and is declared first, so it outlives the stream; empty input
// is passed as NULL with size 0.
bool DecodeTga(CDibImageTGA& tga, const Bytes& bytes)
{
    Bytes copy(bytes);
    CDibMemFile in(copy.empty() ? NULL : copy.data(), (DWORD)copy.size());
    return tga.Decode(&in);
}

// Rows are stored bottom first, so row 0 from the top of a picture 2 high is row 1. The height is
// made signed before the subtraction.
RGBQUAD Px(const CDibImage& img, LONG x, LONG rowFromTop)
{
    return img.GetPixelColor(x, (LONG)img.GetHeight() - 1 - rowFromTop);
}

void ExpectRgb(const RGBQUAD& c, int r, int g, int b)
{
    EXPECT_EQ(r, c.rgbRed);
    EXPECT_EQ(g, c.rgbGreen);
    EXPECT_EQ(b, c.rgbBlue);
}

// Both depths take two bytes a pixel, low byte first. A full channel of 31 is expected as 31 * 8 =
// 248, its low three bits left at 0 and not stretched to 255.
TEST(TgaCodec, SixteenBitPixelsUnpackFiveBitsAChannel)
{
    // 0x7FFF white, 0x001F blue, 0x8000 black (top bit ignored), 0x03E0 green.
    const Bytes px = {0xFF, 0x7F, 0x1F, 0x00, 0x00, 0x80, 0xE0, 0x03};
    for (int depth : {15, 16}) {
        CDibImageTGA tga;
        ASSERT_TRUE(DecodeTga(tga, Cat(TgaHeader(2, 4, 1, depth, 0), px))) << tga.GetLastError();
        EXPECT_EQ(24, tga.GetBpp());
        ExpectRgb(tga.GetPixelColor(0, 0), 248, 248, 248);
        ExpectRgb(tga.GetPixelColor(1, 0), 0, 0, 248);
        ExpectRgb(tga.GetPixelColor(2, 0), 0, 0, 0);
        ExpectRgb(tga.GetPixelColor(3, 0), 0, 248, 0);
    }
}

TEST(TgaCodec, RunPacketCarriesOverIntoTheNextRow)
{
    // 10-pixel rows: 7 raw pixels, then a run of 5 (3 in this row, 2 in the
    // next), then 8 raw pixels.
    Bytes data = {6};
    // A packet's count byte holds one less than its pixels, and its top bit marks a run: 6 is 7
    // raw pixels, 0x84 a run of 5, 7 is 8 raw ones. Together they make the 20 pixels of two rows.
    for (int i = 0; i < 7; ++i) data.push_back((uint8_t)i);
    data.push_back(0x80 + 4);
    data.push_back(200);
    data.push_back(7);
    for (int i = 0; i < 8; ++i) data.push_back((uint8_t)(20 + i));
    CDibImageTGA tga;
    ASSERT_TRUE(DecodeTga(tga, Cat(TgaHeader(11, 10, 2, 8, 0x20), data))) << tga.GetLastError();
    // Descriptor 0x20 puts the top row first in the file, and GetBits counts from the bottom, so
    // the first row decoded is GetBits(1).
    const BYTE* top = tga.GetBits(1);
    const BYTE* second = tga.GetBits(0);
    for (int x = 7; x < 10; ++x) EXPECT_EQ(200, top[x]);
    EXPECT_EQ(200, second[0]);
    EXPECT_EQ(200, second[1]);
    // The run's last two pixels fill columns 0 and 1, so the raw values 20 to 27 start at column
    // 2.
    for (int x = 2; x < 10; ++x) EXPECT_EQ(20 + x - 2, second[x]);
    // Greyscale type gets the grey palette.
    ExpectRgb(tga.GetPaletteColor(200), 200, 200, 200);
}

// The raw packet gives 1 to 4 to the top row and 5, 6 to the bottom one; the run must then start
// at column 2. A decoder that dropped a packet's rest at the row's end would misread 5 as a count.
TEST(TgaCodec, RawPacketCarriesOverIntoTheNextRow)
{
    Bytes data = {3 + 2};  // 6 raw pixels over 4-pixel rows
    for (int i = 0; i < 6; ++i) data.push_back((uint8_t)(i + 1));
    data.push_back(0x81);  // run of 2
    data.push_back(9);
    CDibImageTGA tga;
    ASSERT_TRUE(DecodeTga(tga, Cat(TgaHeader(11, 4, 2, 8, 0x20), data))) << tga.GetLastError();
    const Bytes top(tga.GetBits(1), tga.GetBits(1) + 4), bottom(tga.GetBits(0), tga.GetBits(0) + 4);
    EXPECT_EQ((Bytes{1, 2, 3, 4}), top);
    EXPECT_EQ((Bytes{5, 6, 9, 9}), bottom);
}

TEST(TgaCodec, EveryOriginDecodesUpright)
{
    // A 2 x 2 picture: top row red, green; bottom row blue, white; alpha 10, 20, 30, 40.
    struct Px4 {
        // The members stand in the order in which a 32-bit pixel lies in the file.
        uint8_t b, g, r, a;
    };
    const Px4 topRow[2] = {{0, 0, 255, 10}, {0, 255, 0, 20}};
    const Px4 bottomRow[2] = {{255, 0, 0, 30}, {255, 255, 255, 40}};
    for (int descriptor : {0x00, 0x10, 0x20, 0x30}) {
        for (bool rle : {false, true}) {
            SCOPED_TRACE(testing::Message() << "descriptor " << descriptor << " rle " << rle);
            const bool topDown = descriptor & 0x20, rightLeft = descriptor & 0x10;
            Bytes data;
            for (int fileRow = 0; fileRow < 2; ++fileRow) {
                // Equal when the first file row is the top one, or the second file row of a
                // bottom-first file is: with descriptor 0x00, file row 0 takes bottomRow and file
                // row 1 takes topRow.
                const Px4* row = (fileRow == 0) == topDown ? topRow : bottomRow;
                if (rle) data.push_back(1);  // raw packet of 2
                for (int i = 0; i < 2; ++i) {
                    const Px4& p = row[rightLeft ? 1 - i : i];
                    data.insert(data.end(), {p.b, p.g, p.r, p.a});
                }
            }
            CDibImageTGA tga;
            // The descriptor's low four bits count the alpha bits, so 8 is added to the origin
            // flags: 0x20 becomes 0x28.
            ASSERT_TRUE(DecodeTga(tga, Cat(TgaHeader(rle ? 10 : 2, 2, 2, 32, descriptor | 8), data)));
            ExpectRgb(Px(tga, 0, 0), 255, 0, 0);
            ExpectRgb(Px(tga, 1, 0), 0, 255, 0);
            ExpectRgb(Px(tga, 0, 1), 0, 0, 255);
            ExpectRgb(Px(tga, 1, 1), 255, 255, 255);
            ASSERT_TRUE(tga.AlphaIsValid());
            // AlphaGet takes the stored row without Px's flip, so the top row's 10 and 20 are at y
            // = 1.
            EXPECT_EQ(10, tga.AlphaGet(0, 1));
            EXPECT_EQ(20, tga.AlphaGet(1, 1));
            EXPECT_EQ(30, tga.AlphaGet(0, 0));
            EXPECT_EQ(40, tga.AlphaGet(1, 0));
        }
    }
}

// The pixels must stay indices into the map, not become colours. In the 16-bit map red is 0x7C00
// and blue 0x001F, low byte first; five bits reach at least 248, hence the lower bound shared with
// the 24- and 32-bit entries.
TEST(TgaCodec, ColourMapsAreReadAtTheirEntrySize)
{
    struct Case {
        int entryBits;
        Bytes map;  // two entries: red, then blue
    };
    const Case cases[] = {
        {24, Bytes{0, 0, 255, 255, 0, 0}},
        {32, Bytes{0, 0, 255, 0, 255, 0, 0, 0}},
        {16, Bytes{0x00, 0x7C, 0x1F, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entryBits);
        const Bytes pixels = {1, 0, 1};
        CDibImageTGA tga;
        ASSERT_TRUE(DecodeTga(tga, Cat(Cat(TgaHeader(1, 3, 1, 8, 0, 2, c.entryBits), c.map), pixels)));
        EXPECT_EQ(8, tga.GetBpp());
        EXPECT_EQ(1, tga.GetPixelIndex(0, 0));
        EXPECT_EQ(0, tga.GetPixelIndex(1, 0));
        EXPECT_GE(tga.GetPaletteColor(0).rgbRed, 248);
        EXPECT_GE(tga.GetPaletteColor(1).rgbBlue, 248);
    }
}

TEST(TgaCodec, WritingAndReadingBackKeepsThePicture)
{
    struct Case {
        const char* name;
        CDibImage img;
        uint8_t type, depth, mapType;
    };
    CDibImage withAlpha = MakeRgb(7, 5);
    withAlpha.AlphaCreate();
    for (LONG y = 0; y < 5; ++y)
        for (LONG x = 0; x < 7; ++x) withAlpha.AlphaSet(x, y, (BYTE)(x * 30 + y));
    Case cases[] = {
        {"24-bit", MakeRgb(7, 5), 2, 24, 0},
        {"8-bit palette", MakeIndexed(9, 4, 8), 1, 8, 1},
        {"8-bit grey", MakeGreyRamp(5, 6), 1, 8, 1},
        {"24-bit with alpha", withAlpha, 2, 32, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = EncodeBytes(c.img, 7);
        ASSERT_GE(b.size(), 18u);
        EXPECT_EQ(c.mapType, b[1]);
        EXPECT_EQ(c.type, b[2]);
        EXPECT_EQ(c.depth, b[16]);
        // A zero descriptor means bottom row first and no alpha bits declared, even for the 32-bit
        // file, so reading its alpha back must rest on the pixel depth.
        EXPECT_EQ(0, b[17]);
        if (c.depth == 8) {
            EXPECT_EQ(256, b[5] | (b[6] << 8));
            EXPECT_EQ(24, b[7]);
        }
        CDibImage back;
        ASSERT_TRUE(DecodeBytes(back, b, 7)) << back.GetLastError();
        EXPECT_TRUE(SamePixels(c.img, back));
        EXPECT_EQ(c.img.AlphaIsValid(), back.AlphaIsValid());
        if (c.img.AlphaIsValid()) {
            // These bounds are the 7 x 5 of withAlpha, the one case with alpha; a further case of
            // another size needs its own.
            for (LONG y = 0; y < 5; ++y)
                for (LONG x = 0; x < 7; ++x) EXPECT_EQ(c.img.AlphaGet(x, y), back.AlphaGet(x, y));
        }
    }
}

// Two pixels of 4 bytes follow the header and nothing comes after them, hence 26 bytes. Alpha is
// the fourth byte of the first pixel, and 200 * 128 / 255 truncates to 100.
TEST(TgaCodec, WrittenAlphaIsScaledByTheAlphaMaximum)
{
    CDibImage img = MakeRgb(2, 1);
    img.AlphaCreate();
    img.AlphaSet(200);
    img.AlphaSetMax(128);
    Bytes b = EncodeBytes(img, 7);
    ASSERT_EQ(18u + 8u, b.size());
    EXPECT_EQ(200 * 128 / 255, b[18 + 3]);
}

// Pictures of 1 and 4 bits are refused with an error, not widened to 8.
TEST(TgaCodec, WritingBelowEightBitsIsRefused)
{
    for (DWORD bpp : {1u, 4u}) {
        CDibImage img = MakeIndexed(3, 3, bpp);
        CDibMemFile out;
        out.Open();
        EXPECT_FALSE(img.Encode(&out, 7));
        EXPECT_STREQ("Bit depth must be 8 or 24", img.GetLastError());
    }
}

TEST(TgaCodec, DamagedFilesGiveTheirTexts)
{
    const Bytes pixels(12, 0x55);
    Bytes idPastEnd = TgaHeader(2, 1, 1, 24, 0);
    // Byte 0 is the length of the id field: it claims 200 bytes where the file ends right after
    // the header.
    idPastEnd[0] = 200;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    // The map with 8-bit entries is followed by 8 bytes, enough for its 2 entries and 4 pixels, so
    // the entry size is what must be refused. The truncated rows hold 7 of 12 bytes, the truncated
    // run 1 of its colour's 3, and the truncated map 5 of 12.
    const Case cases[] = {
        {"empty", Bytes{}, "Not a TGA"},
        {"short header", Bytes(10, 0), "Not a TGA"},
        {"image type 4", TgaHeader(4, 2, 2, 24, 0), "Unknown TGA image type"},
        {"image type 0", TgaHeader(0, 2, 2, 24, 0), "Unknown TGA image type"},
        {"width 0", TgaHeader(2, 0, 2, 24, 0), "bad TGA header"},
        {"height 0", TgaHeader(2, 2, 0, 24, 0), "bad TGA header"},
        {"depth 0", TgaHeader(2, 2, 2, 0, 0), "bad TGA header"},
        {"depth 12", TgaHeader(2, 2, 2, 12, 0), "bad TGA header"},
        {"map of 257", TgaHeader(1, 2, 2, 8, 0, 257, 24), "bad TGA header"},
        {"map entry size 8", Cat(TgaHeader(1, 2, 2, 8, 0, 2, 8), Bytes(8, 0)), "bad TGA header"},
        {"truncated rows", Cat(TgaHeader(2, 2, 2, 24, 0), Bytes(7, 1)), "corrupted TGA"},
        {"no rows", TgaHeader(2, 2, 2, 24, 0), "corrupted TGA"},
        {"truncated run", Cat(TgaHeader(10, 4, 1, 24, 0), Bytes{0x83, 1}), "corrupted TGA"},
        {"truncated map", Cat(TgaHeader(1, 2, 2, 8, 0, 4, 24), Bytes(5, 0)), "corrupted TGA"},
        {"id field past the end", idPastEnd, "corrupted TGA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh codec for each case, so that a text left by the previous one cannot match.
        CDibImageTGA tga;
        EXPECT_FALSE(DecodeTga(tga, c.bytes));
        EXPECT_STREQ(c.error, tga.GetLastError());
    }
    // The 12 bytes are all that 2 x 2 pixels of 24 bits need, so the escape is the one reason left
    // to fail.
    CDibImageTGA cancelled;
    cancelled.SetEscape(1);
    EXPECT_FALSE(DecodeTga(cancelled, Cat(TgaHeader(2, 2, 2, 24, 0), pixels)));
    EXPECT_STREQ("Cancelled", cancelled.GetLastError());
}

TEST(TgaCodec, EveryTruncationOfARunLengthFileFailsCleanly)
{
    Bytes data;
    for (int row = 0; row < 6; ++row) {
        data.insert(data.end(), {0x85, 1, 2, 3, 4});  // run of 6 across rows
        data.insert(data.end(), {0x02, 9, 9, 9, 8, 8, 8, 7, 7, 7, 6});
    }
    const Bytes full = Cat(TgaHeader(10, 5, 6, 32, 0x28), data);
    // Lengths run from 0 to one byte short of the whole. A prefix that decodes is accepted; one
    // that fails must give one of the two texts, and n in the message tells where it was cut.
    for (size_t n = 0; n < full.size(); ++n) {
        CDibImageTGA tga;
        if (!DecodeTga(tga, Bytes(full.begin(), full.begin() + n))) {
            const std::string e = tga.GetLastError();
            EXPECT_TRUE(e == "Not a TGA" || e == "corrupted TGA") << n << ": " << e;
        }
    }
}

}  // namespace
