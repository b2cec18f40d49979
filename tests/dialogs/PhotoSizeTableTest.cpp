// The print-size table's rows and how a picture is trimmed to each: centred
// crops to a proportion, shrinks into a video frame, and pictures too thin
// to trim.
#include "dialogs/PhotoSizeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

TEST(PhotoSizeTable, RowsHoldTheirSizesAndRatios)
{
    EXPECT_STREQ(L"DlgPhotoSizeList21", PhotoSizeRowAt(0).nameKey);
    EXPECT_STREQ(L"1500×1050", PhotoSizeRowAt(2).pixels);
    EXPECT_DOUBLE_EQ(1.4285714285714284, PhotoSizeRowAt(2).ratio);
    EXPECT_STREQ(L"", PhotoSizeRowAt(19).pixels);
    EXPECT_EQ(720, PhotoSizeRowAt(26).frameWidth);
    EXPECT_EQ(480, PhotoSizeRowAt(26).frameHeight);
}

// "a×b" as two numbers.
bool ReadPair(const wchar_t* text, double& a, double& b) { return swscanf(text, L"%lf×%lf", &a, &b) == 2; }

TEST(PhotoSizeTable, EveryPrintRowsSizesAgreeWithItsCentimetres)
{
    for (int row = 0; row < kPhotoSizeRows; ++row) {
        const PhotoSizeRow& r = PhotoSizeRowAt(row);
        double cw = 0, ch = 0, iw = 0, ih = 0, pw = 0, ph = 0;
        if (!ReadPair(r.centimetres, cw, ch)) continue;
        SCOPED_TRACE(row);
        ASSERT_TRUE(ReadPair(r.inches, iw, ih));
        ASSERT_TRUE(ReadPair(r.pixels, pw, ph));
        EXPECT_NEAR(cw / 2.54, iw, 0.005 + 1e-9);
        EXPECT_NEAR(ch / 2.54, ih, 0.005 + 1e-9);
        // Rounded, not truncated: 2.2 cm is 259.8 pixels, so 260.
        EXPECT_EQ(std::lround(cw / 2.54 * 300), std::lround(pw));
        EXPECT_EQ(std::lround(ch / 2.54 * 300), std::lround(ph));
        EXPECT_DOUBLE_EQ(std::max(cw, ch) / std::min(cw, ch), r.ratio);
    }
}

TEST(PhotoSizeTable, TheIdSizesGrowWithTheirNames)
{
    // 小1寸 < 1寸 < 大1寸 < 2寸, each portrait; the passport is 大1寸's size and
    // the driving licence 小1寸's.
    const struct {
        int row;
        const wchar_t* key;
        const wchar_t* centimetres;
    } rows[] = {{0, L"DlgPhotoSizeList21", L"2.2×3.2"}, {15, L"DlgPhotoSizeList20", L"2.5×3.5"},
                {1, L"DlgPhotoSizeList19", L"3.3×4.8"}, {16, L"DlgPhotoSizeList18", L"3.5×4.9"},
                {17, L"DlgPhotoSizeList29", L"3.3×4.8"}, {18, L"DlgPhotoSizeList30", L"2.2×3.2"}};
    for (const auto& r : rows) {
        EXPECT_STREQ(r.key, PhotoSizeRowAt(r.row).nameKey) << r.row;
        EXPECT_STREQ(r.centimetres, PhotoSizeRowAt(r.row).centimetres) << r.row;
    }
}

TEST(PhotoSizeTable, TrimsCropCentredOrShrinkIntoTheFrame)
{
    const struct {
        int row, w, h;
        bool resample;
        RECT crop;
        int width, height;
    } rows[] = {
        {3, 3000, 2000, false, {0, 0, 3000, 2000}, 3000, 2000},      // already 3:2
        {15, 3000, 2000, false, {100, 0, 2900, 2000}, 2800, 2000},   // 1寸, 1.4: columns cut
        {0, 3000, 2000, false, {45, 0, 2954, 2000}, 2909, 2000},     // 小1寸, 32 : 22
        {22, 2000, 3000, false, {156, 0, 1843, 3000}, 1687, 3000},   // portrait, 16:9
        {21, 300, 200, false, {0, 0, 300, 200}, 300, 200},            // exactly 3:2
        {19, 400, 300, false, {50, 0, 350, 300}, 300, 300},           // square
        {25, 1024, 768, true, {0, 0, 1024, 768}, 720, 540},
        {23, 640, 480, true, {0, 0, 640, 480}, 352, 264},
        {26, 300, 200, false, {0, 0, 300, 200}, 300, 200},            // fits: unchanged
        {24, 200, 5000, true, {0, 0, 200, 5000}, 9, 240},
        {0, 1, 1, false, {0, 0, 1, 1}, 1, 1},                         // a side never trims to 0
        {22, 1, 1, false, {0, 0, 1, 1}, 1, 1},
        {3, 10, 1, false, {4, 0, 5, 1}, 1, 1},                        // wide sliver: one column
        {23, 100000, 1, true, {0, 0, 100000, 1}, 352, 1},             // flattened frame keeps a row
    };
    for (const auto& r : rows) {
        const PhotoTrim t = TrimForRow(r.row, r.w, r.h);
        EXPECT_EQ(r.resample, t.resample) << r.row << ": " << r.w << "x" << r.h;
        EXPECT_EQ(r.width, t.width) << r.row << ": " << r.w << "x" << r.h;
        EXPECT_EQ(r.height, t.height) << r.row << ": " << r.w << "x" << r.h;
        if (!r.resample) {
            EXPECT_EQ(r.crop.left, t.crop.left) << r.row << ": " << r.w << "x" << r.h;
            EXPECT_EQ(r.crop.top, t.crop.top) << r.row << ": " << r.w << "x" << r.h;
            EXPECT_EQ(r.crop.right, t.crop.right) << r.row << ": " << r.w << "x" << r.h;
            EXPECT_EQ(r.crop.bottom, t.crop.bottom) << r.row << ": " << r.w << "x" << r.h;
        }
    }
}

}  // namespace
