// The 24 layer blend modes: every mode over a grid of channel and alpha
// values and on random pictures against the plain version, the placement,
// and the blend values the modes are known by.
#include "EffectPictures.h"
#include "PlainEffects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

using namespace effecttest;

namespace {

using BlendFn = EffectResult (CEffectProcessor::*)(const CDibImage*, const CDibImage*, CDibImage*, LONG, LONG);

// The index is the mode number shared with CEffectProcessor::BlendLayers and the plain versions,
// so the order must not change: 1 is dissolve, 12 overlay, 24 luminosity. Entry 0 is null because
// 0 is not a blend mode, and it must never be called.
const BlendFn kModes[25] = {
    nullptr,
    &CEffectProcessor::BlendDissolve,     &CEffectProcessor::BlendDarken,       &CEffectProcessor::BlendMultiply,
    &CEffectProcessor::BlendColorBurn,    &CEffectProcessor::BlendLinearBurn,   &CEffectProcessor::BlendDarkerColor,
    &CEffectProcessor::BlendLighten,      &CEffectProcessor::BlendScreen,       &CEffectProcessor::BlendColorDodge,
    &CEffectProcessor::BlendLinearDodge,  &CEffectProcessor::BlendLighterColor, &CEffectProcessor::BlendOverlay,
    &CEffectProcessor::BlendSoftLight,    &CEffectProcessor::BlendHardLight,    &CEffectProcessor::BlendVividLight,
    &CEffectProcessor::BlendLinearLight,  &CEffectProcessor::BlendPinLight,     &CEffectProcessor::BlendHardMix,
    &CEffectProcessor::BlendDifference,   &CEffectProcessor::BlendExclusion,    &CEffectProcessor::BlendHue,
    &CEffectProcessor::BlendSaturation,   &CEffectProcessor::BlendColor,        &CEffectProcessor::BlendLuminosity,
};

// Both ends of the range, their neighbours, and the pair around the middle, where formulas that
// treat dark and light halves differently change branch.
const int kLevels[6] = {0, 1, 127, 128, 254, 255};

// Every combination of top channel, bottom channel, top alpha and bottom
// alpha from the levels, one per pixel; the other two channels take other
// levels so that the whole-pixel modes meet every channel order.
void GridPictures(CDibImage& top, CDibImage& bottom)
{
    // 36 x 36 gives 1296 pixels, exactly 6 to the power 4: one for each choice of four levels out
    // of six.
    top.Create(36, 36, 24);
    bottom.Create(36, 36, 24);
    top.AlphaCreate();
    bottom.AlphaCreate();
    for (int i = 0; i < 1296; i++) {
        // Reads i as a four-digit number in base 6. For i = 1000 the digits are t 4, b 4, at 3, ab
        // 4, since 4 x 216 + 3 x 36 + 4 x 6 + 4 = 1000. The last needs no remainder, as 1295 / 216
        // is 5.
        const int t = i % 6, b = i / 6 % 6, at = i / 36 % 6, ab = i / 216;
        const LONG x = i % 36, y = i / 36;
        // Red carries the level under test. For i = 1000 the top is 254, 127, 255 and the bottom
        // 254, 255, 255. Changing the shifts changes which channel orders the hue and colour modes
        // meet.
        top.SetPixelColor(x, y, Pixel(kLevels[t], kLevels[(t + b) % 6], kLevels[(t + 2 * at + 1) % 6]), false);
        bottom.SetPixelColor(x, y, Pixel(kLevels[b], kLevels[(b + ab + 3) % 6], kLevels[(t + b + at) % 6]), false);
        top.AlphaSet(x, y, BYTE(kLevels[at]));
        bottom.AlphaSet(x, y, BYTE(kLevels[ab]));
    }
}

// Alpha 255 for one pixel in opaqueOneIn, random otherwise.
std::unique_ptr<CDibImage> WithRandomAlpha(Kind kind, DWORD w, DWORD h, uint32_t seed, unsigned opaqueOneIn = 3)
{
    auto img = MakePicture(kind, w, h, seed);
    img->AlphaCreate();
    // The generator's sequence is fixed by the standard, so a failing seed gives the same alpha on
    // each run.
    std::mt19937 rng(seed);
    // One draw decides whether a pixel is opaque, and a second gives the alpha if it is not. With
    // opaqueOneIn 1 the remainder is 0 each time, so the whole layer is opaque; 0 would divide by
    // zero.
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++) img->AlphaSet(x, y, BYTE(rng() % opaqueOneIn == 0 ? 255 : rng() & 255));
    return img;
}

// Holds nothing but the mode number; each TEST_P below runs once for each mode in the range given
// to INSTANTIATE_TEST_SUITE_P.
class BlendModeTest : public ::testing::TestWithParam<int> {};

TEST_P(BlendModeTest, GridOfLevelsMatchesPlainVersion)
{
    const int mode = GetParam();
    CDibImage top, fast, plainOut;
    // The second picture is bottom layer and output at once, so this also checks that a mode can
    // work in place.
    GridPictures(top, fast);
    // Must be copied before the blend, which overwrites the bottom layer.
    plainOut = fast;
    CEffectProcessor proc;
    // Both versions start from the same point of the rand sequence. A mode that draws random
    // numbers then matches only if both draw them in the same pixel order and equally often.
    srand(11);
    ASSERT_TRUE((proc.*kModes[mode])(&top, &fast, &fast, 0, 0));
    srand(11);
    plain::BlendLayers(mode, top, plainOut, 0, 0);
    EXPECT_EQ(ColourDifference(fast, plainOut), "");
}

TEST_P(BlendModeTest, OffsetPicturesMatchPlainVersion)
{
    const int mode = GetParam();
    // Mostly opaque layers make runs where both are opaque.
    struct Offset { LONG x, y; unsigned opaqueOneIn; } offsets[] = {{0, 0, 3}, {-7, 5, 3}, {20, -9, 3}, {35, 30, 3},
                                                                     {0, 0, 1}, {-3, 8, 2}};
    // Each picture takes the next seed, so top and bottom are unrelated, yet the run repeats
    // exactly.
    uint32_t seed = 3;
    // The top is 31 x 23 and the bottom 47 x 40, so the offsets cut different sides. At -7, 24
    // columns of the top remain; at 20 the last 4 fall off the right; at 35, 30 only a corner of
    // 12 x 10 lands.
    for (Offset o : offsets) {
        SCOPED_TRACE(testing::Message() << "offset " << o.x << "," << o.y << " opaque 1 in " << o.opaqueOneIn);
        auto top = WithRandomAlpha(Kind::Noise, 31, 23, seed++, o.opaqueOneIn);
        auto bottom = WithRandomAlpha(Kind::Photo, 47, 40, seed++, o.opaqueOneIn);
        CDibImage plainOut(*bottom);
        CEffectProcessor proc;
        srand(5);
        ASSERT_TRUE((proc.*kModes[mode])(top.get(), bottom.get(), bottom.get(), o.x, o.y));
        srand(5);
        plain::BlendLayers(mode, *top, plainOut, o.x, o.y);
        EXPECT_EQ(ColourDifference(*bottom, plainOut), "");
    }
}

// With both alphas at 255 the compositing must drop out and leave the bare value of the formula,
// which plain::BlendPixel gives without knowing about alpha.
TEST_P(BlendModeTest, OpaqueLayersGiveTheBlendValue)
{
    const int mode = GetParam();
    if (mode == 1) return;  // dissolve's value is the top colour, covered below
    auto top = MakePicture(Kind::Noise, 16, 16, 21), bottom = MakePicture(Kind::Noise, 16, 16, 22);
    top->AlphaCreate();
    top->AlphaSet(BYTE(255));
    bottom->AlphaCreate();
    bottom->AlphaSet(BYTE(255));
    // The expected value needs the old bottom colour, which the call below overwrites.
    CDibImage before(*bottom);
    CEffectProcessor proc;
    ASSERT_TRUE((proc.*kModes[mode])(top.get(), bottom.get(), bottom.get(), 0, 0));
    for (LONG y = 0; y < 16; y++)
        for (LONG x = 0; x < 16; x++) {
            const RGBQUAD want = plain::BlendPixel(mode, top->GetPixelColor(x, y), before.GetPixelColor(x, y));
            const RGBQUAD got = bottom->GetPixelColor(x, y);
            // ASSERT stops at the first wrong pixel, as a faulty formula could otherwise report
            // hundreds.
            ASSERT_EQ(got.rgbRed, want.rgbRed) << x << "," << y;
            ASSERT_EQ(got.rgbGreen, want.rgbGreen) << x << "," << y;
            ASSERT_EQ(got.rgbBlue, want.rgbBlue) << x << "," << y;
            ASSERT_EQ(bottom->AlphaGet(x, y), 255);
        }
}

// Covers what holds for all modes whatever their formula: a clear top leaves an opaque bottom
// alone, and two clear layers give a clear pixel.
TEST_P(BlendModeTest, TransparencyRules)
{
    const int mode = GetParam();
    // Top clear over bottom alpha 33 and 255; both clear.
    CDibImage top(3, 1, 24), bottom(3, 1, 24);
    top.AlphaCreate();
    bottom.AlphaCreate();
    for (LONG x = 0; x < 3; x++) {
        top.SetPixelColor(x, 0, Pixel(250, 10, 90), false);
        bottom.SetPixelColor(x, 0, Pixel(40, 200, 120), false);
    }
    top.AlphaSet(BYTE(0));
    bottom.AlphaSet(0, 0, 33);
    bottom.AlphaSet(1, 0, 255);
    bottom.AlphaSet(2, 0, 0);
    CEffectProcessor proc;
    srand(1);
    ASSERT_TRUE((proc.*kModes[mode])(&top, &bottom, &bottom, 0, 0));
    EXPECT_EQ(bottom.AlphaGet(0, 0), 32);  // 255 x 33 x k falls just short of 33
    // Full alpha survives exactly, although 33 above loses one step to truncation.
    EXPECT_EQ(bottom.AlphaGet(1, 0), 255);
    EXPECT_EQ(bottom.GetPixelColor(1, 0).rgbGreen, 200);
    // With both alphas 0 there is no weight to divide by. The pixel must come out black, not with
    // either of the colours put in.
    const RGBQUAD clear = bottom.GetPixelColor(2, 0);
    EXPECT_EQ(clear.rgbRed + clear.rgbGreen + clear.rgbBlue, 0);
    EXPECT_EQ(bottom.AlphaGet(2, 0), 0);
}

// Range leaves out its end, so this gives modes 1 to 24 and skips the null entry 0.
INSTANTIATE_TEST_SUITE_P(Modes, BlendModeTest, ::testing::Range(1, 25));

struct ValueCase {
    int mode, t, b, want;
};

// Hard mix (18) gets the sum 255 twice, yet 100 over 155 gives 255 and 155 over 100 gives 0, so
// the layers cannot be swapped. Overlay of 200 over 128 equals hard light of 128 over 200.
// Exclusion of two whites gives 2 and not 0, which fits 510 - 130050 / 256 in whole numbers.
TEST(BlendValues, KnownValues)
{
    const ValueCase cases[] = {
        {18, 100, 155, 255}, {18, 155, 100, 0},   {15, 128, 77, 77}, {15, 1, 0, 0},     {9, 255, 0, 255},
        {12, 200, 128, 200}, {14, 128, 200, 200}, {13, 128, 90, 90}, {20, 255, 255, 2}, {4, 0, 200, 0},
    };
    for (const ValueCase& c : cases) {
        CDibImage top(1, 1, 24), bottom(1, 1, 24);
        top.AlphaCreate(), top.AlphaSet(BYTE(255));
        bottom.AlphaCreate(), bottom.AlphaSet(BYTE(255));
        top.SetPixelColor(0, 0, Pixel(c.t, c.t, c.t), false);
        bottom.SetPixelColor(0, 0, Pixel(c.b, c.b, c.b), false);
        CEffectProcessor proc;
        // Goes through the mode number and not kModes, so the dispatch in BlendLayers is tested
        // along with the formula.
        ASSERT_TRUE(proc.BlendLayers(c.mode, &top, &bottom, &bottom, 0, 0));
        EXPECT_EQ(bottom.GetPixelColor(0, 0).rgbRed, c.want) << "mode " << c.mode << " t " << c.t << " b " << c.b;
    }
}

TEST(BlendValues, DarkerColourIgnoresBlue)
{
    // By the sum of all channels olive (20) would be darker than blue (255). Leaving blue out
    // makes it 20 against 0, and blue wins.
    const RGBQUAD blue = Pixel(0, 0, 255), olive = Pixel(10, 10, 0);
    const RGBQUAD picked = plain::BlendPixel(6, blue, olive);
    EXPECT_EQ(picked.rgbBlue, 255);
    CDibImage top(1, 1, 24), bottom(1, 1, 24);
    top.AlphaCreate(), top.AlphaSet(BYTE(255)), bottom.AlphaCreate(), bottom.AlphaSet(BYTE(255));
    top.SetPixelColor(0, 0, blue, false);
    bottom.SetPixelColor(0, 0, olive, false);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.BlendDarkerColor(&top, &bottom, &bottom, 0, 0));
    EXPECT_EQ(bottom.GetPixelColor(0, 0).rgbBlue, 255);
    // Red 0 with blue 255 shows that the whole pixel was taken; the lower value of each channel
    // would have given black.
    EXPECT_EQ(bottom.GetPixelColor(0, 0).rgbRed, 0);
}

TEST(BlendValues, HueOfAGreyTopTintsRed)
{
    // A grey top takes the first row: the result is ordered red, green, blue.
    const RGBQUAD v = plain::BlendPixel(21, Pixel(90, 90, 90), Pixel(30, 160, 60));
    CDibImage top(1, 1, 24), bottom(1, 1, 24);
    top.AlphaCreate(), top.AlphaSet(BYTE(255)), bottom.AlphaCreate(), bottom.AlphaSet(BYTE(255));
    top.SetPixelColor(0, 0, Pixel(90, 90, 90), false);
    bottom.SetPixelColor(0, 0, Pixel(30, 160, 60), false);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.BlendHue(&top, &bottom, &bottom, 0, 0));
    const RGBQUAD got = bottom.GetPixelColor(0, 0);
    EXPECT_EQ(got.rgbRed, v.rgbRed);
    EXPECT_GE(got.rgbRed, got.rgbGreen);
    EXPECT_GE(got.rgbGreen, got.rgbBlue);
    // 160 - 30 = 130. The spread comes from the bottom, while its strongest channel, green, gives
    // way to red.
    EXPECT_EQ(got.rgbRed - got.rgbBlue, 130);  // the bottom's chroma
}

TEST(BlendValues, HsvHue)
{
    EXPECT_DOUBLE_EQ(CEffectProcessor::RgbToHsv(Pixel(255, 0, 0)).hue, 0.0);
    EXPECT_NEAR(CEffectProcessor::RgbToHsv(Pixel(0, 255, 0)).hue, 120.0, 1e-9);
    // 360 - 60 x 128 / 255 = 329.88: a negative angle has to be wrapped into 0 to 360.
    EXPECT_NEAR(CEffectProcessor::RgbToHsv(Pixel(255, 0, 128)).hue, 329.88, 0.01);
    // For black the largest channel is 0, so saturation would be 0 / 0 without a case of its own.
    EXPECT_DOUBLE_EQ(CEffectProcessor::RgbToHsv(Pixel(0, 0, 0)).saturation, 0.0);
}

// Screening with white gives white, so each pixel the top reaches turns from 0 to 255 and shows
// where it landed.
TEST(BlendPlacement, OffsetsSkipAndClip)
{
    auto top = Solid(20, 10, Pixel(255, 255, 255));
    top->AlphaCreate(), top->AlphaSet(BYTE(255));
    auto bottom = Solid(30, 30, Pixel(0, 0, 0));
    bottom->AlphaCreate(), bottom->AlphaSet(BYTE(255));
    CEffectProcessor proc;
    // x = -10: only the top's last 10 columns land, on columns 0..9.
    ASSERT_TRUE(proc.BlendScreen(top.get(), bottom.get(), bottom.get(), -10, 0));
    // Pixel rows count from the bottom, so 29 is the top row, while the y offset counts down from
    // the top edge. The 10 rows of the top layer cover 29 to 20, and 19 is the first one left
    // black.
    EXPECT_EQ(bottom->GetPixelColor(9, 29).rgbRed, 255);
    EXPECT_EQ(bottom->GetPixelColor(10, 29).rgbRed, 0);
    EXPECT_EQ(bottom->GetPixelColor(0, 19).rgbRed, 0);  // 10 rows from the top edge down
    // y below the bottom's height: nothing.
    auto untouched = Solid(30, 30, Pixel(0, 0, 0));
    untouched->AlphaCreate(), untouched->AlphaSet(BYTE(255));
    const CDibImage before(*untouched);
    // A layer placed wholly outside is a success that draws nothing, not an error.
    ASSERT_TRUE(proc.BlendScreen(top.get(), untouched.get(), untouched.get(), 0, 31));
    EXPECT_EQ(ColourDifference(*untouched, before), "");
}

TEST(BlendLayers, OtherIndicesComposite)
{
    auto top = WithRandomAlpha(Kind::Noise, 12, 9, 1);
    auto bottom = WithRandomAlpha(Kind::Photo, 15, 15, 2);
    CDibImage viaIndex(*bottom), viaComposite(*bottom);
    CEffectProcessor proc;
    // Just outside 1 to 24 on both sides. Each pass works on the result of the one before, so the
    // two outputs have to stay in step.
    for (int mode : {0, 25, -3}) {
        ASSERT_TRUE(proc.BlendLayers(mode, top.get(), &viaIndex, &viaIndex, 2, 3));
        ASSERT_TRUE(proc.AlphaCompositeAt(top.get(), &viaComposite, &viaComposite, 2, 3));
        EXPECT_EQ(ColourDifference(viaIndex, viaComposite), "") << mode;
        // Guards against both paths agreeing because neither did anything.
        EXPECT_NE(ColourDifference(viaIndex, *bottom), "");
    }
}

TEST(BlendLayers, BadInputLeavesOutUntouched)
{
    auto top = WithRandomAlpha(Kind::Noise, 12, 9, 1);
    auto bottom = WithRandomAlpha(Kind::Photo, 15, 15, 2);
    // One column narrower than the bottom's 15. The null and empty cases below have this mismatch
    // too and still expect NoImage, so missing pictures must be checked before sizes.
    CDibImage out(14, 15, 24), empty;
    out.Clear(7);
    const CDibImage before(out);
    CEffectProcessor proc;
    EXPECT_EQ(proc.BlendMultiply(nullptr, bottom.get(), &out, 0, 0).Error(), EffectError::NoImage);
    EXPECT_EQ(proc.BlendMultiply(top.get(), &empty, &out, 0, 0).Error(), EffectError::NoImage);
    EXPECT_EQ(proc.BlendMultiply(top.get(), bottom.get(), nullptr, 0, 0).Error(), EffectError::NoImage);
    EXPECT_EQ(proc.BlendMultiply(top.get(), bottom.get(), &out, 0, 0).Error(), EffectError::SizeMismatch);
    EXPECT_EQ(ColourDifference(out, before), "");
}

}  // namespace
