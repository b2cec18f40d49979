// The print-size table's rows and how a picture is trimmed to each: centred
// crops to a proportion, shrinks into a video frame, and pictures too thin
// to trim.
#include "dialogs/PhotoSizeTable.h"

#include <gtest/gtest.h>

namespace {

TEST(PhotoSizeTable, RowsHoldTheirSizesAndRatios)
{
    EXPECT_STREQ(L"DlgPhotoSizeList21", PhotoSizeRowAt(0).nameKey);
    EXPECT_STREQ(L"1500×1050", PhotoSizeRowAt(2).pixels);
    EXPECT_DOUBLE_EQ(1.4285714285714284, PhotoSizeRowAt(2).ratio);
    EXPECT_DOUBLE_EQ(1.4999999999999998, PhotoSizeRowAt(15).ratio);
    EXPECT_LT(PhotoSizeRowAt(15).ratio, 1.5);
    EXPECT_STREQ(L"", PhotoSizeRowAt(19).pixels);
    EXPECT_EQ(720, PhotoSizeRowAt(26).frameWidth);
    EXPECT_EQ(480, PhotoSizeRowAt(26).frameHeight);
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
        {0, 3000, 2000, false, {100, 0, 2900, 2000}, 2800, 2000},    // 1.4: columns cut
        {22, 2000, 3000, false, {156, 0, 1843, 3000}, 1687, 3000},   // portrait, 16:9
        {15, 300, 200, false, {0, 0, 299, 200}, 299, 200},            // just below 1.5 loses a column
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
