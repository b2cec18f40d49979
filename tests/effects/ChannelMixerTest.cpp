// Channel mixer, channel shifts and the purple-fringe blue passes: their
// known results and refusals.
#include "EffectPictures.h"

#include <gtest/gtest.h>

using namespace effecttest;

namespace {

// Runs the channel mixer, the channel shifts and the two purple-fringe passes on small pictures
// and compares the pixels with known values or with a second route to the same result. One-pixel
// pictures carry the tables of weights and colours, noise pictures the rules that involve
// position, a selection or several calls. A call's result tests as true on success and gives its
// reason through Error(). Where calls are chained, the picture passed as source, base or
// destination decides the outcome, so the argument order matters.
struct MixCase {
    const char* name;
    int mode, channel;
    double r, g, b, k;
    RGBQUAD in, base, out;
};

TEST(ChannelMixer, KnownMixes)
{
    // Weights and the constant are percentages, the constant one of 255. The first row gives 110 +
    // 64.5 - 158 = 16.5, expected as 17, so a half goes up. Constant 100 alone adds 255; constant
    // -200 takes 510 from 3 * 170 = 510 and leaves 0. Mode 1 writes one value to all three
    // channels. Mode 2 writes the channel numbered 1 to 3 and takes the others from base, while
    // channel 0 writes all three.
    const MixCase cases[] = {
        {"infrared mono", 1, 0, 110, 43, -79, 0, Pixel(100, 150, 200), Pixel(0, 0, 0), Pixel(17, 17, 17)},
        {"negative sum", 1, 0, -100, 0, 0, 0, Pixel(100, 150, 200), Pixel(0, 0, 0), Pixel(0, 0, 0)},
        {"sum above 255", 1, 0, 200, 0, 0, 0, Pixel(200, 0, 0), Pixel(0, 0, 0), Pixel(255, 255, 255)},
        {"constant 100", 1, 0, 0, 0, 0, 100, Pixel(0, 0, 0), Pixel(0, 0, 0), Pixel(255, 255, 255)},
        {"constant -200", 1, 0, 100, 100, 100, -200, Pixel(170, 170, 170), Pixel(0, 0, 0), Pixel(0, 0, 0)},
        {"red from src, rest from base", 2, 1, 0, 100, 0, 0, Pixel(10, 90, 30), Pixel(1, 2, 3), Pixel(90, 2, 3)},
        {"green output", 2, 2, 100, 0, 0, 0, Pixel(10, 90, 30), Pixel(1, 2, 3), Pixel(1, 10, 3)},
        {"all outputs", 2, 0, 0, 0, 100, 0, Pixel(10, 90, 30), Pixel(1, 2, 3), Pixel(30, 30, 30)},
    };
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage src(1, 1, 24), base(1, 1, 24), dst(1, 1, 24);
        src.SetPixelColor(0, 0, c.in, false);
        base.SetPixelColor(0, 0, c.base, false);
        CEffectProcessor proc;
        ASSERT_TRUE(proc.ChannelMixer(&src, &base, &dst, c.mode, c.channel, c.r, c.g, c.b, c.k));
        const RGBQUAD o = dst.GetPixelColor(0, 0);
        EXPECT_EQ(o.rgbRed, c.out.rgbRed);
        EXPECT_EQ(o.rgbGreen, c.out.rgbGreen);
        EXPECT_EQ(o.rgbBlue, c.out.rgbBlue);
    }
}

TEST(ChannelMixer, ColourMixBuiltChannelByChannel)
{
    // The dialog's colour mode: each channel mixed from the untouched picture
    // into the working picture, which keeps the channels already mixed.
    auto src = MakePicture(Kind::Noise, 9, 7, 3);
    CDibImage work(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.ChannelMixer(src.get(), &work, &work, 2, 1, 0, 100, 0, 0));
    ASSERT_TRUE(proc.ChannelMixer(src.get(), &work, &work, 2, 2, 0, 0, 100, 0));
    // This call shows why the source must stay the untouched picture. Blue takes the source's red;
    // read from work, that red would already be the green written there by the first call, and
    // blue would end up equal to s.rgbGreen.
    ASSERT_TRUE(proc.ChannelMixer(src.get(), &work, &work, 2, 3, 100, 0, 0, 0));
    for (LONG y = 0; y < 7; y++)
        for (LONG x = 0; x < 9; x++) {
            const RGBQUAD s = src->GetPixelColor(x, y), w = work.GetPixelColor(x, y);
            ASSERT_EQ(w.rgbRed, s.rgbGreen);
            ASSERT_EQ(w.rgbGreen, s.rgbBlue);
            ASSERT_EQ(w.rgbBlue, s.rgbRed);
        }
}

// The channel mixer dialog's one pass equals its three colour-mode calls,
// pixel for pixel, with a selection and clamping at both ends.
TEST(ChannelMixer, TheThreeOutputsInOnePassAreTheThreeCalls)
{
    // Each row holds one output's red, green, blue and constant percentages. The first set changes
    // nothing. In the last, {0, 0, 0, -200} gives -510 for any pixel, cut to 0; in the second,
    // {200, -200, 33, 100} gives 510 + 255 = 765 for pure red, cut to 255.
    const double weights[][3][4] = {
        {{100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}},
        {{60, 30, 10, -20}, {-40, 150, 20, 5}, {200, -200, 33, 100}},
        {{13, 27, -9, 1}, {0, 0, 0, -200}, {-150, 80, 190, 0}},
    };
    for (const bool selected : {false, true}) {
        auto src = MakePicture(Kind::Noise, 23, 17, 7);
        if (selected) AddSelection(*src);
        for (const auto& w : weights) {
            // Both start as copies of the source, so pixels outside the selection begin equal and
            // a difference can only come from the mixing.
            CDibImage three(*src), one(*src);
            CEffectProcessor proc;
            // The rows count from 0 but the channels from 1, since channel 0 would write all three
            // outputs.
            for (int out = 0; out < 3; ++out)
                ASSERT_TRUE(proc.ChannelMixer(src.get(), &three, &three, 2, out + 1, w[out][0], w[out][1], w[out][2],
                                              w[out][3]));
            ASSERT_TRUE(proc.ChannelMixerRgb(src.get(), &one, w));
            EXPECT_EQ(ColourDifference(one, three), "") << (selected ? "selected" : "whole") << " " << w[0][0];
        }
    }
    CDibImage dst(4, 4, 24);
    // Only the 201 is out of range: weights of 200 and -200 are accepted above.
    const double beyond[3][4] = {{100, 0, 0, 0}, {0, 201, 0, 0}, {0, 0, 100, 0}};
    CDibImage src(4, 4, 24);
    EXPECT_EQ(CEffectProcessor().ChannelMixerRgb(&src, &dst, beyond).Error(), EffectError::BadParameter);
}

TEST(ChannelMixer, Refusals)
{
    auto src = MakePicture(Kind::Noise, 9, 7, 3);
    CDibImage dst(*src), smallBase(8, 7, 24);
    // One column narrower than the source, enough for a size mismatch as base.
    const CDibImage before(dst);
    CEffectProcessor proc;
    EXPECT_EQ(proc.ChannelMixer(src.get(), src.get(), &dst, 3, 0, 100, 0, 0, 0).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.ChannelMixer(src.get(), src.get(), &dst, 2, 5, 100, 0, 0, 0).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.ChannelMixer(src.get(), src.get(), &dst, 1, 0, 201, 0, 0, 0).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.ChannelMixer(src.get(), nullptr, &dst, 2, 1, 100, 0, 0, 0).Error(), EffectError::NoImage);
    EXPECT_EQ(proc.ChannelMixer(src.get(), &smallBase, &dst, 2, 1, 100, 0, 0, 0).Error(), EffectError::SizeMismatch);
    // Must come before the monochrome call below, which succeeds and writes to dst.
    EXPECT_EQ(ColourDifference(dst, before), "");
    // Monochrome does not need base.
    EXPECT_TRUE(proc.ChannelMixer(src.get(), nullptr, &dst, 1, 0, 100, 0, 0, 0));
}

TEST(ChannelShift, RedRightByThree)
{
    auto src = MakePicture(Kind::Noise, 10, 4, 8);
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.ShiftRedLeftRight(src.get(), &dst, 3));
    for (LONG y = 0; y < 4; y++)
        for (LONG x = 0; x < 10; x++) {
            const RGBQUAD d = dst.GetPixelColor(x, y), s = src->GetPixelColor(x, y);
            // Red moves right, so the pixel at x takes the red from x - 3. The first three columns
            // have no such source and become 0 instead of keeping their old red or wrapping round.
            EXPECT_EQ(d.rgbRed, x < 3 ? 0 : src->GetPixelColor(x - 3, y).rgbRed);
            EXPECT_EQ(d.rgbGreen, s.rgbGreen);
        }
    // The source is again src, not the shifted dst. Red at x now comes from x + 3, which for
    // columns 7 to 9 lies past the last column, so they become 0.
    ASSERT_TRUE(proc.ShiftRedLeftRight(src.get(), &dst, -3));
    for (LONG x = 7; x < 10; x++) EXPECT_EQ(dst.GetPixelColor(x, 0).rgbRed, 0);
    CDibImage same(*src);
    ASSERT_TRUE(proc.ShiftGreenUpDown(src.get(), &same, 0));
    EXPECT_EQ(ColourDifference(same, *src), "");
}

TEST(PurpleFringe, ChainedBluePasses)
{
    struct Case {
        RGBQUAD in;
        int blue;
    } cases[] = {{Pixel(255, 255, 255), 255}, {Pixel(128, 128, 128), 24}, {Pixel(50, 50, 50), 0}};
    for (const Case& c : cases) {
        CDibImage img(1, 1, 24), work(1, 1, 24);
        img.SetPixelColor(0, 0, c.in, false);
        CEffectProcessor proc;
        // Works in place, so the green pass below starts from the blue this pass has left. The
        // expected blue is the result of both: 128 ends at 24 and 50 is held at 0. Red must reach
        // work unchanged.
        ASSERT_TRUE(proc.PurpleFringeRedPass(&img, &img, -180));
        ASSERT_TRUE(proc.PurpleFringeGreenPass(&img, &work, -180));
        EXPECT_EQ(work.GetPixelColor(0, 0).rgbBlue, c.blue);
        EXPECT_EQ(work.GetPixelColor(0, 0).rgbRed, c.in.rgbRed);
    }
}

TEST(PurpleFringe, AlphaCarriedToDestination)
{
    CDibImage src(2, 1, 24), dst(2, 1, 24);
    src.AlphaCreate();
    src.AlphaSet(0, 0, 40);
    src.AlphaSet(1, 0, 200);
    dst.AlphaCreate();
    CEffectProcessor proc;
    ASSERT_TRUE(proc.PurpleFringeRedPass(&src, &dst, 0));
    EXPECT_EQ(dst.AlphaGet(0, 0), 40);
    EXPECT_EQ(dst.AlphaGet(1, 0), 200);
    // A source without a plane counts as opaque and is itself left alone.
    CDibImage plainSrc(2, 1, 24);
    ASSERT_TRUE(proc.PurpleFringeGreenPass(&plainSrc, &dst, 0));
    EXPECT_EQ(dst.AlphaGet(0, 0), 255);
    EXPECT_FALSE(plainSrc.AlphaIsValid());
    EXPECT_EQ(proc.PurpleFringeGreenPass(&plainSrc, &dst, 300).Error(), EffectError::BadParameter);
}

}  // namespace
