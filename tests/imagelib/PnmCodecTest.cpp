// The formats written in the project for the JPEG-2000 family: PNM, Sun
// raster and PGX, read from other writers and from hand-made bytes, written
// and read back, and damaged files.
#include "DibImage.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace codectest;

namespace {

// Feeds small images to the codecs as bytes and checks the pixels that come out. Text turns a
// header or a plain-text file into bytes, binary samples are appended where needed, and Decoded or
// DecodeBytes reads them with a type number: 13 for PGX, 14 for PNM, 15 for Sun raster, and 0
// where the format must be found from the content. Pixel coordinates count rows from the bottom,
// while these files store the top row first, so expected positions are flipped. The tests share no
// state and can run in any order.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning void. After
// a failed read the caller still gets the image, and its own checks run on it.
CDibImage Decoded(const Bytes& bytes, DWORD type)
{
    CDibImage img;
    EXPECT_TRUE(DecodeBytes(img, bytes, type)) << img.GetLastError();
    return img;
}

TEST(PnmCodec, PlainAndRawKinds)
{
    // The comment line must be skipped, and the digits may stand with or without spaces. In this
    // picture of two rows, y = 1 is the first row of the file, 1 0 1 0.
    CDibImage pbm = Decoded(Text("P1\n# a comment\n4 2\n1 0 1 0\n0101\n"), 14);
    EXPECT_EQ(1, pbm.GetBpp());
    EXPECT_EQ(0, pbm.GetPixelColor(0, 1).rgbRed);    // 1 is black
    EXPECT_EQ(255, pbm.GetPixelColor(1, 1).rgbRed);
    EXPECT_EQ(255, pbm.GetPixelColor(0, 0).rgbRed);

    Bytes raw = Text("P4 10 1\n");
    // Ten pixels take two bytes, highest bit first: 0x80 sets pixel 0, and 0x40 sets the second
    // bit of the second byte, pixel 9. The last six bits are padding.
    raw.insert(raw.end(), {0x80, 0x40});
    CDibImage p4 = Decoded(raw, 14);
    EXPECT_EQ(0, p4.GetPixelColor(0, 0).rgbRed);
    EXPECT_EQ(255, p4.GetPixelColor(8, 0).rgbRed);
    EXPECT_EQ(0, p4.GetPixelColor(9, 0).rgbRed);

    CDibImage pgm = Decoded(Text("P2 3 1 255 0 128 255"), 14);
    EXPECT_EQ(8, pgm.GetBpp());
    EXPECT_EQ(128, pgm.GetPixelIndex(1, 0));

    CDibImage ppm = Decoded(Text("P3 2 1 255  255 0 0  0 0 255"), 14);
    EXPECT_EQ(24, ppm.GetBpp());
    EXPECT_EQ(255, ppm.GetPixelColor(0, 0).rgbRed);
    EXPECT_EQ(255, ppm.GetPixelColor(1, 0).rgbBlue);
    // Colours of fewer bits are scaled to bytes.
    CDibImage ppm15 = Decoded(Text("P3 1 1 15  15 0 8"), 14);
    EXPECT_EQ(255, ppm15.GetPixelColor(0, 0).rgbRed);
    // 8 * 255 / 15 is 136, where an unscaled sample would stay 8.
    EXPECT_EQ(8 * 255 / 15, ppm15.GetPixelColor(0, 0).rgbBlue);

    // Sixteen-bit grey is scaled to 8 bits.
    Bytes wide = Text("P5 2 1 65535\n");
    wide.insert(wide.end(), {0xFF, 0xFF, 0x80, 0x00});
    CDibImage p5 = Decoded(wide, 14);
    EXPECT_EQ(255, p5.GetPixelIndex(0, 0));
    // Samples are big-endian and the scaling truncates: 0x8000 is 32768, and 32768 * 255 / 65535
    // is 127.5, so 127. Rounding, or keeping just the high byte, would give 128.
    EXPECT_EQ(127, p5.GetPixelIndex(1, 0));
}

TEST(PnmCodec, FilesFromOtherWritersAndRoundTrips)
{
    CDibImage ppm, pgm16;
    ASSERT_TRUE(ppm.Load(FixturePath("pnm_rgb.ppm").c_str(), 14));
    EXPECT_EQ(96, ppm.GetPixelColor(3, 3).rgbRed);  // (3, 2) from the top
    ASSERT_TRUE(pgm16.Load(FixturePath("pnm_grey16.pgm").c_str(), 0));
    EXPECT_EQ(8, pgm16.GetBpp());

    // Seven RGB pixels make 21 bytes, which a DIB row pads to 24 and a PNM row does not, so the
    // padding must be dropped and put back.
    CDibImage rgb = MakeRgb(7, 5);
    CDibImage back = Decoded(EncodeBytes(rgb, 14), 14);
    EXPECT_TRUE(SamePixels(rgb, back));
    CDibImage grey = MakeGreyRamp(7, 5);
    Bytes g = EncodeBytes(grey, 14);
    // A grey picture must be written as raw greymap, not widened to colour.
    EXPECT_EQ(0, memcmp(g.data(), "P5", 2));
    EXPECT_TRUE(SamePixels(grey, Decoded(g, 14)));
}

TEST(RasCodec, FilesFromOtherWritersAndHandMadeRuns)
{
    CDibImage rgb, pal;
    ASSERT_TRUE(rgb.Load(FixturePath("ras_rgb.ras").c_str(), 15)) << rgb.GetLastError();
    RGBQUAD c = rgb.GetPixelColor(3, 3);
    EXPECT_EQ(96, c.rgbRed);
    EXPECT_EQ(80, c.rgbGreen);
    EXPECT_EQ(47, c.rgbBlue);
    ASSERT_TRUE(pal.Load(FixturePath("ras_palette.ras").c_str(), 15)) << pal.GetLastError();
    // The palette file is expected as true colour, not as 8-bit indices.
    EXPECT_EQ(24, pal.GetBpp());

    // 8-bit grey, byte-run encoded: 0x80 3 9 is four 9s, 0x80 0 one 0x80.
    Bytes ras = {0x59, 0xA6, 0x6A, 0x95, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0, 8,
                 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 3, 9, 0x80, 0, 7};
    // The header is eight big-endian words: magic, width 6, height 1, depth 8, data length 0, type
    // 2 for byte-run encoding, and no colour map. The zero length must not stop the reader.
    CDibImage rle = Decoded(ras, 15);
    EXPECT_EQ(8, rle.GetBpp());
    const BYTE expect[6] = {9, 9, 9, 9, 0x80, 7};
    for (DWORD x = 0; x < 6; ++x) EXPECT_EQ(expect[x], rle.GetPixelIndex(x, 0));

    CDibImage src = MakeRgb(5, 3);
    Bytes written = EncodeBytes(src, 15);
    EXPECT_TRUE(SamePixels(src, Decoded(written, 15)));
    CDibImage grey = MakeGreyRamp(5, 3);
    EXPECT_TRUE(SamePixels(grey, Decoded(EncodeBytes(grey, 15), 0)));
}

TEST(PgxCodec, ByteOrdersSignsAndDepths)
{
    Bytes be = Text("PG ML + 12 2 1\n");
    be.insert(be.end(), {0x0F, 0xFF, 0x08, 0x00});
    CDibImage a = Decoded(be, 13);
    EXPECT_EQ(8, a.GetBpp());
    EXPECT_EQ(255, a.GetPixelIndex(0, 0));
    // The most significant byte comes first here: 0x0FFF is the 12-bit maximum, 4095, and 0x0800
    // gives 2048 * 255 / 4095, truncated to 127.
    EXPECT_EQ(127, a.GetPixelIndex(1, 0));

    // Signed 8-bit samples keep their low 8 bits; wider ones are scaled.
    Bytes le = Text("PG LM -8 2 1\n");
    le.insert(le.end(), {0x80, 0x7F});
    CDibImage b = Decoded(le, 13);
    EXPECT_EQ(0x80, b.GetPixelIndex(0, 0));
    EXPECT_EQ(0x7F, b.GetPixelIndex(1, 0));
    Bytes le16 = Text("PG LM - 16 2 1\n");
    le16.insert(le16.end(), {0x00, 0x80, 0xFF, 0x7F});
    CDibImage b16 = Decoded(le16, 13);
    // Little-endian 00 80 is -32768 and FF 7F is 32767, the ends of the signed range, so they map
    // to 0 and 255.
    EXPECT_EQ(0, b16.GetPixelIndex(0, 0));
    EXPECT_EQ(255, b16.GetPixelIndex(1, 0));

    Bytes four = Text("PG ML + 4 2 1\n");
    // Even 4-bit samples take a whole byte in the file, though the picture holds them at 4 bits
    // per pixel.
    four.insert(four.end(), {0x0F, 0x03});
    CDibImage c = Decoded(four, 13);
    EXPECT_EQ(4, c.GetBpp());
    EXPECT_EQ(15, c.GetPixelIndex(0, 0));

    CDibImage grey = MakeGreyRamp(6, 4);
    Bytes written = EncodeBytes(grey, 13);
    // The 14 bytes are the whole header, newline included, so spacing and field order are fixed
    // too.
    EXPECT_EQ(0, memcmp(written.data(), "PG ML + 8 6 4\n", 14));
    EXPECT_TRUE(SamePixels(grey, Decoded(written, 0)));
}

TEST(ComponentFormats, DamagedFilesGiveTheirTexts)
{
    struct Case {
        const char* name;
        Bytes bytes;
        DWORD type;
        const char* error;
    };
    // Declares 4096 x 4096 pixels at 8 bits but carries three bytes of data.
    Bytes shortRas = {0x59, 0xA6, 0x6A, 0x95, 0, 0, 0x10, 0, 0, 0, 0x10, 0, 0, 0, 0, 8,
                      0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3};
    Bytes badDepth = shortRas;
    // Byte 15 is the low byte of the big-endian depth word, so the depth becomes 7.
    badDepth[15] = 7;
    const Case cases[] = {
        {"pnm huge", Text("P6 100000 100000 255\nabc"), 14, "error: cannot load image data"},
        {"pnm short", Text("P5 4 4 255\nabc"), 14, "error: cannot load image data"},
        {"pnm zero", Text("P5 0 4 255\n"), 14, "error: cannot load image data"},
        {"pnm maxval", Text("P5 1 1 70000\nab"), 14, "error: cannot load image data"},
        {"pnm plain text", Text("P2 2 1 255 12 x"), 14, "error: cannot load image data"},
        {"pnm overflow", Text("P2 99999999999 1 255 1"), 14, "error: cannot load image data"},
        {"ras short", shortRas, 15, "error: cannot load image data"},
        {"ras depth", badDepth, 15, "error: cannot load image data"},
        {"pgx order", Text("PG XX + 8 1 1\nA"), 13, "error: cannot load image data"},
        {"pgx short", Text("PG ML + 16 4 4\nAB"), 13, "error: cannot load image data"},
        {"pgx depth", Text("PG ML + 40 1 1\nABCDE"), 13, "error: cannot load image data"},
        {"pgx no header", Text("PG"), 13, "error: cannot load image data"},
        {"too large", Text("P5 60000 60000 255\n") , 14, "error: cannot load image data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh image for each case, so an error text left by the case before cannot satisfy the
        // check.
        CDibImage img;
        EXPECT_FALSE(DecodeBytes(img, c.bytes, c.type));
        EXPECT_STREQ(c.error, img.GetLastError());
    }
}

TEST(RasCodec, PillowReadsWhatWeWrite)
{
    if (!HavePillow()) GTEST_SKIP() << "no Pillow";
    testsupport::TempDir dir;
    CDibImage src = MakeRgb(6, 4);
    const std::string ras = dir.File("ours.ras"), ppm = dir.File("ours.ppm");
    ASSERT_TRUE(src.Save(ras.c_str(), 15));
    ASSERT_TRUE(src.Save(ppm.c_str(), 14));
    // With four rows, y = 3 from the bottom is Pillow's row 0, hence getpixel((2, 0)) in the
    // script.
    RGBQUAD c = src.GetPixelColor(2, 3);
    char check[200];
    snprintf(check, sizeof check,
             "for f in ['%s', '%s']:\n    p = Image.open(f).convert('RGB').getpixel((2, 0))\n"
             "    assert p == (%d, %d, %d), (f, p)",
             ras.c_str(), ppm.c_str(), c.rgbRed, c.rgbGreen, c.rgbBlue);
    EXPECT_TRUE(RunPillow(check));
}

}  // namespace
