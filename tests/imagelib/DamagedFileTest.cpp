// Small damaged files whose headers claim pictures far larger than their bytes
// could fill: each reader refuses them with its format's text before it takes
// the picture's memory, while files that are merely cut short still decode.
#include "DibImage.h"
#include "DibReader.h"
#include "FormatTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace {

using namespace codectest;

// The most memory the process has had in use at once, in bytes.
size_t PeakResidentBytes()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    return K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)) ? counters.PeakWorkingSetSize
                                                                                    : 0;
#else
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return (size_t)usage.ru_maxrss * 1024;
#endif
}

TEST(DamagedFiles, ClaimedSizesSaturateInsteadOfWrapping)
{
    struct Case {
        const char* name;
        uint64_t product;
        uint64_t expected;
    };
    // 6 x 0x7FFFFFFF x 0x7FFFFFFF passes 2^64: wrapped, it would look small
    // enough for any stream.
    const Case cases[] = {
        {"ordinary", SaturatingProduct({4000, 3000, 3}), 36000000},
        {"past 64 bits", SaturatingProduct({0x7FFFFFFF, 0x7FFFFFFF, 6}), UINT64_MAX},
        {"a zero side", SaturatingProduct({0, 0xFFFFFFFF, 0xFFFFFFFF, 8}), 0},
        {"rounded up to whole bytes", LeastBytesFor(1033, 1032), 2},
        {"exact", LeastBytesFor(2064, 1032), 2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, c.product) << c.name;
}

TEST(DamagedFiles, FalseSizesAreRefusedBeforeTheirMemoryIsTaken)
{
    struct Case {
        const char* file;
        DWORD type;
        const char* error;
    };
    const Case cases[] = {
        {"bmp_24_huge.bmp", 1, "Error reading BMP info"},
        {"bmp_16_topdown_huge.bmp", 1, "Error reading BMP info"},
        {"bmp_rle8_huge.bmp", 1, "Error reading BMP info"},
        {"bmp_wide_found.bmp", 1, "Error reading BMP info"},
        // Frames of tens of millions of pixels (the last two with the data
        // to fill them) placed far off screens of a few dozen: the screen
        // holding them would be billions of pixels that no data fills.
        {"gif_wide_frame_found.gif", 2, "GIF picture is too large for its data"},
        {"gif_frame_off_screen.gif", 2, "GIF picture is too large for its data"},
        {"gif_frames_off_small_screen.gif", 2, "GIF picture is too large for its data"},
        // A 12000 x 12000 frame without pixel data, before 63 KB of comment
        // and bytes past the end that used to count as its data (206 MB).
        {"gif_huge_frame_no_data.gif", 2, "GIF picture is too large for its data"},
        {"jpeg_baseline_huge.jpg", 3, "Premature end of JPEG file"},
        {"jpeg_progressive_huge.jpg", 3, "Premature end of JPEG file"},
        {"png_rgb_huge.png", 4, "Read Error"},
        {"png_rgba_interlaced_huge.png", 4, "Read Error"},
        {"png_splt_claims_2gb.png", 4, "Read Error"},
        {"png_ztxt_claims_1gb.png", 4, "Read Error"},
        {"png_itxt_claims_1gb.png", 4, "Read Error"},
        {"tiff_strips_found.tif", 6, "Corrupted TIFF file!"},
        {"tiff_tiny_found.tif", 6, "Corrupted TIFF file!"},
        {"tiff_wide_fax_found.tif", 6, "Corrupted TIFF file!"},
        {"tiff_wide_2d_fax_found.tif", 6, "Corrupted TIFF file!"},
        // A 16 x 16 picture in a tile of 65520 x 1024 whose 219 bytes fill
        // one row of it: the tile's columns, not the picture's, are decoded.
        {"tiff_tile_columns_unfilled.tif", 6, "Corrupted TIFF file!"},
        // A 512 x 16 YCbCr picture in uncompressed tiles of 65520 rows whose
        // 24 KB hold its 16 rows: YCbCr tiles are decoded whole (100 MB).
        {"tiff_ycbcr_tile_65520_rows.tif", 6, "Corrupted TIFF file!"},
        {"j2k_one_tile_40000.j2k", 12, "Can't allocate memory"},
        {"jp2_rgb_one_tile_20000.jp2", 11, "Can't allocate memory"},
        {"j2k_65535_tiles.j2k", 12, "error: cannot load image data"},
        {"jp2_58881_layers_found.jp2", 11, "error: cannot load image data"},
    };
    // A decode that touched the claimed hundreds of megabytes would raise the
    // process's peak by about that much.
    const size_t budget = 64u << 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const size_t peakBefore = PeakResidentBytes();
        CDibImage img;
        // The named reader fails and every other reader is tried after it.
        EXPECT_FALSE(img.Load(FixturePath(std::string("damaged/") + c.file).c_str(), c.type));
        EXPECT_STREQ(c.error, img.GetLastError());
        EXPECT_LT(PeakResidentBytes() - peakBefore, budget);
    }
}

TEST(DamagedFiles, GifScreensAreCutToWhatTheirFramesHold)
{
    struct Case {
        const char* file;
        LONG frame;
        DWORD width, height;
        LONG frames;
    };
    // A 12000 x 12000 screen without colour table and one 1 x 1 frame, in
    // 63 KB of comment and bytes past the end (a 432 MB true-colour screen
    // before); a 4096 x 4096 frame, then 2,215 frames of one pixel each
    // copied the whole picture before (seconds, measured in bench_damaged).
    const Case cases[] = {
        {"gif_huge_screen_one_pixel.gif", 0, 1, 1, 1},
        {"gif_large_frame_then_2215_pixels.gif", 0, 4096, 4096, 2216},
        {"gif_large_frame_then_2215_pixels.gif", 2215, 4096, 4096, 2216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << ", frame " << c.frame);
        const size_t peakBefore = PeakResidentBytes();
        CDibImage img;
        img.SetFrame(c.frame);
        ASSERT_TRUE(img.Load(FixturePath(std::string("damaged/") + c.file).c_str(), 2)) << img.GetLastError();
        EXPECT_LT(PeakResidentBytes() - peakBefore, size_t(64u << 20));
        EXPECT_EQ(c.width, img.GetWidth());
        EXPECT_EQ(c.height, img.GetHeight());
        EXPECT_EQ(c.frames, img.GetNumFrames());
    }
}

TEST(DamagedFiles, TilesReachingFarBelowAPictureTakeOnlyItsRows)
{
    // Files of 13 to 31 KB: 512 rows in deflated tiles of 128 columns and
    // tens of thousands of rows, whose data holds the picture's rows (a band
    // of the tiles' length took 0.5 to 2.6 GB). Tile column i is grey
    // i % 251, but 255 - i % 251 in the picture's bottom row.
    struct Case {
        const char* file;
        DWORD width;
    };
    const Case cases[] = {
        {"tiff_tiles_32768_rows.tif", 17408},
        {"tiff_tiles_65520_rows.tif", 17408},
        {"tiff_wide_tiles_65520_rows.tif", 40000},  // the last tile column half outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const size_t peakBefore = PeakResidentBytes();
        CDibImage img;
        ASSERT_TRUE(img.Load(FixturePath(std::string("damaged/") + c.file).c_str(), 6)) << img.GetLastError();
        EXPECT_LT(PeakResidentBytes() - peakBefore, size_t(64u << 20));
        ASSERT_EQ(c.width, img.GetWidth());
        ASSERT_EQ(512u, img.GetHeight());
        for (const DWORD x : {DWORD(0), DWORD(300), c.width - 1}) {
            const int grey = int(x / 128 % 251);
            EXPECT_EQ(grey, img.GetPixelColor(x, 511).rgbGreen) << x;
            EXPECT_EQ(grey, img.GetPixelColor(x, 1).rgbGreen) << x;
            EXPECT_EQ(255 - grey, img.GetPixelColor(x, 0).rgbGreen) << x;
        }
    }
}

TEST(DamagedFiles, MetadataThatCannotBeReadIsSkippedAndThePixelsKept)
{
    // A compressed text that inflates to 100 MB, and a text chunk with a
    // wrong checksum, before the 4 x 2 picture's own pixels.
    const char* files[] = {"png_ztxt_inflates_100mb.png", "png_text_bad_checksum.png"};
    const size_t budget = 64u << 20;
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const size_t peakBefore = PeakResidentBytes();
        CDibImage img;
        ASSERT_TRUE(img.Load(FixturePath(std::string("damaged/") + file).c_str(), 4)) << img.GetLastError();
        EXPECT_LT(PeakResidentBytes() - peakBefore, budget);
        ASSERT_EQ(4u, img.GetWidth());
        ASSERT_EQ(2u, img.GetHeight());
        for (DWORD x = 0; x < 4; ++x) {
            const RGBQUAD p = img.GetPixelColor(x, 1);
            EXPECT_EQ(40 * x, p.rgbRed);
            EXPECT_EQ(90, p.rgbGreen);
            EXPECT_EQ(200, p.rgbBlue);
        }
    }
}

TEST(DamagedFiles, AFaxPageItsFewBytesCanCodeLoadsTurned)
{
    // 201 bytes of two-dimensional fax code can fill a blank 65535 x 817
    // page; its orientation asks for a turn and a flip of the 1-bit picture.
    const size_t peakBefore = PeakResidentBytes();
    CDibImage img;
    ASSERT_TRUE(img.Load(FixturePath("damaged/tiff_turned_fax_found.tif").c_str(), 6)) << img.GetLastError();
    EXPECT_LT(PeakResidentBytes() - peakBefore, size_t(64u << 20));
    EXPECT_EQ(817u, img.GetWidth());
    EXPECT_EQ(65535u, img.GetHeight());
    EXPECT_EQ(1, img.GetBpp());
}

TEST(DamagedFiles, FilesCutShortStillDecodeAsFarAsTheirData)
{
    struct Case {
        const char* name;
        DWORD type;
        size_t keptPercent;
        DWORD presentRow;  // a row the kept data holds
        int tolerance;
    };
    // A tenth of a BMP's rows (stored from the bottom) is a half-downloaded
    // picture, not a false size; a JPEG (coded from the top) keeps far more
    // bits than its blocks need.
    const Case cases[] = {
        {"bmp, a tenth of the rows", 1, 10, 2, 0},
        {"jpeg, a quarter of the data", 3, 25, 97, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage src = MakeRgb(200, 100);
        Bytes bytes = EncodeBytes(src, c.type);
        const size_t header = c.type == 1 ? 54 : 0;
        bytes.resize(header + (bytes.size() - header) * c.keptPercent / 100);
        CDibImage img;
        ASSERT_TRUE(DecodeBytes(img, bytes, c.type)) << img.GetLastError();
        ASSERT_EQ(200u, img.GetWidth());
        ASSERT_EQ(100u, img.GetHeight());
        const RGBQUAD want = src.GetPixelColor(150, c.presentRow), got = img.GetPixelColor(150, c.presentRow);
        EXPECT_LE(std::abs(want.rgbBlue - got.rgbBlue), c.tolerance);
        EXPECT_LE(std::abs(want.rgbGreen - got.rgbGreen), c.tolerance);
    }
}

}  // namespace
