#include "skin/NumberText.h"

#include <algorithm>
#include <climits>

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

int Clamp(long long value, int min, int max)
{
    return int(std::max<long long>(min, std::min<long long>(value, max)));
}

}  // namespace

ParsedNumber ParseWholeNumber(const CString& text)
{
    ParsedNumber out;
    const int length = text.GetLength();
    int i = 0;
    while (i < length && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < length && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    long long magnitude = 0;
    const long long limit = negative ? -(long long)INT_MIN : INT_MAX;
    for (; i < length && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        out.hasNumber = true;
        magnitude = std::min(limit, magnitude * 10 + (text[i] - L'0'));
    }
    if (!out.hasNumber) return out;
    out.value = int(negative ? -magnitude : magnitude);
    out.trailing = i < length;
    return out;
}

int LeadingNumber(const CString& text) { return ParseWholeNumber(text).value; }

SliderTextCheck CheckSliderText(const CString& text, int min, int max)
{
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

bool SpinTypedValue(const CString& text, int minLength, int min, int max, int& value)
{
    if (text.IsEmpty() || text.GetLength() < minLength) return false;
    value = SpinClampedText(text, min, max);
    return true;
}

int SpinClampedText(const CString& text, int min, int max) { return Clamp(LeadingNumber(text), min, max); }
