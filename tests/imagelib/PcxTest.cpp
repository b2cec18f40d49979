// The PCX codec: run-length coding, packed and planar layouts, palettes,
// writing, and damaged files.
#include "DibImagePCX.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace codectest;

namespace {

// Builds PCX bytes by hand or with the encoder and checks what the decoder makes of them. A
// 128-byte header from here is joined with literal or run-coded data and, for some 8-bit pictures,
// a palette trailer; DecodePcx then feeds the result to a decoder from memory. The tests of
// writing look at header fields and at the bytes from offset 128 on, and decode what was written
// to compare it with its source. Failures are told apart by the exact error text. Sizes go into
// the header as the last coordinate, low byte first, so width 6 is stored as 5 and 0.
Bytes PcxHeader(int bits, int w, int h, int planes, int bytesPerLine, int encoding = 1)
{
    Bytes b(128, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = (uint8_t)encoding;
    b[3] = (uint8_t)bits;
    b[8] = (uint8_t)(w - 1);
    b[9] = (uint8_t)((w - 1) >> 8);
    b[10] = (uint8_t)(h - 1);
    b[11] = (uint8_t)((h - 1) >> 8);
    b[12] = 72;
    b[14] = 150;
    for (int i = 0; i < 16; ++i) {  // header map entry i: (i * 16, 255 - i * 16, i)
        b[16 + 3 * i] = (uint8_t)(i * 16);
        b[17 + 3 * i] = (uint8_t)(255 - i * 16);
        b[18 + 3 * i] = (uint8_t)i;
    }
    b[65] = (uint8_t)planes;
    b[66] = (uint8_t)bytesPerLine;
    b[67] = (uint8_t)(bytesPerLine >> 8);
    return b;
}

// The trailer that follows the pixel data: signature byte 12, then 256 colour triples, 769 bytes
// in all. Entry i is grey i, so a pixel's index can be read off its colour.
Bytes GreyPalette256()
{
    Bytes p = {12};
    for (int i = 0; i < 256; ++i) p.insert(p.end(), {(uint8_t)i, (uint8_t)i, (uint8_t)i});
    return p;
}

// The input is const but the memory file is handed a writable pointer, hence the copy, which lives
// until Decode returns. Empty input goes in as NULL with size 0.
bool DecodePcx(CDibImagePCX& pcx, const Bytes& bytes)
{
    Bytes copy(bytes);
    CDibMemFile in(copy.empty() ? NULL : copy.data(), (DWORD)copy.size());
    return pcx.Decode(&in);
}

TEST(PcxCodec, RunsAndLiteralsDecode)
{
    // One 8-bit row of 6: a run of three 0x41, literal 0x10, a run of one 0xC5, literal 0x00.
    const Bytes data = {0xC3, 0x41, 0x10, 0xC1, 0xC5, 0x00};
    CDibImagePCX pcx;
    // A byte with both top bits set is a count in its low six bits, and the next byte is the
    // value: 0xC3 0x41 gives three 0x41. 0xC5 has those bits itself, so it can stand in the data
    // only behind a count, here 0xC1.
    ASSERT_TRUE(DecodePcx(pcx, Cat(Cat(PcxHeader(8, 6, 1, 1, 6), data), GreyPalette256()))) << pcx.GetLastError();
    EXPECT_EQ(8, pcx.GetBpp());
    const Bytes row(pcx.GetBits(0), pcx.GetBits(0) + 6);
    EXPECT_EQ((Bytes{0x41, 0x41, 0x41, 0x10, 0xC5, 0x00}), row);
    EXPECT_EQ(72, pcx.GetXDPI());
    EXPECT_EQ(150, pcx.GetYDPI());
    EXPECT_EQ(0xC5, pcx.GetPaletteColor(0xC5).rgbGreen);
}

TEST(PcxCodec, PlanarAndPackedLayoutsDecode)
{
    // 4 one-bit planes: pixel 0 sets plane 0 and 2 (index 5), pixel 1 plane 3 (index 8).
    const Bytes ega = {0x80, 0x00, 0x00, 0x00, 0x80, 0x00, 0x40, 0x00};
    CDibImagePCX planes;
    // Each plane line takes 2 bytes and its top bit is the leftmost pixel. Plane n adds 1 << n to
    // the index: 0x80 in planes 0 and 2 gives pixel 0 the sum 1 + 4, and 0x40 in plane 3 gives
    // pixel 1 the 8.
    ASSERT_TRUE(DecodePcx(planes, Cat(PcxHeader(1, 2, 1, 4, 2), ega))) << planes.GetLastError();
    EXPECT_EQ(4, planes.GetBpp());
    EXPECT_EQ(5, planes.GetPixelIndex(0, 0));
    EXPECT_EQ(8, planes.GetPixelIndex(1, 0));
    EXPECT_EQ(80, planes.GetPaletteColor(5).rgbRed);  // the header's colours

    // 2 one-bit planes hold indices up to 3 in a 4-bit picture.
    const Bytes two = {0xC1, 0xC0, 0x00, 0x40, 0x00};  // 0xC0 needs a run of one
    CDibImagePCX twoPlanes;
    ASSERT_TRUE(DecodePcx(twoPlanes, Cat(PcxHeader(1, 2, 1, 2, 2), two)));
    // Unpacked, plane 0 is 0xC0 0x00 and plane 1 is 0x40 0x00. Pixel 0 has only the bit of plane
    // 0, pixel 1 has both: 1 + 2 = 3.
    EXPECT_EQ(1, twoPlanes.GetPixelIndex(0, 0));
    EXPECT_EQ(3, twoPlanes.GetPixelIndex(1, 0));

    // Packed 2 bits: four pixels a byte, top bits first.
    const Bytes packed = {0x1B, 0x00};
    CDibImagePCX two2;
    ASSERT_TRUE(DecodePcx(two2, Cat(PcxHeader(2, 4, 1, 1, 2), packed)));
    EXPECT_EQ(4, two2.GetBpp());
    // 0x1B is 00 01 10 11 in bits, so each index equals its x.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(x, two2.GetPixelIndex(x, 0));

    // One bit, one plane: black and white whatever the header says.
    const Bytes mono = {0xA0, 0x00, 0x40, 0x00};
    CDibImagePCX bw;
    ASSERT_TRUE(DecodePcx(bw, Cat(PcxHeader(1, 3, 2, 1, 2), mono)));
    // The file runs from the top row down while y = 0 is the bottom row. The first line, 0xA0 or
    // 101, is therefore found at y = 1 and the second, 0x40 or 010, at y = 0.
    EXPECT_EQ(1, bw.GetPixelIndex(0, 1));
    EXPECT_EQ(0, bw.GetPixelIndex(1, 1));
    EXPECT_EQ(1, bw.GetPixelIndex(1, 0));
    // The header map holds red 16 in entry 1 and green 255 in entry 0, so these two values show
    // that it is not used.
    EXPECT_EQ(255, bw.GetPaletteColor(1).rgbRed);
    EXPECT_EQ(0, bw.GetPaletteColor(0).rgbGreen);

    // Four 8-bit planes: red, green, blue, alpha.
    const Bytes rgba = {10, 20, 30, 40};
    CDibImagePCX four;
    ASSERT_TRUE(DecodePcx(four, Cat(PcxHeader(8, 1, 1, 4, 1), rgba)));
    EXPECT_EQ(24, four.GetBpp());
    const RGBQUAD c = four.GetPixelColor(0, 0);
    EXPECT_EQ(10, c.rgbRed);
    EXPECT_EQ(20, c.rgbGreen);
    EXPECT_EQ(30, c.rgbBlue);
    EXPECT_EQ(40, four.AlphaGet(0, 0));
}

TEST(PcxCodec, WritingAndReadingBackKeepsThePicture)
{
    CDibImage withAlpha = MakeRgb(9, 4);
    withAlpha.AlphaCreate();
    withAlpha.AlphaSet(3, 2, 77);
    // One plane of one bit holds black and white only.
    CDibImage mono = MakeIndexed(13, 5, 1);
    mono.SetPaletteColor(0, 0, 0, 0, 0);
    mono.SetPaletteColor(1, 255, 255, 255, 0);
    CDibImage inverted = MakeIndexed(11, 3, 1);
    inverted.SetPaletteColor(0, 255, 255, 255, 0);
    inverted.SetPaletteColor(1, 0, 0, 0, 0);
    struct Case {
        const char* name;
        CDibImage img;
        uint8_t bits, planes;
        // Length of one plane's line, rounded up to an even number: 17 one-bit pixels need 3 bytes
        // and get 4, 15 bytes become 16, 9 become 10.
        int bytesPerLine;
    };
    Case cases[] = {
        {"1-bit", mono, 1, 1, 2},
        {"1-bit white first", inverted, 1, 1, 2},
        {"4-bit", MakeIndexed(17, 6, 4), 1, 4, 4},
        {"8-bit", MakeIndexed(15, 7, 8), 8, 1, 16},
        {"24-bit", MakeRgb(5, 3), 8, 3, 6},
        {"24-bit with alpha", withAlpha, 8, 4, 10},
        {"wide runs", MakeGreyRamp(300, 2), 8, 1, 300},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.img.SetXDPI(300);
        Bytes b = EncodeBytes(c.img, 8);
        ASSERT_GE(b.size(), 128u);
        EXPECT_EQ(10, b[0]);
        EXPECT_EQ(5, b[1]);
        EXPECT_EQ(c.bits, b[3]);
        EXPECT_EQ(c.planes, b[65]);
        // Only the 300 pixel line needs the high byte: 300 is stored as 44 and 1.
        EXPECT_EQ(c.bytesPerLine, b[66] | (b[67] << 8));
        EXPECT_EQ(c.img.IsIndexed() ? 0 : 1, b[68]);
        CDibImage back;
        ASSERT_TRUE(DecodeBytes(back, b, 8)) << back.GetLastError();
        // The white-first picture comes back with its two indices swapped, so the match has to be
        // one of colours, not of stored indices.
        EXPECT_TRUE(SamePixels(c.img, back));
        EXPECT_EQ(300, back.GetXDPI());
        if (c.img.AlphaIsValid()) {
            EXPECT_EQ(77, back.AlphaGet(3, 2));
        }
    }
}

TEST(PcxCodec, EncoderRunsPadsAndLiterals)
{
    // 24-bit, 5 wide: each plane line is 6 bytes, the last a 0 pad.
    CDibImage rgb(5, 1, 24, 0);
    memset(rgb.GetBits(0), 0x22, 15);
    Bytes b = EncodeBytes(rgb, 8);
    // The pad differs from the pixels and so ends the run: each plane is a run of five, then a
    // literal 0. The comparison goes to the end of the file, so nothing may follow the last plane.
    EXPECT_EQ((Bytes{0xC5, 0x22, 0x00, 0xC5, 0x22, 0x00, 0xC5, 0x22, 0x00}), Bytes(b.begin() + 128, b.end()));

    // A single 0xC0 is written as a run of one; 100 equal bytes as 63 + 37.
    CDibImage grey(101, 1, 8, 0);
    grey.SetGrayPalette();
    memset(grey.GetBits(0), 7, 100);
    grey.GetBits(0)[100] = 0xC0;
    Bytes g = EncodeBytes(grey, 8);
    // 0xFF is 0xC0 | 63, the longest run a count can hold, and 0xE5 is 0xC0 | 37. The line of 101
    // bytes gets a 0 pad, and 12 opens the palette.
    const Bytes expected = {0xFF, 7, 0xE5, 7, 0xC1, 0xC0, 0x00, 12};
    EXPECT_EQ(expected, Bytes(g.begin() + 128, g.begin() + 128 + expected.size()));
    EXPECT_EQ(128u + expected.size() + 768u, g.size());
}

TEST(PcxCodec, WhiteFirstOneBitPicturesAreWrittenInverted)
{
    CDibImage img(8, 1, 1, 0);
    img.SetPaletteColor(0, 255, 255, 255, 0);
    img.SetPaletteColor(1, 0, 0, 0, 0);
    img.GetBits(0)[0] = 0xF0;  // four black pixels, then four white
    Bytes b = EncodeBytes(img, 8);
    // Eight pixels fill one byte and the line is padded to two, so the file has at least 130
    // bytes.
    ASSERT_GE(b.size(), 130u);
    EXPECT_EQ(0x0F, b[128]);
    CDibImage back;
    ASSERT_TRUE(DecodeBytes(back, b, 8));
    EXPECT_EQ(0, back.GetPixelColor(0, 0).rgbRed);
    EXPECT_EQ(255, back.GetPixelColor(7, 0).rgbRed);
}

TEST(PcxCodec, DamagedFilesGiveTheirTexts)
{
    Bytes notPcx = PcxHeader(8, 2, 1, 1, 2);
    notPcx[0] = 11;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    // Each entry goes wrong at its own step. The short header is filled with 10, so its first byte
    // is right and only the length is not. The run past the end asks for 5 bytes where 4 are left.
    // With 35 bits a pixel, one pixel takes exactly the 5 bytes of the line, so the line length
    // alone can't reject it. The huge picture would need 10.8 billion bytes, more than 32 bits can
    // count.
    const Case cases[] = {
        {"empty", Bytes{}, "Can't read PCX image"},
        {"short header", Bytes(100, 10), "Can't read PCX image"},
        {"manufacturer", notPcx, "Error: Not a PCX file"},
        {"encoding", PcxHeader(8, 2, 1, 1, 2, 0), "PCX file has unknown encoding scheme"},
        {"5 planes", PcxHeader(1, 2, 1, 5, 2), "Can't handle image with more than 4 planes"},
        {"truncated data", Cat(PcxHeader(8, 4, 2, 1, 4), Bytes{1, 2, 3}), "corrupted PCX"},
        {"run past the end", Cat(PcxHeader(8, 4, 1, 1, 4), Bytes{0xC5, 1}), "repeat count spans end of image"},
        {"palette signature", Cat(PcxHeader(8, 2, 1, 1, 2), Bytes{1, 2, 11}), "bad color map signature"},
        {"palette missing", Cat(PcxHeader(8, 2, 1, 1, 2), Bytes{1, 2}), "bad color map signature"},
        {"2 planes of 8 bits", Cat(PcxHeader(8, 2, 1, 2, 2), Bytes{1, 2, 3, 4}),
         "Can't handle more than 1 bit per pixel"},
        {"no bytes per line", Cat(PcxHeader(0, 2, 1, 1, 0), Bytes(4, 1)), "corrupted PCX"},
        {"35 bits a pixel", Cat(PcxHeader(35, 1, 2, 1, 5), Bytes(10, 1)), "corrupted PCX"},
        {"line shorter than a row", Cat(PcxHeader(8, 9, 1, 3, 4), Bytes(12, 1)), "corrupted PCX"},
        {"huge picture in a tiny file", Cat(PcxHeader(8, 60000, 60000, 3, 60000), Bytes{0xC1, 0}),
         "corrupted PCX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImagePCX pcx;
        EXPECT_FALSE(DecodePcx(pcx, c.bytes));
        EXPECT_STREQ(c.error, pcx.GetLastError());
    }
    // The header and its 6 data bytes are complete, so only the escape flag can make this decode
    // fail.
    CDibImagePCX cancelled;
    cancelled.SetEscape(1);
    EXPECT_FALSE(DecodePcx(cancelled, Cat(PcxHeader(8, 2, 1, 3, 2), Bytes(6, 1))));
    EXPECT_STREQ("Cancelled", cancelled.GetLastError());
}

TEST(PcxCodec, EveryTruncationOfAWrittenFileFailsCleanly)
{
    for (DWORD bpp : {1u, 4u, 8u, 24u}) {
        CDibImage img = bpp == 24 ? MakeRgb(9, 5) : MakeIndexed(9, 5, bpp);
        const Bytes full = EncodeBytes(img, 8);
        // n runs from the empty file to one byte short of the full size, so the last byte written
        // must matter too.
        for (size_t n = 0; n < full.size(); ++n) {
            CDibImagePCX pcx;
            EXPECT_FALSE(DecodePcx(pcx, Bytes(full.begin(), full.begin() + n))) << bpp << " " << n;
            const std::string e = pcx.GetLastError();
            EXPECT_TRUE(e == "Can't read PCX image" || e == "corrupted PCX" || e == "bad color map signature")
                << n << ": " << e;
        }
    }
}

}  // namespace
