// SelectionToHRGN: the fully selected runs of the mask as a GDI region, rows
// in stored order.
#include "DibImage.h"

#include <gtest/gtest.h>

namespace {

TEST(SelectionRegion, RunsOfFullySelectedBytes)
{
    CDibImage img(10, 6, 24);
    // SelectionToHRGN fills a region that already exists, so an empty one is created first; the
    // null handle at the end of the test is refused although a mask is set by then.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_FALSE(img.SelectionToHRGN(region));   // no mask
    RECT r = {2, 5, 6, 1};                        // x 2-5, stored rows 1-4
    img.SelectionAddRect(r);
    img.SelectionAddPixel(8, 0);
    ASSERT_TRUE(img.SelectionToHRGN(region));
    EXPECT_TRUE(PtInRegion(region, 2, 1));
    EXPECT_TRUE(PtInRegion(region, 5, 4));
    EXPECT_TRUE(PtInRegion(region, 8, 0));
    EXPECT_FALSE(PtInRegion(region, 6, 4));
    EXPECT_FALSE(PtInRegion(region, 2, 5));
    EXPECT_FALSE(PtInRegion(region, 7, 0));
    RECT box;
    // Right and bottom are exclusive: 9 is one past the lone pixel at x 8, 5 one past row 4. That
    // pixel also sets the top to 0.
    GetRgnBox(region, &box);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 9);
    EXPECT_EQ(box.bottom, 5);
    DeleteObject(region);

    HRGN none = NULL;
    EXPECT_FALSE(img.SelectionToHRGN(none));
}

TEST(SelectionRegion, SeparateRunsOfOneRow)
{
    CDibImage img(4, 1, 8);
    img.SelectionAddPixel(0, 0);
    img.SelectionAddPixel(1, 0);
    img.SelectionInvert();   // 0, 0, 255, 255
    // The row is now 255, 0, 255, 255: two runs, with the gap at x 1 left out.
    img.SelectionAddPixel(0, 0);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_TRUE(img.SelectionToHRGN(region));
    EXPECT_TRUE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 1, 0));
    EXPECT_TRUE(PtInRegion(region, 3, 0));
    DeleteObject(region);
}

}  // namespace
