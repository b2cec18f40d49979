// The click retouch panels' click and the tilt panel's angle rules.
#include "brushpanels/ClickRetouchPanels.h"
#include "brushpanels/TiltAngle.h"

#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

namespace {

// A grey picture with a red disc (an eye) and a dark spot.
CDibImage Face()
{
    CDibImage picture(40, 30, 24);
    for (LONG y = 0; y < 30; ++y)
        for (LONG x = 0; x < 40; ++x) {
            RGBQUAD c{150, 150, 150, 0};
            // RGBQUAD lists blue first, so {30, 30, 230} is a strong red. The test x² + y² <= 9
            // around (10, 15) gives a disc of radius 3, for example x from 7 to 13 on row 15.
            if ((x - 10) * (x - 10) + (y - 15) * (y - 15) <= 9) c = RGBQUAD{30, 30, 230, 0};
            if (x == 30 && y == 15) c = RGBQUAD{40, 40, 40, 0};
            picture.SetPixelColor(x, y, c);
        }
    return picture;
}

TEST(ClickRetouchPanels, AClickRunsTheRoutineOnlyOnThePicture)
{
    CEffectProcessor fx;
    struct Case {
        UINT panel;
        int x, y;
        std::vector<int> positions;
    };
    const Case cases[] = {{kRedEyePanel, 10, 15, {10, 70}}, {kRemoveSpotPanel, 30, 15, {3, 25}}};
    for (const Case& c : cases) {
        const SliderPanelSpec* spec = FindClickRetouchPanelSpec(c.panel);
        // A null spec ends the whole test here, so the unguarded lookups after the loop run only
        // once both panels are known to have one.
        ASSERT_NE(nullptr, spec);
        PanelValues values;
        values.positions = c.positions;
        // Both pictures are made anew for each panel, so one routine's change cannot reach the
        // next case.
        const CDibImage before = Face();
        CDibImage work = Face();
        // Off the picture the preview reports (-1, -1): nothing happens.
        EXPECT_FALSE(RetouchAtClick(fx, c.panel, work, false, -1, -1, values));
        EXPECT_FALSE(RetouchAtClick(fx, c.panel, work, true, -1, -1, values));
        EXPECT_EQ(work.GetPixelColor(c.x, c.y).rgbRed, before.GetPixelColor(c.x, c.y).rgbRed);
        ASSERT_TRUE(RetouchAtClick(fx, c.panel, work, true, c.x, c.y, values)) << c.panel;
        const RGBQUAD after = work.GetPixelColor(c.x, c.y), was = before.GetPixelColor(c.x, c.y);
        // Red and green are packed into one number, so a change in either shows: the disc starts
        // at 230 + 30 * 256 = 7910, the spot at 40 + 40 * 256 = 10280. Blue is not looked at.
        EXPECT_NE(after.rgbRed + after.rgbGreen * 256, was.rgbRed + was.rgbGreen * 256) << c.panel;
        // The other routine's mark is left alone.
        EXPECT_EQ(work.GetPixelColor(0, 0).rgbRed, 150);
    }
    // The ranges the panels start with.
    EXPECT_EQ(FindClickRetouchPanelSpec(kRedEyePanel)->rows[0].def, 10);
    EXPECT_EQ(FindClickRetouchPanelSpec(kRemoveSpotPanel)->rows[1].max, 25);
}

TEST(TiltAngle, TypedTextReadsAsAWholeNumberWithinOneTurn)
{
    struct Case {
        const wchar_t* text;
        bool number;
        int value;
        // True just where the number was cut to the limit; "+12" reads as 12 and needs no rewrite.
        bool rewrite;
    };
    // Typed numbers past a turn are clamped, not wrapped: 400 gives 360, not 40. Digits too many
    // for an int still end at the limit of their sign, and a space on either side makes the text
    // no number.
    const Case cases[] = {
        {L"0", true, 0, false},      {L"45", true, 45, false},     {L"-45", true, -45, false},
        {L"360", true, 360, false},  {L"400", true, 360, true},    {L"-361", true, -360, true},
        {L"+12", true, 12, false},   {L"", false, 0, false},       {L"-", false, 0, false},
        {L"+", false, 0, false},     {L"12abc", false, 0, false},  {L"abc", false, 0, false},
        {L" 5", false, 0, false},    {L"5 ", false, 0, false},     {L"99999999999999999999999", true, 360, true},
        {L"-99999999999999999999999", true, -360, true},
    };
    for (const Case& c : cases) {
        const TypedAngle typed = ReadTypedAngle(c.text);
        EXPECT_EQ(typed.number, c.number) << CString(c.text).ToUtf8();
        // Without a number the value and rewrite columns are only filler, so they are not
        // compared.
        if (!c.number) continue;
        EXPECT_EQ(typed.value, c.value) << CString(c.text).ToUtf8();
        EXPECT_EQ(typed.rewrite, c.rewrite) << CString(c.text).ToUtf8();
    }
    EXPECT_FALSE(ReadTypedAngle(nullptr).number);
}

TEST(TiltAngle, RotationsBeyondATurnShowWithinIt)
{
    struct Case {
        float rotation;
        float within;
        int shown;
    };
    // Here whole turns are taken off instead: -380.5 + 360 = -20.5, shown as -20 because the
    // fraction is cut toward zero. Exactly 360 and -360 stay as they are, while 720 becomes 0.
    const Case cases[] = {
        {0.0f, 0.0f, 0},        {-12.7f, -12.7f, -12},  {359.9f, 359.9f, 359}, {360.0f, 360.0f, 360},
        {-360.0f, -360.0f, -360}, {-380.5f, -20.5f, -20}, {720.0f, 0.0f, 0},     {725.25f, 5.25f, 5},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(WithinOneTurn(c.rotation), c.within) << c.rotation;
        // ShownAngle gets the raw rotation, not the result of WithinOneTurn, so it has to bring
        // 725.25 down to 5 by itself.
        EXPECT_EQ(ShownAngle(c.rotation), c.shown) << c.rotation;
    }
}

}  // namespace
