// Curves, levels, channel tables and the HSL conversions.
#include "EffectPictures.h"
#include "Reference.h"

#include <gtest/gtest.h>

using namespace effecttest;

namespace {

// Gives a table that maps each level to itself, so a test can change a few entries and know what
// the others must still hold.
std::vector<int> Identity()
{
    std::vector<int> t(256);
    for (int i = 0; i < 256; i++) t[size_t(i)] = i;
    return t;
}

TEST(SplineCurve, StraightLineThroughTheCornersMovesOnlyTheMiddleEntry)
{
    // Index 0 of x and y is a placeholder; the points start at index 1 and the count leaves the
    // placeholder out. Here the two points are (0, 0) and (255, 255), and entry 127 is the one
    // that does not come back as itself: it becomes 128.
    std::vector<int> t = Identity();
    const int x[3] = {0, 0, 255}, y[3] = {0, 0, 255};
    ASSERT_TRUE(CEffectProcessor::SplineCurve(2, x, y, t.data()));
    for (int i = 0; i < 256; i++) EXPECT_EQ(t[size_t(i)], i == 127 ? 128 : i) << "entry " << i;
}

TEST(SplineCurve, OnePointFillsTheTableExceptTheLastEntryAt255)
{
    // No curve output is negative, so an entry still at -1 was not written by the call.
    std::vector<int> t(256, -1);
    const int x[2] = {0, 255}, y[2] = {0, 77};
    ASSERT_TRUE(CEffectProcessor::SplineCurve(1, x, y, t.data()));
    for (int i = 0; i < 255; i++) EXPECT_EQ(t[size_t(i)], 77);
    EXPECT_EQ(t[255], -1);
    // With the single point at 100 instead of 255 the last entry is written as well. The table is
    // reused, so entry 255 going from -1 to 77 is the proof.
    const int x2[2] = {0, 100};
    ASSERT_TRUE(CEffectProcessor::SplineCurve(1, x2, y, t.data()));
    EXPECT_EQ(t[255], 77);
}

TEST(SplineCurve, EndsHoldTheFirstAndLastOutputs)
{
    std::vector<int> t = Identity();
    // Entries below the first point (40) repeat its output 10, and entries from the last point
    // (200) on repeat 230. In between, the curve passes exactly through the inner point (128,
    // 140).
    const int x[4] = {0, 40, 128, 200}, y[4] = {0, 10, 140, 230};
    ASSERT_TRUE(CEffectProcessor::SplineCurve(3, x, y, t.data()));
    for (int i = 0; i < 40; i++) EXPECT_EQ(t[size_t(i)], 10);
    for (int i = 200; i < 256; i++) EXPECT_EQ(t[size_t(i)], 230);
    EXPECT_EQ(t[128], 140);
}

TEST(SplineCurve, OvershootIsClampedAndPointsOutsideTheTableAreRefused)
{
    std::vector<int> t = Identity();
    // Outputs that swing 0, 255, 0, 255, the first three points within 40 levels, push a smooth
    // curve beyond the 0 to 255 range, so the clamp has work to do.
    const int x[5] = {0, 0, 20, 40, 255}, y[5] = {0, 0, 255, 0, 255};
    ASSERT_TRUE(CEffectProcessor::SplineCurve(4, x, y, t.data()));
    for (int v : t) EXPECT_TRUE(v >= 0 && v <= 255);
    // The three refusals below must leave the table as the good call made it.
    const std::vector<int> before = t;
    const int bad[3] = {0, 0, 300};
    EXPECT_EQ(CEffectProcessor::SplineCurve(2, bad, y, t.data()).Error(), EffectError::BadParameter);
    EXPECT_EQ(CEffectProcessor::SplineCurve(0, x, y, t.data()).Error(), EffectError::BadParameter);
    // x and y hold five entries, so a count of 255 has to be refused before the points are read.
    EXPECT_EQ(CEffectProcessor::SplineCurve(255, x, y, t.data()).Error(), EffectError::BadParameter);
    EXPECT_EQ(t, before);
}

TEST(Levels, MidpointIsKeptTwoLevelsInsideBlackAndWhite)
{
    // The points are the corners left once the inputs are limited. Mid 1 is raised to 2, two above
    // black 0. Three inputs of 300 become 251, 253 and 255. Black -5 becomes 0, white 2 is raised
    // to 4 to leave room, and mid 128 drops to 2.
    struct Case {
        int black, mid, white;
        std::vector<std::pair<int, int>> points;
    } cases[] = {
        {0, 1, 255, {{0, 0}, {2, 127}, {255, 255}}},
        {300, 300, 300, {{251, 0}, {253, 127}, {255, 255}}},
        {-5, 128, 2, {{0, 0}, {2, 127}, {4, 255}}},
    };
    for (const Case& c : cases) {
        // A fresh table for each case, so an entry that a call fails to write cannot pass on the
        // result of the case before.
        std::vector<int> t = Identity();
        ASSERT_TRUE(CEffectProcessor::LevelsCurve(c.black, c.mid, c.white, t.data()));
        EXPECT_EQ(t, ref::Curve(c.points)) << c.black << " " << c.mid << " " << c.white;
    }
}

TEST(ApplyChannelCurve, ChannelSelectsWhichColourChanges)
{
    auto src = MakePicture(Kind::Noise, 9, 7, 3);
    // 255 - i never equals i for a whole number, so a channel that was inverted can be told from
    // one left alone at whatever noise pixel is read.
    std::vector<int> invert(256);
    for (int i = 0; i < 256; i++) invert[size_t(i)] = 255 - i;
    CEffectProcessor proc;
    // Channel 0 changes all three colours; 1, 2 and 3 change red, green and blue alone.
    for (int channel = 0; channel <= 3; channel++) {
        CDibImage dst(*src);
        ASSERT_TRUE(proc.ApplyChannelCurve(src.get(), &dst, channel, invert.data(), 0));
        const RGBQUAD s = src->GetPixelColor(4, 3), d = dst.GetPixelColor(4, 3);
        EXPECT_EQ(d.rgbRed, channel == 0 || channel == 1 ? 255 - s.rgbRed : s.rgbRed);
        EXPECT_EQ(d.rgbGreen, channel == 0 || channel == 2 ? 255 - s.rgbGreen : s.rgbGreen);
        EXPECT_EQ(d.rgbBlue, channel == 0 || channel == 3 ? 255 - s.rgbBlue : s.rgbBlue);
    }
    // A new copy, because the one in the loop is gone; the refused channel 7 must leave it equal
    // to the source.
    CDibImage dst(*src);
    EXPECT_EQ(proc.ApplyChannelCurve(src.get(), &dst, 7, invert.data(), 0).Error(), EffectError::BadParameter);
    EXPECT_EQ(ColourDifference(dst, *src), "");
}

TEST(ApplyCurves, MasterThenChannelTables)
{
    auto src = Solid(3, 3, Pixel(10, 20, 30));
    std::vector<int> master = Identity(), red = Identity(), green = Identity(), blue = Identity();
    // Red shows the order: 10 becomes 50 in the master table and 50 becomes 60 in the red one.
    // Taken the other way round, red[10] is still 10 and the result would be 50. Green and blue
    // pass the master unchanged, then become 70 and 300 & 255 = 44.
    master[10] = 50;
    red[50] = 60;
    green[20] = 70;
    blue[30] = 300;  // only the low byte counts
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.ApplyCurves(src.get(), &dst, master.data(), red.data(), green.data(), blue.data(), 0));
    const RGBQUAD c = dst.GetPixelColor(1, 1);
    EXPECT_EQ(int(c.rgbRed), 60);
    EXPECT_EQ(int(c.rgbGreen), 70);
    EXPECT_EQ(int(c.rgbBlue), 300 & 255);
}

TEST(SelectionRule, PixelsInTheBoxButOutsideTheMaskKeepTheDestination)
{
    auto src = MakePicture(Kind::Photo, 40, 30, 5);
    AddSelection(*src);
    auto dst = Solid(40, 30, Pixel(1, 2, 3));
    // Each source level maps to 200, so a red of 200 marks a written pixel and a red of 1 an
    // untouched one, whatever the photo holds.
    std::vector<int> t(256, 200);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.ApplyChannelCurve(src.get(), dst.get(), 0, t.data(), 0));
    // Counts the selected pixels, so the test cannot pass with a selection that covers nothing.
    int changed = 0;
    for (LONG y = 0; y < 30; y++)
        for (LONG x = 0; x < 40; x++) {
            const RGBQUAD c = dst->GetPixelColor(x, y);
            if (src->SelectionIsInside(x, y)) {
                EXPECT_EQ(c.rgbRed, 200);
                changed++;
            } else {
                EXPECT_EQ(c.rgbRed, 1) << x << "," << y;
            }
        }
    EXPECT_GT(changed, 0);
    // ignoreSelection: every pixel.
    ASSERT_TRUE(proc.ApplyChannelCurve(src.get(), dst.get(), 0, t.data(), 1));
    EXPECT_EQ(dst->GetPixelColor(0, 0).rgbRed, 200);
}

TEST(Hsl, ConversionsOnBothScales)
{
    const HslColor red = CEffectProcessor::RgbToHsl(Pixel(255, 0, 0));
    EXPECT_DOUBLE_EQ(red.hue, 0.0);
    EXPECT_DOUBLE_EQ(red.saturation, 1.0);
    EXPECT_DOUBLE_EQ(red.lightness, 0.5);
    // Hue is not wrapped to a positive range here: a red leaning to blue lies just below 0.
    EXPECT_LT(CEffectProcessor::RgbToHsl(Pixel(255, 0, 128)).hue, 0.0);
    // Without saturation the hue plays no part, and the lightness is cut, not rounded: 99.7 gives
    // 99.
    const RGBQUAD grey = CEffectProcessor::HslToRgb255(33.0, 0.0, 99.7);
    EXPECT_EQ(grey.rgbRed, 99);
    EXPECT_EQ(grey.rgbGreen, 99);
    EXPECT_EQ(grey.rgbBlue, 99);
    const HslColor h255 = CEffectProcessor::RgbToHsl255(Pixel(0, 0, 255));
    EXPECT_FLOAT_EQ(float(h255.hue), 240.0f);
    EXPECT_FLOAT_EQ(float(h255.saturation), 255.0f);  // 256 limited to 255
    const RGBQUAD back = CEffectProcessor::HslToRgb(red.hue, red.saturation, red.lightness);
    EXPECT_EQ(int(back.rgbRed), 255);
    EXPECT_EQ(int(back.rgbGreen), 0);
    EXPECT_EQ(int(back.rgbBlue), 0);
    // Truncation: the green of yellow comes back one level short.
    const HslColor green = CEffectProcessor::RgbToHsl(Pixel(255, 255, 0));
    EXPECT_EQ(int(CEffectProcessor::HslToRgb(green.hue, green.saturation, green.lightness).rgbGreen), 254);
    // 0.5 * 255 is 127.5, which is cut to 127.
    EXPECT_EQ(int(CEffectProcessor::HslToRgb(0.7, 0.0, 0.5).rgbBlue), 127);
    // The factor is 1/60: a hue of 30 lies halfway up the rising slope, so 10 + 240 / 2 = 130. In
    // the next check -300 wraps round to 60, the top of the slope, which gives 250.
    EXPECT_FLOAT_EQ(CEffectProcessor::HueToChannel255(10, 250, 30), 10 + 240 * 30 * 0.016666668f);
    EXPECT_FLOAT_EQ(CEffectProcessor::HueToChannel255(10, 250, -300), 10 + 240 * 60 * 0.016666668f);
}

}  // namespace
