// The JPEG codec: round trips, grey and CMYK files, JFIF and EXIF resolution,
// quality tables, damaged files and failing streams.
#include "DibImage.h"
#include "DibImageJPG.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace codectest;

namespace {

// Offset of the first marker segment with that code, or 0.
size_t FindSegment(const Bytes& jpeg, int marker)
{
    // The walk starts after the two-byte start marker, and the condition keeps all four bytes read
    // below inside the buffer. An empty buffer therefore gives 0, which cannot be mistaken for a
    // segment because offset 0 holds the start marker.
    for (size_t i = 2; i + 4 <= jpeg.size();) {
        if (jpeg[i] != 0xFF) return 0;
        if (jpeg[i + 1] == marker) return i;
        // Entropy-coded data follow the start-of-scan segment and carry no lengths, so the walk
        // cannot go on past it.
        if (jpeg[i + 1] == 0xDA) return 0;
        // The length is big-endian and counts its own two bytes but not the marker. A JFIF segment
        // of length 16 at offset 2 leads to 2 + 2 + 16 = 20.
        i += 2 + (jpeg[i + 2] << 8 | jpeg[i + 3]);
    }
    return 0;
}

TEST(JpegCodec, ColourRoundTripStaysClose)
{
    CDibImage src = MakeRgb(40, 24);
    // The largest value is 39 * 3 + 23 * 2 = 163, so red never wraps. A wrap would put a hard edge
    // into the picture and raise the mean difference of the lossy round trip.
    for (DWORD y = 0; y < 24; ++y)
        for (DWORD x = 0; x < 40; ++x) src.GetBits(y)[3 * x + 2] = (BYTE)(x * 3 + y * 2);  // smooth red
    Bytes bytes = EncodeBytes(src, 3);
    ASSERT_FALSE(bytes.empty()) << src.GetLastError();
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bytes, 3)) << img.GetLastError();
    EXPECT_EQ(24, img.GetBpp());
    EXPECT_EQ(40u, img.GetWidth());
    EXPECT_EQ(24u, img.GetHeight());
    EXPECT_LT(MeanDiff(src, img), 2.0);
    // Orientation: the bottom-left stays dark in green, the top-right bright in blue.
    EXPECT_LT(img.GetPixelColor(0, 0).rgbGreen, 30);
    EXPECT_GT(img.GetPixelColor(39, 23).rgbBlue, 220);
}

// Thumbnails read at 1/2, 1/4 or 1/8: the least scale whose larger side
// still reaches the box, full size when none does, and the colours kept.
TEST(JpegCodec, ReducedDecodingTakesTheLeastScaleThatStillFillsTheBox)
{
    CDibImage src = MakeRgb(64, 48);
    for (DWORD y = 0; y < 48; ++y)
        for (DWORD x = 0; x < 64; ++x) {
            BYTE* p = src.GetBits(y) + 3 * x;
            // One flat colour keeps its value at any scale, so the same three numbers can be
            // checked after every reduction.
            p[0] = 40, p[1] = 120, p[2] = 200;
        }
    Bytes bytes = EncodeBytes(src, 3);
    ASSERT_FALSE(bytes.empty());
    // The larger side is 64, giving 8, 16, 32 or 64 pixels. Box 16 is reached exactly at 1/4,
    // while box 17 needs 1/2 because 16 falls one short. Box 0 asks for full size, and 5000 is out
    // of reach and gets full size too.
    const struct {
        DWORD box, width, height;
    } cases[] = {{0, 64, 48}, {8, 8, 6}, {16, 16, 12}, {17, 32, 24}, {32, 32, 24}, {33, 64, 48}, {5000, 64, 48}};
    for (const auto& c : cases) {
        CDibMemFile file(bytes.data(), DWORD(bytes.size()));
        CDibImageJPG img;
        ASSERT_TRUE(img.DecodeReduced(&file, c.box)) << c.box << ": " << img.GetLastError();
        EXPECT_EQ(c.width, img.GetWidth()) << c.box;
        EXPECT_EQ(c.height, img.GetHeight()) << c.box;
        const RGBQUAD mid = img.GetPixelColor(LONG(c.width / 2), LONG(c.height / 2));
        EXPECT_NEAR(mid.rgbBlue, 40, 3) << c.box;
        EXPECT_NEAR(mid.rgbGreen, 120, 3) << c.box;
        EXPECT_NEAR(mid.rgbRed, 200, 3) << c.box;
    }
    // A damaged file still fails cleanly at a reduced scale.
    Bytes cut(bytes.begin(), bytes.begin() + 40);
    // Forty bytes end before any picture data, so the reduced path has to report failure as the
    // full one does.
    CDibMemFile file(cut.data(), DWORD(cut.size()));
    CDibImageJPG img;
    EXPECT_FALSE(img.DecodeReduced(&file, 16));
}

TEST(JpegCodec, GreyRampsAreWrittenWithOneComponent)
{
    CDibImage grey = MakeGreyRamp(16, 16);
    Bytes bytes = EncodeBytes(grey, 3);
    size_t sof = FindSegment(bytes, 0xC0);
    ASSERT_NE(0u, sof);
    // In the frame header the marker and length take four bytes, the precision one, and height and
    // width two each, which puts the component count at offset 9.
    EXPECT_EQ(1, bytes[sof + 9]);
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bytes, 3));
    EXPECT_EQ(8, img.GetBpp());
    EXPECT_EQ(256u, img.GetNumColors());
    EXPECT_TRUE(img.IsGrayScale());
    EXPECT_LT(MeanDiff(grey, img), 2.0);

    // Packed grey ramps are written a sample per pixel.
    CDibImage four(9, 2, 4, 0);
    // Entry i is grey i, not a ramp stretched to 255. That is the form IsGrayScale accepts, and it
    // makes index 15 stand for a sample of 15.
    for (BYTE i = 0; i < 16; ++i) four.SetPaletteColor(i, i, i, i, 0);
    // Nine pixels of 4 bits fill four and a half bytes, so each row ends in a half-used byte. The
    // second row is all 15, a flat area whose value survives compression closely.
    for (DWORD x = 0; x < 9; ++x) four.SetPixelIndex(x, 0, (BYTE)x), four.SetPixelIndex(x, 1, 15);
    ASSERT_TRUE(four.IsGrayScale());
    bytes = EncodeBytes(four, 3);
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(DecodeBytes(img, bytes, 3));
    EXPECT_NEAR(15, img.GetPixelIndex(3, 1), 2);
}

TEST(JpegCodec, PalettePicturesAreRefused)
{
    CDibImage pal = MakeIndexed(4, 4, 8);
    CDibMemFile out;
    out.Open();
    EXPECT_FALSE(pal.Encode(&out, 3));
    EXPECT_STREQ("JPEG can save only RGB or GreyScale images", pal.GetLastError());
    // The refusal has to come before any output, so the stream stays empty.
    EXPECT_EQ(0, out.Size());
}

TEST(JpegCodec, JfifCarriesDotsPerInchAndIsReadBack)
{
    CDibImage src = MakeRgb(8, 8);
    src.SetXDPI(300);
    src.SetYDPI(150);
    Bytes bytes = EncodeBytes(src, 3);
    size_t app0 = FindSegment(bytes, 0xE0);
    // The JFIF segment has to follow the two-byte start marker directly. Within it the unit is at
    // offset 11, the horizontal density at 12 and 13, and the vertical one at 14 and 15.
    ASSERT_EQ(2u, app0);
    EXPECT_EQ(1, bytes[app0 + 11]);
    EXPECT_EQ(300, bytes[app0 + 12] << 8 | bytes[app0 + 13]);
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bytes, 3));
    EXPECT_EQ(300, img.GetXDPI());
    EXPECT_EQ(150, img.GetYDPI());

    struct Case {
        int unit, density, dpi;
    };
    // Unit 2 counts dots per centimetre: 28 * 2.54 = 71.12, read back as 71. Unit 0 gives only an
    // aspect ratio, and its number is taken over as it stands.
    for (const Case& c : {Case{2, 28, 71}, Case{0, 1, 1}, Case{1, 72, 72}}) {
        SCOPED_TRACE(c.unit);
        Bytes patched = bytes;
        patched[app0 + 11] = (uint8_t)c.unit;
        // The high bytes have to be cleared because 300 was stored as 1 and 44. Left alone, a low
        // byte of 28 would read as 284.
        patched[app0 + 12] = patched[app0 + 14] = 0;
        patched[app0 + 13] = patched[app0 + 15] = (uint8_t)c.density;
        ASSERT_TRUE(DecodeBytes(img, patched, 3));
        EXPECT_EQ(c.dpi, img.GetXDPI());
        EXPECT_EQ(c.dpi, img.GetYDPI());
    }
}

TEST(JpegCodec, QualityChoosesTheQuantisationTables)
{
    CDibImage src = MakeRgb(16, 16);
    struct Case {
        BYTE quality;
        int firstLuminance;
    };
    // The first entry of the standard luminance table is 16. Quality 90 scales it to 20 percent,
    // (16 * 20 + 50) / 100 = 3, while quality 100 would scale it to 0 and is held at the least
    // allowed value, 1.
    for (const Case& c : {Case{50, 16}, Case{90, 3}, Case{100, 1}}) {
        SCOPED_TRACE(c.quality);
        src.SetJpegQuality(c.quality);
        Bytes bytes = EncodeBytes(src, 3);
        size_t dqt = FindSegment(bytes, 0xDB);
        ASSERT_NE(0u, dqt);
        // The first table entry follows two marker bytes, two length bytes and one byte of
        // precision and table number. The luminance table is the first one written.
        EXPECT_EQ(c.firstLuminance, bytes[dqt + 5]);
    }
}

TEST(JpegCodec, FilesFromOtherWriters)
{
    CDibImage baseline, progressive, grey, cmyk;
    ASSERT_TRUE(baseline.Load(FixturePath("jpeg_baseline.jpg").c_str(), 3));
    ASSERT_TRUE(progressive.Load(FixturePath("jpeg_progressive.jpg").c_str(), 3));
    EXPECT_LE(MaxDiff(baseline, progressive), 4);
    // Type 0 leaves the format to detection, and here the picture then reports the detected type
    // 3.
    ASSERT_TRUE(grey.Load(FixturePath("jpeg_grey.jpg").c_str(), 0));
    EXPECT_EQ(8, grey.GetBpp());
    EXPECT_EQ(3u, grey.GetType());
    // Four ink components have to come out as 24-bit RGB. The wrong ink polarity would not give a
    // strong red.
    ASSERT_TRUE(cmyk.Load(FixturePath("jpeg_cmyk_red.jpg").c_str(), 3)) << cmyk.GetLastError();
    EXPECT_EQ(24, cmyk.GetBpp());
    RGBQUAD c = cmyk.GetPixelColor(4, 4);
    EXPECT_GT(c.rgbRed, 240);
    EXPECT_LT(c.rgbGreen, 16);
    EXPECT_LT(c.rgbBlue, 16);
}

TEST(JpegCodec, DamagedFilesGiveLibraryTexts)
{
    CDibImage src = MakeRgb(32, 32);
    const Bytes good = EncodeBytes(src, 3);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    // Twenty bytes are the start marker and the whole 18-byte JFIF segment, so the last case is
    // well formed as far as it goes but has no frame. The numbers expected in the text case are
    // the codes of 'h' and 'e'.
    const Case cases[] = {
        {"empty", Bytes(), "Empty input file"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "Not a JPEG file: starts with 0x68 0x65"},
        {"header only", Bytes(good.begin(), good.begin() + 20), "JPEG datastream contains no image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImageJPG codec;
        // The stream works on this buffer, so the copy is declared first and outlives it. With no
        // bytes there is no buffer to attach, and the stream is opened explicitly instead.
        Bytes copy = c.bytes;
        CDibMemFile stream(copy.empty() ? NULL : copy.data(), (DWORD)copy.size());
        if (copy.empty()) stream.Open();
        EXPECT_FALSE(codec.Decode(&stream));
        EXPECT_STREQ(c.error, codec.GetLastError());
    }
}

TEST(JpegCodec, TruncatedDataDecodesAsFarAsItGoes)
{
    CDibImage src = MakeRgb(64, 64);
    Bytes bytes = EncodeBytes(src, 3);
    bytes.resize(bytes.size() * 2 / 3);
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bytes, 3));
    EXPECT_EQ(64u, img.GetWidth());
    // Row 60 of 64 counted from the bottom is the fourth from the top. JPEG stores the top rows
    // first, so this pixel lies in the part that survived the cut.
    EXPECT_LE(std::abs(img.GetPixelColor(5, 60).rgbBlue - src.GetPixelColor(5, 60).rgbBlue), 20);
}

TEST(JpegCodec, EscapeCancels)
{
    CDibImage src = MakeRgb(8, 8);
    Bytes bytes = EncodeBytes(src, 3);
    CDibImageJPG codec;
    // The escape flag is set before Decode starts, so a perfectly good file must still be given
    // up.
    codec.SetEscape(1);
    CDibMemFile stream(bytes.data(), (DWORD)bytes.size());
    EXPECT_FALSE(codec.Decode(&stream));
}

TEST(JpegCodec, ShortWriteFails)
{
    // The two limits make the output fail near its start and again after more has been written.
    // The picture has to encode to more than 5000 bytes for the second case to fail. A new source
    // in each pass keeps the first error text from satisfying the second check.
    for (size_t limit : {100u, 5000u}) {
        SCOPED_TRACE(limit);
        CDibImage src = MakeRgb(128, 128);
        ShortWriteFile out(limit);
        EXPECT_FALSE(src.Encode(&out, 3));
        EXPECT_STREQ("Output file write error --- out of disk space?", src.GetLastError());
    }
}

TEST(JpegCodec, CopiesCarryTheExifRecord)
{
    CDibImageJPG a;
    strcpy(a.m_exif.make, "Maker");
    a.m_exif.orientation = 6;
    CDibImageJPG b(a);
    EXPECT_STREQ("Maker", b.m_exif.make);
    // Declaring c first and assigning afterwards exercises the assignment operator; initialising
    // it from a would call the copy constructor again.
    CDibImageJPG c;
    c = a;
    EXPECT_EQ(6, c.m_exif.orientation);
}

TEST(JpegCodec, PillowReadsWhatWeWrite)
{
    if (!HavePillow()) GTEST_SKIP() << "no Pillow";
    testsupport::TempDir dir;
    CDibImage src = MakeRgb(20, 10);
    src.SetXDPI(200);
    const std::string path = dir.File("ours.jpg");
    ASSERT_TRUE(src.Save(path.c_str(), 3));
    // Row 9 of 10 counted from the bottom is Pillow's row 0. The check allows a difference below
    // 24 because the default quality is lossy.
    RGBQUAD c = src.GetPixelColor(10, 9);
    char check[160];
    snprintf(check, sizeof check, "p = im.getpixel((10, 0))\nassert max(abs(p[0] - %d), abs(p[1] - %d), abs(p[2] - %d)) < 24, p",
             c.rgbRed, c.rgbGreen, c.rgbBlue);
    EXPECT_TRUE(RunPillow("im = Image.open('" + path + "')\n"
                          "assert im.size == (20, 10) and im.mode == 'RGB'\n"
                          "assert im.info['jfif_unit'] == 1 and im.info['dpi'][0] == 200, im.info\n" +
                          std::string(check)));
}

}  // namespace
