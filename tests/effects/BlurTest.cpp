// The Gaussian blur's reduction of large pictures, its two kernels, the
// radius limit and the threshold rule, and the unsharp mask.
#include "BlurPasses.h"
#include "EffectPictures.h"
#include "Reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace effecttest;

namespace {

// Reduced (1300 x 900, 1100 x 300) or, when one scale would leave fewer
// than 256 rows or columns, blurred as they are.
TEST(GaussianBlur, LargePicturesAreBlurredReducedAndComeBackAtTheirSize)
{
    struct Case {
        DWORD w, h;
    } cases[] = {{1300, 900}, {1100, 300}, {1100, 40}, {1025, 10}, {30, 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto src = MakePicture(Kind::Photo, c.w, c.h, 11);
        CDibImage fast(*src), plain(*src);
        CEffectProcessor proc;
        ASSERT_TRUE(proc.GaussianBlur(src.get(), &fast, 6.0, 0, 1));
        ref::GaussianBlur(*src, plain, 6.0, 0, 1);
        EXPECT_EQ(fast.GetWidth(), c.w);
        EXPECT_EQ(fast.GetHeight(), c.h);
        EXPECT_EQ(ColourDifference(fast, plain), "");
    }
}

TEST(GaussianBlur, AtTheReductionLimitThePictureIsBlurredAsIs)
{
    auto src = MakePicture(Kind::Photo, 1024, 12, 4);
    CDibImage viaEntry(*src), viaRows(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.GaussianBlur(src.get(), &viaEntry, 3.0, 0, 1));
    ASSERT_TRUE(proc.GaussianBlurBuffer(src->GetBits(0), viaRows.GetBits(0), 0, 0, 1024, 12,
                                        LONG(src->GetEffWidth()), 3.0, 0));
    EXPECT_EQ(ColourDifference(viaEntry, viaRows), "");
}

TEST(GaussianBlur, ReductionKeepsTheDestinationsAlphaAndSelection)
{
    auto src = MakePicture(Kind::Photo, 1100, 30, 2);
    CDibImage dst(*src);
    dst.AlphaCreate();
    for (LONG y = 0; y < 30; y++)
        for (LONG x = 0; x < 1100; x++) dst.AlphaSet(x, y, BYTE((x * 7 + y * 13) & 255));
    RECT r = {3, 20, 500, 5};
    dst.SelectionAddRect(r);
    const CDibImage before(dst);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.GaussianBlur(src.get(), &dst, 5.0, 0, 0));
    ASSERT_TRUE(dst.AlphaIsValid());
    ASSERT_TRUE(dst.SelectionIsValid());
    for (LONG y = 0; y < 30; y++)
        for (LONG x = 0; x < 1100; x++) {
            ASSERT_EQ(dst.AlphaGet(x, y), before.AlphaGet(x, y)) << x << "," << y;
            ASSERT_EQ(dst.SelectionIsInside(x, y), before.SelectionIsInside(x, y)) << x << "," << y;
        }
    EXPECT_NE(ColourDifference(dst, *src), "");
}

TEST(GaussianBlur, AVeryThinLargePictureKeepsOneRow)
{
    auto src = MakePicture(Kind::Noise, 5000, 2, 8);
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.GaussianBlur(src.get(), &dst, 3.0, 0, 1));
    EXPECT_EQ(dst.GetWidth(), 5000u);
    EXPECT_EQ(dst.GetHeight(), 2u);
}

// A full selection sends the blur down the per-pixel path, whose kernel uses
// the whole half-size: the two paths agree for whole radii only.
TEST(GaussianBlur, PerPixelAndRowPathsDifferOnlyForFractionalRadii)
{
    auto src = MakePicture(Kind::Noise, 40, 30, 9);
    auto selected = std::make_unique<CDibImage>(*src);
    RECT all = {0, 30, 40, 0};
    selected->SelectionAddRect(all);
    CEffectProcessor proc;
    for (double radius : {2.5, 3.0}) {
        CDibImage rows(*src), perPixel(*selected);
        ASSERT_TRUE(proc.GaussianBlur(src.get(), &rows, radius, 0, 1));
        ASSERT_TRUE(proc.GaussianBlur(selected.get(), &perPixel, radius, 0, 1));
        if (radius == 3.0) EXPECT_EQ(ColourDifference(rows, perPixel), "");
        else EXPECT_NE(ColourDifference(rows, perPixel), "");
    }
}

TEST(GaussianBlur, RadiusIsLimitedToHalfTheSmallerSide)
{
    auto src = MakePicture(Kind::Noise, 30, 20, 3);
    CDibImage a(*src), b(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.GaussianBlur(src.get(), &a, 10.0, 0, 1));
    ASSERT_TRUE(proc.GaussianBlur(src.get(), &b, 1000.0, 0, 1));
    EXPECT_EQ(ColourDifference(a, b), "");
}

TEST(GaussianBlur, ZeroRadiusChangesNothing)
{
    auto src = MakePicture(Kind::Noise, 10, 10, 3);
    CDibImage dst(*src);
    CEffectProcessor proc;
    EXPECT_TRUE(proc.GaussianBlur(src.get(), &dst, 0.0, 0, 1));
    EXPECT_EQ(ColourDifference(dst, *src), "");
}

TEST(BlurThreshold, CloseValuesKeepTheSourceAndFarOnesMoveByTheThreshold)
{
    struct Case {
        int blurred, source, threshold, expected;
    } cases[] = {
        {105, 100, 10, -1}, {95, 100, 10, -1}, {110, 100, 10, -1}, {130, 100, 10, 120},
        {70, 100, 10, 80},  {100, 100, 0, -1},  {101, 100, 0, 101},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blursums::ThresholdMove(c.blurred, c.source, c.threshold), c.expected)
            << c.blurred << " " << c.source << " " << c.threshold;
}

TEST(UnsharpMask, LargePicturesAreNotReduced)
{
    auto src = MakePicture(Kind::Photo, 1100, 20, 5);
    CDibImage fast(*src), plain(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.UnsharpMask(src.get(), &fast, 100, 2.0, 0));
    ref::UnsharpMask(*src, plain, 100, 2.0, 0);
    EXPECT_EQ(ColourDifference(fast, plain), "");
}

TEST(UnsharpMask, SharpensAStepAndLimitsTheResult)
{
    // A step from 200 to 250: the bright side overshoots to 255, the dark
    // side is pushed below 200.
    auto src = Solid(8, 4, Pixel(200, 200, 200));
    for (LONG y = 0; y < 4; y++)
        for (LONG x = 4; x < 8; x++) src->SetPixelColor(x, y, Pixel(250, 250, 250), false);
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.UnsharpMask(src.get(), &dst, 500, 2.0, 0));
    EXPECT_EQ(int(dst.GetPixelColor(4, 1).rgbRed), 255);
    EXPECT_LT(int(dst.GetPixelColor(3, 1).rgbRed), 200);
    EXPECT_EQ(int(dst.GetPixelColor(0, 1).rgbRed), 200 - 0);
}

// Blurs whose radius reaches past the picture's width, height or both: a
// flat picture stays flat, and one of ramps keeps each channel's mean
// (with its edges extended, a ramp's blur is as much above it at one end as
// below it at the other), but for the two truncations to bytes, which may
// take up to a level. A 20000 x 50 picture of ramps,
// reduced by one scale to 1024 x 2 and stretched back, lost 57 levels of
// blue; a large kernel's weights summed a hair below one and a flat picture
// lost a level.
TEST(BlurMeans, AnyRadiusKeepsAFlatPictureFlatAndTheMean)
{
    struct Blur {
        const char* name;
        std::function<bool(CDibImage&, double)> run;
    };
    const Blur blurs[] = {
        {"gaussian", [](CDibImage& i, double r) { return bool(CEffectProcessor().GaussianBlur(&i, &i, r, 0, 1)); }},
        {"gaussian per pixel",
         [](CDibImage& i, double r) { return bool(CEffectProcessor().GaussianBlurPerPixel(&i, &i, r, 0, 1)); }},
        {"unsharp mask",
         [](CDibImage& i, double r) { return bool(CEffectProcessor().UnsharpMask(&i, &i, 100, r, 0)); }},
        // A sloped segment's points centre a fraction of a pixel off the
        // pixel, which moves a ramp by itself: the slope is tried where the
        // picture is one pixel thick, and only the edges decide which
        // samples count.
        {"motion blur",
         [](CDibImage& i, double r) {
             const int angle = i.GetWidth() == 1 || i.GetHeight() == 1 ? 30 : 45;
             return bool(CEffectProcessor().MotionBlur(&i, &i, angle, std::min(200, int(r))));
         }},
        {"upright motion blur",
         [](CDibImage& i, double r) { return bool(CEffectProcessor().MotionBlur(&i, &i, 90, std::min(200, int(r)))); }},
    };
    struct Size {
        DWORD w, h;
        double radius;
    };
    const Size sizes[] = {{1, 1, 5.0},    {1, 300, 400.0}, {300, 1, 400.0}, {40, 1, 30.0},    {300, 20, 50.0},
                          {20, 300, 50.0}, {90, 60, 250.0}, {20000, 50, 250.0}, {2000, 1500, 10.0}};
    for (const Blur& b : blurs)
        for (const Size& z : sizes) {
            SCOPED_TRACE(std::string(b.name) + " " + std::to_string(z.w) + "x" + std::to_string(z.h) + " radius " +
                         std::to_string(z.radius));
            auto flat = Solid(z.w, z.h, Pixel(77, 154, 231));
            ASSERT_TRUE(b.run(*flat, z.radius));
            EXPECT_EQ(ColourDifference(*flat, *Solid(z.w, z.h, Pixel(77, 154, 231))), "");
            CDibImage ramps(z.w, z.h, 24);
            double before[3] = {0, 0, 0}, after[3] = {0, 0, 0};
            for (LONG y = 0; y < LONG(z.h); y++)
                for (LONG x = 0; x < LONG(z.w); x++) {
                    const int across = z.w > 1 ? int(255 * x / (z.w - 1)) : 128;
                    const int down = z.h > 1 ? int(255 * y / (z.h - 1)) : 128;
                    ramps.SetPixelColor(x, y, Pixel(across, down, (across + down) / 2), false);
                }
            const auto sum = [&](double* out) {
                for (LONG y = 0; y < LONG(z.h); y++)
                    for (LONG x = 0; x < LONG(z.w); x++) {
                        const RGBQUAD c = ramps.GetPixelColor(x, y);
                        out[0] += c.rgbRed, out[1] += c.rgbGreen, out[2] += c.rgbBlue;
                    }
            };
            sum(before);
            ASSERT_TRUE(b.run(ramps, z.radius));
            sum(after);
            const double n = double(z.w) * z.h;
            for (int c = 0; c < 3; c++) EXPECT_NEAR(after[c] / n, before[c] / n, 1.5) << "channel " << c;
        }
}

}  // namespace
