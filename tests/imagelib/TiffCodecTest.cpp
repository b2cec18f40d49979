// The TIFF codec: pages, the depths and colour models of the strip route,
// tiles, orientation, the RGBA route, writing single and multi-page files,
// and damaged files. Odd layouts are made with libtiff itself.
#include "DibImage.h"
#include "DibImageTIF.h"
#include "DibMemFile.h"
#include "CodecInterop.h"
#include "FormatTestUtil.h"
#include "TestFiles.h"
#include "TiffStream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

using namespace codectest;

namespace {

struct TiffLayout {
    uint32_t width = 4, height = 2;
    uint16_t samples = 1, bits = 8, photometric = PHOTOMETRIC_MINISBLACK;
    uint32_t tile = 0;  // tile width and length, 0 for strips
    std::function<void(TIFF*)> tags;
};

// A one-page TIFF whose rows (top first) are given packed as the file holds them.
Bytes MakeTiff(const TiffLayout& s, const std::vector<Bytes>& rows)
{
    CDibMemFile file;
    file.Open();
    TIFF* tif = TiffStreamOpen(&file, "w");
    EXPECT_NE(nullptr, tif);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, s.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, s.height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, s.samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, s.bits);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, s.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    if (s.tags) s.tags(tif);
    if (s.tile) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, s.tile);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, s.tile);
        const tmsize_t rowBytes = TIFFScanlineSize(tif);
        const tmsize_t tileRow = TIFFTileRowSize(tif);
        std::vector<uint8_t> tile(TIFFTileSize(tif));
        for (uint32_t ty = 0; ty < s.height; ty += s.tile)
            for (uint32_t tx = 0; tx < s.width; tx += s.tile) {
                std::fill(tile.begin(), tile.end(), 0);
                const size_t column = (size_t)tx * s.samples * s.bits / 8;
                for (uint32_t r = 0; r < s.tile && ty + r < s.height; ++r)
                    memcpy(&tile[r * tileRow], rows[ty + r].data() + column,
                           std::min<size_t>(tileRow, rowBytes - column));
                EXPECT_GE(TIFFWriteTile(tif, tile.data(), tx, ty, 0, 0), 0);
            }
    } else {
        for (uint32_t y = 0; y < s.height; ++y) {
            Bytes row = rows[y];
            EXPECT_GE(TIFFWriteScanline(tif, row.data(), y, 0), 0);
        }
    }
    TIFFClose(tif);
    BYTE* data = file.GetBuffer(false);
    return Bytes(data, data + file.Size());
}

CDibImage DecodeTiff(const Bytes& bytes, LONG frame = 0)
{
    CDibImage img;
    img.SetFrame(frame);
    EXPECT_TRUE(DecodeBytes(img, bytes, 6)) << img.GetLastError();
    return img;
}

TEST(TiffCodec, PagesAreCountedAndChosen)
{
    CDibImage a = MakeRgb(5, 3), b = MakeIndexed(5, 3, 8), c = MakeGreyRamp(6, 2);
    CDibImage* pages[] = {&a, &b, &c};
    CDibMemFile out;
    out.Open();
    ASSERT_TRUE(a.Encode(&out, pages, 3, 6)) << a.GetLastError();
    Bytes bytes(out.GetBuffer(false), out.GetBuffer(false) + out.Size());

    CDibImage page1 = DecodeTiff(bytes, 1);
    EXPECT_EQ(3, page1.GetNumFrames());
    EXPECT_TRUE(SamePixels(b, page1));
    CDibImage page2 = DecodeTiff(bytes, 2);
    EXPECT_TRUE(SamePixels(c, page2));

    CDibImage missing;
    missing.SetFrame(3);
    EXPECT_FALSE(DecodeBytes(missing, bytes, 6));
    EXPECT_STREQ("Error: page not present in TIFF file", missing.GetLastError());
    EXPECT_EQ(3, missing.GetNumFrames());

    // Page numbers and names of the three directories.
    CDibMemFile in(bytes.data(), (DWORD)bytes.size());
    TIFF* tif = TiffStreamOpen(&in, "r");
    ASSERT_NE(nullptr, tif);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(TIFFSetDirectory(tif, (tdir_t)i));
        uint16_t page = 0, count = 0;
        char* name = nullptr;
        ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_PAGENUMBER, &page, &count));
        EXPECT_EQ(i + 1, page);
        EXPECT_EQ(i + 1, count);
        ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_PAGENAME, &name));
        EXPECT_EQ("Page " + std::to_string(i + 1), name);
    }
    TIFFClose(tif);
}

TEST(TiffCodec, RoundTripPerDepthAndCompression)
{
    struct Case {
        DWORD bpp;
        DWORD option;
        bool exact;
    };
    const Case cases[] = {{1, 0, true}, {4, 0, true}, {8, 0, true}, {24, 0, false},
                          {24, COMPRESSION_LZW, true}, {24, COMPRESSION_NONE, true}, {8, COMPRESSION_ADOBE_DEFLATE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bits, compression " << c.option);
        CDibImage src = c.bpp == 24 ? MakeRgb(19, 11) : MakeIndexed(19, 11, c.bpp);
        if (c.bpp == 1) {
            src.SetPaletteColor(0, 0, 0, 0, 0);
            src.SetPaletteColor(1, 255, 255, 255, 0);
        }
        src.SetEncodeOption(c.option);
        src.SetXDPI(200);
        Bytes bytes = EncodeBytes(src, 6);
        ASSERT_FALSE(bytes.empty()) << src.GetLastError();
        CDibImage img = DecodeTiff(bytes);
        EXPECT_EQ(c.bpp, img.GetBpp());
        EXPECT_EQ(200, img.GetXDPI());
        EXPECT_EQ(1, img.GetNumFrames());
        if (c.exact)
            EXPECT_TRUE(SamePixels(src, img));
        else
            EXPECT_LT(MeanDiff(src, img), 6.0);
    }
}

TEST(TiffCodec, AlphaPlanesAreWrittenAsExtraSamples)
{
    CDibImage rgb = MakeRgb(9, 4);
    rgb.AlphaCreate();
    rgb.AlphaSet(255);
    rgb.AlphaSet(3, 2, 40);
    rgb.SetEncodeOption(COMPRESSION_LZW);
    CDibImage img = DecodeTiff(EncodeBytes(rgb, 6));
    ASSERT_TRUE(img.AlphaIsValid());
    EXPECT_EQ(40, img.AlphaGet(3, 2));
    EXPECT_EQ(255, img.AlphaGet(0, 0));
    EXPECT_TRUE(SamePixels(rgb, img));

    // Written with JPEG compression by default: four samples of 8 bits.
    rgb.SetEncodeOption(0);
    Bytes jpeg = EncodeBytes(rgb, 6);
    ASSERT_FALSE(jpeg.empty()) << rgb.GetLastError();
    CDibMemFile in(jpeg.data(), (DWORD)jpeg.size());
    TIFF* tif = TiffStreamOpen(&in, "r");
    uint16_t samples = 0, compression = 0;
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFClose(tif);
    EXPECT_EQ(4, samples);
    EXPECT_EQ(COMPRESSION_JPEG, compression);

    CDibImage grey = MakeGreyRamp(5, 3);
    grey.AlphaCreate();
    grey.AlphaSet(1, 1, 99);
    CDibImage back = DecodeTiff(EncodeBytes(grey, 6));
    EXPECT_EQ(8, back.GetBpp());
    ASSERT_TRUE(back.AlphaIsValid());
    EXPECT_EQ(99, back.AlphaGet(1, 1));
    EXPECT_TRUE(SamePixels(grey, back));
}

TEST(TiffCodec, OneBitKeepsBitZeroTheBrighterColour)
{
    TiffLayout layout;
    layout.width = 8;
    layout.height = 1;
    layout.bits = 1;
    layout.photometric = PHOTOMETRIC_MINISWHITE;
    CDibImage img = DecodeTiff(MakeTiff(layout, {Bytes{0xF0}}));
    ASSERT_EQ(1, img.GetBpp());
    EXPECT_EQ(255, img.GetPaletteColor(0).rgbRed);
    EXPECT_EQ(0, img.GetPaletteColor(1).rgbRed);
    EXPECT_EQ(0, img.GetPixelColor(0, 0).rgbRed);
    EXPECT_EQ(255, img.GetPixelColor(7, 0).rgbRed);

    // A black-first palette is written inverted; the picture stays the same.
    CDibImage src(8, 1, 1, 0);
    src.SetPaletteColor(0, 0, 0, 0, 0);
    src.SetPaletteColor(1, 255, 255, 255, 0);
    src.GetBits(0)[0] = 0x0F;
    Bytes bytes = EncodeBytes(src, 6);
    CDibImage back = DecodeTiff(bytes);
    EXPECT_TRUE(SamePixels(src, back));
    EXPECT_EQ(0x0F, src.GetBits(0)[0]);  // the source is untouched
    EXPECT_EQ(255, back.GetPaletteColor(0).rgbRed);
}

TEST(TiffCodec, GreyAndPaletteDepthsOfTheStripRoute)
{
    TiffLayout grey4;
    grey4.bits = 4;
    CDibImage g4 = DecodeTiff(MakeTiff(grey4, {Bytes{0x01, 0x23}, Bytes{0xEF, 0x00}}));
    EXPECT_EQ(4, g4.GetBpp());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(i * 17, g4.GetPaletteColor((BYTE)i).rgbRed);
    EXPECT_EQ(0xE, g4.GetPixelIndex(0, 0));
    EXPECT_EQ(0xF, g4.GetPixelIndex(1, 0));
    EXPECT_EQ(0x3, g4.GetPixelIndex(3, 1));

    TiffLayout grey2;
    grey2.bits = 2;
    CDibImage g2 = DecodeTiff(MakeTiff(grey2, {Bytes{0x1B}, Bytes{0xE4}}));
    EXPECT_EQ(8, g2.GetBpp());
    const BYTE top[] = {0, 85, 170, 255};
    for (DWORD x = 0; x < 4; ++x) EXPECT_EQ(top[x], g2.GetPixelColor(x, 1).rgbGreen);

    TiffLayout grey16;
    grey16.bits = 16;
    grey16.width = 2;
    grey16.height = 1;
    uint16_t samples16[2] = {0x1234, 0xFF00};
    Bytes row16((uint8_t*)samples16, (uint8_t*)samples16 + 4);
    CDibImage g16 = DecodeTiff(MakeTiff(grey16, {row16}));
    EXPECT_EQ(0x12, g16.GetPixelIndex(0, 0));
    EXPECT_EQ(0xFF, g16.GetPixelIndex(1, 0));

    // A 16-bit colour map is narrowed; an 8-bit one is taken as it is.
    for (bool wide : {true, false}) {
        SCOPED_TRACE(wide);
        TiffLayout pal;
        pal.bits = 2;
        pal.photometric = PHOTOMETRIC_PALETTE;
        pal.tags = [wide](TIFF* tif) {
            uint16_t r[4] = {0, 0, 0, 0}, g[4] = {0, 0, 0, 0}, b[4] = {0, 0, 0, 0};
            r[1] = wide ? 65535 : 200;
            g[2] = wide ? 32768 : 100;
            TIFFSetField(tif, TIFFTAG_COLORMAP, r, g, b);
        };
        CDibImage p = DecodeTiff(MakeTiff(pal, {Bytes{0x1B}, Bytes{0x1B}}));
        EXPECT_EQ(8, p.GetBpp());
        EXPECT_EQ(wide ? 255 : 200, p.GetPixelColor(1, 0).rgbRed);
        EXPECT_EQ(wide ? 127 : 100, p.GetPixelColor(2, 0).rgbGreen);
    }
}

TEST(TiffCodec, TiledFilesMatchTheirStrippedTwins)
{
    TiffLayout layout;
    layout.width = 40;
    layout.height = 20;
    std::vector<Bytes> rows(20, Bytes(40));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) rows[y][x] = (uint8_t)(x * 5 + y);
    CDibImage stripped = DecodeTiff(MakeTiff(layout, rows));
    layout.tile = 16;
    CDibImage tiled = DecodeTiff(MakeTiff(layout, rows));
    EXPECT_TRUE(SamePixels(stripped, tiled));
    EXPECT_EQ(5 * 39 + 0, tiled.GetPixelIndex(39, 19));
}

TEST(TiffCodec, TilesReachingBelowThePictureDecodeItsRowsThroughEachCompression)
{
    // The second band of tiles of 16 and the one band of tiles of 32 end 12
    // rows below the 20 the picture has: only those are decoded of each tile.
    struct Case {
        uint16_t compression;
        uint32_t tile;
        int tolerance;
    };
    const Case cases[] = {
        {COMPRESSION_NONE, 16, 0},          {COMPRESSION_NONE, 32, 0},     {COMPRESSION_LZW, 32, 0},
        {COMPRESSION_ADOBE_DEFLATE, 16, 0}, {COMPRESSION_PACKBITS, 32, 0}, {COMPRESSION_JPEG, 16, 8},
        {COMPRESSION_JPEG, 32, 8},
    };
    std::vector<Bytes> rows(20, Bytes(40));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) rows[y][x] = (uint8_t)(x * 5 + y * 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "compression " << c.compression << ", tiles of " << c.tile);
        TiffLayout layout;
        layout.width = 40;
        layout.height = 20;
        layout.tile = c.tile;
        layout.tags = [&c](TIFF* tif) {
            TIFFSetField(tif, TIFFTAG_COMPRESSION, c.compression);
            if (c.compression == COMPRESSION_LZW) TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        };
        CDibImage img = DecodeTiff(MakeTiff(layout, rows));
        ASSERT_EQ(40u, img.GetWidth());
        ASSERT_EQ(20u, img.GetHeight());
        int worst = 0;
        for (DWORD y = 0; y < 20; ++y)
            for (DWORD x = 0; x < 40; ++x)
                worst = std::max(worst, std::abs(int(rows[19 - y][x]) - int(img.GetPixelIndex(x, y))));
        EXPECT_LE(worst, c.tolerance);
    }
}

// A page in tiles of 16 of RGB samples, together or in separate planes, or
// of YCbCr samples, whose uncompressed tiles are written byte for byte, so
// that the bottom ones may hold fewer rows than their length.
struct TiledShape {
    const char* name;
    uint32_t width, height;
    uint16_t photometric;  // PHOTOMETRIC_RGB or PHOTOMETRIC_YCBCR
    uint16_t planar;
    uint16_t across, down;  // YCbCr subsampling
    uint32_t bottomRows;    // rows of data in the bottom row of tiles, 0 for whole tiles
    uint32_t longer = 0;    // bytes after each uncompressed tile's data, counted in its byte count
};

const uint32_t kShapeTile = 16;

// Samples that say where they came from: RGB sample p of (x, y), luma of
// (x, y) and the chroma of the block at (bx, by).
BYTE RgbSample(uint32_t x, uint32_t y, int p) { return (BYTE)(x * 11 + y * 7 + p * 80); }
BYTE YSample(uint32_t x, uint32_t y) { return (BYTE)(40 + (x * 6 + y * 4) % 190); }
BYTE ChromaSample(uint32_t bx, uint32_t by, int which)
{
    return (BYTE)(which ? 160 - (bx * 5 + by * 3) % 50 : 100 + (bx * 7 + by * 11) % 56);
}

// The first `rows` rows of the tile at (tx, ty) of a plane (-1 for samples
// together), `columns` wide: rows of samples, or of blocks of luma samples
// and their chroma.
Bytes TileBytes(const TiledShape& s, uint32_t tx, uint32_t ty, int plane, uint32_t rows,
                uint32_t columns = kShapeTile)
{
    Bytes out;
    if (s.photometric == PHOTOMETRIC_RGB) {
        for (uint32_t y = ty; y < ty + rows; ++y)
            for (uint32_t x = tx; x < tx + columns; ++x)
                for (int p = plane < 0 ? 0 : plane; p < (plane < 0 ? 3 : plane + 1); ++p)
                    out.push_back(x < s.width && y < s.height ? RgbSample(x, y, p) : 0);
        return out;
    }
    for (uint32_t by = ty / s.down; by < (ty + rows + s.down - 1) / s.down; ++by)
        for (uint32_t bx = tx / s.across; bx < (tx + columns) / s.across; ++bx) {
            for (uint32_t j = 0; j < s.down; ++j)
                for (uint32_t i = 0; i < s.across; ++i) out.push_back(YSample(bx * s.across + i, by * s.down + j));
            out.push_back(ChromaSample(bx, by, 0));
            out.push_back(ChromaSample(bx, by, 1));
        }
    return out;
}

// The shape's file uncompressed, or its twin in whole LZW tiles.
Bytes MakeTiledTiff(const TiledShape& s, uint16_t compression)
{
    CDibMemFile file;
    file.Open();
    TIFF* tif = TiffStreamOpen(&file, "w");
    EXPECT_NE(nullptr, tif);
    const bool planes = s.planar == PLANARCONFIG_SEPARATE;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, s.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, s.height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, s.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, s.planar);
    if (s.photometric == PHOTOMETRIC_YCBCR) TIFFSetField(tif, TIFFTAG_YCBCRSUBSAMPLING, s.across, s.down);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tif, TIFFTAG_TILEWIDTH, kShapeTile);
    TIFFSetField(tif, TIFFTAG_TILELENGTH, kShapeTile);
    const bool raw = compression == COMPRESSION_NONE;
    for (int plane = planes ? 0 : -1; plane < (planes ? 3 : 0); ++plane)
        for (uint32_t ty = 0; ty < s.height; ty += kShapeTile)
            for (uint32_t tx = 0; tx < s.width; tx += kShapeTile) {
                const bool partial = raw && s.bottomRows && ty + kShapeTile >= s.height;
                Bytes tile = TileBytes(s, tx, ty, plane, partial ? s.bottomRows : kShapeTile);
                if (raw) tile.resize(tile.size() + s.longer, 0xA5);
                const ttile_t index = TIFFComputeTile(tif, tx, ty, 0, (uint16_t)std::max(plane, 0));
                EXPECT_GE(raw ? TIFFWriteRawTile(tif, index, tile.data(), (tmsize_t)tile.size())
                              : TIFFWriteEncodedTile(tif, index, tile.data(), (tmsize_t)tile.size()),
                          0);
            }
    TIFFClose(tif);
    BYTE* data = file.GetBuffer(false);
    return Bytes(data, data + file.Size());
}

TEST(TiffCodec, UncompressedTilesOfEveryLayoutOpenAsTheirLzwTwinsAndPillowReadThem)
{
    // Tiles reach past the pictures' right and bottom edges; in the last
    // shape the bottom tiles hold only the 4 rows of the picture they cover.
    const TiledShape shapes[] = {
        {"planes, 20 x 20", 20, 20, PHOTOMETRIC_RGB, PLANARCONFIG_SEPARATE, 1, 1, 0},
        {"planes, 40 x 30", 40, 30, PHOTOMETRIC_RGB, PLANARCONFIG_SEPARATE, 1, 1, 0},
        {"YCbCr 1 x 1, 3 x 3", 3, 3, PHOTOMETRIC_YCBCR, PLANARCONFIG_CONTIG, 1, 1, 0},
        {"YCbCr 2 x 2, 3 x 3", 3, 3, PHOTOMETRIC_YCBCR, PLANARCONFIG_CONTIG, 2, 2, 0},
        {"YCbCr 4 x 1, 3 x 3", 3, 3, PHOTOMETRIC_YCBCR, PLANARCONFIG_CONTIG, 4, 1, 0},
        {"YCbCr 4 x 4, 3 x 3", 3, 3, PHOTOMETRIC_YCBCR, PLANARCONFIG_CONTIG, 4, 4, 0},
        {"YCbCr 2 x 2, 20 x 20", 20, 20, PHOTOMETRIC_YCBCR, PLANARCONFIG_CONTIG, 2, 2, 0},
        {"RGB together, 20 x 20, 4 rows in the bottom tiles", 20, 20, PHOTOMETRIC_RGB, PLANARCONFIG_CONTIG, 1, 1, 4},
        {"planes, 37 x 21, tiles 16 bytes longer", 37, 21, PHOTOMETRIC_RGB, PLANARCONFIG_SEPARATE, 1, 1, 0, 16},
        {"together, 37 x 21, tiles 16 bytes longer", 37, 21, PHOTOMETRIC_RGB, PLANARCONFIG_CONTIG, 1, 1, 0, 16},
    };
    for (const TiledShape& s : shapes) {
        SCOPED_TRACE(s.name);
        const Bytes twin = MakeTiledTiff(s, COMPRESSION_LZW);
        CDibImage img, lzw;
        if (!DecodeBytes(img, MakeTiledTiff(s, COMPRESSION_NONE), 6)) {
            ADD_FAILURE() << img.GetLastError();
            continue;
        }
        ASSERT_TRUE(DecodeBytes(lzw, twin, 6)) << lzw.GetLastError();
        ASSERT_EQ(s.width, img.GetWidth());
        ASSERT_EQ(s.height, img.GetHeight());
        EXPECT_TRUE(SamePixels(lzw, img));
        if (s.photometric == PHOTOMETRIC_RGB) {
            const RGBQUAD corner = img.GetPixelColor(s.width - 1, 0);
            EXPECT_EQ(RgbSample(s.width - 1, s.height - 1, 0), corner.rgbRed);
            EXPECT_EQ(RgbSample(s.width - 1, s.height - 1, 2), corner.rgbBlue);
        }
        // Pillow reads uncompressed YCbCr as stored; the twin it reads through libtiff.
        if (HavePillow()) {
            EXPECT_TRUE(interop::PillowReads(twin, 0, img, false));
        }
    }
}

// The shape's YCbCr blocks in strips of 8 rows, each strip's bytes exactly
// its whole blocks: uncompressed, or each strip coded as LZW.
Bytes MakeStrippedYCbCr(const TiledShape& s, uint16_t compression)
{
    CDibMemFile file;
    file.Open();
    TIFF* tif = TiffStreamOpen(&file, "w");
    EXPECT_NE(nullptr, tif);
    const uint32_t stripRows = 8;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, s.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, s.height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_YCBCRSUBSAMPLING, s.across, s.down);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, stripRows);
    const uint32_t columns = (s.width + s.across - 1) / s.across * s.across;
    for (uint32_t y = 0; y < s.height; y += stripRows) {
        Bytes strip = TileBytes(s, 0, y, -1, std::min(stripRows, s.height - y), columns);
        const tstrip_t index = TIFFComputeStrip(tif, y, 0);
        EXPECT_GE(compression == COMPRESSION_NONE ? TIFFWriteRawStrip(tif, index, strip.data(), (tmsize_t)strip.size())
                                                  : TIFFWriteEncodedStrip(tif, index, strip.data(), (tmsize_t)strip.size()),
                  0);
    }
    TIFFClose(tif);
    BYTE* data = file.GetBuffer(false);
    return Bytes(data, data + file.Size());
}

TEST(TiffCodec, YCbCrTilesOfEverySubsamplingReadAsTheirStrippedTwins)
{
    // The last column of tiles is partial: 5 of 16 pixels at 37, 5 of 32 at
    // 101; a block of 4 across then reaches past the picture. The wide
    // picture of two rows has strips of half a block down, which a page's
    // weighing counts as one row of blocks, four pixels across each.
    const TiledShape shapes[] = {
        {"4 x 4, 37 x 21", 37, 21, PHOTOMETRIC_YCBCR, PLANARCONFIG_CONTIG, 4, 4, 0},
        {"4 x 2, 37 x 21", 37, 21, PHOTOMETRIC_YCBCR, PLANARCONFIG_CONTIG, 4, 2, 0},
        {"4 x 1, 37 x 21", 37, 21, PHOTOMETRIC_YCBCR, PLANARCONFIG_CONTIG, 4, 1, 0},
        {"2 x 2, 37 x 21", 37, 21, PHOTOMETRIC_YCBCR, PLANARCONFIG_CONTIG, 2, 2, 0},
        {"2 x 1, 37 x 21", 37, 21, PHOTOMETRIC_YCBCR, PLANARCONFIG_CONTIG, 2, 1, 0},
        {"1 x 1, 37 x 21", 37, 21, PHOTOMETRIC_YCBCR, PLANARCONFIG_CONTIG, 1, 1, 0},
        {"4 x 4, 101 x 75", 101, 75, PHOTOMETRIC_YCBCR, PLANARCONFIG_CONTIG, 4, 4, 0},
        {"4 x 2, 40 x 2", 40, 2, PHOTOMETRIC_YCBCR, PLANARCONFIG_CONTIG, 4, 2, 0},
    };
    for (const TiledShape& s : shapes) {
        SCOPED_TRACE(s.name);
        CDibImage tiled, stripped;
        ASSERT_TRUE(DecodeBytes(tiled, MakeTiledTiff(s, COMPRESSION_NONE), 6)) << tiled.GetLastError();
        ASSERT_TRUE(DecodeBytes(stripped, MakeStrippedYCbCr(s, COMPRESSION_NONE), 6)) << stripped.GetLastError();
        ASSERT_EQ(s.width, tiled.GetWidth());
        ASSERT_EQ(s.height, tiled.GetHeight());
        EXPECT_EQ(0, MaxDiff(stripped, tiled));
        if (HavePillow()) {
            EXPECT_TRUE(interop::PillowReads(MakeStrippedYCbCr(s, COMPRESSION_LZW), 0, tiled, false));
        }
    }
}

// A page written sample by sample, together or in separate planes, in
// strips or tiles, through libtiff; LZW and deflate take the horizontal
// predictor on 8- and 16-bit samples, as their writers mostly ask. The
// samples after the colours (three for RGB, else one) are extra samples,
// the first of them alpha (four colours for CMYK).
struct SampledPage {
    uint32_t width, height;
    uint16_t samples, bits, planar, compression;
    uint32_t tile;                            // tile width and length, 0 for strips
    uint32_t stripRows = 0;                   // 0 for one strip a plane
    uint16_t extra = EXTRASAMPLE_UNASSALPHA;  // the first sample after the colours
    uint16_t photometric = 0;                 // 0: RGB for three samples or more, else min-is-black
    std::function<void(TIFF*)> tags = nullptr;
};

// Sample k of pixel (x, y from the top) at the page's depth.
using SampleAt = std::function<uint32_t(uint32_t x, uint32_t y, int k)>;

Bytes WriteSampledTiff(const SampledPage& s, const SampleAt& sample)
{
    CDibMemFile file;
    file.Open();
    TIFF* tif = TiffStreamOpen(&file, "w");
    EXPECT_NE(nullptr, tif);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, s.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, s.height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, s.samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, s.bits);
    const uint16_t photometric =
        s.photometric ? s.photometric : s.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, s.planar);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, s.compression);
    if ((s.compression == COMPRESSION_LZW || s.compression == COMPRESSION_ADOBE_DEFLATE) && s.bits >= 8)
        TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    const uint16_t colours =
        photometric == PHOTOMETRIC_RGB ? 3 : photometric == PHOTOMETRIC_SEPARATED ? 4 : 1;
    if (s.samples > colours) {
        std::vector<uint16_t> extras(s.samples - colours, EXTRASAMPLE_UNSPECIFIED);
        extras[0] = s.extra;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, (uint16_t)extras.size(), extras.data());
    }
    if (s.tags) s.tags(tif);
    const uint32_t bandRows = s.tile ? s.tile : s.stripRows ? s.stripRows : s.height;
    if (s.tile) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, s.tile);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, s.tile);
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, bandRows);
    }
    const int bytes = s.bits / 8, planes = s.planar == PLANARCONFIG_SEPARATE ? s.samples : 1, per = s.samples / planes;
    // A block of one plane's rows, top first, in the machine's order of
    // 16-bit samples, narrower ones packed from each byte's high bits and
    // each row ending on a whole byte; zeros beyond the picture.
    const auto block = [&](int p, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h) {
        Bytes out;
        for (uint32_t y = y0; y < y0 + h; ++y) {
            uint32_t used = 0;  // bits of the row's last byte taken
            for (uint32_t x = x0; x < x0 + w; ++x)
                for (int k = p * per; k < (p + 1) * per; ++k) {
                    const uint16_t v = (uint16_t)(x < s.width && y < s.height ? sample(x, y, k) : 0);
                    if (s.bits < 8) {
                        if (used == 0) out.push_back(0);
                        out.back() |= (BYTE)(v << (8 - s.bits - used));
                        used = (used + s.bits) % 8;
                        continue;
                    }
                    const BYTE* b = reinterpret_cast<const BYTE*>(&v);
                    out.insert(out.end(), b, b + bytes);
                }
        }
        return out;
    };
    for (int p = 0; p < planes; ++p)
        for (uint32_t y = 0; y < s.height; y += bandRows) {
            if (!s.tile) {
                Bytes data = block(p, 0, y, s.width, std::min(bandRows, s.height - y));
                EXPECT_GE(TIFFWriteEncodedStrip(tif, TIFFComputeStrip(tif, y, (uint16_t)p), data.data(),
                                                (tmsize_t)data.size()),
                          0);
                continue;
            }
            for (uint32_t x = 0; x < s.width; x += s.tile) {
                Bytes data = block(p, x, y, s.tile, s.tile);
                EXPECT_GE(TIFFWriteEncodedTile(tif, TIFFComputeTile(tif, x, y, 0, (uint16_t)p), data.data(),
                                               (tmsize_t)data.size()),
                          0);
            }
        }
    TIFFClose(tif);
    BYTE* data = file.GetBuffer(false);
    return Bytes(data, data + file.Size());
}

// A page of 8 x 3 pixels whose samples say where they came from, the last of
// them alpha where there are two or four.
Bytes MakeSampledTiff(uint16_t samples, uint16_t bits, uint16_t planar, uint16_t compression, uint32_t tile)
{
    // Pixel 0 is 111, 202, 37 at alpha 128; pixel 1 is see-through.
    const auto sample = [&](uint32_t x, uint32_t y, int k) -> uint32_t {
        const bool isAlpha = (samples == 2 || samples == 4) && k == samples - 1;
        if (x == 0 && y == 0) return isAlpha ? 128 : samples >= 3 ? (k == 0 ? 111 : k == 1 ? 202 : 37) : 111;
        if (x == 1 && y == 0 && isAlpha) return 0;
        return isAlpha ? 255 : (x * 29 + y * 53 + k * 71) & 255;
    };
    return WriteSampledTiff({8, 3, samples, bits, planar, compression, tile},
                            [&](uint32_t x, uint32_t y, int k) { return sample(x, y, k) * (bits == 16 ? 257 : 1); });
}

TEST(TiffCodec, SamplesInSeparatePlanesReadAsTheirTwinTogether)
{
    struct Case {
        const char* name;
        uint16_t samples, bits, compression;
        uint32_t tile;  // 0 for strips
    };
    const Case cases[] = {
        {"RGBA, uncompressed", 4, 8, COMPRESSION_NONE, 0},  {"RGBA, LZW", 4, 8, COMPRESSION_LZW, 0},
        {"RGBA, tiles", 4, 8, COMPRESSION_NONE, 16},        {"RGB of 16 bits, LZW", 3, 16, COMPRESSION_LZW, 0},
        {"grey and alpha", 2, 8, COMPRESSION_ADOBE_DEFLATE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage planes, together;
        ASSERT_TRUE(DecodeBytes(planes, MakeSampledTiff(c.samples, c.bits, PLANARCONFIG_SEPARATE, c.compression, c.tile), 6))
            << planes.GetLastError();
        ASSERT_TRUE(DecodeBytes(together, MakeSampledTiff(c.samples, c.bits, PLANARCONFIG_CONTIG, c.compression, c.tile), 6))
            << together.GetLastError();
        ASSERT_EQ(together.GetBpp(), planes.GetBpp());
        EXPECT_TRUE(SamePixels(together, planes));
        ASSERT_EQ(together.AlphaIsValid(), planes.AlphaIsValid());
        const RGBQUAD first = planes.GetPixelColor(0, 2);
        EXPECT_EQ(111, first.rgbRed);
        if (c.samples == 2 || c.samples == 4) {
            EXPECT_EQ(128, planes.AlphaGet(0, 2));
            EXPECT_EQ(0, planes.AlphaGet(1, 2));
            EXPECT_EQ(29, planes.GetPixelColor(1, 2).rgbRed);
            for (DWORD y = 0; y < 3; ++y)
                for (DWORD x = 0; x < 8; ++x) ASSERT_EQ(together.AlphaGet(x, y), planes.AlphaGet(x, y));
        }
        if (c.samples >= 3) {
            EXPECT_EQ(202, first.rgbGreen);
            EXPECT_EQ(37, first.rgbBlue);
        }
    }
}

// 150 x 100 pixels whose colour and alpha say where they came from, every
// alpha among them; top left 96, 208, 104 at alpha 137, and beside it a
// colour under alpha 0, then alpha 255 and alpha 1.
CDibImage AlphaPicture(bool colour)
{
    const DWORD w = 150, h = 100;
    CDibImage picture(w, h, colour ? 24 : 8);
    if (!colour) picture.SetGrayPalette();
    picture.AlphaCreate();
    for (DWORD yTop = 0; yTop < h; ++yTop)
        for (DWORD x = 0; x < w; ++x) {
            const DWORD y = h - 1 - yTop;
            const BYTE r = (BYTE)(x * 37 + yTop * 11), g = (BYTE)(x * 5 + yTop * 29 + 60), b = (BYTE)(255 - x - yTop);
            const BYTE corner[][4] = {{96, 208, 104, 137}, {180, 90, 30, 0}, {77, 1, 254, 255}, {250, 120, 3, 1}};
            const bool set = yTop == 0 && x < 4;
            const BYTE* c = corner[set ? x : 0];
            const BYTE a = set ? c[3] : (BYTE)(x * 23 + yTop * 41 + 7);
            if (colour)
                picture.SetPixelColor(x, y, set ? RGBQUAD{c[2], c[1], c[0], 0} : RGBQUAD{b, g, r, 0});
            else
                picture.SetPixelIndex(x, y, set ? c[0] : r);
            picture.AlphaSet(x, y, a);
        }
    return picture;
}

// The picture's samples at 8 or 16 bits (levels v x 257 of 65535), the
// colours multiplied by alpha where it is associated: red, green, blue or
// grey, then alpha.
uint32_t StoredSample(const CDibImage& picture, uint16_t bits, bool associated, uint32_t x, uint32_t yTop, int k)
{
    const DWORD y = picture.GetHeight() - 1 - yTop;
    const double most = bits == 16 ? 65535 : 255, scale = most / 255;
    const double a = picture.AlphaGet(x, y) * scale;
    const bool colour = picture.GetBpp() == 24;
    if (k == (colour ? 3 : 1)) return (uint32_t)a;
    const RGBQUAD c = picture.GetPixelColor(x, y);
    const double v = (k == 0 ? c.rgbRed : k == 1 ? c.rgbGreen : c.rgbBlue) * scale;
    return (uint32_t)std::lround(associated ? v * a / most : v);
}

// What a stored colour sample must read as, at 8 bits: an associated one
// divided by its alpha, rounded (0 under alpha 0); 16-bit samples lose
// their low byte.
int UnassociatedLevel(uint32_t stored, uint32_t storedAlpha, uint16_t bits, bool associated)
{
    const double most = bits == 16 ? 65535 : 255;
    double v = stored;
    if (associated) v = storedAlpha ? std::min(most, std::floor(stored * most / storedAlpha + 0.5)) : 0;
    return bits == 16 ? (int)v >> 8 : (int)v;
}

struct AlphaLayout {
    uint16_t bits;
    bool colour, associated;
    uint16_t planar;
    bool tiles;  // one deflate tile of 256 x 256, else LZW strips of 16 rows
};

// The page of the layout read back: alpha exact, colours exact or divided
// back from the stored samples.
void ExpectAlphaPageReadsAsItsPicture(const AlphaLayout& c)
{
    const CDibImage picture = AlphaPicture(c.colour);
    SampledPage page{picture.GetWidth(), picture.GetHeight(), (uint16_t)(c.colour ? 4 : 2), c.bits, c.planar,
                     (uint16_t)(c.tiles ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_LZW), c.tiles ? 256u : 0u};
    page.stripRows = 16;
    page.extra = c.associated ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
    const int alphaSample = page.samples - 1;
    // At 16 bits, the second row starts with colours under alphas so small
    // that the division's rounding shows in the high byte: 1 over 2 is
    // 32767.5 of 65535, 3 over 4 is 49151.25.
    const uint32_t tiny[][2] = {{1, 2}, {1, 4}, {3, 4}, {5, 8}, {7, 8}};
    const auto stored = [&](uint32_t x, uint32_t yTop, int k) {
        if (c.bits == 16 && yTop == 1 && x < 5) return tiny[x][k == alphaSample];
        return StoredSample(picture, c.bits, c.associated, x, yTop, k);
    };
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, WriteSampledTiff(page, stored), 6)) << img.GetLastError();
    ASSERT_EQ(picture.GetBpp(), img.GetBpp());
    ASSERT_TRUE(img.AlphaIsValid());
    for (DWORD yTop = 0; yTop < page.height; ++yTop)
        for (DWORD x = 0; x < page.width; ++x) {
            const DWORD y = page.height - 1 - yTop;
            const int a = (int)stored(x, yTop, alphaSample) >> (c.bits - 8);
            ASSERT_EQ(a, img.AlphaGet(x, y)) << x << ", " << yTop;
            const RGBQUAD got = img.GetPixelColor(x, y), own = picture.GetPixelColor(x, y);
            const BYTE levels[] = {got.rgbRed, got.rgbGreen, got.rgbBlue};
            const BYTE owns[] = {own.rgbRed, own.rgbGreen, own.rgbBlue};
            for (int k = 0; k < alphaSample; ++k) {
                ASSERT_EQ(UnassociatedLevel(stored(x, yTop, k), stored(x, yTop, alphaSample), c.bits, c.associated),
                          levels[k])
                    << x << ", " << yTop << " sample " << k;
                // The multiplying left the picture's own level within
                // half a level of 255 / alpha.
                if (c.associated && a) {
                    ASSERT_LE(std::abs(levels[k] - owns[k]), 0.5 + 127.5 / a) << x << ", " << yTop << " sample " << k;
                }
            }
        }
}

TEST(TiffCodec, GreyAndColourWithAlphaReadAsThePictureTheyWereMadeFrom)
{
    std::vector<AlphaLayout> layouts;
    for (const uint16_t bits : {8, 16})
        for (const bool colour : {false, true})
            for (const bool associated : {false, true})
                for (const uint16_t planar : {PLANARCONFIG_CONTIG, PLANARCONFIG_SEPARATE})
                    for (const bool tiles : {false, true}) layouts.push_back({bits, colour, associated, planar, tiles});
    for (const AlphaLayout& c : layouts) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, " << (c.colour ? "RGBA" : "grey and alpha") << ", "
                                        << (c.associated ? "associated" : "unassociated") << ", "
                                        << (c.planar == PLANARCONFIG_SEPARATE ? "planes" : "together") << ", "
                                        << (c.tiles ? "a tile of 256" : "LZW strips of 16 rows"));
        ExpectAlphaPageReadsAsItsPicture(c);
    }
}

// Pages that libtiff's RGBA reader refuses or reads without their alpha:
// levels of under 8 bits with alpha, of grey or a palette, and pages with
// a sample after the alpha. Each reads as the picture it was made from:
// alpha spread to the levels 0 to 255, colours multiplied by it divided
// back at their own depth, the sample after the alpha left out.
TEST(TiffCodec, NarrowLevelsAndSamplesAfterTheAlphaReadWithTheirAlpha)
{
    struct Case {
        const char* name;
        uint16_t photometric, bits, samples;
        bool associated;
        uint16_t planar;
        uint32_t tile;  // a deflate tile larger than the picture, 0 for LZW strips of 4 rows
    };
    const uint16_t grey = PHOTOMETRIC_MINISBLACK, palette = PHOTOMETRIC_PALETTE, rgb = PHOTOMETRIC_RGB;
    const uint16_t together = PLANARCONFIG_CONTIG, planes = PLANARCONFIG_SEPARATE;
    const Case cases[] = {
        {"grey of 1 bit and alpha", grey, 1, 2, false, together, 0},
        {"grey of 2 bits and associated alpha", grey, 2, 2, true, together, 16},
        {"grey of 4 bits and alpha", grey, 4, 2, false, together, 0},
        {"grey of 4 bits and associated alpha", grey, 4, 2, true, together, 16},
        {"grey of 4 bits, alpha and another sample", grey, 4, 3, false, together, 0},
        {"grey of 1 bit and alpha, planes", grey, 1, 2, false, planes, 0},
        {"grey of 4 bits and associated alpha, planes", grey, 4, 2, true, planes, 16},
        {"palette of 2 bits, alpha and another sample, planes", palette, 2, 3, false, planes, 0},
        {"palette of 2 bits and alpha", palette, 2, 2, false, together, 0},
        {"palette of 4 bits and alpha", palette, 4, 2, false, together, 16},
        {"palette of 8 bits, alpha and another sample", palette, 8, 3, false, together, 0},
        {"grey of 16 bits, associated alpha and another sample, planes", grey, 16, 3, true, planes, 0},
        {"RGB of 8 bits, alpha and another sample", rgb, 8, 5, false, together, 0},
        {"RGB of 8 bits, associated alpha and another sample, planes", rgb, 8, 5, true, planes, 16},
        {"RGB of 16 bits, associated alpha and another sample", rgb, 16, 5, true, together, 16},
        {"RGB of 16 bits, alpha and another sample, planes", rgb, 16, 5, false, planes, 0},
    };
    // The colour map's entry i, at 8 bits.
    const auto entry = [](uint32_t i, int k) { return (BYTE)(k == 0 ? i * 37 : k == 1 ? 255 - i * 11 : i * 5); };
    const uint32_t width = 13, height = 9;
    // Each case on its own: a failed one stops only itself.
    const auto check = [&](const Case& c) {
        const uint32_t most = (1u << c.bits) - 1;
        const int colours = c.photometric == rgb ? 3 : 1;
        // Levels that say where they came from, and alpha 0, 1, 2, the
        // most and levels between.
        const auto own = [&](uint32_t x, uint32_t y, int k) -> uint32_t {
            const uint32_t v = x * 37 + y * 11 + k * 71;
            return most > 255 ? (v % 256) * 256 + (x * 19 + y) % 256 : v % (most + 1);
        };
        const auto alphaOf = [&](uint32_t x, uint32_t y) {
            const uint32_t levels[] = {0, 1, 2, most, most / 2, most / 3, most - 1, 2 * most / 3};
            return std::min(most, levels[(x + 3 * y) % 8]);
        };
        const auto stored = [&](uint32_t x, uint32_t y, int k) -> uint32_t {
            if (k == colours) return alphaOf(x, y);
            if (k > colours) return most - own(x, y, 0);
            return c.associated ? (uint32_t)std::lround(own(x, y, k) * (double)alphaOf(x, y) / most) : own(x, y, k);
        };
        SampledPage page{width, height, c.samples, c.bits, c.planar,
                         (uint16_t)(c.tile ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_LZW), c.tile};
        page.stripRows = 4;
        page.extra = c.associated ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
        page.photometric = c.photometric;
        if (c.photometric == palette)
            page.tags = [&](TIFF* tif) {
                std::vector<uint16_t> map[3];
                for (int k = 0; k < 3; ++k)
                    for (uint32_t i = 0; i <= most; ++i) map[k].push_back((uint16_t)(entry(i, k) * 257));
                TIFFSetField(tif, TIFFTAG_COLORMAP, map[0].data(), map[1].data(), map[2].data());
            };
        CDibImage img;
        ASSERT_TRUE(DecodeBytes(img, WriteSampledTiff(page, stored), 6)) << img.GetLastError();
        ASSERT_EQ(c.photometric == rgb ? 24u : 8u, img.GetBpp());
        ASSERT_TRUE(img.AlphaIsValid());
        // A level of the depth as a byte.
        const auto byte = [&](uint32_t v) { return (int)(c.bits < 8 ? v * 255 / most : c.bits == 16 ? v >> 8 : v); };
        for (uint32_t yTop = 0; yTop < height; ++yTop)
            for (uint32_t x = 0; x < width; ++x) {
                const DWORD y = height - 1 - yTop;
                const uint32_t a = alphaOf(x, yTop);
                ASSERT_EQ(byte(a), img.AlphaGet(x, y)) << x << ", " << yTop;
                const RGBQUAD got = img.GetPixelColor(x, y);
                const int levels[] = {got.rgbRed, got.rgbGreen, got.rgbBlue};
                for (int k = 0; k < 3; ++k) {
                    const uint32_t s = stored(x, yTop, std::min(k, colours - 1));
                    const uint32_t level =
                        !c.associated ? s : a ? std::min<uint32_t>(most, (uint32_t)std::floor(s * (double)most / a + 0.5)) : 0;
                    ASSERT_EQ(c.photometric == palette ? entry(level, k) : byte(level), levels[k])
                        << x << ", " << yTop << " sample " << k;
                }
            }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
    }
}

// A palette of 16-bit indices holds 65536 entries, more than a palette
// picture can: the page reads as true colour, each pixel its own entry's
// colour (an index cut to its high byte took another entry's), with its
// alpha where one follows, together or in planes.
TEST(TiffCodec, SixteenBitIndicesReadAsTheirOwnEntries)
{
    struct Case {
        const char* name;
        uint16_t samples, planar;
        uint32_t tile;
    };
    const Case cases[] = {
        {"indices", 1, PLANARCONFIG_CONTIG, 0},
        {"indices and alpha", 2, PLANARCONFIG_CONTIG, 16},
        {"indices, alpha and another sample, planes", 3, PLANARCONFIG_SEPARATE, 0},
    };
    // Neighbouring entries far apart, so that an index missing its low byte
    // shows; every level of 16 bits.
    const auto entry = [](uint32_t i, int k) { return (uint16_t)((i * (k == 0 ? 40503u : k == 1 ? 1u : 9973u)) & 0xFFFF); };
    const uint32_t width = 13, height = 9;
    const auto index = [](uint32_t x, uint32_t y) { return (x * 5021 + y * 263 + (x & 1)) & 0xFFFF; };
    const auto alphaOf = [](uint32_t x, uint32_t y) { return (x * 9001 + y * 30011) & 0xFFFF; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampledPage page{width, height, c.samples, 16, c.planar, COMPRESSION_LZW, c.tile};
        page.stripRows = 4;
        page.photometric = PHOTOMETRIC_PALETTE;
        page.tags = [&](TIFF* tif) {
            std::vector<uint16_t> map[3];
            for (int k = 0; k < 3; ++k)
                for (uint32_t i = 0; i < 65536; ++i) map[k].push_back(entry(i, k));
            TIFFSetField(tif, TIFFTAG_COLORMAP, map[0].data(), map[1].data(), map[2].data());
        };
        const auto stored = [&](uint32_t x, uint32_t y, int k) -> uint32_t {
            return k == 0 ? index(x, y) : k == 1 ? alphaOf(x, y) : 7;
        };
        CDibImage img;
        ASSERT_TRUE(DecodeBytes(img, WriteSampledTiff(page, stored), 6)) << img.GetLastError();
        ASSERT_EQ(24u, img.GetBpp());
        ASSERT_EQ(c.samples > 1, img.AlphaIsValid());
        for (uint32_t yTop = 0; yTop < height; ++yTop)
            for (uint32_t x = 0; x < width; ++x) {
                const DWORD y = height - 1 - yTop;
                const uint32_t i = index(x, yTop);
                const RGBQUAD got = img.GetPixelColor(x, y);
                const int levels[] = {got.rgbRed, got.rgbGreen, got.rgbBlue};
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(entry(i, k) * 255 / 65535, levels[k]) << x << ", " << yTop << " colour " << k;
                if (c.samples > 1) {
                    ASSERT_EQ((int)(alphaOf(x, yTop) >> 8), img.AlphaGet(x, y)) << x << ", " << yTop;
                }
            }
    }
}

// CMYK pages with alpha, which libtiff's RGBA reader opens opaque, the inks
// under alpha 0 showing, and 16-bit ones, which it refuses: each reads with
// its alpha, and with the colours that reader gives the 8-bit page of the
// same inks without alpha (inks multiplied by alpha divided back at their
// own depth first, 16-bit inks cut to their high byte).
TEST(TiffCodec, CmykPagesWithAlphaOrOfSixteenBitsReadAsTheirEightBitOpaqueTwin)
{
    struct Case {
        const char* name;
        uint16_t bits, samples;
        bool associated;
        uint16_t planar;
        uint32_t tile;  // a deflate tile larger than the picture, 0 for LZW strips of 4 rows
    };
    const uint16_t together = PLANARCONFIG_CONTIG, planes = PLANARCONFIG_SEPARATE;
    const Case cases[] = {
        {"8 bits", 8, 5, false, together, 0},
        {"8 bits, associated, planes", 8, 5, true, planes, 16},
        {"8 bits, associated, another sample", 8, 6, true, together, 16},
        {"8 bits, planes, another sample", 8, 6, false, planes, 0},
        {"16 bits", 16, 5, false, together, 16},
        {"16 bits, associated, planes", 16, 5, true, planes, 0},
        {"16 bits without alpha", 16, 4, false, together, 0},
        {"16 bits without alpha, planes", 16, 4, false, planes, 16},
    };
    const uint32_t width = 13, height = 9;
    const auto check = [&](const Case& c) {
        const uint32_t most = (1u << c.bits) - 1;
        const auto own = [&](uint32_t x, uint32_t y, int k) -> uint32_t {
            const uint32_t v = (x * 37 + y * 11 + k * 71) % 256;
            return c.bits == 16 ? v * 256 + (x * 19 + y) % 256 : v;
        };
        const auto alphaOf = [&](uint32_t x, uint32_t y) {
            const uint32_t levels[] = {0, 1, 2, most, most / 2, most / 3, most - 1, 2 * most / 3};
            return levels[(x + 3 * y) % 8];
        };
        const auto stored = [&](uint32_t x, uint32_t y, int k) -> uint32_t {
            if (k == 4) return alphaOf(x, y);
            if (k > 4) return most - own(x, y, 0);
            return c.associated ? (uint32_t)std::lround(own(x, y, k) * (double)alphaOf(x, y) / most) : own(x, y, k);
        };
        // The ink the reader must arrive at, as a byte.
        const auto ink = [&](uint32_t x, uint32_t y, int k) -> uint32_t {
            const uint32_t s = stored(x, y, k), a = alphaOf(x, y);
            const uint32_t level =
                !c.associated ? s : a ? std::min<uint32_t>(most, (uint32_t)std::floor(s * (double)most / a + 0.5)) : 0;
            return c.bits == 16 ? level >> 8 : level;
        };
        SampledPage page{width, height, c.samples, c.bits, c.planar,
                         (uint16_t)(c.tile ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_LZW), c.tile};
        page.stripRows = 4;
        page.extra = c.associated ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
        page.photometric = PHOTOMETRIC_SEPARATED;
        SampledPage twin{width, height, 4, 8, together, COMPRESSION_NONE, 0};
        twin.photometric = PHOTOMETRIC_SEPARATED;
        CDibImage img, opaque;
        ASSERT_TRUE(DecodeBytes(img, WriteSampledTiff(page, stored), 6)) << img.GetLastError();
        ASSERT_TRUE(DecodeBytes(opaque, WriteSampledTiff(twin, ink), 6)) << opaque.GetLastError();
        ASSERT_EQ(24u, img.GetBpp());
        const bool withAlpha = c.samples > 4;
        ASSERT_EQ(withAlpha, img.AlphaIsValid());
        ASSERT_FALSE(opaque.AlphaIsValid());
        for (uint32_t yTop = 0; yTop < height; ++yTop)
            for (uint32_t x = 0; x < width; ++x) {
                const DWORD y = height - 1 - yTop;
                if (withAlpha) {
                    ASSERT_EQ((int)(alphaOf(x, yTop) >> (c.bits - 8)), img.AlphaGet(x, y)) << x << ", " << yTop;
                }
                const RGBQUAD got = img.GetPixelColor(x, y), want = opaque.GetPixelColor(x, y);
                ASSERT_EQ(want.rgbRed, got.rgbRed) << x << ", " << yTop;
                ASSERT_EQ(want.rgbGreen, got.rgbGreen) << x << ", " << yTop;
                ASSERT_EQ(want.rgbBlue, got.rgbBlue) << x << ", " << yTop;
            }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
    }
}

// A page of grey and alpha in separate planes, in zip tiles of 256 x 256
// with the horizontal predictor, written byte by byte as another writer may
// lay it out: either byte order, and its tiles stored in the directory's
// order (plane by plane, row by row) or last first, the directory's
// offsets and byte counts in tile order whatever the order in the file.
struct HandMadePlanes {
    const char* name;
    uint32_t width, height;
    uint16_t bits;   // 8 or 16
    uint16_t extra;  // how the alpha is kept
    bool bigEndian, lastTileFirst;
};

const uint32_t kHandTile = 256;

// Sample k (0 grey, 1 alpha) of pixel (x, y from the top) at the depth:
// every alpha of 8 bits, 0 and the most among them; 16-bit samples have
// low bytes of their own.
uint32_t HandMadeSample(uint16_t bits, uint32_t x, uint32_t y, int k)
{
    const uint32_t level = k == 0 ? (x * 7 + y * 13) & 255 : (x * 29 + y * 3) & 255;
    return bits == 8 ? level : level * 256 + ((x * 11 + y + k * 5) & 255);
}

// The stored sample: a grey multiplied by its alpha where the alpha is
// associated.
uint32_t HandMadeStored(const HandMadePlanes& s, uint32_t x, uint32_t y, int k)
{
    const uint32_t v = HandMadeSample(s.bits, x, y, k);
    if (k == 1 || s.extra != EXTRASAMPLE_ASSOCALPHA) return v;
    const double most = s.bits == 16 ? 65535 : 255;
    return (uint32_t)std::lround(v * (double)HandMadeSample(s.bits, x, y, 1) / most);
}

Bytes MakeHandMadePlanes(const HandMadePlanes& s)
{
    Bytes out;
    const auto u16 = [&](uint32_t v) {
        const BYTE b[2] = {(BYTE)(v >> 8), (BYTE)v};
        out.push_back(b[s.bigEndian ? 0 : 1]);
        out.push_back(b[s.bigEndian ? 1 : 0]);
    };
    const auto u32 = [&](uint32_t v) {
        if (s.bigEndian) {
            u16(v >> 16);
            u16(v & 0xFFFF);
        } else {
            u16(v & 0xFFFF);
            u16(v >> 16);
        }
    };
    // Each tile's samples, differenced along its rows (padding beyond the
    // picture as well) and deflated.
    const uint32_t across = (s.width + kHandTile - 1) / kHandTile, down = (s.height + kHandTile - 1) / kHandTile;
    const uint32_t tiles = across * down * 2, most = s.bits == 16 ? 0xFFFF : 0xFF;
    std::vector<Bytes> coded(tiles);
    for (uint32_t t = 0; t < tiles; ++t) {
        const int plane = (int)(t / (across * down));
        const uint32_t tx = t % across * kHandTile, ty = t / across % down * kHandTile;
        Bytes raw;
        for (uint32_t r = 0; r < kHandTile; ++r) {
            uint32_t before = 0;
            for (uint32_t c = 0; c < kHandTile; ++c) {
                const uint32_t x = tx + c, y = ty + r;
                const uint32_t v = x < s.width && y < s.height ? HandMadeStored(s, x, y, plane) : (x * 3 + y) & most;
                const uint32_t d = (v - before) & most;
                before = v;
                if (s.bits == 16) {
                    raw.push_back((BYTE)(s.bigEndian ? d >> 8 : d));
                    raw.push_back((BYTE)(s.bigEndian ? d : d >> 8));
                } else {
                    raw.push_back((BYTE)d);
                }
            }
        }
        uLongf size = compressBound((uLong)raw.size());
        coded[t].resize(size);
        EXPECT_EQ(Z_OK, compress2(coded[t].data(), &size, raw.data(), (uLong)raw.size(), 6));
        coded[t].resize(size);
    }
    // The header, then the tiles, then the directory on a word's boundary.
    uint32_t directory = 8;
    for (const Bytes& c : coded) directory += (uint32_t)c.size();
    directory += directory % 2;
    out.push_back(s.bigEndian ? 'M' : 'I');
    out.push_back(s.bigEndian ? 'M' : 'I');
    u16(42);
    u32(directory);
    std::vector<uint32_t> offsets(tiles);
    for (uint32_t i = 0; i < tiles; ++i) {
        const uint32_t t = s.lastTileFirst ? tiles - 1 - i : i;
        offsets[t] = (uint32_t)out.size();
        out.insert(out.end(), coded[t].begin(), coded[t].end());
    }
    out.resize(directory, 0);

    // The directory, its tags in order, then the arrays of tile offsets and
    // byte counts it points to.
    const uint32_t entries = 13, arrays = directory + 2 + entries * 12 + 4;
    // Values of up to four bytes lie in the entry, from its first byte;
    // the two tile arrays (two planes, a tile each at least) lie after it.
    const auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        u16(tag);
        u16(type);
        u32(count);
        if (type == TIFF_SHORT) {
            u16(value & 0xFFFF);
            u16(value >> 16);
        } else {
            u32(value);
        }
    };
    u16(entries);
    entry(TIFFTAG_IMAGEWIDTH, TIFF_LONG, 1, s.width);
    entry(TIFFTAG_IMAGELENGTH, TIFF_LONG, 1, s.height);
    entry(TIFFTAG_BITSPERSAMPLE, TIFF_SHORT, 2, s.bits | (uint32_t)s.bits << 16);
    entry(TIFFTAG_COMPRESSION, TIFF_SHORT, 1, COMPRESSION_ADOBE_DEFLATE);
    entry(TIFFTAG_PHOTOMETRIC, TIFF_SHORT, 1, PHOTOMETRIC_MINISBLACK);
    entry(TIFFTAG_SAMPLESPERPIXEL, TIFF_SHORT, 1, 2);
    entry(TIFFTAG_PLANARCONFIG, TIFF_SHORT, 1, PLANARCONFIG_SEPARATE);
    entry(TIFFTAG_PREDICTOR, TIFF_SHORT, 1, PREDICTOR_HORIZONTAL);
    entry(TIFFTAG_TILEWIDTH, TIFF_LONG, 1, kHandTile);
    entry(TIFFTAG_TILELENGTH, TIFF_LONG, 1, kHandTile);
    entry(TIFFTAG_TILEOFFSETS, TIFF_LONG, tiles, arrays);
    entry(TIFFTAG_TILEBYTECOUNTS, TIFF_LONG, tiles, arrays + 4 * tiles);
    entry(TIFFTAG_EXTRASAMPLES, TIFF_SHORT, 1, s.extra);
    u32(0);
    for (uint32_t o : offsets) u32(o);
    for (const Bytes& c : coded) u32((uint32_t)c.size());
    return out;
}

// Checked against the samples the files were made from: Pillow reads such
// planes without their alpha or not at all, and ImageMagick puts the alpha
// plane in the green.
TEST(TiffCodec, HandMadeGreyAndAlphaInPlanesOfZipTilesReadAsTheirPicture)
{
    std::vector<HandMadePlanes> files;
    for (const bool big : {false, true})
        for (const uint16_t bits : {8, 16})
            for (const uint16_t extra : {EXTRASAMPLE_ASSOCALPHA, EXTRASAMPLE_UNASSALPHA})
                for (const bool lastFirst : {false, true}) {
                    files.push_back({"13 x 21", 13, 21, bits, extra, big, lastFirst});
                    files.push_back({"300 x 200", 300, 200, bits, extra, big, lastFirst});
                }
    for (const HandMadePlanes& s : files) {
        SCOPED_TRACE(testing::Message() << s.name << ", " << s.bits << " bits, "
                                        << (s.extra == EXTRASAMPLE_ASSOCALPHA ? "associated" : "unassociated") << ", "
                                        << (s.bigEndian ? "big" : "little") << " endian"
                                        << (s.lastTileFirst ? ", last tile first" : ""));
        CDibImage img;
        if (!DecodeBytes(img, MakeHandMadePlanes(s), 6)) {
            ADD_FAILURE() << img.GetLastError();
            continue;
        }
        ASSERT_EQ(s.width, img.GetWidth());
        ASSERT_EQ(s.height, img.GetHeight());
        ASSERT_EQ(8u, img.GetBpp());
        ASSERT_TRUE(img.AlphaIsValid());
        const bool associated = s.extra == EXTRASAMPLE_ASSOCALPHA;
        for (uint32_t yTop = 0; yTop < s.height; ++yTop)
            for (uint32_t x = 0; x < s.width; ++x) {
                const DWORD y = s.height - 1 - yTop;
                const uint32_t a = HandMadeStored(s, x, yTop, 1);
                ASSERT_EQ((int)(a >> (s.bits - 8)), img.AlphaGet(x, y)) << x << ", " << yTop;
                ASSERT_EQ(UnassociatedLevel(HandMadeStored(s, x, yTop, 0), a, s.bits, associated),
                          img.GetPixelColor(x, y).rgbRed)
                    << x << ", " << yTop;
            }
    }
}

TEST(TiffCodec, OrientationTurnsTheStripRoutePicture)
{
    // 3 x 2 picture, rows top first: 1 2 3 / 4 5 6.
    struct Case {
        uint16_t orientation;
        DWORD width;
        BYTE topLeft, bottomRight;
    };
    const Case cases[] = {{1, 3, 1, 6}, {3, 3, 6, 1}, {6, 2, 4, 3}, {8, 2, 3, 4},
                          {2, 3, 3, 4}, {4, 3, 4, 3}, {5, 2, 1, 6}, {7, 2, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        TiffLayout layout;
        layout.width = 3;
        layout.tags = [&c](TIFF* tif) { TIFFSetField(tif, TIFFTAG_ORIENTATION, c.orientation); };
        CDibImage img = DecodeTiff(MakeTiff(layout, {Bytes{1, 2, 3}, Bytes{4, 5, 6}}));
        EXPECT_EQ(c.width, img.GetWidth());
        EXPECT_EQ(c.topLeft, img.GetPixelIndex(0, img.GetHeight() - 1));
        EXPECT_EQ(c.bottomRight, img.GetPixelIndex(img.GetWidth() - 1, 0));
    }
}

TEST(TiffCodec, LabPixelsBecomeColour)
{
    TiffLayout layout;
    layout.width = 2;
    layout.height = 1;
    layout.samples = 3;
    layout.photometric = PHOTOMETRIC_CIELAB;
    CDibImage img = DecodeTiff(MakeTiff(layout, {Bytes{255, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(24, img.GetBpp());
    RGBQUAD white = img.GetPixelColor(0, 0), black = img.GetPixelColor(1, 0);
    EXPECT_NEAR(255, white.rgbRed, 2);
    EXPECT_NEAR(255, white.rgbBlue, 3);
    EXPECT_LT(black.rgbGreen, 12);  // the conversion has no linear toe
}

TEST(TiffCodec, PositionAndResolutionTags)
{
    TiffLayout layout;
    layout.tags = [](TIFF* tif) {
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, 300.7f);
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, 150.0f);
        TIFFSetField(tif, TIFFTAG_XPOSITION, 12.9f);
        TIFFSetField(tif, TIFFTAG_YPOSITION, 3.0f);
    };
    CDibImage img = DecodeTiff(MakeTiff(layout, {Bytes(4), Bytes(4)}));
    EXPECT_EQ(300, img.GetXDPI());
    EXPECT_EQ(150, img.GetYDPI());
    LONG x = 0, y = 0;
    img.GetOffset(&x, &y);
    EXPECT_EQ(12, x);
    EXPECT_EQ(3, y);
}

TEST(TiffCodec, DamagedFilesGiveTheirTexts)
{
    CDibImage src = MakeIndexed(32, 32, 8);
    src.SetEncodeOption(COMPRESSION_NONE);
    const Bytes good = EncodeBytes(src, 6);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    Bytes noStrip = good;
    noStrip.resize(100);  // header and part of the pixels; the directory is at the end
    Bytes cut = good;
    // Strips pointing past the end: keep the directory, lose the pixels.
    CDibImage big = MakeRgb(64, 64);
    big.SetEncodeOption(COMPRESSION_LZW);
    Bytes lzw = EncodeBytes(big, 6);
    for (size_t i = 16; i < 400 && i < lzw.size(); ++i) lzw[i] ^= 0x5A;
    const Case cases[] = {
        {"not a tiff", Bytes{'I', 'I', 0, 0, 1, 2, 3, 4}, "Error encountered while opening TIFF file"},
        {"directory lost", noStrip, "Error encountered while opening TIFF file"},
        {"empty", Bytes{}, "Error encountered while opening TIFF file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage img;
        EXPECT_FALSE(DecodeBytes(img, c.bytes, 6));
        EXPECT_STREQ(c.error, img.GetLastError());
    }
    CDibImage img;
    if (!DecodeBytes(img, lzw, 6)) {
        EXPECT_STREQ("Corrupted TIFF file!", img.GetLastError());
    }
}

TEST(TiffCodec, FaxPagesUpToFarBeyondARealSheetOpenAndWiderOnesAreRefused)
{
    struct Case {
        const char* name;
        uint16_t compression;
        uint32_t group3;  // Group 3 options, 0 for none
        uint32_t width;
        bool opens;
    };
    // Two-dimensional fax code can give a row one bit however wide it is: the
    // width is refused before a wide row's memory is taken.
    const Case cases[] = {
        {"group 4, a fax line", COMPRESSION_CCITTFAX4, 0, 1728, true},
        {"group 3 two-dimensional, a fax line", COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING, 1728, true},
        {"group 4 at the widest", COMPRESSION_CCITTFAX4, 0, 65536, true},
        {"group 4, one pixel wider", COMPRESSION_CCITTFAX4, 0, 65537, false},
        {"group 3 two-dimensional, one pixel wider", COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING, 65537, false},
        {"one-dimensional, one pixel wider", COMPRESSION_CCITTRLE, 0, 65537, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiffLayout layout;
        layout.width = c.width;
        layout.height = 3;
        layout.bits = 1;
        layout.photometric = PHOTOMETRIC_MINISWHITE;
        layout.tags = [&c](TIFF* tif) {
            TIFFSetField(tif, TIFFTAG_COMPRESSION, c.compression);
            if (c.group3) TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, c.group3);
        };
        // White rows (0 is white here) with a black mark at the right edge of the middle row.
        std::vector<Bytes> rows(3, Bytes((c.width + 7) / 8, 0));
        const uint32_t mark = c.width - 2;
        rows[1][mark / 8] |= (BYTE)(0x80 >> (mark % 8));
        const Bytes bytes = MakeTiff(layout, rows);
        CDibImage img;
        if (!c.opens) {
            EXPECT_FALSE(DecodeBytes(img, bytes, 6));
            EXPECT_STREQ("Corrupted TIFF file!", img.GetLastError());
            continue;
        }
        ASSERT_TRUE(DecodeBytes(img, bytes, 6)) << img.GetLastError();
        ASSERT_EQ(c.width, img.GetWidth());
        ASSERT_EQ(3u, img.GetHeight());
        EXPECT_EQ(1u, img.GetBpp());
        EXPECT_EQ(0, img.GetPixelColor(mark, 1).rgbRed);
        EXPECT_EQ(255, img.GetPixelColor(mark - 1, 1).rgbRed);
        EXPECT_EQ(255, img.GetPixelColor(mark, 0).rgbRed);
    }
}

TEST(TiffCodec, EscapeAndWriteFailures)
{
    CDibImage src = MakeRgb(16, 16);
    Bytes bytes = EncodeBytes(src, 6);
    CDibImageTIF codec;
    codec.SetEscape(1);
    CDibMemFile in(bytes.data(), (DWORD)bytes.size());
    EXPECT_FALSE(codec.Decode(&in));
    EXPECT_STREQ("Cancelled", codec.GetLastError());

    CDibImage big = MakeRgb(128, 128);
    big.SetEncodeOption(COMPRESSION_NONE);
    ShortWriteFile out(1000);
    EXPECT_FALSE(big.Encode(&out, 6));
    EXPECT_STREQ("Error saving TIFF file", big.GetLastError());

    CDibImage* none[] = {nullptr};
    CDibMemFile sink;
    sink.Open();
    EXPECT_FALSE(src.Encode(&sink, none, 1, 6));
    EXPECT_STREQ("Bad image pointer", src.GetLastError());
    EXPECT_FALSE(src.Encode(&sink, none, 0, 6));
    EXPECT_STREQ("multipage TIFF, no images!", src.GetLastError());
    EXPECT_FALSE(src.Encode((CDibFile*)NULL, none, 1, 6));
    EXPECT_STREQ("invalid file pointer", src.GetLastError());
}

TEST(TiffCodec, CopiesDoNotShareTheOpenFile)
{
    CDibImageTIF writer;
    CDibImage src = MakeRgb(4, 4);
    writer.Ghost(&src);
    CDibMemFile out;
    out.Open();
    ASSERT_TRUE(writer.Encode(&out, true));
    {
        CDibImageTIF copy(writer);
        EXPECT_TRUE(copy.IsValid());
    }
    ASSERT_TRUE(writer.Encode(&out, true));
}

// CMYK pages as ImageMagick writes them (8 and 16 bits, alpha associated or
// not, with colours under alpha 0, or none), read as ImageMagick reads them
// back: alpha within the rounding of 16 bits to 8, and where alpha is not 0
// colours within a level (the inks reach light through different
// roundings).
TEST(TiffCodec, ImageMagicksCmykPagesReadAsItReadsThem)
{
    SKIP_WITHOUT_MAGICK();
    testsupport::TempDir dir;
    const int w = 24, h = 16;
    Bytes source;
    for (int yTop = 0; yTop < h; ++yTop)
        for (int x = 0; x < w; ++x) {
            const RGBQUAD c = interop::Gradient(x, yTop, w, h);
            source.insert(source.end(), {c.rgbRed, c.rgbGreen, c.rgbBlue, interop::GradientAlpha(x, yTop)});
        }
    const std::string raw = dir.File("source.rgba"), tiff = dir.File("cmyk.tif"), back = dir.File("back.rgba");
    testsupport::WriteFileBytes(raw, source);
    struct Case {
        int bits;
        bool withAlpha;
        const char* options;  // the writer's
    };
    const Case cases[] = {{8, true, ""},
                          {8, true, " -define tiff:alpha=associated"},
                          {16, true, ""},
                          {16, true, " -define tiff:alpha=associated"},
                          {16, false, " -alpha off"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits," << c.options);
        ASSERT_TRUE(interop::RunTool("/usr/bin/convert -size 24x16 -depth 8 rgba:" + raw + " -colorspace CMYK -depth " +
                                         std::to_string(c.bits) + c.options + " tiff:" + tiff,
                                     dir));
        ASSERT_TRUE(interop::RunTool("/usr/bin/convert tiff:" + tiff + " -colorspace sRGB -depth 8 rgba:" + back, dir));
        const Bytes theirs = testsupport::ReadFileBytes(back);
        ASSERT_EQ(size_t(w * h * 4), theirs.size());
        CDibImage img;
        ASSERT_TRUE(img.Load(tiff.c_str(), 6)) << img.GetLastError();
        ASSERT_EQ(24u, img.GetBpp());
        ASSERT_EQ(c.withAlpha, img.AlphaIsValid());
        int hidden = 0;
        for (int yTop = 0; yTop < h; ++yTop)
            for (int x = 0; x < w; ++x) {
                const BYTE* t = &theirs[(size_t)(yTop * w + x) * 4];
                const DWORD y = h - 1 - yTop;
                const int alpha = c.withAlpha ? img.AlphaGet(x, y) : 255;
                ASSERT_LE(std::abs(t[3] - alpha), c.bits == 16 ? 1 : 0) << x << ", " << yTop;
                if (t[3] == 0) {
                    ++hidden;
                    continue;
                }
                const RGBQUAD got = img.GetPixelColor(x, y);
                ASSERT_LE(std::abs(t[0] - got.rgbRed), 1) << x << ", " << yTop;
                ASSERT_LE(std::abs(t[1] - got.rgbGreen), 1) << x << ", " << yTop;
                ASSERT_LE(std::abs(t[2] - got.rgbBlue), 1) << x << ", " << yTop;
            }
        if (c.withAlpha) {
            EXPECT_GT(hidden, 0) << "the picture needs pixels under alpha 0";
        }
    }
}

TEST(TiffCodec, PillowInterchange)
{
    if (!HavePillow()) GTEST_SKIP() << "no Pillow";
    testsupport::TempDir dir;
    CDibImage a = MakeRgb(7, 5), b = MakeIndexed(7, 5, 8);
    CDibImage* pages[] = {&a, &b};
    const std::string ours = dir.File("ours.tif"), theirs = dir.File("theirs.tif");
    FILE* fp = fopen(ours.c_str(), "wb");
    ASSERT_TRUE(a.Encode(fp, pages, 2, 6)) << a.GetLastError();
    fclose(fp);
    RGBQUAD c = b.GetPixelColor(2, 4);
    char check[200];
    snprintf(check, sizeof check, "im.seek(1)\nassert im.convert('RGB').getpixel((2, 0)) == (%d, %d, %d), im.convert('RGB').getpixel((2, 0))\n",
             c.rgbRed, c.rgbGreen, c.rgbBlue);
    ASSERT_TRUE(RunPillow("im = Image.open('" + ours + "')\n"
                          "assert im.n_frames == 2\n" + std::string(check) +
                          "Image.open('" + ours + "').save('" + theirs + "', compression='tiff_lzw')"));
    CDibImage img;
    ASSERT_TRUE(img.Load(theirs.c_str(), 6));
    EXPECT_EQ(24, img.GetBpp());
    EXPECT_LT(MeanDiff(a, img), 6.0);
}

}  // namespace
