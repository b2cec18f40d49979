// Numbers typed into edits: reading a text as one number (never
// overflowing), the slider edit's judgement of its text, a number still
// being typed, and the spin box's steps and typed-text rule.
#include "skin/NumberText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Runs tables of typed texts through the parsing, judging and stepping functions and compares what
// each returns. ParseWholeNumber is checked on its own first; the later tests pin down the
// policies for sliders and spin boxes, which differ on the same text: a slider reports a number
// outside its bounds, while a spin box pulls it to the nearest bound. The functions are called
// directly with their bounds, without any edit control.
TEST(NumberText, ReadingANumber)
{
    struct Case {
        const wchar_t* text;
        bool hasNumber, trailing;
        int value;
    };
    // Leading blanks are skipped, but a blank after the digits counts as trailing text. Without a
    // digit all three results stay at false, false and 0, even for "abc". 2147483648 is one more
    // than INT_MAX and saturates, whereas -2147483648 is exactly INT_MIN.
    const Case cases[] = {
        {L"15", true, false, 15},
        {L"-5", true, false, -5},
        {L"+7", true, false, 7},
        {L"  42", true, false, 42},
        {L"12abc", true, true, 12},
        {L"3 ", true, true, 3},
        {L"", false, false, 0},
        {L"-", false, false, 0},
        {L"abc", false, false, 0},
        {L"99999999999999999999", true, false, INT_MAX},
        {L"-99999999999999999999", true, false, INT_MIN},
        {L"2147483648", true, false, INT_MAX},
        {L"-2147483648", true, false, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        const ParsedNumber n = ParseWholeNumber(c.text);
        EXPECT_EQ(c.hasNumber, n.hasNumber);
        EXPECT_EQ(c.trailing, n.trailing);
        EXPECT_EQ(c.value, n.value);
    }
}

TEST(NumberText, SliderEditJudgesItsText)
{
    struct Case {
        const wchar_t* text;
        SliderTextCheck want;
    };
    // Both bounds are inclusive. A single sign is kept apart from other unusable text, so "-" and
    // "--" get different answers.
    const Case cases[] = {
        {L"15", SliderTextCheck::Valid},
        {L"0", SliderTextCheck::Valid},
        {L"100", SliderTextCheck::Valid},
        {L"150", SliderTextCheck::OutOfRange},
        {L"-5", SliderTextCheck::OutOfRange},
        {L"", SliderTextCheck::NotANumber},
        {L"1a", SliderTextCheck::NotANumber},
        {L"a", SliderTextCheck::NotANumber},
        {L"-", SliderTextCheck::LoneSign},
        {L"+", SliderTextCheck::LoneSign},
        {L"--", SliderTextCheck::NotANumber},
        {L"99999999999999999999999999999999999999999999", SliderTextCheck::OutOfRange},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(c.want), int(CheckSliderText(c.text, 0, 100))) << CString(c.text).ToUtf8();
    // A pasted text far longer than any buffer is judged whole.
    CString longText;
    for (int i = 0; i < 5000; ++i) longText += L'7';
    EXPECT_EQ(int(SliderTextCheck::OutOfRange), int(CheckSliderText(longText, 0, 100)));
    // The digits before the x are already out of range, yet the answer becomes NotANumber:
    // trailing text outranks the range.
    longText += L'x';
    EXPECT_EQ(int(SliderTextCheck::NotANumber), int(CheckSliderText(longText, 0, 100)));
}

// What may still become a number waits; a digit, or anything a number
// cannot start with, ends the typing's grace.
TEST(NumberText, ANumberIsBegunUntilItHasADigitOrSomethingElse)
{
    // Blanks may surround a lone sign, but a point after such a blank no longer continues the
    // number, so "- ." is false while "-." is true.
    const struct {
        const wchar_t* text;
        bool begun;
    } cases[] = {
        {L"", true},     {L"-", true},    {L"+", true},    {L".", true},    {L"-.", true},   {L"+.", true},
        {L"  - ", true}, {L"-1", false},  {L"0", false},   {L".5", false},  {L"--", false},  {L"..", false},
        {L".-", false},  {L"- .", false}, {L"e", false},   {L"abc", false}, {L"-x", false},  {L"1-", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.begun, IsNumberBegun(c.text)) << CString(c.text).ToUtf8();
}

TEST(NumberText, SpinSteps)
{
    struct Case {
        const char* name;
        int value, step;
        bool up;
        int min, max, want;
    };
    // The result of the step is clamped, not just its far end: 20 + 1 = 21 lies below 1901 and
    // becomes 1901. With INT_MAX + 10 a plain int addition would overflow.
    const Case cases[] = {
        {"up", 5, 1, true, 1, 10, 6},
        {"up at the maximum stays", 10, 1, true, 1, 10, 10},
        {"down", 5, 2, false, 1, 10, 3},
        {"down past the minimum stops there", 2, 5, false, 1, 10, 1},
        {"a short year steps up into the range", 20, 1, true, 1901, 2050, 1901},
        {"no overflow at the top", INT_MAX, 10, true, INT_MIN, INT_MAX, INT_MAX},
        {"no overflow at the bottom", INT_MIN, 10, false, INT_MIN, INT_MAX, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, SpinStepValue(c.value, c.step, c.up, c.min, c.max)) << c.name;
}

TEST(NumberText, SpinTypedText)
{
    struct Case {
        const wchar_t* text;
        int minLength, min, max;
        bool taken;
        int value;
    };
    // A text shorter than minLength is refused, so "201" is not turned into 1901 before the fourth
    // digit of a year arrives. Once long enough, "1800" is clamped to 1901. "x" can no longer
    // become a number, so it is taken as 0, unlike the lone signs.
    const Case cases[] = {
        {L"05", 1, 0, 255, true, 5},
        {L"300", 1, 0, 255, true, 255},
        {L"", 1, 0, 255, false, 0},
        {L"-", 1, -10, 10, false, 0},   // on the way to a negative number
        {L"+", 1, 0, 255, false, 0},
        {L" ", 1, 0, 255, false, 0},
        {L"x", 1, 0, 255, true, 0},
        {L"2", 4, 1901, 2050, false, 0},
        {L"201", 4, 1901, 2050, false, 0},
        {L"2013", 4, 1901, 2050, true, 2013},
        {L"1800", 4, 1901, 2050, true, 1901},
        {L"99999999999", 1, 0, 255, true, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        int value = 0;
        EXPECT_EQ(c.taken, SpinTypedValue(c.text, c.minLength, c.min, c.max, value));
        // The output is compared only when the text was taken.
        if (c.taken) {
            EXPECT_EQ(c.value, value);
        }
    }
    // This function has no length rule: the two digits are clamped at once.
    EXPECT_EQ(1901, SpinClampedText(L"20", 1901, 2050));
}

}  // namespace
