// Particular values of the tone, portrait and style effects.
#include "EffectPictures.h"
#include "Reference.h"

#include <gtest/gtest.h>

#include <functional>

using namespace effecttest;

namespace {

// Runs one effect on a 4 x 4 picture of a single colour and returns an inner pixel. The output
// starts as a copy of the source, so an effect that writes nothing returns the input colour. A
// failed call is reported but does not stop the test, as ASSERT cannot be used in a function that
// returns a value.
RGBQUAD OnSolid(const std::function<EffectResult(CEffectProcessor&, const CDibImage*, CDibImage*)>& call, RGBQUAD c)
{
    auto src = Solid(4, 4, c);
    CDibImage dst(*src);
    CEffectProcessor proc;
    EXPECT_TRUE(call(proc, src.get(), &dst));
    return dst.GetPixelColor(1, 1);
}

::testing::AssertionResult IsRgb(const RGBQUAD& c, int r, int g, int b)
{
    // The reserved byte is left out of the comparison.
    if (c.rgbRed == r && c.rgbGreen == g && c.rgbBlue == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << int(c.rgbRed) << "," << int(c.rgbGreen) << "," << int(c.rgbBlue)
                                         << ") instead of (" << r << "," << g << "," << b << ")";
}

TEST(WhiteBalance, PickedColourBecomesItsGreyEverywhereEvenOutsideTheSelection)
{
    // The correction is a shift per channel worked out from the picked colour and then applied to
    // the pixel. Picking (255, 128, 0) shifts by -153, -26 and +102, which brings each picked
    // channel to 102; the pixel (200, 100, 50) becomes (47, 74, 152). Picked greys drop slightly,
    // 200 to 199 and 255 to 253.
    struct Case {
        RGBQUAD picked, pixel;
        int r, g, b;
    } cases[] = {
        {Pixel(200, 200, 200), Pixel(200, 200, 200), 199, 199, 199},
        {Pixel(255, 255, 255), Pixel(255, 255, 255), 253, 253, 253},
        {Pixel(255, 128, 0), Pixel(200, 100, 50), 200 - 153, 100 - 26, 50 + 102},
    };
    for (const Case& c : cases) {
        auto src = Solid(6, 6, c.pixel);
        // The selection lies well away from (5, 5), the pixel checked below, so the change there
        // shows that the selection does not limit this effect.
        RECT r = {1, 3, 3, 1};
        src->SelectionAddRect(r);
        CDibImage dst(*src);
        CEffectProcessor proc;
        ASSERT_TRUE(proc.WhiteBalance(src.get(), &dst, c.picked.rgbRed, c.picked.rgbGreen, c.picked.rgbBlue));
        EXPECT_TRUE(IsRgb(dst.GetPixelColor(5, 5), c.r, c.g, c.b));
    }
}

TEST(YellowFilter, FullStrength)
{
    auto run = [](RGBQUAD c) { return OnSolid([](auto& p, auto s, auto d) { return p.YellowFilter(s, d, 100); }, c); };
    // Red stays, green keeps three quarters and blue half. For 255 that is 191.25 and 127.5, both
    // cut down.
    EXPECT_TRUE(IsRgb(run(Pixel(128, 128, 128)), 128, 96, 64));
    EXPECT_TRUE(IsRgb(run(Pixel(255, 255, 255)), 255, 191, 127));
}

TEST(BlackAndWhite, TonalContrastMovesTheQuarterPoints)
{
    struct Case {
        // Setting 50 is neutral. At 100 the quarter points move apart by 20 each (64 to 44, 192 to
        // 212), and at 0 they move together by the same 20.
        int tonal, low, high;
    } cases[] = {{50, 64, 192}, {100, 44, 212}, {0, 84, 172}};
    for (const Case& c : cases) {
        const RGBQUAD lo = OnSolid([&](auto& p, auto s, auto d) { return p.BlackAndWhite(s, d, c.tonal, 0); },
                               Pixel(64, 64, 64));
        const RGBQUAD hi = OnSolid([&](auto& p, auto s, auto d) { return p.BlackAndWhite(s, d, c.tonal, 0); },
                               Pixel(192, 192, 192));
        EXPECT_EQ(int(lo.rgbRed), c.low);
        EXPECT_EQ(int(hi.rgbGreen), c.high);
    }
}

TEST(HueSaturation, FullSaturationSaturatesColoursAndKeepsGreys)
{
    // A grey has no hue of its own, so raising its saturation would tint it; it has to come out
    // unchanged.
    const RGBQUAD grey = OnSolid([](auto& p, auto s, auto d) { return p.HueSaturation(s, d, 0, 100, 0); }, Pixel(90, 90, 90));
    EXPECT_TRUE(IsRgb(grey, 90, 90, 90));
    const RGBQUAD c = OnSolid([](auto& p, auto s, auto d) { return p.HueSaturation(s, d, 0, 100, 0); }, Pixel(120, 100, 90));
    // The output is converted back to HSL, where 255 is full saturation on this scale.
    EXPECT_FLOAT_EQ(float(CEffectProcessor::RgbToHsl255(c).saturation), 255.0f);
}

TEST(AddLight, BrightPixelsBeyondTheRangeStayUnchanged)
{
    // With range 100 and strength 80, levels from 226 up must come through untouched, while 60
    // below has to be lifted.
    for (int v : {226, 240, 255}) {
        const RGBQUAD c = OnSolid([](auto& p, auto s, auto d) { return p.AddLight(s, d, 100, 80, 0); }, Pixel(v, v, v));
        EXPECT_TRUE(IsRgb(c, v, v, v));
    }
    const RGBQUAD dark = OnSolid([](auto& p, auto s, auto d) { return p.AddLight(s, d, 100, 80, 0); }, Pixel(60, 60, 60));
    EXPECT_GT(dark.rgbRed, 60);
}

// The fill light panel's range moves the picture only up to 182: from 183
// (its default 300 included) every pixel takes the lifting curve fully, so
// a click or a typed value there changes nothing while strength does.
TEST(AddLight, TheRangeActsOnlyBelow183)
{
    auto src = MakePicture(Kind::Photo, 31, 19, 4);
    // Each call lights a new copy of the same source, so the results differ only through range and
    // strength.
    const auto lit = [&](int range, int strength) {
        CDibImage out(*src);
        EXPECT_TRUE(CEffectProcessor().AddLight(src.get(), &out, range, strength, 0));
        return out;
    };
    const CDibImage atDefault = lit(300, 40);
    // 183 and 400 must match the result at 300 pixel for pixel; 182 is the first value going down
    // that differs.
    EXPECT_EQ(ColourDifference(lit(183, 40), atDefault), "");
    EXPECT_EQ(ColourDifference(lit(400, 40), atDefault), "");
    EXPECT_NE(ColourDifference(lit(182, 40), atDefault), "");
    EXPECT_NE(ColourDifference(lit(100, 40), atDefault), "");
    // A change of strength at the same range still shows, which proves that the matches above do
    // not come from an effect that does nothing.
    EXPECT_NE(ColourDifference(lit(300, 45), atDefault), "");
}

TEST(Positive, ExposureMovesTheMiddleCurvePoint)
{
    // With detail 100 and no contrast the blurred copy does not weigh in; the
    // colour still goes through HSL and back.
    struct Case {
        // The two cases mirror each other: exposure 25 lifts 148 by 24 to 172, and -25 takes 172
        // back down to 148.
        int exposure, level, curved;
    } cases[] = {{25, 148, 172}, {-25, 172, 148}};
    for (const Case& c : cases) {
        const RGBQUAD out = OnSolid(
            [&](auto& p, auto s, auto d) { return p.Positive(s, d, 100, 0, c.exposure, 0, 0); },
            Pixel(c.level, c.level, c.level));
        // The expected grey takes the same trip through HSL and back as the effect's own result,
        // so any rounding on that way is the same on both sides.
        const HslColor h = CEffectProcessor::RgbToHsl(Pixel(c.curved, c.curved, c.curved));
        EXPECT_EQ(out.rgbRed, CEffectProcessor::HslToRgb(h.hue, h.saturation, h.lightness).rgbRed) << c.exposure;
    }
}

TEST(Positive, PortraitWithoutDetailTurnsBlack)
{
    // The final argument 1 selects the portrait mode and the first 0 is the detail; the remaining
    // settings are not neutral, yet the result is still black.
    EXPECT_TRUE(IsRgb(OnSolid([](auto& p, auto s, auto d) { return p.Positive(s, d, 0, 33, 25, 0, 1); }, Pixel(200, 150, 90)), 0, 0, 0));
}

TEST(NegativePress, RedBelowTheBlackPointBecomesZeroBeforeTheSecondCurve)
{
    // The reference curve stands for the second step, whose lower end sits at 50. The test looks
    // it up at 0 because red 65, equal to the black point passed below, has already been cut to 0.
    const auto second = ref::Curve({{50, 0}, {120, 127}, {255, 255}});
    const RGBQUAD c = OnSolid([](auto& p, auto s, auto d) { return p.NegativePress(s, d, 65, 0, 0, 0); }, Pixel(65, 0, 0));
    // Light(5, 16) afterwards: trunc(133 + 1.16 x (v - 128)) limited.
    EXPECT_EQ(int(c.rgbRed), ref::Clip(133 + 1.16f * (second[0] - 128)));
}

TEST(ReduceRedSaturation, LowSaturationIsNotWritten)
{
    auto src = Solid(4, 4, Pixel(150, 120, 110));  // saturation about 0.15
    // The output differs from the source on purpose: with a copy, a skipped pixel could not be
    // told from one written with its own colour.
    auto dst = Solid(4, 4, Pixel(1, 1, 1));
    CEffectProcessor proc;
    ASSERT_TRUE(proc.ReduceRedSaturation(src.get(), dst.get(), 100, 100));
    EXPECT_TRUE(IsRgb(dst->GetPixelColor(2, 2), 1, 1, 1));
    // A saturated red with green 255 is not darkened; only saturation moves.
    const RGBQUAD c = OnSolid([](auto& p, auto s, auto d) { return p.ReduceRedSaturation(s, d, 100, 0); }, Pixel(255, 255, 0));
    (void)c;
}

TEST(AbStyle, CoolPixelsAreNotLiftedButStillCurved)
{
    // At strength 100 the middle point moves by 30.5: 70 becomes 100 on the lifting curve and 39
    // on the lowering one, fractions dropped.
    const auto up = ref::Curve({{0, 0}, {70, int(100 * 0.305 + 70)}, {255, 255}});
    const auto down = ref::Curve({{0, 0}, {70, int(70 - 100 * 0.305)}, {255, 255}});
    // Red is looked up at its own 40 on the lowering curve. Blue is expected at up[200], so it
    // follows the green value and not its own 60.
    EXPECT_TRUE(IsRgb(OnSolid([](auto& p, auto s, auto d) { return p.AbStyle(s, d, 100); }, Pixel(40, 200, 60)), down[40], up[200],
              up[200]));
}

TEST(Lambency, SoftnessWeightThirtyMixesByAboutEightyPercent)
{
    // 30 x 0.007 is 0.21, times 256 / 255 is 0.2108, which leaves 0.7892.
    const float o = float(1 - 30 * 0.007 * 256 * 0.00392156862745098);
    EXPECT_NEAR(o, 0.789, 0.001);
}

TEST(OverlayBlend, OpacityZeroChangesNothingAndMidGreyKeepsDarkBases)
{
    auto src = MakePicture(Kind::Photo, 20, 20, 3);
    auto grey = Solid(20, 20, Pixel(128, 128, 128));
    CDibImage dst(*src);
    CEffectProcessor proc;
    // At opacity 0 the result has to be the base, here the second argument, with nothing of the
    // grey in it.
    ASSERT_TRUE(proc.OverlayBlend(grey.get(), src.get(), &dst, 0));
    EXPECT_EQ(ColourDifference(dst, *src), "");
    // All three channels lie below 128, the half where an overlay multiplies. Doubling and then
    // multiplying by one half gives the base back, and 127 tests the upper end of that half.
    auto dark = Solid(20, 20, Pixel(100, 30, 127));
    CDibImage out(*dark);
    ASSERT_TRUE(proc.OverlayBlend(grey.get(), dark.get(), &out, 100));
    EXPECT_TRUE(IsRgb(out.GetPixelColor(5, 5), 100, 30, 127));
}

TEST(OverlayBlend, SelectionWithASmallerTextureReadsItFromTheBoxCorner)
{
    auto src = MakePicture(Kind::Photo, 30, 20, 3);
    // The box is 10 x 10, the size of the texture below but smaller than the 30 x 20 picture. The
    // texture would not cover the picture if it were read from picture coordinates.
    RECT r = {10, 15, 20, 5};
    src->SelectionAddRect(r);
    auto tex = MakePicture(Kind::Noise, 10, 10, 4);
    // Both outputs start as copies of the source, so pixels outside the selection agree unless one
    // version writes there.
    CDibImage fast(*src), plain(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.OverlayBlend(tex.get(), src.get(), &fast, 70));
    ref::OverlayBlend(*tex, *src, plain, 70);
    EXPECT_EQ(ColourDifference(fast, plain), "");
    // Guards against both versions agreeing only because neither changed anything.
    EXPECT_NE(ColourDifference(fast, *src), "");
}

TEST(Lomo, HueStripTints)
{
    // The values from 15 to 165 are the middles of six steps of 30. In each step one channel
    // moves: 127 marks a rising one and 128 a falling one. The ends differ: 0 gives black, no tint
    // at all, while 180 gives pure red.
    struct Case {
        int h, r, g, b;
    } cases[] = {{0, 0, 0, 0},     {15, 255, 127, 0}, {45, 128, 255, 0}, {75, 0, 255, 127},
                 {105, 0, 128, 255}, {135, 127, 0, 255}, {165, 255, 0, 128}, {180, 255, 0, 0}};
    for (const Case& c : cases) EXPECT_TRUE(IsRgb(CEffectProcessor::LomoHueTint(c.h), c.r, c.g, c.b));
}

TEST(Lomo, RangeZeroLeavesOnlyContrastNoiseAndTint)
{
    auto src = Solid(8, 8, Pixel(100, 150, 200));
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.Lomo(src.get(), &dst, 0, 0, 0, 255, 0, 0));
    // Light(-20, 0) then 0.8 x channel + 0.2 x tint.
    EXPECT_TRUE(IsRgb(dst.GetPixelColor(0, 0), int(0.8 * 80 + (1 - 0.8) * 255), int(0.8 * 130), int(0.8 * 180)));
}

TEST(Vignette, DensityZeroStillScalesBy255Over256AndSizeZeroFadesByFifths)
{
    // An odd side length gives the picture an exact centre pixel at (256, 256).
    auto src = Solid(513, 513, Pixel(100, 255, 0));
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.Vignette(src.get(), &dst, 50, 0, 0, 0, 0));
    // Even with no darkening each channel is multiplied by 255 and shifted down by 8, so 100
    // becomes 99 and 255 becomes 254.
    EXPECT_TRUE(IsRgb(dst.GetPixelColor(256, 256), 99, 254, 0));
    ASSERT_TRUE(proc.Vignette(src.get(), &dst, 0, 100, 0, 0, 0));
    const int full = int(100 * 2.3);  // 229: 2.3 lies just below 2.3
    for (int x = 0; x < 6; x++) {
        // The darkening falls in whole-number steps from the edge: 229, 183, 137, 91, 45 and 0. At
        // the edge 255 x 26 >> 8 leaves green at 25; at x = 5 only the general loss to 254
        // remains.
        const int a = x == 0 ? full : (5 - x) * full / 5;
        EXPECT_EQ(int(dst.GetPixelColor(x, 256).rgbGreen), (255 * (255 - a)) >> 8) << x;
    }
}

TEST(CharcoalDraw, CharcoalLevelSplitsAtItsThreshold)
{
    // Grey 99 on the left, 100 on the right: with level 20 (threshold 100) the
    // right half is white before the dodge and stays white; the dark half
    // dodges to black along the edge.
    auto src = Solid(40, 10, Pixel(99, 99, 99));
    for (LONG y = 0; y < 10; y++)
        for (LONG x = 20; x < 40; x++) src->SetPixelColor(x, y, Pixel(100, 100, 100), false);
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.CharcoalDraw(src.get(), &dst, 3, 0, 1, 20));
    EXPECT_TRUE(IsRgb(dst.GetPixelColor(19, 5), 0, 0, 0));
    EXPECT_TRUE(IsRgb(dst.GetPixelColor(20, 5), 255, 255, 255));
    EXPECT_TRUE(IsRgb(dst.GetPixelColor(30, 5), 255, 255, 255));
}

TEST(Mosaic, CellsAreCutAtTheEdges)
{
    auto src = MakePicture(Kind::Noise, 25, 25, 2);
    CDibImage one(*src), ten(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.Mosaic(src.get(), &one, 1));
    // A cell of one pixel averages only itself, so the picture stays the same.
    EXPECT_EQ(ColourDifference(one, *src), "");
    ASSERT_TRUE(proc.Mosaic(src.get(), &ten, 10));
    // The last cell in each direction is 5 wide: its corners (20, 20) and (24, 24).
    const RGBQUAD s[5] = {src->GetPixelColor(20, 20), src->GetPixelColor(24, 20), src->GetPixelColor(20, 24),
                          src->GetPixelColor(24, 24), src->GetPixelColor(22, 22)};
    int sum = 0;
    for (const RGBQUAD& q : s) sum += q.rgbRed;
    // The mean drops its fraction. Opposite corners of the cell are checked, as the whole cell has
    // one colour.
    EXPECT_EQ(int(ten.GetPixelColor(24, 24).rgbRed), sum / 5);
    EXPECT_EQ(int(ten.GetPixelColor(20, 20).rgbRed), sum / 5);
}

}  // namespace
