// The mask and art-photo arithmetic: the corner rule of the front image and
// of the shaped photo (pixels worked by hand), the picture and colour of the
// front, the result size of each fit, and the opacity fade with its fast
// path compared with the plain one on random pictures.
#include "sidebars/MaskAlpha.h"

#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

// The composition page's names, for this source's tests alone.
namespace maskalphatest {

namespace {

using namespace composition;

// A 4 x 2 grey mask: the corner (0, 0) grey `corner`, the others in the
// row order of `reds` (x 1..3 of row 0, then x 0..3 of row 1).
CDibImage GreyMask(BYTE corner, const std::vector<BYTE>& reds)
{
    CDibImage mask;
    mask.Create(4, 2, 24);
    mask.SetPixelColor(0, 0, RGB(corner, corner, corner));
    for (size_t i = 0; i < reds.size(); ++i) {
        const BYTE r = reds[i];
        mask.SetPixelColor(LONG((i + 1) % 4), LONG((i + 1) / 4), RGB(r, r, r));
    }
    return mask;
}

CDibImage Solid(LONG w, LONG h, COLORREF colour)
{
    CDibImage image;
    image.Create(DWORD(w), DWORD(h), 24);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) image.SetPixelColor(x, y, colour);
    return image;
}

TEST(MaskFrontTest, TheWindowIsThePartFarFromTheCornersBrightness)
{
    const std::vector<BYTE> reds = {255, 128, 0, 10, 200, 255, 0};
    const struct {
        const char* name;
        BYTE corner;
        // Alphas of pixels 1..7: dark corner 255 - red, light corner red.
        std::vector<BYTE> alphas;
    } cases[] = {
        {"white shape on black", 0, {0, 127, 255, 245, 55, 0, 255}},
        {"black shape on white", 255, {255, 128, 0, 10, 200, 255, 0}},
        {"corner just below half", 127, {0, 127, 255, 245, 55, 0, 255}},
        {"corner at half", 128, {255, 128, 0, 10, 200, 255, 0}},
    };
    for (const auto& c : cases) {
        CDibImage mask = GreyMask(c.corner, reds);
        KeyMaskFront(&mask);
        ASSERT_TRUE(mask.AlphaIsValid()) << c.name;
        EXPECT_EQ(c.corner < 128 ? 255 - c.corner : c.corner, mask.AlphaGet(0, 0)) << c.name;
        for (size_t i = 0; i < c.alphas.size(); ++i)
            EXPECT_EQ(c.alphas[i], mask.AlphaGet(LONG((i + 1) % 4), LONG((i + 1) / 4))) << c.name << " pixel " << i + 1;
    }
}

TEST(MaskFrontTest, AMaskWithItsOwnAlphaKeepsItAndTakesTheColourOrPicture)
{
    CDibImage mask = GreyMask(0, {255, 255, 255, 0, 0, 0, 0});
    mask.AlphaCreate();
    mask.AlphaSet(1, 0, 77);
    KeyMaskFront(&mask);
    EXPECT_EQ(77, mask.AlphaGet(1, 0));
    EXPECT_EQ(0, mask.AlphaGet(2, 0));

    PaintMaskColour(&mask, RGB(0xFF, 0xC6, 0x53));
    for (LONG x = 0; x < 4; ++x) EXPECT_EQ(RGB(0xFF, 0xC6, 0x53), CDibImage::RGBQUADtoRGB(mask.GetPixelColor(x, 1)));
    EXPECT_EQ(77, mask.AlphaGet(1, 0));

    // A picture of another size is brought to the mask's; the alpha stays.
    ASSERT_TRUE(FillMaskWithPicture(&mask, Solid(16, 16, RGB(10, 200, 30))));
    ASSERT_EQ(4u, mask.GetWidth());
    ASSERT_EQ(2u, mask.GetHeight());
    EXPECT_EQ(RGB(10, 200, 30), CDibImage::RGBQUADtoRGB(mask.GetPixelColor(3, 1)));
    EXPECT_EQ(77, mask.AlphaGet(1, 0));
}

TEST(ShapeByMaskTest, ThePhotosAlphaIsMultipliedByTheWindowAndTruncated)
{
    const struct {
        const char* name;
        BYTE corner;
        BYTE maskRed;
        BYTE photoAlpha;  // 0: the photo has no alpha plane (opaque)
        BYTE expected;
    } cases[] = {
        // Dark corner: alpha * r / 255.
        {"inside a white shape", 0, 255, 0, 255},
        {"outside it", 0, 0, 0, 0},
        {"half way, truncated", 0, 128, 200, 100},
        // Light corner: alpha * (255 - r) / 255.
        {"inside a black shape", 255, 0, 200, 200},
        {"outside it", 255, 255, 0, 0},
        {"a dark grey", 255, 100, 0, 155},
    };
    for (const auto& c : cases) {
        CDibImage mask = GreyMask(c.corner, std::vector<BYTE>(7, c.maskRed));
        CDibImage photo = Solid(4, 2, RGB(1, 2, 3));
        if (c.photoAlpha) {
            photo.AlphaCreate();
            photo.AlphaSet(c.photoAlpha);
        }
        ASSERT_TRUE(ShapeByMask(&photo, mask)) << c.name;
        EXPECT_EQ(c.expected, photo.AlphaGet(3, 1)) << c.name;
        EXPECT_EQ(RGB(1, 2, 3), CDibImage::RGBQUADtoRGB(photo.GetPixelColor(3, 1))) << c.name;
    }
}

TEST(ShapeByMaskTest, AMaskOfAnotherSizeIsResampledToThePhotos)
{
    // A 40 x 40 mask: black left half, white right half.
    CDibImage mask = Solid(40, 40, RGB(0, 0, 0));
    for (LONG y = 0; y < 40; ++y)
        for (LONG x = 20; x < 40; ++x) mask.SetPixelColor(x, y, RGB(255, 255, 255));
    CDibImage photo = Solid(10, 6, RGB(9, 9, 9));
    ASSERT_TRUE(ShapeByMask(&photo, mask));
    EXPECT_EQ(0, photo.AlphaGet(0, 3));
    EXPECT_EQ(255, photo.AlphaGet(9, 3));
    ASSERT_EQ(40u, mask.GetWidth()) << "the mask itself is left as it was";
}

TEST(ScaleMaskTest, TheAlphaEdgeIsScaledSmoothlyNotInSteps)
{
    // A 12 x 12 front whose window lies right of the diagonal, keyed to
    // alpha, scaled eight times: along every row the alpha climbs through
    // values between clear and solid instead of jumping in 8-pixel steps,
    // and the colour the clear part hides never reaches a pixel that shows.
    CDibImage mask = Solid(12, 12, RGB(255, 255, 255));
    for (LONG y = 0; y < 12; ++y)
        for (LONG x = 0; x <= y; ++x) mask.SetPixelColor(x, y, RGB(0, 0, 0));
    KeyMaskFront(&mask);
    ASSERT_TRUE(mask.AlphaIsValid());
    ASSERT_TRUE(ScaleMask(&mask, 96, 96));
    ASSERT_EQ(96u, mask.GetWidth());
    ASSERT_EQ(96u, mask.GetHeight());
    ASSERT_TRUE(mask.AlphaIsValid());
    for (LONG y = 16; y < 80; ++y) {
        SCOPED_TRACE(testing::Message() << "row " << y);
        int between = 0, longestFlat = 0, flat = 0;
        for (LONG x = 1; x < 96; ++x) {
            const int a = mask.AlphaGet(x, y), before = mask.AlphaGet(x - 1, y);
            ASSERT_LE(a, before + 1) << "the front is solid left of the edge, clear right of it; x " << x;
            if (a > 0 && a < 255) ++between;
            // Rounding may hold a value for a few pixels near either end.
            flat = a == before && a > 8 && a < 247 ? flat + 1 : 0;
            longestFlat = std::max(longestFlat, flat);
        }
        EXPECT_GE(between, 16) << "an edge of intermediate alpha";
        EXPECT_LT(longestFlat, 2) << "no step of one alpha along the edge";
        for (LONG x = 0; x < 96; ++x)
            if (mask.AlphaGet(x, y) > 0) {
                ASSERT_EQ(0, mask.GetPixelColor(x, y).rgbRed) << "the clear part's white tints the edge at x " << x;
            }
    }
}

TEST(ScaleMaskTest, AMaskWithoutAlphaOrAtItsSizeAndBadSizes)
{
    CDibImage plain = Solid(4, 4, RGB(10, 20, 30));
    ASSERT_TRUE(ScaleMask(&plain, 8, 6));
    EXPECT_EQ(8u, plain.GetWidth());
    EXPECT_EQ(6u, plain.GetHeight());
    EXPECT_FALSE(plain.AlphaIsValid());
    EXPECT_EQ(RGB(10, 20, 30), CDibImage::RGBQUADtoRGB(plain.GetPixelColor(3, 3)));
    CDibImage same = Solid(4, 4, RGB(1, 2, 3));
    same.AlphaCreate();
    same.AlphaSet(BYTE(77));
    ASSERT_TRUE(ScaleMask(&same, 4, 4));
    EXPECT_EQ(77, same.AlphaGet(2, 2));
    EXPECT_FALSE(ScaleMask(&same, 0, 4));
    EXPECT_FALSE(ScaleMask(nullptr, 4, 4));
    EXPECT_EQ(4u, same.GetWidth());
}

TEST(MaskResultSizeTest, TheFitDecidesWhoseSizeTheResultHas)
{
    const CSize photo(300, 200), mask(96, 96);
    EXPECT_EQ(mask, MaskResultSize(0, photo, mask));
    EXPECT_EQ(photo, MaskResultSize(1, photo, mask));
}

TEST(FadeAlphaTest, EveryAlphaIsScaledByThePercentAndTruncated)
{
    const struct {
        BYTE alpha;
        int percent;
        BYTE expected;
    } cases[] = {{255, 50, 127}, {255, 100, 255}, {200, 100, 200}, {3, 33, 0}, {100, 99, 99}, {255, 0, 0}, {1, 100, 1}};
    for (const auto& c : cases) {
        CDibImage image = Solid(2, 1, RGB(5, 5, 5));
        image.AlphaCreate();
        image.AlphaSet(c.alpha);
        FadeAlpha(&image, c.percent);
        EXPECT_EQ(c.expected, image.AlphaGet(1, 0)) << int(c.alpha) << " at " << c.percent;
    }
    // Without a plane the picture counts as opaque.
    CDibImage opaque = Solid(2, 1, RGB(5, 5, 5));
    FadeAlpha(&opaque, 50);
    ASSERT_TRUE(opaque.AlphaIsValid());
    EXPECT_EQ(127, opaque.AlphaGet(0, 0));
}

TEST(FadeAlphaTest, TheKeptPlanePathGivesThePlainResultBitForBit)
{
    std::mt19937 random(41);
    for (int round = 0; round < 4; ++round) {
        const LONG w = LONG(1 + random() % 37), h = LONG(1 + random() % 23);
        CDibImage unfaded = Solid(w, h, RGB(random() % 256, 7, 9));
        const bool withPlane = round != 3;
        if (withPlane) {
            unfaded.AlphaCreate();
            for (LONG y = 0; y < h; ++y)
                for (LONG x = 0; x < w; ++x) unfaded.AlphaSet(x, y, BYTE(random() % 256));
        }
        const std::vector<BYTE> kept =
            withPlane ? std::vector<BYTE>(unfaded.AlphaGetBits(), unfaded.AlphaGetBits() + size_t(w) * size_t(h))
                      : std::vector<BYTE>();
        // The fast path starts from an already faded picture.
        CDibImage fast(unfaded);
        FadeAlpha(&fast, 37);
        for (int percent = 0; percent <= 100; ++percent) {
            CDibImage plain(unfaded);
            FadeAlpha(&plain, percent);
            FadeAlphaFrom(withPlane ? kept.data() : nullptr, &fast, percent);
            ASSERT_EQ(0, std::memcmp(plain.AlphaGetBits(), fast.AlphaGetBits(), size_t(w) * size_t(h)))
                << "round " << round << " at " << percent;
        }
    }
}

}  // namespace

}  // namespace maskalphatest
