// TIFF and WBMP files written here in the cases other readers once showed
// wrong or refused (grey and two-colour palettes, LZW below 8 bits, tiny fax
// pictures, WBMP sizes of 128 and more, white at index 0), with a few good
// cases as a guard: each is read back by the library, ImageMagick and (for
// TIFF: it has no WBMP reader) Pillow as exactly the written pixels. A failed
// save leaves no file behind.
#include "CodecInterop.h"
#include "TiffStream.h"

#include <gtest/gtest.h>

#include <functional>

using namespace codectest;
using namespace interop;

namespace {

RGBQUAD Colour(BYTE r, BYTE g, BYTE b)
{
    RGBQUAD c = {b, g, r, 0};
    return c;
}

// A w x h picture of `bpp` bits whose palette entry i is entry(i) and whose
// pixels run through every entry in a pattern that differs row by row.
CDibImage Indexed(DWORD w, DWORD h, DWORD bpp, const std::function<RGBQUAD(int)>& entry)
{
    CDibImage img(w, h, bpp, 0);
    const DWORD entries = img.GetNumColors();
    for (DWORD i = 0; i < entries; ++i) {
        const RGBQUAD c = entry((int)i);
        img.SetPaletteColor((BYTE)i, c.rgbRed, c.rgbGreen, c.rgbBlue, 0);
    }
    for (DWORD y = 0; y < h; ++y)
        for (DWORD x = 0; x < w; ++x) img.SetPixelIndex(x, y, (BYTE)((x + 2 * y + x / 3) % entries));
    return img;
}

RGBQUAD WhiteFirst(int i) { return Grey(i ? 0 : 255); }
RGBQUAD BlackFirst(int i) { return Grey(i ? 255 : 0); }

// The photometric interpretation of a TIFF's first page; -1 when unreadable.
int Photometric(const Bytes& file)
{
    Bytes copy(file);
    CDibMemFile in(copy.data(), (DWORD)copy.size());
    TIFF* tif = TiffStreamOpen(&in, "r");
    if (!tif) return -1;
    uint16_t photometric = 0;
    const int got = TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) ? photometric : -1;
    TIFFClose(tif);
    return got;
}

struct WriterCase {
    const char* name;
    DWORD format;  // 6 TIFF, 9 WBMP
    std::function<CDibImage()> picture;
    DWORD option;     // TIFF compression, 0 for the default
    int photometric;  // expected of a TIFF
};

const WriterCase kCases[] = {
    // 4-bit grey: only the palette of 17 i is min-is-black.
    {"tiff 4-bit palette of (i, i, i)", 6, [] { return Indexed(19, 7, 4, Grey); }, 0, PHOTOMETRIC_PALETTE},
    {"tiff 4-bit grey of 17 i", 6, [] { return Indexed(19, 7, 4, [](int i) { return Grey(17 * i); }); }, 0,
     PHOTOMETRIC_MINISBLACK},
    {"tiff 8-bit grey", 6, [] { return Indexed(23, 9, 8, Grey); }, 0, PHOTOMETRIC_MINISBLACK},
    {"tiff 8-bit palette of 17 i", 6, [] { return Indexed(23, 9, 8, [](int i) { return Grey(i * 17 & 255); }); },
     0, PHOTOMETRIC_PALETTE},
    // 1 bit: black and white stays min-is-white, two colours are a palette.
    {"tiff 1-bit red and blue", 6, [] { return Indexed(33, 9, 1, [](int i) {
         return i ? Colour(20, 40, 220) : Colour(230, 10, 10); }); }, 0, PHOTOMETRIC_PALETTE},
    {"tiff 1-bit two greys", 6, [] { return Indexed(33, 9, 1, [](int i) { return Grey(i ? 200 : 60); }); }, 0,
     PHOTOMETRIC_PALETTE},
    {"tiff 1-bit white first", 6, [] { return Indexed(33, 9, 1, WhiteFirst); }, 0, PHOTOMETRIC_MINISWHITE},
    {"tiff 1-bit black first", 6, [] { return Indexed(33, 9, 1, BlackFirst); }, 0, PHOTOMETRIC_MINISWHITE},
    // LZW at every depth; the predictor only from 8 bits a sample.
    {"tiff lzw 1-bit black and white", 6, [] { return Indexed(41, 13, 1, BlackFirst); }, COMPRESSION_LZW,
     PHOTOMETRIC_MINISWHITE},
    {"tiff lzw 1-bit two colours", 6, [] { return Indexed(41, 13, 1, [](int i) { return Entry(i); }); },
     COMPRESSION_LZW, PHOTOMETRIC_PALETTE},
    {"tiff lzw 4-bit palette", 6, [] { return Indexed(41, 13, 4, [](int i) { return Entry(i); }); },
     COMPRESSION_LZW, PHOTOMETRIC_PALETTE},
    {"tiff lzw 8-bit palette", 6, [] { return Indexed(41, 13, 8, [](int i) { return Entry(i); }); },
     COMPRESSION_LZW, PHOTOMETRIC_PALETTE},
    {"tiff lzw 24-bit", 6, [] { return MakeRgb(41, 13); }, COMPRESSION_LZW, PHOTOMETRIC_RGB},
    // Tiny fax pictures: a white pixel's row is one byte.
    {"tiff ccitt rle 1x1 white", 6, [] { return Indexed(1, 1, 1, WhiteFirst); }, COMPRESSION_CCITTRLE,
     PHOTOMETRIC_MINISWHITE},
    {"tiff ccitt rle 1x1 black", 6, [] { return Indexed(1, 1, 1, BlackFirst); }, COMPRESSION_CCITTRLE,
     PHOTOMETRIC_MINISWHITE},
    {"tiff ccitt rle 9x5", 6, [] { return Indexed(9, 5, 1, BlackFirst); }, COMPRESSION_CCITTRLE,
     PHOTOMETRIC_MINISWHITE},
    {"tiff 257x129 4-bit", 6, [] { return Indexed(257, 129, 4, [](int i) { return Entry(i); }); }, 0,
     PHOTOMETRIC_PALETTE},
    // WBMP sizes of 128 and more take two bytes each; 1 is the brighter colour.
    {"wbmp 255x129", 9, [] { return Indexed(255, 129, 1, BlackFirst); }, 0, -1},
    {"wbmp 128x128", 9, [] { return Indexed(128, 128, 1, BlackFirst); }, 0, -1},
    {"wbmp 1x1", 9, [] { return Indexed(1, 1, 1, BlackFirst); }, 0, -1},
    {"wbmp 37x11 white first", 9, [] { return Indexed(37, 11, 1, WhiteFirst); }, 0, -1},
};

TEST(WriterInterop, EveryCaseReadsBackAsWrittenEverywhere)
{
    for (const WriterCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CDibImage img = c.picture();
        img.SetEncodeOption(c.option);
        // Each case goes on to the next when it fails, so one run shows them all.
        const Bytes file = EncodeBytes(img, c.format);
        if (file.empty()) {
            ADD_FAILURE() << "not written: " << img.GetLastError();
            continue;
        }
        if (c.format == 6) {
            EXPECT_EQ(c.photometric, Photometric(file));
        }

        CDibImage back;
        if (!DecodeBytes(back, file, c.format)) {
            ADD_FAILURE() << "not read back: " << back.GetLastError();
        } else if (back.GetWidth() != img.GetWidth() || back.GetHeight() != img.GetHeight()) {
            ADD_FAILURE() << "read back as " << back.GetWidth() << " x " << back.GetHeight();
        } else {
            EXPECT_EQ(img.GetBpp(), back.GetBpp());
            ExpectPixels(back, [&img](int x, int y) { return img.GetPixelColor(x, img.GetHeight() - 1 - y); });
        }

        if (HavePillow() && c.format == 6) {
            EXPECT_TRUE(PillowReads(file, 0, img, false));
        }
        if (HaveMagick()) {
            EXPECT_TRUE(MagickReads(file, c.format == 6 ? "TIFF" : "WBMP", img));
        }
    }
}

TEST(WriterInterop, AFailedSaveLeavesNoFile)
{
    testsupport::TempDir dir;
    CDibImage wide = Indexed(300, 2, 1, BlackFirst);
    const std::string fresh = dir.File("fresh.wbmp"), earlier = dir.File("earlier.wbmp");
    EXPECT_FALSE(wide.Save(fresh.c_str(), 9));
    EXPECT_STREQ("Can't save this image as WBMP", wide.GetLastError());
    EXPECT_FALSE(FileExists(fresh));

    // A file the save was to replace is gone too, not left half written.
    ASSERT_TRUE(testsupport::WriteFileBytes(earlier, Bytes{1, 2, 3}));
    EXPECT_FALSE(wide.Save(earlier.c_str(), 9));
    EXPECT_FALSE(FileExists(earlier));

    CDibImage small = Indexed(30, 2, 1, BlackFirst);
    EXPECT_TRUE(small.Save(fresh.c_str(), 9));
    EXPECT_TRUE(FileExists(fresh));
}

}  // namespace
