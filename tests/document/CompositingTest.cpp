// Colour keys, in-place composites, BGRA pixels over and behind pictures,
// and the inversion of a selection.
#include "Compositing.h"
#include "PixelQuad.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::Q;

// A w x h picture of one colour, with an alpha plane of `alpha` unless it
// is negative.
CDibImage Plain(DWORD w, DWORD h, RGBQUAD c, int alpha)
{
    CDibImage img(w, h, 24);
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++) img.SetPixelColor(x, y, c);
    if (alpha >= 0) {
        img.AlphaCreate();
        img.AlphaSet(BYTE(alpha));
    }
    return img;
}

TEST(ColorKey, ToleranceIsAnInclusiveDistance)
{
    CDibImage img = Plain(3, 1, Q(100, 100, 100), -1);
    img.SetPixelColor(1, 0, Q(106, 108, 100));   // distance exactly 10
    img.SetPixelColor(2, 0, Q(106, 109, 100));   // just beyond
    ColorKeyToAlpha(&img, 7, 100, 100, 100, 0);
    ASSERT_TRUE(img.AlphaIsValid());
    EXPECT_EQ(img.AlphaGet(0, 0), 7);
    EXPECT_EQ(img.AlphaGet(1, 0), 255);
    ColorKeyToAlpha(&img, 9, 100, 100, 100, 10);
    EXPECT_EQ(img.AlphaGet(0, 0), 9);
    EXPECT_EQ(img.AlphaGet(1, 0), 9);
    EXPECT_EQ(img.AlphaGet(2, 0), 255);
    ColorKeyToAlpha(nullptr, 0, 0, 0, 0, 10);   // nothing, no crash
}

// One pixel of top (colour, alpha) over one of bottom.
struct OverCase {
    int topAlpha;      // -1: no plane
    int bottomAlpha;   // -1: no plane
    int red;           // expected red of the result (top red 200, bottom 100)
    int alpha;         // expected bottom alpha, -1 when bottom has none
};

TEST(AlphaComposite, PerPixelRule)
{
    const OverCase cases[] = {
        {0, 0, 100, 0},        {0, 128, 100, 128},   {255, 128, 200, 255}, {128, 0, 200, 128},
        {128, 255, 149, 255},  {128, 128, 166, 192}, {-1, 77, 200, 77},    {128, -1, 149, -1},
        {0, -1, 100, -1},      {255, -1, 200, -1},
    };
    for (const OverCase& c : cases) {
        CDibImage top = Plain(1, 1, Q(200, 0, 0), c.topAlpha);
        CDibImage bottom = Plain(1, 1, Q(100, 0, 0), c.bottomAlpha);
        AlphaCompositeInPlace(&top, &bottom, 0, 0);
        EXPECT_EQ(bottom.GetPixelColor(0, 0).rgbRed, c.red) << c.topAlpha << " over " << c.bottomAlpha;
        if (c.alpha >= 0) {
            EXPECT_EQ(bottom.AlphaGet(0, 0), c.alpha) << c.topAlpha << " over " << c.bottomAlpha;
        }
        else EXPECT_FALSE(bottom.AlphaIsValid());
    }
}

TEST(AlphaComposite, PlacementFromTheTopAndClippedOnTheLeft)
{
    CDibImage bottom = Plain(20, 10, Q(0, 0, 0), -1);
    CDibImage top = Plain(15, 2, Q(0, 0, 0), -1);
    for (LONG x = 0; x < 15; x++) top.SetPixelColor(x, 1, Q(BYTE(x), 255, 0));   // top row
    AlphaCompositeInPlace(&top, &bottom, -10, 3);
    // The first 10 columns of top are skipped; its top row lands 3 rows below
    // bottom's top edge, stored row 10 - 1 - 3 = 6.
    EXPECT_EQ(bottom.GetPixelColor(0, 6).rgbRed, 10);
    EXPECT_EQ(bottom.GetPixelColor(4, 6).rgbRed, 14);
    EXPECT_EQ(bottom.GetPixelColor(5, 6).rgbGreen, 0);
    EXPECT_EQ(bottom.GetPixelColor(0, 7).rgbGreen, 0);
    // Wholly outside: nothing.
    AlphaCompositeInPlace(&top, &bottom, -20, 0);
    AlphaCompositeInPlace(&top, &bottom, 0, 11);
    AlphaCompositeInPlace(&top, &bottom, 0, -100);
    AlphaCompositeInPlace(&top, &top, 0, 0);
    EXPECT_EQ(bottom.GetPixelColor(0, 9).rgbGreen, 0);
}

struct BehindCase {
    int frontAlpha;   // -1: no plane
    int backAlpha;    // -1: no plane
    int red;          // front red 200, back red 100
    int alpha;        // expected front alpha, -1 when front has none
};

TEST(CompositeBehind, PerPixelRule)
{
    const BehindCase cases[] = {
        {0, 128, 100, 128}, {0, 0, 200, 0},      {255, 128, 200, 255}, {128, 0, 200, 128},
        {128, 255, 149, 255}, {128, 128, 166, 192}, {0, -1, 100, 0},     {128, -1, 149, 128},
        {255, -1, 200, 255}, {-1, 50, 100, -1},
    };
    for (const BehindCase& c : cases) {
        CDibImage front = Plain(1, 1, Q(200, 0, 0), c.frontAlpha);
        CDibImage back = Plain(1, 1, Q(100, 0, 0), c.backAlpha);
        CompositeBehindInPlace(&front, &back, 0, 0);
        EXPECT_EQ(front.GetPixelColor(0, 0).rgbRed, c.red) << c.frontAlpha << " before " << c.backAlpha;
        if (c.alpha >= 0) {
            EXPECT_EQ(front.AlphaGet(0, 0), c.alpha) << c.frontAlpha << " before " << c.backAlpha;
        }
    }
}

// One BGRA pixel (red 200, alpha s) drawn on a pixel of red 100, alpha d.
struct BgraCase {
    int mode;
    int s;
    int d;        // -1: no plane
    int red;
    int alpha;    // -1: no plane
};

TEST(BgraOnImage, OverAndBehindRules)
{
    const BgraCase cases[] = {
        {1, 0, 40, 100, 40},     {1, 0, 0, 100, 0},      {1, 128, 0, 200, 128},  {1, 255, 40, 200, 255},
        {1, 128, 255, 149, 255}, {1, 128, 128, 166, 192}, {1, 128, -1, 149, -1},  {1, 0, -1, 100, -1},
        {0, 128, 255, 100, 255}, {0, 0, 128, 100, 128},   {0, 128, 0, 200, 128},  {0, 255, 128, 150, 255},
        {0, 128, 128, 133, 192}, {2, 255, -1, 100, -1},
    };
    for (const BgraCase& c : cases) {
        CDibImage img = Plain(1, 1, Q(100, 0, 0), c.d);
        const BYTE px[4] = {0, 0, 200, BYTE(c.s)};
        CompositeBgraOnImage(px, 4, 1, 1, &img, c.mode, 0, 0);
        EXPECT_EQ(img.GetPixelColor(0, 0).rgbRed, c.red) << "mode " << c.mode << " s " << c.s << " d " << c.d;
        if (c.alpha >= 0) {
            EXPECT_EQ(img.AlphaGet(0, 0), c.alpha) << "mode " << c.mode << " s " << c.s << " d " << c.d;
        }
    }
}

TEST(BgraOnImage, BitmapRowsRunFromTheTop)
{
    CDibImage img = Plain(2, 3, Q(0, 0, 0), -1);
    // 1 x 2 bitmap: top pixel green, bottom pixel blue, both opaque.
    const BYTE px[8] = {0, 255, 0, 255, 255, 0, 0, 255};
    CompositeBgraOnImage(px, 4, 1, 2, &img, 1, 1, 1);
    EXPECT_EQ(img.GetPixelColor(1, 1).rgbGreen, 255);   // one row below the top
    EXPECT_EQ(img.GetPixelColor(1, 0).rgbBlue, 255);
    EXPECT_EQ(img.GetPixelColor(1, 2).rgbGreen, 0);
    CompositeBgraOnImage(nullptr, 4, 1, 2, &img, 1, 0, 0);
    CompositeBgraOnImage(px, 4, 1, 2, nullptr, 1, 0, 0);
}

TEST(InvertSelection, FrameAroundARectangleAndBack)
{
    CDibImage img(10, 8, 24);
    RECT inner = {3, 6, 7, 2};   // columns 3-6, stored rows 2-5
    img.SelectionAddRect(inner);
    InvertSelection(&img);
    EXPECT_FALSE(img.SelectionIsInside(4, 3));
    EXPECT_TRUE(img.SelectionIsInside(0, 0));
    EXPECT_TRUE(img.SelectionIsInside(9, 7));
    EXPECT_TRUE(img.SelectionIsInside(2, 4));
    RECT box;
    img.SelectionGetBox(box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 10);

    InvertSelection(&img);
    EXPECT_TRUE(img.SelectionIsInside(4, 3));
    EXPECT_FALSE(img.SelectionIsInside(0, 0));
    img.SelectionGetBox(box);
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.right, 7);
    EXPECT_EQ(box.bottom, 2);
    EXPECT_EQ(box.top, 6);
}

TEST(InvertSelection, EverythingSelectedGivesNothingSelected)
{
    CDibImage img(4, 4, 24);
    RECT all = {0, 4, 4, 0};
    img.SelectionAddRect(all);
    InvertSelection(&img);
    ASSERT_TRUE(img.SelectionIsValid());
    for (LONG y = 0; y < 4; y++)
        for (LONG x = 0; x < 4; x++) EXPECT_FALSE(img.SelectionIsInside(x, y));
    CDibImage none(4, 4, 24);
    InvertSelection(&none);   // no mask: nothing
    EXPECT_FALSE(none.SelectionIsValid());
}

}  // namespace
