// Red-eye and spot removal by click: the disc, the colours they change and
// clicks that must do nothing.
#include "EffectPictures.h"
#include "PlainEffects.h"

#include <gtest/gtest.h>

using namespace effecttest;

namespace {

// Clicks on small pictures with the red-eye and spot tools and checks which pixels change and to
// what. Both take a centre, a radius and a last setting, and work in place, so a copy made
// beforehand serves for comparison. Results are held against fixed colours and against the simpler
// versions in the plain namespace. A click outside the picture succeeds without changing anything,
// while a bad setting or a null picture is refused with an error.
TEST(RemoveRedEye, TurnsRedsOnly)
{
    const struct {
        RGBQUAD in, out;
    } cases[] = {
        {Pixel(255, 0, 0), Pixel(0, 0, 0)},          {Pixel(0, 255, 0), Pixel(0, 255, 0)},
        {Pixel(120, 110, 110), Pixel(120, 110, 110)},  // saturation below 0.15
        {Pixel(200, 40, 80), Pixel(60, 40, 60)},       // a magenta-leaning red
    };
    // With centre (4, 4) and radius 3, the corner (0, 0) is about 5.7 pixels away and keeps its
    // colour. In the last case red and blue both become 60, the mean of green 40 and blue 80.
    for (const auto& c : cases) {
        auto img = Solid(9, 9, c.in);
        CEffectProcessor proc;
        ASSERT_TRUE(proc.RemoveRedEye(img.get(), 4, 4, 3, 70));
        const RGBQUAD o = img->GetPixelColor(4, 4);
        EXPECT_EQ(o.rgbRed, c.out.rgbRed);
        EXPECT_EQ(o.rgbGreen, c.out.rgbGreen);
        EXPECT_EQ(o.rgbBlue, c.out.rgbBlue);
        EXPECT_EQ(img->GetPixelColor(0, 0).rgbRed, c.in.rgbRed);  // outside the disc
    }
}

TEST(RemoveRedEye, RadiusOneAndCorners)
{
    auto img = Solid(10, 10, Pixel(255, 0, 0));
    CEffectProcessor proc;
    ASSERT_TRUE(proc.RemoveRedEye(img.get(), 5, 5, 1, 70));
    int changed = 0;
    for (LONG y = 0; y < 10; y++)
        for (LONG x = 0; x < 10; x++) changed += img->GetPixelColor(x, y).rgbRed == 0;
    // Pixels exactly one radius away are not part of the disc, so radius 1 changes the clicked
    // pixel alone.
    EXPECT_EQ(changed, 1);
    ASSERT_TRUE(proc.RemoveRedEye(img.get(), 0, 9, 4, 70));
    // The disc is cut off at the corner, and (2, 7) lies about 2.8 pixels from (0, 9), inside the
    // radius of 4.
    EXPECT_EQ(img->GetPixelColor(2, 7).rgbRed, 0);
}

TEST(RemoveSpot, MatchesPlainVersion)
{
    for (int strength : {0, 20, 25}) {
        auto img = MakePicture(Kind::Noise, 50, 40, uint32_t(strength + 1));
        CDibImage plainImg(*img);
        const CDibImage before(*img);
        CEffectProcessor proc;
        // A radius of 12 round (3, 36) reaches past column 0 and past row 39, so the handling of
        // edges is compared too.
        ASSERT_TRUE(proc.RemoveSpot(img.get(), 3, 36, 12, strength));
        plain::RemoveSpot(plainImg, 3, 36, 12, strength);
        EXPECT_EQ(ColourDifference(*img, plainImg), "") << strength;
        // Without this, two versions that both did nothing would pass as equal.
        EXPECT_NE(ColourDifference(*img, before), "");
    }
    auto img = MakePicture(Kind::Photo, 50, 40, 9);
    CDibImage plainImg(*img);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.RemoveRedEye(img.get(), 30, 10, 15, 70));
    plain::RemoveRedEye(plainImg, 30, 10, 15);
    EXPECT_EQ(ColourDifference(*img, plainImg), "");
}

TEST(RemoveSpot, LightensADarkSpotAndLeavesFlatAreas)
{
    auto flat = Solid(40, 40, Pixel(150, 140, 130));
    const CDibImage before(*flat);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.RemoveSpot(flat.get(), 20, 20, 10, 25));
    EXPECT_EQ(ColourDifference(*flat, before), "");
    auto spot = Solid(40, 40, Pixel(150, 140, 130));
    spot->SetPixelColor(20, 20, Pixel(100, 90, 80), false);
    ASSERT_TRUE(proc.RemoveSpot(spot.get(), 20, 20, 5, 0));  // 50 levels darker than the mean: beyond 25
    EXPECT_EQ(spot->GetPixelColor(20, 20).rgbRed, 150);
}

TEST(ClickRetouch, OutsideClicksAndRefusals)
{
    auto img = MakePicture(Kind::Photo, 20, 20, 3);
    const CDibImage before(*img);
    CEffectProcessor proc;
    // The centre decides, not the disc: this one would cover columns 0 to 4, yet nothing may
    // change. Likewise row 20 is one past the last.
    EXPECT_TRUE(proc.RemoveRedEye(img.get(), -5, 3, 10, 70));
    EXPECT_TRUE(proc.RemoveSpot(img.get(), 3, 20, 10, 20));
    // These coordinates fit in 32 bits, but their difference or squares would not.
    EXPECT_TRUE(proc.RemoveSpot(img.get(), 2000000000, -2000000000, 100, 20));
    // The limits tried from outside: radius 0 and 101, strength 26. Radius 100 and strengths 0 and
    // 25 are accepted above.
    EXPECT_EQ(proc.RemoveSpot(img.get(), 5, 5, 0, 20).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.RemoveSpot(img.get(), 5, 5, 10, 26).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.RemoveRedEye(img.get(), 5, 5, 101, 70).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.RemoveRedEye(nullptr, 5, 5, 10, 70).Error(), EffectError::NoImage);
    EXPECT_EQ(ColourDifference(*img, before), "");
}

}  // namespace
