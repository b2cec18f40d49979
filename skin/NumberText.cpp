/*
 * Judges typed text for the slider and turns text or steps into spin box values. Spin results pass
 * through one clamp, while the slider check only reports what is wrong.
 */
#include "skin/NumberText.h"

#include <algorithm>
#include <climits>

namespace {

int Clamp(long long value, int min, int max)
{
    // Compared in 64 bits, so the narrowing to int happens only after the value is inside int
    // bounds.
    return int(std::max<long long>(min, std::min<long long>(value, max)));
}

}  // namespace

SliderTextCheck CheckSliderText(const CString& text, int min, int max)
{
    // Tested before parsing, so a lone sign gets its own answer instead of NotANumber.
    if (text == L"+" || text == L"-") return SliderTextCheck::LoneSign;
    const ParsedNumber n = ParseWholeNumber(text);
    if (!n.hasNumber || n.trailing) return SliderTextCheck::NotANumber;
    if (n.value < min || n.value > max) return SliderTextCheck::OutOfRange;
    return SliderTextCheck::Valid;
}

int SpinStepValue(int value, int step, bool up, int min, int max)
{
    return Clamp(up ? (long long)value + step : (long long)value - step, min, max);
}

bool IsNumberBegun(const CString& text)
{
    CString bare = text;
    bare.Trim();
    int i = 0;
    if (i < bare.GetLength() && (bare[i] == L'+' || bare[i] == L'-')) ++i;
    if (i < bare.GetLength() && bare[i] == L'.') ++i;
    // True when sign and point used up the text: "-." stops at 2 of 2, "-.5" at 2 of 3.
    return i == bare.GetLength();
}

bool SpinTypedValue(const CString& text, int minLength, int min, int max, int& value)
{
    if (IsNumberBegun(text) || text.GetLength() < minLength) return false;
    value = SpinClampedText(text, min, max);
    return true;
}

int SpinClampedText(const CString& text, int min, int max) { return Clamp(LeadingNumber(text), min, max); }
