// The bilinear sampler, lens corrections and warps: their known mappings,
// point helpers and refusals.
#include "EffectPictures.h"

#include <gtest/gtest.h>

using namespace effecttest;

namespace {

// A picture whose red is the column and green the row (both mod 256).
std::unique_ptr<CDibImage> Coordinates(DWORD w, DWORD h)
{
    auto img = std::make_unique<CDibImage>(w, h, 24);
    // A colour in an output tells which source pixel it came from. Beyond column or row 255 the
    // value starts again at 0, so column 300 reads as 44.
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++) img->SetPixelColor(x, y, Pixel(x & 255, y & 255, 9), false);
    return img;
}

TEST(SampleBilinear, WeighsNeighbours)
{
    CDibImage img(2, 2, 24);
    img.SetPixelColor(0, 0, Pixel(0, 0, 0), false);
    img.SetPixelColor(1, 0, Pixel(255, 255, 255), false);
    img.SetPixelColor(0, 1, Pixel(10, 20, 30), false);
    img.SetPixelColor(1, 1, Pixel(10, 20, 30), false);
    // Halfway between 0 and 255 is 127.5, cut to 127.
    EXPECT_EQ(CEffectProcessor::SampleBilinear(&img, 0, 0, 0.5, 0).rgbRed, 127);
    EXPECT_EQ(CEffectProcessor::SampleBilinear(&img, 0, 1, 0, 0).rgbGreen, 20);
    // The last column mixes with itself.
    EXPECT_EQ(CEffectProcessor::SampleBilinear(&img, 1, 0, 0.5, 0).rgbRed, 255);
    // At the upper right corner both neighbours are missing, and the pixel mixes with itself in
    // both directions.
    EXPECT_EQ(CEffectProcessor::SampleBilinear(&img, 1, 1, 0.5, 0.5).rgbBlue, 30);
    EXPECT_EQ(CEffectProcessor::SampleBilinear(&img, 1, 1, 0.5, 0.5).rgbReserved, 0);
    // Without a picture the sampler returns a colour with red 0.
    EXPECT_EQ(CEffectProcessor::SampleBilinear(nullptr, 0, 0, 0, 0).rgbRed, 0);
}

TEST(LensCorrection, AmountZeroCopiesWithOpaqueAlpha)
{
    auto src = MakePicture(Kind::Photo, 30, 20, 2);
    using Fn = EffectResult (CEffectProcessor::*)(const CDibImage*, CDibImage*, int);
    // The three corrections share one signature, so one loop can call them through member
    // pointers.
    for (Fn fn : {&CEffectProcessor::WideAngleCorrect, &CEffectProcessor::PerspectiveVertical,
                  &CEffectProcessor::PerspectiveHorizontal}) {
        CDibImage dst(30, 20, 24);
        CEffectProcessor proc;
        ASSERT_TRUE((proc.*fn)(src.get(), &dst, 0));
        // Even at amount 0 the output gains an alpha plane, which the 24-bit destination did not
        // have, so the expected picture needs an opaque one.
        CDibImage want(*src);
        want.AlphaCreate();
        want.AlphaSet(BYTE(255));
        EXPECT_EQ(ColourDifference(dst, want), "");
    }
}

TEST(LensCorrection, WideAngleEdgeMidpointLeavesThePicture)
{
    auto src = Coordinates(200, 100);
    CDibImage dst(200, 100, 24);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.WideAngleCorrect(src.get(), &dst, 100));
    // Column 248 lies past the last column, 199, and a place outside the source becomes
    // transparent.
    EXPECT_EQ(dst.AlphaGet(199, 50), 0);  // samples column 248
    // The bottom corners map to themselves (the top ones lie one row short of
    // t = 1 and sample just outside).
    for (POINT corner : {POINT{0, 0}, POINT{199, 0}}) {
        EXPECT_EQ(dst.AlphaGet(corner.x, corner.y), 255);
        EXPECT_EQ(dst.GetPixelColor(corner.x, corner.y).rgbRed, corner.x);
    }
    CDibImage inward(200, 100, 24);
    // A negative amount samples towards the inside, so each output pixel finds a source pixel and
    // none turns clear.
    ASSERT_TRUE(proc.WideAngleCorrect(src.get(), &inward, -100));
    for (LONG y = 0; y < 100; y++)
        for (LONG x = 0; x < 200; x++) ASSERT_EQ(inward.AlphaGet(x, y), 255);
}

TEST(LensCorrection, PerspectiveSqueezesTheBottomRow)
{
    auto src = Coordinates(400, 50);
    CDibImage dst(400, 50, 24);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.PerspectiveVertical(src.get(), &dst, 100));
    // At 100 the bottom row shrinks to its middle half: 200 of 400 columns, from 100 to 299. The
    // rest of the row has no source and is clear.
    for (LONG x = 0; x < 400; x++) ASSERT_EQ(dst.AlphaGet(x, 0), x >= 100 && x < 300 ? 255 : 0) << x;
    // The squeezed row begins with source column 0, so it is the whole row made narrower, not a
    // cut-out.
    EXPECT_EQ(dst.GetPixelColor(100, 0).rgbRed, 0);
    auto tall = Coordinates(40, 200);
    CDibImage sideDst(40, 200, 24);
    ASSERT_TRUE(proc.PerspectiveHorizontal(tall.get(), &sideDst, -100));
    int covered = 0;
    // Counts the opaque pixels of column 0. Half of the 200 rows must remain, as in the vertical
    // case.
    for (LONG y = 0; y < 200; y++) covered += sideDst.AlphaGet(0, y) == 255;
    EXPECT_EQ(covered, 100);
}

TEST(Pinch, KnownSamplePlace)
{
    auto src = Coordinates(400, 300);
    CDibImage dst(400, 300, 24);
    CEffectProcessor proc;
    // The centre at 50 and 50 percent is (200, 150) and the radius R is 100, so column 300 lies
    // exactly on the rim.
    ASSERT_TRUE(proc.Pinch(src.get(), &dst, 50, 50, 50));
    // (250, 150): d = 50, f = 0.5, samples (262.5, 150).
    EXPECT_EQ(dst.GetPixelColor(250, 150).rgbRed, 262 - 256 + 0);  // red is the column mod 256, mixed 262/263
    EXPECT_EQ(dst.GetPixelColor(300, 150).rgbRed, 300 - 256);       // at R: its own place
    EXPECT_TRUE(dst.AlphaIsValid());
    // The alpha plane is added to the output only; the source must not gain one.
    EXPECT_FALSE(src->AlphaIsValid());
    CDibImage none(400, 300, 24);
    ASSERT_TRUE(proc.Pinch(src.get(), &none, 0, 50, 50));
    CDibImage want(*src);
    want.AlphaCreate(), want.AlphaSet(BYTE(255));
    EXPECT_EQ(ColourDifference(none, want), "");
}

TEST(Spherize, CentreAndRimKeepTheirColour)
{
    auto src = MakePicture(Kind::Noise, 400, 300, 6);
    CDibImage dst(400, 300, 24);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.Spherize(src.get(), &dst, 50, 50, 50, 30));
    // Compares colours only, so an alpha plane on the output does not matter.
    auto same = [&](LONG x, LONG y) {
        const RGBQUAD a = src->GetPixelColor(x, y), b = dst.GetPixelColor(x, y);
        return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
    };
    EXPECT_TRUE(same(200, 150));
    EXPECT_TRUE(same(300, 150));  // distance R = 100
    // Inside the rim at least one of the three places must change. They are not checked one by
    // one, since two pixels of a noise picture can be equal by chance.
    EXPECT_FALSE(same(230, 150) && same(240, 160) && same(180, 130));
}

TEST(WarpPoints, AlongSegmentAndDistance)
{
    struct Case {
        // Covers a segment running towards smaller x, a vertical one, for which a slope would
        // divide by zero, and a diagonal.
        int x1, y1, x2, y2;
        LONG px, py;
    } cases[] = {{10, 0, 0, 0, 5, 0}, {0, 10, 0, 0, 0, 5}, {0, 0, 10, 10, 5, 5}};
    for (const Case& c : cases) {
        const POINT p = CEffectProcessor::PointAlongSegment(c.x1, c.y1, c.x2, c.y2, 0.5);
        EXPECT_EQ(p.x, c.px);
        EXPECT_EQ(p.y, c.py);
    }
    EXPECT_EQ(CEffectProcessor::PointDistance(0, 0, 3, 4), 5);
    // The square root of 2 is 1.41, and the distance comes back as a whole number, 1.
    EXPECT_EQ(CEffectProcessor::PointDistance(0, 0, 1, 1), 1);
}

TEST(Wave, ShiftsByRowAndColumn)
{
    auto src = Coordinates(100, 60);
    CDibImage dst(100, 60, 24);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.Wave(src.get(), &dst, 20));
    // Row 10 shows source row 30, so the shift is added to the place that is read.
    EXPECT_EQ(dst.GetPixelColor(0, 10).rgbGreen, 30);   // column 0: 20 rows (cos 0)
    // 20 x sin(45 degrees) is 14.14, which fits the 14 columns once cut; at row 32 the 19 means
    // that the value fell just short of 20 before the cut.
    EXPECT_EQ(dst.GetPixelColor(30, 16).rgbRed, 44);    // row 16: 14 columns
    EXPECT_EQ(dst.GetPixelColor(30, 32).rgbRed, 49);    // row 32: 19 columns, not 20
}

TEST(Swirl, CentreStays)
{
    // With 41 pixels a side, 50 percent falls on the middle pixel (20, 20), which has no distance
    // from the centre to turn around.
    auto src = MakePicture(Kind::Noise, 41, 41, 9);
    CDibImage dst(41, 41, 24);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.Swirl(src.get(), &dst, 10, 50, 50));
    EXPECT_EQ(dst.GetPixelColor(20, 20).rgbRed, src->GetPixelColor(20, 20).rgbRed);
}

TEST(Moire, WeightZeroAndMix)
{
    auto src = MakePicture(Kind::Noise, 30, 30, 10);
    CDibImage dst(*src);
    CEffectProcessor proc;
    // Weight 0 leaves the picture as it was, without even adding an alpha plane.
    ASSERT_TRUE(proc.MoireFringe(src.get(), &dst, 10, 50, 50, 0));
    EXPECT_EQ(ColourDifference(dst, *src), "");
    CDibImage a(1, 1, 24), b(1, 1, 24), out(1, 1, 24);
    a.SetPixelColor(0, 0, Pixel(100, 100, 200), false);
    b.SetPixelColor(0, 0, Pixel(200, 100, 100), false);
    // Red rises from 100 to 200 and blue falls by the same amount. Both must give 150, as 128 is
    // an even half when counted out of 256.
    ASSERT_TRUE(proc.MixImages(&a, &b, &out, 128));
    EXPECT_EQ(out.GetPixelColor(0, 0).rgbRed, 150);
    EXPECT_EQ(out.GetPixelColor(0, 0).rgbBlue, 150);
}

TEST(Warps, Refusals)
{
    auto src = MakePicture(Kind::Photo, 20, 10, 1);
    // The output has the source's size, so the first refusals can come only from the number
    // passed; the 5 x 5 picture serves for the size checks.
    CDibImage dst(*src), small(5, 5, 24);
    const CDibImage before(dst);
    CEffectProcessor proc;
    EXPECT_EQ(proc.Pinch(src.get(), &dst, 101, 50, 50).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.Spherize(src.get(), &dst, -1, 50, 50, 30).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.Swirl(src.get(), &dst, 501, 50, 50).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.Wave(src.get(), &dst, 33).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.MoireFringe(src.get(), &dst, 10, 50, 50, 256).Error(), EffectError::BadParameter);
    // The wide-angle test above runs at 100 and at -100, so 101 is the first whole number past the
    // accepted end.
    EXPECT_EQ(proc.WideAngleCorrect(src.get(), &dst, 101).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.PerspectiveVertical(src.get(), &small, 10).Error(), EffectError::SizeMismatch);
    EXPECT_EQ(proc.Wave(nullptr, &dst, 5).Error(), EffectError::NoImage);
    // Here it is the second input, not the output, that has the wrong size.
    EXPECT_EQ(proc.MixImages(src.get(), &small, &dst, 5).Error(), EffectError::SizeMismatch);
    // After all the refusals the shared output must still hold its first content: a refused call
    // writes nothing.
    EXPECT_EQ(ColourDifference(dst, before), "");
}

}  // namespace
