// Sharpen, lighting, gradient map, single-colour noise and sepia: known
// values, the noise's range and refusals.
#include "EffectPictures.h"

#include <gtest/gtest.h>

using namespace effecttest;

namespace {

TEST(Sharpen, UniformPictureUnchangedAndEdgesBrighten)
{
    // With no difference between neighbours there is no edge to add, so even strength 50 must give
    // the picture back unchanged.
    auto flat = Solid(12, 12, Pixel(90, 120, 30));
    CDibImage dst(*flat);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.Sharpen(flat.get(), &dst, 50));
    EXPECT_EQ(ColourDifference(dst, *flat), "");
    auto dot = Solid(12, 12, Pixel(100, 100, 100));
    dot->SetPixelColor(6, 6, Pixel(110, 105, 100), false);  // edges 80, 40, 0
    CDibImage out(*dot);
    // Eight neighbours of 100 give the red edge 8 x 110 - 800 = 80. The expected values are the
    // pixel plus its whole edge at strength 10: 110 + 80 = 190, 105 + 40 = 145, 100 + 0 = 100.
    ASSERT_TRUE(proc.Sharpen(dot.get(), &out, 10));
    const RGBQUAD c = out.GetPixelColor(6, 6);
    EXPECT_EQ(c.rgbRed, 190);
    EXPECT_EQ(c.rgbGreen, 145);
    EXPECT_EQ(c.rgbBlue, 100);
    EXPECT_EQ(out.GetPixelColor(5, 6).rgbRed, 100);  // the dark side is left alone
}

TEST(Lighting, FallsOffToTheRim)
{
    auto src = Solid(301, 1, Pixel(0, 0, 0));
    CDibImage dst(*src);
    CEffectProcessor proc;
    // Centre at column 150 of a 301-wide picture: 301 x 50 x 0.01 = 150.5.
    ASSERT_TRUE(proc.Lighting(src.get(), &dst, 160, 100, 50, 0));
    EXPECT_EQ(dst.GetPixelColor(150, 0).rgbRed, 160);
    // The light falls in a straight line over the radius of 100: 50 columns out it is 160 x (1 -
    // 50/100) = 80, 99 columns out 1.6, cut to 1, and at the radius itself nothing.
    EXPECT_EQ(dst.GetPixelColor(200, 0).rgbGreen, 80);
    EXPECT_EQ(dst.GetPixelColor(249, 0).rgbBlue, 1);
    EXPECT_EQ(dst.GetPixelColor(250, 0).rgbRed, 0);
}

TEST(Lighting, CentreInTheSelectionBox)
{
    auto src = Solid(400, 20, Pixel(0, 0, 0));
    // The top is larger than the bottom because rows count upwards from the lowest one.
    RECT box = {100, 15, 300, 5};
    src->SelectionAddRect(box);
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.Lighting(src.get(), &dst, 200, 50, 50, 50));
    RECT got;
    src->SelectionGetBox(got);
    // The centre is worked out from the box the picture reports, not from the one passed in, so
    // the test holds even if the selection adjusts its edges. For 100..300 by 5..15 it is column
    // 200, row 10.
    const LONG xc = LONG((got.right - got.left) * 0.5 + got.left), yc = LONG((got.top - got.bottom) * 0.5 + got.bottom);
    EXPECT_EQ(dst.GetPixelColor(xc, yc).rgbRed, 200);
}

TEST(GradientMap, GreysAndTheirNegative)
{
    CDibImage src(1, 1, 24), dst(1, 1, 24);
    src.SetPixelColor(0, 0, Pixel(100, 150, 200), false);
    CEffectProcessor proc;
    // The luma of the pixel is 0.299 x 100 + 0.587 x 150 + 0.114 x 200 = 140.75, rounded to 141.
    // Black to white maps it to itself, and the swapped colours give 255 - 141 = 114.
    ASSERT_TRUE(proc.GradientMap(&src, &dst, RGB(0, 0, 0), RGB(255, 255, 255)));
    EXPECT_EQ(dst.GetPixelColor(0, 0).rgbRed, 141);
    EXPECT_EQ(dst.GetPixelColor(0, 0).rgbBlue, 141);
    ASSERT_TRUE(proc.GradientMap(&src, &dst, RGB(255, 255, 255), RGB(0, 0, 0)));
    EXPECT_EQ(dst.GetPixelColor(0, 0).rgbGreen, 114);
}

TEST(MonoNoise, OneOffsetForAllChannels)
{
    auto src = Solid(60, 40, Pixel(128, 128, 128));
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.AddMonoNoise(src.get(), &dst, 80));
    // Without this flag an effect that did nothing would pass, since 128 lies inside 128 - 80 to
    // 128 + 80.
    bool moved = false;
    for (LONG y = 0; y < 40; y++)
        for (LONG x = 0; x < 60; x++) {
            const RGBQUAD c = dst.GetPixelColor(x, y);
            ASSERT_EQ(c.rgbRed, c.rgbGreen);
            ASSERT_EQ(c.rgbRed, c.rgbBlue);
            ASSERT_GE(c.rgbRed, 48);
            ASSERT_LE(c.rgbRed, 208);
            moved |= c.rgbRed != 128;
        }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(dst.AlphaIsValid());
    CDibImage still(*src);
    ASSERT_TRUE(proc.AddMonoNoise(src.get(), &still, 0));
    CDibImage want(*src);
    // The noise leaves an alpha channel on its result, so the expected picture gets an opaque one
    // too.
    want.AlphaCreate(), want.AlphaSet(BYTE(255));
    EXPECT_EQ(ColourDifference(still, want), "");
}

TEST(Sepia, KnownColours)
{
    // The figures fit the usual sepia weights with fractions cut and sums capped: pure red gives
    // green 0.349 x 255 = 88.995, so 88, while white overflows in red and green and stops at 255.
    const struct {
        RGBQUAD in, out;
    } cases[] = {{Pixel(255, 255, 255), Pixel(255, 255, 238)}, {Pixel(0, 0, 0), Pixel(0, 0, 0)},
                 {Pixel(255, 0, 0), Pixel(100, 88, 69)}};
    for (const auto& c : cases) {
        CDibImage img(1, 1, 24);
        img.SetPixelColor(0, 0, c.in, false);
        CEffectProcessor proc;
        // Source and destination are the same picture, so this also covers working in place.
        ASSERT_TRUE(proc.Sepia(&img, &img));
        const RGBQUAD o = img.GetPixelColor(0, 0);
        EXPECT_EQ(o.rgbRed, c.out.rgbRed);
        EXPECT_EQ(o.rgbGreen, c.out.rgbGreen);
        EXPECT_EQ(o.rgbBlue, c.out.rgbBlue);
    }
}

TEST(LightAndNoise, Refusals)
{
    auto src = MakePicture(Kind::Photo, 20, 10, 1);
    CDibImage dst(*src), other(10, 10, 24);
    // A copy taken before the calls, so that the last check can show that no refused call wrote to
    // the destination.
    const CDibImage before(dst);
    CEffectProcessor proc;
    EXPECT_EQ(proc.Sharpen(src.get(), &dst, 101).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.Lighting(src.get(), &dst, 256, 10, 50, 50).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.Lighting(src.get(), &dst, 100, 0, 50, 50).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.AddMonoNoise(src.get(), &dst, -1).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.Sepia(src.get(), &other).Error(), EffectError::SizeMismatch);
    EXPECT_EQ(proc.GradientMap(nullptr, &dst, 0, 0).Error(), EffectError::NoImage);
    EXPECT_EQ(ColourDifference(dst, before), "");
}

}  // namespace
