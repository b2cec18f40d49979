// The numbers of the slider rows: what the edits show, which position a
// typed text asks for, and the edits that keep their text inside limits.
#include "panels/SliderPanelRows.h"
#include "panels/SliderValue.h"
#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using testsupport::Narrow;

// Each case checks one position two ways: as the text the edit shows and as the number behind it.
// The two need not have the same decimals. Hundredths writes three of them, so position 29 shows
// "0.290" while its value is 29 / 100 = 0.29.
TEST(SliderValueTest, ShowsEachFormatAsItsPanelsDo)
{
    struct Case {
        ValueFormat format;
        int position;
        const char* shown;
        double parameter;
    } cases[] = {
        {ValueFormat::Whole, 80, "80", 80},         {ValueFormat::Whole, 0, "0", 0},
        {ValueFormat::Tenths, 30, "3.0", 3.0},      {ValueFormat::Tenths, 125, "12.5", 12.5},
        {ValueFormat::Tenths, 2500, "250.0", 250},  {ValueFormat::Hundredths, 10, "0.100", 0.1},
        {ValueFormat::Hundredths, 29, "0.290", 0.29}, {ValueFormat::Hundredths, 50, "0.500", 0.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown, Narrow(FormatPosition(c.format, c.position))) << c.position;
        // A tolerance of a few units in the last place, since fractions such as 0.29 have no exact
        // binary form.
        EXPECT_DOUBLE_EQ(c.parameter, ScaledValue(c.format, c.position)) << c.position;
    }
}

// Text is scaled to positions, rounded, then held inside min..max. "12.46" in tenths is 124.6 and
// rounds to 125; "0.57" in hundredths is 57 and stops at the maximum, 50. Leading blanks and
// trailing letters are passed over, so "  42abc" still gives 42.
TEST(SliderValueTest, TypedTextGoesToTheNearestPositionInsideTheRange)
{
    struct Case {
        ValueFormat format;
        const wchar_t* text;
        // Limits in slider positions, not in the units of the text: 10 to 2500 in tenths means 1.0
        // to 250.0.
        int min, max;
        int position;
    } cases[] = {
        // The tenth a released slider wrote stays (not 12.0).
        {ValueFormat::Tenths, L"12.5", 10, 2500, 125},
        // A typed hundredth rounds to the nearest tenth.
        {ValueFormat::Tenths, L"12.46", 10, 2500, 125},
        {ValueFormat::Tenths, L"13", 10, 2500, 130},
        // "0.290" is 29, not 28.
        {ValueFormat::Hundredths, L"0.290", 1, 50, 29},
        {ValueFormat::Hundredths, L"0.57", 1, 50, 50},
        {ValueFormat::Whole, L"80", 0, 255, 80},
        {ValueFormat::Whole, L"  42abc", 0, 255, 42},
        // Above the range: the maximum; below, letters or empty: the minimum.
        {ValueFormat::Whole, L"999", 0, 255, 255},
        {ValueFormat::Tenths, L"300", 10, 2500, 2500},
        {ValueFormat::Whole, L"abc", 1, 50, 1},
        {ValueFormat::Whole, L"", 1, 50, 1},
        {ValueFormat::Whole, L"-7", 0, 255, 0},
        // Digit strings far beyond int and huge decimals saturate.
        {ValueFormat::Whole, L"99999999999999999999999999", 0, 255, 255},
        {ValueFormat::Tenths, L"4294967296.5", 10, 2500, 2500},
        {ValueFormat::Whole, L"-99999999999999999999999999", 0, 255, 0},
        {ValueFormat::Whole, L"2147483648", INT_MIN, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.position, ParsePosition(c.format, c.text, c.min, c.max)) << Narrow(c.text);
}

// Runs over the real panel specs, so a new row is covered as soon as AllSliderPanelSpecs lists it.
// A row whose format loses a position between writing and reading stops the test at that position.
TEST(SliderValueTest, EveryRowOfEveryPanelReadsBackEachPositionItShows)
{
    for (const SliderPanelSpec* spec : AllSliderPanelSpecs())
        for (const SliderRowSpec& row : spec->rows)
            for (int pos = row.min; pos <= row.max; ++pos) {
                const CString shown = FormatPosition(row.format, pos);
                ASSERT_EQ(pos, ParsePosition(row.format, shown, row.min, row.max))
                    << Narrow(spec->resourceName) << " row " << row.slider << " shows " << Narrow(shown);
                // Rows that keep their text are read by CheckTypedText too, against
                // textMin..textMax, which can be wider than the slider's range. These limits must
                // still take in every position the slider can show, or its own text would be
                // rewritten.
                if (row.keepsText) {
                    const TypedText typed = CheckTypedText(row.format, shown, row.textMin, row.textMax);
                    ASSERT_FALSE(typed.rewrite) << Narrow(shown);
                    ASSERT_EQ(pos, typed.position) << Narrow(shown);
                }
            }
}

// Text is replaced only when typing more cannot bring it inside the limits. With 0.01 to 0.5,
// "0.0" may still become "0.05" and stays, but "0.00" has used up its hundredths and turns into
// "0.01". A position comes back either way, clamped, so the slider always has a valid place.
TEST(SliderValueTest, KeptTextIsRewrittenOnlyWhenItCanNoLongerBecomeValid)
{
    struct Case {
        ValueFormat format;
        const wchar_t* text;
        int min, max;
        bool rewrite;
        // Shorter than what FormatPosition shows: "0.5", not "0.500".
        const char* rewritten;
        int position;
    } cases[] = {
        // The noise-removal strength, 0.01 to 0.5.
        {ValueFormat::Hundredths, L"0.9", 1, 50, true, "0.5", 50},
        {ValueFormat::Hundredths, L"3", 1, 50, true, "0.5", 50},
        {ValueFormat::Hundredths, L"0.001", 1, 50, true, "0.01", 1},
        {ValueFormat::Hundredths, L"0.00", 1, 50, true, "0.01", 1},
        {ValueFormat::Hundredths, L"abc", 1, 50, true, "0.01", 1},
        {ValueFormat::Hundredths, L"-0.2", 1, 50, true, "0.01", 1},
        // On the way to 0.2: left alone, the slider at its minimum meanwhile.
        {ValueFormat::Hundredths, L"0", 1, 50, false, "", 1},
        {ValueFormat::Hundredths, L"0.", 1, 50, false, "", 1},
        {ValueFormat::Hundredths, L"0.0", 1, 50, false, "", 1},
        {ValueFormat::Hundredths, L"", 1, 50, false, "", 1},
        {ValueFormat::Hundredths, L"0.2", 1, 50, false, "", 20},
        {ValueFormat::Hundredths, L"0.5", 1, 50, false, "", 50},
        // The repeats, 0 to 10 in the text (the slider stops at 1).
        {ValueFormat::Whole, L"25", 0, 10, true, "10", 10},
        {ValueFormat::Whole, L"-3", 0, 10, true, "0", 0},
        {ValueFormat::Whole, L"-", 0, 10, true, "0", 0},
        {ValueFormat::Whole, L"0", 0, 10, false, "", 0},
        {ValueFormat::Whole, L"7", 0, 10, false, "", 7},
    };
    for (const Case& c : cases) {
        const TypedText typed = CheckTypedText(c.format, c.text, c.min, c.max);
        EXPECT_EQ(c.rewrite, typed.rewrite) << Narrow(c.text);
        // Checked in every case, so the text must also come back empty when nothing is rewritten.
        EXPECT_EQ(c.rewritten, Narrow(typed.text)) << Narrow(c.text);
        EXPECT_EQ(c.position, typed.position) << Narrow(c.text);
    }
}

}  // namespace
