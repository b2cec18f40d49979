// The selection mask: rectangles, ellipses, polygons, colours, single pixels,
// and the bounding box that only grows.
#include "DibImage.h"
#include "DibTestPictures.h"

#include <gtest/gtest.h>

#include <string>

using dibtest::Quad;

namespace {

// Rows count upward, so the top is normally the larger number: Rect(0, 4, 4, 0) covers rows 0 to
// 3.
RECT Rect(LONG l, LONG t, LONG r, LONG b)
{
    RECT rc = {l, t, r, b};
    return rc;
}

// The mask as rows of '#' (selected) and '.', top row first.
std::string PixelText(const CDibImage& img)
{
    // A picture without a mask comes out as all '#', because SelectionIsInside then accepts each
    // pixel. Tests that expect an empty selection therefore need a mask to exist.
    std::string s;
    for (LONG y = LONG(img.GetHeight()) - 1; y >= 0; y--) {
        for (LONG x = 0; x < LONG(img.GetWidth()); x++) s += img.SelectionIsInside(x, y) ? '#' : '.';
        s += '\n';
    }
    return s;
}

void ExpectBox(const CDibImage& img, LONG l, LONG t, LONG r, LONG b)
{
    RECT box;
    img.SelectionGetBox(box);
    EXPECT_EQ(box.left, l);
    EXPECT_EQ(box.top, t);
    EXPECT_EQ(box.right, r);
    EXPECT_EQ(box.bottom, b);
}

TEST(Selection, WithoutMaskEveryPixelInsideCounts)
{
    // Having no mask means "everything selected", but there is nothing to clear or invert, so both
    // calls report false.
    CDibImage img(4, 4, 24);
    EXPECT_TRUE(img.SelectionIsInside(3, 3));
    EXPECT_FALSE(img.SelectionIsInside(4, 0));
    EXPECT_FALSE(img.SelectionIsInside(0, -1));
    EXPECT_FALSE(img.SelectionClear());
    EXPECT_FALSE(img.SelectionInvert());
}

TEST(Selection, ClearKeepsTheMaskDeleteRemovesIt)
{
    CDibImage img(4, 4, 24);
    ASSERT_TRUE(img.SelectionCreate());
    // The empty box is inside out: left is the width, bottom the height, and top and right are 0.
    // Growing by minimum and maximum then works from the first shape on, for example min(4, 0) = 0
    // for the left edge.
    ExpectBox(img, 4, 0, 0, 4);
    EXPECT_TRUE(img.SelectionAddRect(Rect(0, 4, 4, 0)));
    EXPECT_TRUE(img.SelectionClear());
    EXPECT_FALSE(img.SelectionIsInside(1, 1));
    ExpectBox(img, 4, 0, 0, 4);
    EXPECT_TRUE(img.SelectionDelete());
    // True again, because deleting the mask brings back the state in which every pixel counts,
    // whereas a cleared mask selects nothing.
    EXPECT_TRUE(img.SelectionIsInside(1, 1));
    CDibImage empty;
    EXPECT_FALSE(empty.SelectionCreate());
    EXPECT_FALSE(empty.SelectionAddRect(Rect(0, 1, 1, 0)));
}

TEST(Selection, RectangleInEitherOrder)
{
    CDibImage img(10, 10, 8);
    // Both pairs of edges are swapped and get sorted to 1..5 and 2..8. The upper ends are
    // exclusive, so columns 1 to 4 and rows 2 to 7 are selected.
    EXPECT_TRUE(img.SelectionAddRect(Rect(5, 2, 1, 8)));
    ExpectBox(img, 1, 8, 5, 2);
    for (LONG y = 0; y < 10; y++)
        for (LONG x = 0; x < 10; x++)
            EXPECT_EQ(img.SelectionIsInside(x, y), x >= 1 && x <= 4 && y >= 2 && y <= 7) << x << "," << y;
}

TEST(Selection, RectangleClampedAndOutside)
{
    CDibImage img(10, 10, 8);
    // Clamping gives left 0 and top 10, which leaves columns 0 to 2 in rows 8 and 9.
    EXPECT_TRUE(img.SelectionAddRect(Rect(-5, 20, 3, 8)));
    EXPECT_TRUE(img.SelectionIsInside(0, 9));
    EXPECT_TRUE(img.SelectionIsInside(2, 8));
    EXPECT_FALSE(img.SelectionIsInside(3, 8));
    ExpectBox(img, 0, 10, 3, 8);

    CDibImage other(10, 10, 8);
    EXPECT_TRUE(other.SelectionAddRect(Rect(20, 30, 40, 25)));   // wholly outside
    EXPECT_EQ(PixelText(other).find('#'), std::string::npos);
    ExpectBox(other, 10, 10, 10, 10);   // moved to the clamped edge
    EXPECT_TRUE(other.SelectionAddRect(Rect(-2147483647 - 1, 2147483647, 2147483647, -2147483647 - 1)));
    EXPECT_EQ(PixelText(other).find('.'), std::string::npos);
}

TEST(Selection, EllipseShape)
{
    CDibImage img(9, 7, 8);
    // a = 4, b = 3, centre (4, 3): columns 0 to 7, rows yc - b to yc + b - 1,
    // each column's rows strictly inside its truncated half-heights.
    EXPECT_TRUE(img.SelectionAddEllipse(Rect(0, 7, 9, 0)));
    // Column 3 shows the rounding: its half-height is 3 * sqrt(1 - 1/16) = 2.9, the ends 0.1 and
    // 5.9 truncate to 0 and 5, and rows 1 to 4 lie strictly between. Column 4 has ends 0 and 6 and
    // so gains row 5.
    const std::string expected =
        ".........\n"
        "....#....\n"
        "..#####..\n"
        ".#######.\n"
        ".#######.\n"
        "..#####..\n"
        ".........\n";
    EXPECT_EQ(PixelText(img), expected);
    // The box covers the columns and rows walked, not the pixels set: column 0 and row 0 are in it
    // although nothing there is selected.
    ExpectBox(img, 0, 6, 8, 0);
}

TEST(Selection, FlatEllipseFailsButMakesTheMask)
{
    CDibImage img(10, 10, 8);
    // A width of 1 halves to 0 in integers, leaving no ellipse to draw. The mask is created all
    // the same, so afterwards nothing is selected instead of everything.
    EXPECT_FALSE(img.SelectionAddEllipse(Rect(3, 9, 4, 1)));
    EXPECT_TRUE(img.SelectionIsValid());
    EXPECT_EQ(PixelText(img).find('#'), std::string::npos);
}

TEST(Selection, EllipseFarOutsideFinishesQuickly)
{
    CDibImage img(10, 10, 8);
    // The width and height, 4294967295 each, do not fit in a signed 32-bit integer.
    EXPECT_TRUE(img.SelectionAddEllipse(Rect(-2147483647 - 1, 2147483647, 2147483647, -2147483647 - 1)));
    EXPECT_TRUE(img.SelectionIsInside(5, 5));
}

TEST(Selection, TriangleOutlineAndInterior)
{
    CDibImage img(11, 11, 8);
    POINT tri[3] = {{2, 2}, {8, 2}, {5, 8}};
    EXPECT_TRUE(img.SelectionAddPolygon(tri, 3));
    // The outline is drawn by truncated steps along x and along y, so its
    // two slanted sides are not mirror images.
    const std::string expected =
        "...........\n"
        "...........\n"
        ".....#.....\n"
        "....##.....\n"
        "....###....\n"
        "...####....\n"
        "...#####...\n"
        "..######...\n"
        "..#######..\n"
        "...........\n"
        "...........\n";
    EXPECT_EQ(PixelText(img), expected);
    // The working box reaches one pixel beyond the corners, here 1 to 9 in both directions, and
    // its upper ends are stored as exclusive 10.
    ExpectBox(img, 1, 10, 10, 1);
}

TEST(Selection, TwoContoursWithSeparator)
{
    CDibImage img(20, 12, 8);
    // The point {-1, 0} separates the contours. Each closes on itself, so no edge runs from (5, 8)
    // to (12, 2) and the gap around column 10 stays free.
    POINT both[7] = {{2, 2}, {8, 2}, {5, 8}, {-1, 0}, {12, 2}, {18, 2}, {15, 8}};
    EXPECT_TRUE(img.SelectionAddPolygon(both, 7));
    EXPECT_TRUE(img.SelectionIsInside(5, 4));
    EXPECT_TRUE(img.SelectionIsInside(15, 4));
    EXPECT_FALSE(img.SelectionIsInside(10, 4));
    EXPECT_FALSE(img.SelectionIsInside(5, 10));
}

TEST(Selection, PolygonBadInput)
{
    CDibImage img(8, 8, 8);
    POINT two[2] = {{1, 1}, {5, 5}};
    EXPECT_FALSE(img.SelectionAddPolygon(two, 2));
    EXPECT_FALSE(img.SelectionAddPolygon(NULL, 5));
    // Unlike the flat ellipse, a refused polygon leaves no mask behind.
    EXPECT_FALSE(img.SelectionIsValid());
    // A huge triangle around the picture: only the steps inside the picture
    // are walked, and with no outline inside, the fill from the working
    // box's edges reaches everything.
    POINT around[3] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
    EXPECT_TRUE(img.SelectionAddPolygon(around, 3));
    EXPECT_FALSE(img.SelectionIsInside(4, 4));
}

TEST(Selection, PolygonBoxTakesInTheTopRowAfterARectangle)
{
    CDibImage img(12, 12, 8);
    img.SelectionAddRect(Rect(0, 6, 3, 0));   // top 6
    POINT tri[3] = {{4, 1}, {9, 1}, {6, 5}};   // working box rows 0..6
    img.SelectionAddPolygon(tri, 3);
    RECT box;
    img.SelectionGetBox(box);
    // Every selected row lies below the box's top.
    for (LONG y = box.top; y < 12; y++)
        for (LONG x = 0; x < 12; x++) EXPECT_FALSE(img.SelectionIsInside(x, y)) << x << "," << y;
    // The triangle's working box ends at row 6 inclusive, hence an exclusive top of 7, which wins
    // over the rectangle's 6.
    EXPECT_EQ(box.top, 7);
}

TEST(Selection, ByColourAndPixels)
{
    CDibImage img(6, 4, 24);
    img.Clear(0);
    img.SetPixelColor(1, 1, Quad(9, 9, 9));
    img.SetPixelColor(4, 2, Quad(9, 9, 9));
    // The fourth component, 200 here, plays no part in the match.
    EXPECT_TRUE(img.SelectionAddColor(Quad(9, 9, 9, 200)));
    EXPECT_TRUE(img.SelectionIsInside(1, 1));
    EXPECT_TRUE(img.SelectionIsInside(4, 2));
    EXPECT_FALSE(img.SelectionIsInside(0, 0));
    // A rectangle around the same pixels would give a top of 3 and a right of 5. Code that reads
    // the box has to allow for both conventions.
    ExpectBox(img, 1, 2, 4, 1);   // inclusive extremes
    EXPECT_TRUE(img.SelectionAddColor(Quad(1, 2, 3)));   // no match: box unchanged
    ExpectBox(img, 1, 2, 4, 1);

    EXPECT_TRUE(img.SelectionRemovePixel(1, 1));
    EXPECT_FALSE(img.SelectionIsInside(1, 1));
    EXPECT_FALSE(img.SelectionAddPixel(6, 0));
    EXPECT_TRUE(img.SelectionAddPixel(5, 3));
    EXPECT_TRUE(img.SelectionInvert());
    EXPECT_FALSE(img.SelectionIsInside(5, 3));
    EXPECT_TRUE(img.SelectionIsInside(0, 0));
    // Adding or removing single pixels and inverting leave the box alone. Pixel (0, 0) is now
    // selected but lies outside it, so the box need not enclose the selection.
    ExpectBox(img, 1, 2, 4, 1);
}

TEST(Selection, CopyAndSplit)
{
    // The depths differ on purpose: copying a mask depends on equal width and height, not on bits
    // per pixel. Each mismatched picture differs in one dimension, so both are tested.
    CDibImage src(5, 3, 24), dst(5, 3, 8), narrow(4, 3, 8), taller(5, 4, 8);
    EXPECT_FALSE(dst.SelectionCopy(src));
    src.SelectionAddRect(Rect(1, 3, 3, 1));
    EXPECT_TRUE(dst.SelectionCopy(src));
    EXPECT_TRUE(dst.SelectionIsInside(2, 2));
    ExpectBox(dst, 1, 3, 3, 1);
    EXPECT_FALSE(narrow.SelectionCopy(src));
    EXPECT_FALSE(taller.SelectionCopy(src));

    CDibImage split;
    EXPECT_FALSE(src.SelectionSplit(NULL));
    // The mask becomes an 8-bit grey picture of its own, with 255 for selected pixels and 0 for
    // the rest.
    ASSERT_TRUE(src.SelectionSplit(&split));
    EXPECT_EQ(split.GetBpp(), 8);
    EXPECT_EQ(split.GetPixelIndex(2, 2), 255);
    EXPECT_EQ(split.GetPixelIndex(0, 0), 0);
    EXPECT_TRUE(split.IsGrayScale());
}

}  // namespace
