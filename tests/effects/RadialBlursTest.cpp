// Motion, zoom and spin blurs: the segment helpers, known sample sets and
// the handling of alpha and selections.
#include "EffectPictures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace effecttest;

namespace {

// Checks rounding and line rasterising against hand-worked values, then runs the motion, zoom and
// spin blurs on small pictures. The blur tests copy the source into a destination, blur from one
// to the other, and compare the outcome with exact levels, a second picture or the destination's
// earlier state. The later ones cover hidden pixels, a selection that limits what is written, and
// parameters that must be refused with the destination left alone.
TEST(RoundHalfEven, TiesGoToEven)
{
    const struct {
        double v;
        int want;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {1.2, 1}, {-1.7, -2}, {0.5, 0}, {14.99, 15}};
    for (const auto& c : cases) EXPECT_EQ(CEffectProcessor::RoundHalfEven(c.v), c.want) << c.v;
}

// Calls the rasteriser twice: without a buffer it only reports the point count in n, then it fills
// a vector of exactly that size.
std::vector<POINT> Segment(int x1, int y1, int x2, int y2)
{
    int n = 0;
    CEffectProcessor::RasterizeSegment(x1, y1, x2, y2, n, nullptr);
    std::vector<POINT> pts(static_cast<size_t>(n));
    CEffectProcessor::RasterizeSegment(x1, y1, x2, y2, n, pts.data());
    return pts;
}

TEST(RasterizeSegment, Points)
{
    // The exact heights are 0, 0.5, 1, 1.5 and 2, and the wanted points put both halves on the
    // higher row.
    const std::vector<POINT> pts = Segment(0, 0, 4, 2);
    const POINT want[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
    ASSERT_EQ(pts.size(), 5u);
    for (size_t i = 0; i < 5; i++) {
        EXPECT_EQ(pts[i].x, want[i].x) << i;
        EXPECT_EQ(pts[i].y, want[i].y) << i;
    }
    // Both ends count, so going from 3 to -3 takes 7 points and the last one is the end point
    // itself.
    const std::vector<POINT> diag = Segment(3, 3, -3, -3);
    ASSERT_EQ(diag.size(), 7u);
    EXPECT_EQ(diag[6].x, -3);
    // A wrong count only learns the length.
    int n = 2;
    // Columns 0 to 9 make 10 points, more than this buffer can take, so n must be corrected
    // without all the points being stored.
    POINT buffer[2];
    CEffectProcessor::RasterizeSegment(0, 0, 9, 0, n, buffer);
    EXPECT_EQ(n, 10);
}

// A one-row picture that is black but for one white pixel at column 20.
std::unique_ptr<CDibImage> Dot(DWORD w, DWORD h, LONG x, LONG y)
{
    auto img = Solid(w, h, Pixel(0, 0, 0));
    img->SetPixelColor(x, y, Pixel(255, 255, 255), false);
    return img;
}

TEST(MotionBlur, HorizontalSpreadsAlongTheRow)
{
    auto src = Dot(41, 5, 20, 2);
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.MotionBlur(src.get(), &dst, 0, 15));
    // A length of 15 puts 7 samples on either side, so the dot reaches columns 20 - 7 = 13 to 20 +
    // 7 = 27, at 255 / 15 = 17 each.
    for (LONG x = 0; x < 41; x++) EXPECT_EQ(dst.GetPixelColor(x, 2).rgbRed, x >= 13 && x <= 27 ? 17 : 0) << x;
    EXPECT_EQ(dst.GetPixelColor(20, 3).rgbRed, 0);
    CDibImage vertical(*Dot(5, 41, 2, 20));
    const auto vsrc = Dot(5, 41, 2, 20);
    ASSERT_TRUE(proc.MotionBlur(vsrc.get(), &vertical, 90, 15));
    EXPECT_EQ(vertical.GetPixelColor(2, 13).rgbRed, 17);
    EXPECT_EQ(vertical.GetPixelColor(2, 12).rgbRed, 0);
}

TEST(MotionBlur, AngleWrapsKeepingItsSign)
{
    auto src = MakePicture(Kind::Noise, 30, 30, 2);
    CDibImage a(*src), b(*src), c(*src), d(*src);
    CEffectProcessor proc;
    // 405 is one full turn past 45, and further down 315 is one full turn past -45, so each pair
    // must blur alike.
    ASSERT_TRUE(proc.MotionBlur(src.get(), &a, 405, 10));
    ASSERT_TRUE(proc.MotionBlur(src.get(), &b, 45, 10));
    EXPECT_EQ(ColourDifference(a, b), "");
    ASSERT_TRUE(proc.MotionBlur(src.get(), &c, -45, 10));
    ASSERT_TRUE(proc.MotionBlur(src.get(), &d, 315, 10));
    EXPECT_EQ(ColourDifference(c, d), "");
}

TEST(MotionBlur, TransparentAreaStaysClear)
{
    auto src = MakePicture(Kind::Noise, 20, 10, 3);
    src->AlphaCreate();  // all 0
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.MotionBlur(src.get(), &dst, 30, 12));
    // Every sample hidden: each pixel stays hidden with the colour it hid.
    EXPECT_EQ(ColourDifference(dst, *src), "");
}

TEST(ZoomBlur, CentrePixelKeepsItself)
{
    auto src = MakePicture(Kind::Noise, 41, 41, 4);
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.RadialBlurZoom(src.get(), &dst, 100, 50, 50, 1));
    EXPECT_EQ(dst.GetPixelColor(20, 20).rgbGreen, src->GetPixelColor(20, 20).rgbGreen);
    // dst began as a copy of the source, so without this check a blur that did nothing would pass.
    EXPECT_NE(ColourDifference(dst, *src), "");
}

TEST(SpinBlur, AngleZeroChangesNoColour)
{
    auto src = MakePicture(Kind::Noise, 25, 19, 5);
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.RadialBlurSpin(src.get(), &dst, 0, 50, 50, 1));
    CDibImage want(*src);
    want.AlphaCreate(), want.AlphaSet(BYTE(255));
    EXPECT_EQ(ColourDifference(dst, want), "");
}

TEST(DirectionalBlurs, SelectionKeepsTheRest)
{
    auto src = MakePicture(Kind::Noise, 40, 30, 6);
    AddSelection(*src);
    CEffectProcessor proc;
    using Run = EffectResult (*)(CEffectProcessor&, const CDibImage*, CDibImage*);
    const Run runs[] = {
        [](CEffectProcessor& p, const CDibImage* s, CDibImage* d) { return p.MotionBlur(s, d, 20, 9); },
        [](CEffectProcessor& p, const CDibImage* s, CDibImage* d) { return p.RadialBlurZoom(s, d, 80, 50, 50, 1); },
        [](CEffectProcessor& p, const CDibImage* s, CDibImage* d) { return p.RadialBlurSpin(s, d, 40, 50, 50, 0); },
    };
    for (Run run : runs) {
        CDibImage dst(*src);
        // Blue level 3 marks the pixels that no blur has written, which the loop below relies on.
        dst.Clear(3);
        ASSERT_TRUE(run(proc, src.get(), &dst));
        // A blurred pixel may happen to have blue 3 as well, so one differing pixel inside the
        // selection is enough.
        bool changed = false;
        for (LONG y = 0; y < 30; y++)
            for (LONG x = 0; x < 40; x++) {
                if (!src->SelectionIsInside(x, y)) ASSERT_EQ(dst.GetPixelColor(x, y).rgbBlue, 3);
                else changed |= dst.GetPixelColor(x, y).rgbBlue != 3;
            }
        EXPECT_TRUE(changed);
    }
}

TEST(DirectionalBlurs, Refusals)
{
    auto src = MakePicture(Kind::Photo, 20, 10, 1);
    CDibImage dst(*src);
    const CDibImage before(dst);
    CEffectProcessor proc;
    EXPECT_EQ(proc.MotionBlur(src.get(), &dst, 0, 201).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.MotionBlur(src.get(), &dst, 0, -1).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.RadialBlurZoom(src.get(), &dst, 16, 50, 50, 0).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.RadialBlurSpin(src.get(), &dst, 5, 50, 50, 2).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.RadialBlurSpin(nullptr, &dst, 5, 50, 50, 0).Error(), EffectError::NoImage);
    EXPECT_TRUE(proc.MotionBlur(src.get(), &dst, 0, 0));  // no length: nothing to do
    // Neither the refused calls nor the zero length may have altered dst.
    EXPECT_EQ(ColourDifference(dst, before), "");
}

}  // namespace
