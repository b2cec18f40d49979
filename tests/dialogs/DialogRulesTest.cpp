// The tool dialogs' rules without windows: how typed numbers are read, the
// colour balance shifts, the mixer's presets and monochrome switches, print
// sizes and matching sides, the colour limit, the file-name rule and the
// opacity percent.
#include "dialogs/ColorBalanceShifts.h"
#include "dialogs/ColorLimit.h"
#include "dialogs/DialogNumbers.h"
#include "dialogs/EditCoupling.h"
#include "dialogs/MixerPresets.h"
#include "dialogs/PrintUnits.h"
#include "dialogs/ToolFileNames.h"
#include "document/OpacityPercent.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

namespace {

// Exercises the small calculations behind the tool dialogs, one group of tests per header, with no
// window or dialog object. Most tests run a table of inputs and expected results through a free
// function. The coupling, shift and mixer tests instead change one object step by step, so the
// order of their statements matters. Many rows sit at a limit: integer extremes, zero divisors,
// values past a range, and results that fall between two whole numbers.
TEST(DialogNumbers, LeadingNumbersAreReadWithoutOverflow)
{
    // Blanks and a sign are accepted first, then reading ends at the first character that is no
    // digit. Text without digits gives 0, and a number too large for an int stops at INT_MAX or
    // INT_MIN instead of wrapping.
    const struct {
        const wchar_t* text;
        int value;
    } ints[] = {
        {L"150", 150},          {L"  -42abc", -42},        {L"+7", 7},          {L"abc", 0},
        {L"", 0},               {L"-", 0},                 {L"2147483647", INT_MAX},
        {L"2147483648", INT_MAX}, {L"99999999999999999999", INT_MAX}, {L"-99999999999999999999", INT_MIN},
        {L"-2147483648", INT_MIN},
    };
    for (const auto& c : ints) EXPECT_EQ(c.value, LeadingInt(c.text)) << CString(c.text).ToUtf8();
    // Unlike the integers, a double out of range gives 0 rather than the nearest limit. The words
    // inf and nan also give 0, so no infinite or undefined value reaches later arithmetic.
    const struct {
        const wchar_t* text;
        double value;
    } doubles[] = {{L"211.67", 211.67}, {L" 2.5cm", 2.5}, {L"x", 0}, {L"inf", 0}, {L"nan", 0}, {L"1e999", 0}, {L"-3", -3}};
    for (const auto& c : doubles) EXPECT_DOUBLE_EQ(c.value, LeadingDouble(c.text)) << CString(c.text).ToUtf8();
}

TEST(EditCoupling, QuietForTheScopeOnly)
{
    EditCoupling coupling;
    EXPECT_TRUE(coupling.TakesEdits());
    {
        // The guard works by its lifetime: edits are refused from its construction until the
        // closing brace destroys it. Without a name it would be a temporary that ends at once, and
        // the next check would fail.
        EditCoupling::Quiet quiet(coupling);
        EXPECT_FALSE(coupling.TakesEdits());
    }
    EXPECT_TRUE(coupling.TakesEdits());
}

TEST(ColorBalanceShifts, StoresPerRangeAndAxisWithinTheRoutinesRange)
{
    ColorBalanceShifts shifts;
    // Store returns the value it kept, limited to -100 to 100, so a caller can show what was
    // really stored.
    EXPECT_EQ(100, shifts.Store(kToneMidtones, kAxisCyanRed, 150));
    EXPECT_EQ(-100, shifts.Store(kToneShadows, kAxisYellowBlue, INT_MIN));
    EXPECT_EQ(-35, shifts.Store(kToneHighlights, kAxisMagentaGreen, -35));
    // The table is indexed by tone range first and axis second; swapping them would read another
    // shift.
    EXPECT_EQ(100, shifts.Table()[kToneMidtones][kAxisCyanRed]);
    EXPECT_EQ(0, shifts.Get(kToneMidtones, kAxisYellowBlue));
    EXPECT_EQ(-100, shifts.Get(kToneShadows, kAxisYellowBlue));
    EXPECT_EQ(-35, shifts.Get(kToneHighlights, kAxisMagentaGreen));
    shifts.Reset();
    for (int r = 0; r < 3; ++r)
        for (int a = 0; a < 3; ++a) EXPECT_EQ(0, shifts.Get(r, a));
}

TEST(MixerPresets, PresetsAndMonochromeSwitches)
{
    // Rows 0 and 7 are only fillers, because those presets are not monochrome and their weights
    // are not compared. The weights in rows 1 to 6 add up to 100, as in -70 + 200 - 30.
    const int expected[8][4] = {{0}, {50, 50, 0, 0}, {100, 0, 0, 0}, {0, 100, 0, 0},
                                {0, 0, 100, 0}, {34, 66, 0, 0}, {-70, 200, -30, 0}, {0}};
    for (int preset = 0; preset < kMixPresets; ++preset) {
        // Filled with 9 so that a preset which left out its zero weights would be noticed.
        int weights[4] = {9, 9, 9, 9};
        const bool mono = MonochromePreset(preset, weights);
        EXPECT_EQ(preset >= 1 && preset <= 6, mono) << preset;
        if (mono) {
            for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[preset][i], weights[i]) << preset;
        }
    }
    MixTable table = MixTable::Identity();
    EXPECT_EQ(100, table.row[kMixRed][0]);
    EXPECT_EQ(100, table.row[kMixGreen][1]);
    EXPECT_EQ(100, table.row[kMixBlue][2]);
    EXPECT_EQ(0, table.row[kMixMono][0]);
    // All rows take the same 40, 40, 20, 0 mix, the monochrome row included.
    SwitchToMonochrome(table);
    for (const auto& row : table.row) {
        EXPECT_EQ(40, row[0]);
        EXPECT_EQ(40, row[1]);
        EXPECT_EQ(20, row[2]);
        EXPECT_EQ(0, row[3]);
    }
    // The monochrome row now differs from the colour rows, and red gets a 5 of its own. Switching
    // back must copy the monochrome row over red, green and blue, so that 5 is lost.
    table.row[kMixMono][0] = -70;
    table.row[kMixMono][1] = 200;
    table.row[kMixRed][0] = 5;
    SwitchToColour(table);
    for (int r = kMixRed; r <= kMixBlue; ++r) {
        EXPECT_EQ(-70, table.row[r][0]);
        EXPECT_EQ(200, table.row[r][1]);
    }
}

// Rounds to two decimals as text, so the tests compare shown digits and not exact doubles. The
// buffer holds 31 characters and the terminator; snprintf cuts anything longer.
std::string TwoDecimals(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%1.2f", value);
    return text;
}

TEST(PrintUnits, PrintSizesAndPixelsAtAResolution)
{
    // 1600 x 1200 at 96 dpi is 423.33 x 317.50 mm; 800 x 600 is 211.67 x
    // 158.75 mm, 21.17 x 15.88 cm, 8.33 x 6.25 in.
    const struct {
        int pixels, dpi, unit;
        const char* shown;
    } cases[] = {
        {1600, 96, kUnitMillimetre, "423.33"}, {1200, 96, kUnitMillimetre, "317.50"},
        {800, 96, kUnitMillimetre, "211.67"},  {600, 96, kUnitMillimetre, "158.75"},
        {800, 96, kUnitCentimetre, "21.17"},   {600, 96, kUnitCentimetre, "15.88"},
        {800, 96, kUnitInch, "8.33"},          {600, 96, kUnitInch, "6.25"},
        {800, 0, kUnitInch, "0.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, TwoDecimals(PixelsToPrint(c.pixels, c.dpi, c.unit))) << c.pixels;
    // 8.3333334 inches is a little over 800 / 96, so truncation gives 800 and not 799. The
    // millimetre line below comes to about 799.97 and loses its fraction.
    EXPECT_EQ(800, PrintToPixels(8.3333334, 96, kUnitInch));
    EXPECT_EQ(799, PrintToPixels(211.66, 96, kUnitMillimetre));  // truncated towards zero
    EXPECT_EQ(600, PrintToPixels(15.875, 96, kUnitCentimetre));
    EXPECT_EQ(0, PrintToPixels(-3, 96, kUnitInch));
    // The limit has to apply before the conversion to int, because converting a double outside the
    // int range is undefined.
    EXPECT_EQ(kPixelCountLimit, PrintToPixels(1e300, 96, kUnitInch));
    EXPECT_EQ(kPixelCountLimit, PrintToPixels(1e9, 2000000000, kUnitInch));
}

TEST(PrintUnits, MatchingSidesAreTakenIn64Bits)
{
    // The result is side * other / base: 800 * 1200 / 1600 = 600. A base of 0 gives 0 instead of a
    // division.
    EXPECT_EQ(600, MatchingSide(800, 1600, 1200));
    EXPECT_EQ(74, MatchingSide(99, 4, 3));  // 74.25 truncated
    // 100000 x 30000 overflows an int product.
    EXPECT_EQ(30000, MatchingSide(100000, 100000, 30000));
    EXPECT_EQ(kPixelCountLimit, MatchingSide(INT_MAX, 1, 30000));
    EXPECT_EQ(0, MatchingSide(500, 0, 300));
    EXPECT_DOUBLE_EQ(158.75, MatchingPrintSide(211.66666666666666, 1600, 1200));
    EXPECT_DOUBLE_EQ(0.0, MatchingPrintSide(5, 0, 1200));
}

TEST(ColorLimit, BoundOfTheDepthAndTheTickedLimit)
{
    // The bound is 2 to the power of the bits, so 8 bits allow 256 colours and 4 allow 16. The
    // typed number counts only when ticked, and then only up to that bound: 100 at 4 bits becomes
    // 16.
    const struct {
        int bits;
        bool ticked;
        long long typed;
        int limit;
    } cases[] = {
        {8, false, 1000, 256}, {4, false, 3, 16}, {1, false, 2, 2},     {8, true, 12, 12},  {8, true, 200, 200},
        {8, true, 1000, 256},  {4, true, 100, 16}, {1, true, 3, 2},     {1, true, 2, 2},    {4, true, 2, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(c.limit, ColorLimitFor(c.bits, c.ticked, c.typed)) << c.bits << " " << c.typed;
}

TEST(ToolFileNames, TheExtensionIsReplacedInTheFileNameOnly)
{
    // Only a dot after the last slash or backslash starts an extension. Cutting at the last dot of
    // the whole path would turn C:\my.presets\warm into C:\my.clv.
    const struct {
        const wchar_t* chosen;
        const wchar_t* written;
    } cases[] = {
        {L"C:\\presets\\warm.txt", L"C:\\presets\\warm.clv"},
        {L"C:\\presets\\warm", L"C:\\presets\\warm.clv"},
        {L"C:\\presets\\a.b.txt", L"C:\\presets\\a.b.clv"},
        {L"C:\\my.presets\\warm", L"C:\\my.presets\\warm.clv"},
        {L"C:/my.presets/warm", L"C:/my.presets/warm.clv"},
        {L"warm.clv", L"warm.clv"},
    };
    for (const auto& c : cases) EXPECT_EQ(CString(c.written), WithExtension(c.chosen, L".clv")) << CString(c.chosen).ToUtf8();
}

TEST(OpacityPercent, PercentAndByteBothWays)
{
    // Percents outside 0 to 100 are limited first. The fractions pin the rounding: 1 percent is
    // 2.55 and becomes 3, while 50 percent is 127.5 and becomes 127, so neither plain truncation
    // nor rounding halves up fits both rows.
    const struct {
        int percent;
        BYTE opacity;
    } toByte[] = {{100, 255}, {50, 127}, {0, 0}, {1, 3}, {20, 51}, {-5, 0}, {200, 255}};
    for (const auto& c : toByte) EXPECT_EQ(c.opacity, PercentToOpacity(c.percent)) << c.percent;
    EXPECT_EQ(50, OpacityToPercent(128));
    EXPECT_EQ(100, OpacityToPercent(255));
    // Unchanged, the layer keeps its byte; changed, the rule gives it.
    EXPECT_EQ(128, CommittedOpacity(50, 128));
    EXPECT_EQ(127, CommittedOpacity(50, 255));
    EXPECT_EQ(255, CommittedOpacity(100, 255));
    EXPECT_EQ(51, CommittedOpacity(20, 128));
}

}  // namespace
