// Rotation by any angle and skewing, checked against a plain evaluation of
// their arithmetic on random pictures of every depth.
#include "DibImage.h"
#include "DibTestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using dibtest::Quad;
using dibtest::Remap;

namespace {

// Rotate computed pixel by pixel, in double precision.
std::unique_ptr<CDibImage> ReferenceRotate(const CDibImage& original, float angle)
{
    // Working on a copy leaves the picture under test as it was, so Rotate itself has to supply
    // the opaque plane where there is none.
    CDibImage src(original);
    if (!src.AlphaIsValid()) {
        src.AlphaCreate();
        src.AlphaSet(BYTE(255));
    }
    // acos(0) is pi/2 and the last factor is 1/90, so this turns degrees into radians. The minus
    // sign makes positive angles turn clockwise, because rows count upward from the bottom.
    const double a = -double(angle) * std::acos(0.0) * 0.011111111111111112;
    const double c = std::cos(a), s = std::sin(a);
    const double w = src.GetWidth(), h = src.GetHeight();
    // Three corners use the full width and height, but the fourth uses w - 1. The canvas size
    // depends on these exact values, so evening them out would change the expected dimensions at
    // some angles.
    const double xs[4] = {0, w, 0, w - 1}, ys[4] = {0, 0, h, h};
    double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
    for (int i = 0; i < 4; i++) {
        minX = std::min(minX, std::floor(xs[i] * c - ys[i] * s));
        maxX = std::max(maxX, std::floor(xs[i] * c - ys[i] * s));
        minY = std::min(minY, std::floor(xs[i] * s + ys[i] * c));
        maxY = std::max(maxY, std::floor(xs[i] * s + ys[i] * c));
    }
    // The extra 2 enlarges the canvas beyond the span of the floored corners: a 4 by 3 picture at
    // 0 degrees spans 4 and 3 and gets 6 by 5.
    return std::unique_ptr<CDibImage>(Remap(src, DWORD(maxX - minX + 2), DWORD(maxY - minY + 2), true,
        [&](LONG q, LONG r, LONG& sx, LONG& sy) {
            // Canvas position (0, 0) stands for (minX, minY) in the rotated plane. The two lines
            // below apply the inverse rotation to find the source pixel.
            const double x = minX + q, y = minY + r;
            // Truncation goes toward zero, so at 0 degrees x = 0 gives -0.5 and x = 1 gives 0.5,
            // and both read column 0. Floor would send the first one to column -1, outside the
            // picture.
            sx = LONG(std::trunc(x * c + y * s - 0.5));
            sy = LONG(std::trunc(y * c - x * s - 0.5));
            return true;
        }));
}

class RotatePixels : public ::testing::TestWithParam<DWORD> {};

TEST_P(RotatePixels, MatchesTheArithmeticAtAwkwardSizes)
{
    const DWORD bpp = GetParam();
    uint32_t seed = 100;
    for (float angle : {0.0f, 17.0f, 90.0f, -33.3f, 180.0f, 270.0f, 45.0f, 359.9f}) {
        for (const dibtest::Size& s : dibtest::AwkwardSizes()) {
            // The seed is advanced in its own statement because a call that both increments and
            // reads it would depend on the order in which arguments are evaluated.
            const uint32_t pictureSeed = seed++;
            std::unique_ptr<CDibImage> img(dibtest::NewRandom(s.w, s.h, bpp, pictureSeed, seed % 2 == 0));
            // The tests by 2 and by 3 on the advanced seed run through their combinations every
            // six pictures, so a transparent index occurs with both values of the last NewRandom
            // argument.
            if (seed % 3 == 0) img->SetTransIndex(1);
            // The reference must be computed first, since Rotate without a destination replaces
            // the picture.
            const std::unique_ptr<CDibImage> expected = ReferenceRotate(*img, angle);
            ASSERT_TRUE(img->Rotate(angle));
            EXPECT_EQ(dibtest::Difference(*img, *expected), "")
                << dibtest::Name(s.w, s.h, bpp) << " angle " << angle;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, RotatePixels, ::testing::ValuesIn(dibtest::AllDepths()));

TEST(Rotate, ZeroDegreesOnTheEnlargedCanvas)
{
    CDibImage img(4, 3, 8);
    img.Clear(0);
    // The values run from 1 to 24, all different and none equal to the cleared 0, so a wrong
    // source pixel shows up in the comparison.
    for (LONG y = 0; y < 3; y++)
        for (LONG x = 0; x < 4; x++) img.SetPixelIndex(x, y, BYTE(10 * y + x + 1));
    CDibImage out;
    ASSERT_TRUE(img.Rotate(0, &out));
    ASSERT_EQ(out.GetWidth(), 6u);
    ASSERT_EQ(out.GetHeight(), 5u);
    // Source column and row for each canvas position, with -1 for outside. Column q reads trunc(q
    // - 0.5): 0, 0, 1, 2, 3, and then 4, which is past the width of 4. Rows work the same way with
    // a height of 3.
    const LONG col[6] = {0, 0, 1, 2, 3, -1}, row[5] = {0, 0, 1, 2, -1};
    for (LONG r = 0; r < 5; r++) {
        for (LONG q = 0; q < 6; q++) {
            if (col[q] < 0 || row[r] < 0) {
                EXPECT_EQ(out.AlphaGet(q, r), 0) << q << "," << r;
            } else {
                EXPECT_EQ(out.GetPixelIndex(q, r), 10 * row[r] + col[q] + 1) << q << "," << r;
                EXPECT_EQ(out.AlphaGet(q, r), 255) << q << "," << r;
            }
        }
    }
    // The source keeps the opaque plane the rotation gave it.
    ASSERT_TRUE(img.AlphaIsValid());
    EXPECT_EQ(img.AlphaGet(3, 2), 255);
}

TEST(Rotate, NinetyDegreesTurnsClockwise)
{
    CDibImage img(3, 2, 24);
    img.Clear(0);
    img.SetPixelColor(0, 1, Quad(255, 0, 0));   // top left as seen on screen
    ASSERT_TRUE(img.Rotate(90));
    // Clockwise: the top left corner goes to the top right.
    LONG foundX = -1, foundY = -1;
    for (LONG y = 0; y < LONG(img.GetHeight()); y++)
        for (LONG x = 0; x < LONG(img.GetWidth()); x++)
            if (img.GetPixelColor(x, y).rgbRed == 255 && img.AlphaGet(x, y)) {
                // Later matches overwrite earlier ones, because one source pixel can land on two
                // canvas pixels. If none matches, the -1 stays and fails the checks below.
                foundX = x;
                foundY = y;
            }
    // The margin of 3 allows for the enlarged canvas and for rounding of the sine and cosine near
    // 90 degrees.
    EXPECT_GE(foundX, LONG(img.GetWidth()) - 3);
    EXPECT_GE(foundY, LONG(img.GetHeight()) - 3);
}

TEST(Rotate, NotANumberIsRefused)
{
    CDibImage img(3, 3, 24);
    EXPECT_FALSE(img.Rotate(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(img.Rotate(std::numeric_limits<float>::infinity()));
    // A refused call must leave the source untouched, without the opaque plane. This has to be
    // checked before the next call, which succeeds and adds one.
    EXPECT_FALSE(img.AlphaIsValid());
    EXPECT_TRUE(img.Rotate(1e30f));   // huge but a number
}

TEST(Rotate, EscapeDeliversWhatWasDone)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(8, 8, 24, 4));
    // With the escape flag set beforehand, Rotate still returns true and hands over a valid
    // canvas. Its alpha is 0 throughout, as no source pixel was copied.
    img->SetEscape(1);
    CDibImage out;
    ASSERT_TRUE(img->Rotate(30, &out));
    ASSERT_TRUE(out.IsValid());
    for (LONG y = 0; y < LONG(out.GetHeight()); y++)
        for (LONG x = 0; x < LONG(out.GetWidth()); x++) ASSERT_EQ(out.AlphaGet(x, y), 0);
}

// Skew computed pixel by pixel: float products truncated, then added.
std::unique_ptr<CDibImage> ReferenceSkew(const CDibImage& src, float xg, float yg, LONG xp, LONG yp)
{
    // RECT order is left, top, right, bottom. Top and right are exclusive, bottom and left
    // inclusive, so this default covers the whole picture.
    RECT box = {0, LONG(src.GetHeight()), LONG(src.GetWidth()), 0};
    if (src.SelectionIsValid()) src.SelectionGetBox(box);
    std::unique_ptr<CDibImage> out(Remap(src, src.GetWidth(), src.GetHeight(), src.AlphaIsValid(),
        [&](LONG x, LONG y, LONG& sx, LONG& sy) {
            sx = x;
            sy = y;
            // Pixels outside the box or the mask map to themselves. Without a mask
            // SelectionIsInside is true for every pixel in the picture, so everything is skewed.
            if (x < box.left || x >= box.right || y < box.bottom || y >= box.top || !src.SelectionIsInside(x, y))
                return true;
            // Truncating before adding matters: with x = 1 and a product of -0.6 this gives 1 + 0
            // = 1, while trunc(1 - 0.6) would give 0. The product must stay in float, as double
            // could truncate to another integer.
            sx = x + LONG(std::trunc(xg * float(y - yp)));
            sy = y + LONG(std::trunc(yg * float(x - xp)));
            return true;
        }));
    return out;
}

class SkewPixels : public ::testing::TestWithParam<DWORD> {};

TEST_P(SkewPixels, MatchesTheArithmeticWithAndWithoutSelection)
{
    const DWORD bpp = GetParam();
    // The first set shifts along x alone, the second mixes signs with a pivot at (3, 2), and the
    // third has a pivot at a negative column.
    struct Gains { float xg, yg; LONG xp, yp; } gains[] = {{0.5f, 0, 0, 0}, {-0.3f, 0.7f, 3, 2}, {1.5f, -2.2f, -4, 9}};
    uint32_t seed = 300;
    for (const Gains& g : gains) {
        for (const dibtest::Size& s : dibtest::AwkwardSizes()) {
            for (bool selected : {false, true}) {
                std::unique_ptr<CDibImage> img(dibtest::NewRandom(s.w, s.h, bpp, seed++, selected));
                if (selected) {
                    // The rows below a third of the height stay unselected. The + 1 keeps the
                    // rectangle from being empty when the picture is one pixel wide.
                    RECT r = {0, LONG(s.h), LONG(s.w) / 2 + 1, LONG(s.h) / 3};
                    img->SelectionAddRect(r);
                }
                const std::unique_ptr<CDibImage> expected = ReferenceSkew(*img, g.xg, g.yg, g.xp, g.yp);
                ASSERT_TRUE(img->Skew(g.xg, g.yg, g.xp, g.yp));
                EXPECT_EQ(dibtest::Difference(*img, *expected), "")
                    << dibtest::Name(s.w, s.h, bpp) << " gains " << g.xg << "," << g.yg;
                EXPECT_EQ(img->SelectionIsValid(), selected);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, SkewPixels, ::testing::ValuesIn(dibtest::AllDepths()));

TEST(Skew, BadGainsAreRefusedAndHugeOnesReadOutside)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(6, 4, 24, 7));
    CDibImage before(*img);
    EXPECT_FALSE(img->Skew(std::numeric_limits<float>::quiet_NaN(), 0));
    EXPECT_FALSE(img->Skew(0, std::numeric_limits<float>::infinity()));
    EXPECT_EQ(dibtest::Difference(*img, before), "");
    // Products beyond the integers: every pixel but row ypivot reads outside,
    // which gives the first pixel.
    ASSERT_TRUE(img->Skew(1e30f, 0, 0, 0));
    // Row 0 is the pivot row, where 1e30 * 0 is 0 and nothing moves. Pixels are compared directly
    // because ReferenceSkew would convert 3e30 to LONG, which is undefined.
    for (LONG x = 0; x < 6; x++) EXPECT_EQ(dibtest::RawPixel(*img, x, 0), dibtest::RawPixel(before, x, 0));
    for (LONG x = 0; x < 6; x++) EXPECT_EQ(dibtest::RawPixel(*img, x, 3), dibtest::RawPixel(before, 0, 0));
    // Here x - xpivot does not fit in 32 bits even for x = 0. Just the success of the call is
    // checked, since the reference would overflow in the same subtraction.
    ASSERT_TRUE(img->Skew(0.5f, 0.5f, -2147483647 - 1, 2147483647));   // extreme pivots
}

}  // namespace
