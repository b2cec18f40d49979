// The numbers the tone, light, film and style panels give their routines,
// the gamma edit's text rule, where the new row shapes put controls and
// where the purple-fantasy clouds go for a whole-picture render.
#include "imagelib/DibImage.h"
#include "panels/SelectionBoxLayer.h"
#include "panels/SliderPanelFamilies.h"
#include "panels/ToneValues.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ToneValuesTest, LightRatioLevelsFromShadowMidtoneAndHighlight)
{
    struct Case {
        int shadow, midtone, highlight;
        int black, mid, white;
    } cases[] = {
        {27, 62, 24, 68, 155, 210},  // the defaults
        {0, 0, 0, 0, 1, 255},
        {50, 50, 50, 126, 158, 191},
        {0, 100, 100, 0, 1, 2},
        {100, 0, 0, 253, 254, 255},
        {100, 100, 100, 253, 254, 255},
    };
    for (const Case& c : cases) {
        const LevelPoints levels = LightRatioLevels(c.shadow, c.midtone, c.highlight);
        EXPECT_EQ(c.black, levels.black) << c.shadow << " " << c.midtone << " " << c.highlight;
        EXPECT_EQ(c.mid, levels.mid) << c.shadow << " " << c.midtone << " " << c.highlight;
        EXPECT_EQ(c.white, levels.white) << c.shadow << " " << c.midtone << " " << c.highlight;
    }
    // Every setting keeps black < mid < white inside 0..255.
    for (int s = 0; s <= 100; s += 5)
        for (int m = 0; m <= 100; m += 5)
            for (int h = 0; h <= 100; h += 5) {
                const LevelPoints l = LightRatioLevels(s, m, h);
                ASSERT_TRUE(l.black >= 0 && l.black < l.mid && l.mid < l.white && l.white <= 255) << s << m << h;
            }
}

TEST(ToneValuesTest, SoftnessColorizeLightnessAndStudioArguments)
{
    EXPECT_EQ(30, LambencySoftness(0));
    EXPECT_EQ(51, LambencySoftness(30));
    EXPECT_EQ(65, LambencySoftness(50));
    EXPECT_EQ(100, LambencySoftness(100));

    // Hue/saturation while colorizing, monotone and night vision.
    EXPECT_EQ(21, ColorizeHue(30, 360));
    EXPECT_EQ(85, ColorizeHue(120, 360));
    EXPECT_EQ(0, ColorizeHue(0, 360));
    EXPECT_EQ(255, ColorizeHue(360, 360));
    EXPECT_EQ(63, ColorizeSaturation(25));
    EXPECT_EQ(255, ColorizeSaturation(100));
    EXPECT_EQ(-255, LightnessOf(-100));
    EXPECT_EQ(-127, LightnessOf(-50));
    EXPECT_EQ(255, LightnessOf(100));

    EXPECT_EQ(27, StudioStrength(55, 0.5));
    EXPECT_EQ(50, StudioStrength(100, 0.5));
    EXPECT_EQ(80, StudioStrength(100, 0.8));

    EXPECT_EQ(0x00FFFFFFu, ChannelColour(255, 255, 255));
    EXPECT_EQ(0x00332211u, ChannelColour(0x11, 0x22, 0x33));
    EXPECT_FLOAT_EQ(0.101f, GammaOf(101));
    EXPECT_FLOAT_EQ(1.0f, GammaOf(1000));
}

// Every text the gamma edit shows reads back as its own position (a
// truncating read gave one position less for about half of them).
TEST(ToneValuesTest, GammaTextsRoundTripAndTypingIsRewrittenOnlyWhenHopeless)
{
    for (int pos = 100; pos <= 5000; ++pos) {
        const CString shown = FormatPosition(ValueFormat::Thousandths, pos);
        ASSERT_EQ(pos, ParsePosition(ValueFormat::Thousandths, shown, 100, 5000)) << pos;
        const TypedText typed = CheckTypedText(ValueFormat::Thousandths, shown, 100, 5000);
        ASSERT_FALSE(typed.rewrite) << pos;
        ASSERT_EQ(pos, typed.position);
    }
    struct Case {
        const wchar_t* text;
        bool rewrite;
        const char* rewritten;
        int position;
    } cases[] = {
        {L"2.5", false, "", 2500},  {L"0.1234", false, "", 123}, {L"0.102", false, "", 102},
        {L"9", true, "5", 5000},    {L"abc", true, "0.1", 100},  {L"-1", true, "0.1", 100},
        {L"0.05", true, "0.1", 100},
        // On the way to 0.5: left alone, the clamped value rendered meanwhile.
        {L"0", false, "", 100},     {L"0.", false, "", 100},     {L"", false, "", 100},
        {L"0.5", false, "", 500},
    };
    for (const Case& c : cases) {
        const TypedText typed = CheckTypedText(ValueFormat::Thousandths, c.text, 100, 5000);
        EXPECT_EQ(c.rewrite, typed.rewrite) << CString(c.text).ToUtf8();
        if (c.rewrite) {
            EXPECT_EQ(c.rewritten, typed.text.ToUtf8());
        }
        EXPECT_EQ(c.position, typed.position) << CString(c.text).ToUtf8();
    }
}

TEST(ToneValuesTest, TwoColumnRowsAndInsetEditsStandWhereTheirPanelsSay)
{
    const StripMetrics m;
    const RECT area = {100, 500, 600, 572};
    // Two columns of (500 - 20) / 2 = 240 with a 20 pixel gutter.
    EXPECT_EQ(CRect(100, 500, 340, 572), ColumnArea(area, 0));
    EXPECT_EQ(CRect(360, 500, 600, 572), ColumnArea(area, 1));
    const SliderPanelSpec& twoTone = *FindSliderPanelSpec(kTwoTonePanel);
    EXPECT_EQ(3, twoTone.RowLines());
    EXPECT_EQ(0, twoTone.LineOf(3));
    EXPECT_EQ(2, twoTone.LineOf(5));

    // Hue/saturation: the edit at the right edge - 82, the slider ending a
    // gap before it.
    const SliderPanelSpec& hue = *FindSliderPanelSpec(kHubAndSatPanel);
    RowRects rects = PlaceSpecRow(m, area, 500, hue.rows[0], 12);
    EXPECT_EQ(CRect(518, 500, 548, 520), rects.edit);
    EXPECT_EQ(506, rects.slider.right);
    EXPECT_EQ(100 + 43 + 12, rects.slider.left);

    // The monotone strip: from left + 24 + gap to right - 30 - gap, 23 high
    // and 2 below the row's top; the edit at right - 40.
    const SliderPanelSpec& mono = *FindSliderPanelSpec(kSingleColorPanel);
    rects = PlaceSpecRow(m, area, 500, mono.rows[0], 12);
    EXPECT_EQ(CRect(136, 502, 558, 525), rects.slider);
    EXPECT_EQ(CRect(560, 500, 590, 520), rects.edit);

    // The LOMO strip: left + gap + 47 to right - gap - 23, a pixel above.
    const SliderPanelSpec& lomo = *FindSliderPanelSpec(kLomoPanel);
    rects = PlaceSpecRow(m, area, 500, lomo.rows[3], 12);
    EXPECT_EQ(CRect(159, 499, 565, 522), rects.slider);
    EXPECT_EQ(CRect(570, 500, 600, 520), rects.edit);
}

// A selection as wide as the picture: the box-sized clouds go to the box,
// not to the picture's first rows.
TEST(ToneValuesTest, PurpleCloudsArePlacedAtTheSelectionBox)
{
    CDibImage whole(DWORD(20), DWORD(10), 24), clouds(DWORD(20), DWORD(4), 24);
    for (LONG y = 0; y < 4; ++y)
        for (LONG x = 0; x < 20; ++x) clouds.SetPixelColor(x, y, RGBQUAD{BYTE(x + 1), BYTE(y + 1), 200, 0});
    ASSERT_TRUE(whole.SelectionCreate());
    ASSERT_TRUE(whole.SelectionAddRect(RECT{0, 3, 20, 7}));
    RECT box;
    whole.SelectionGetBox(box);
    const LONG bottom = std::min(box.top, box.bottom);
    CDibImage placed;
    ASSERT_TRUE(PlaceAtSelectionBox(clouds, whole, placed));
    ASSERT_EQ(20u, placed.GetWidth());
    ASSERT_EQ(10u, placed.GetHeight());
    for (LONG y = 0; y < 10; ++y)
        for (LONG x = 0; x < 20; ++x) {
            const bool inBox = y >= bottom && y < bottom + 4;
            const RGBQUAD got = placed.GetPixelColor(x, y);
            EXPECT_EQ(inBox ? 200 : 0, got.rgbRed) << x << "," << y;
            if (inBox) {
                EXPECT_EQ(x + 1, got.rgbBlue);
            }
        }
}

}  // namespace
