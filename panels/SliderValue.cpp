#include "SliderValue.h"

#include <cmath>
#include <cstdio>

namespace {

// Beyond every range a slider has; keeps the arithmetic finite.
const double kSaturation = 1e12;

int Divisor(ValueFormat format)
{
    switch (format) {
    case ValueFormat::Tenths: return 10;
    case ValueFormat::Hundredths: return 100;
    case ValueFormat::Thousandths: return 1000;
    case ValueFormat::Whole: break;
    }
    return 1;
}

// The text's leading decimal number: blanks, a sign, digits, a point and
// more digits. `complete` tells that nothing else follows; `fractionDigits`
// counts the digits after a point (-1 without a point).
struct Decimal {
    bool hasDigits = false;
    bool negative = false;
    bool complete = true;
    int fractionDigits = -1;
    double value = 0.0;
};

Decimal ReadDecimal(const CString& text)
{
    Decimal d;
    const int n = text.GetLength();
    int i = 0;
    while (i < n && (text[i] == L' ' || text[i] == L'\t')) ++i;
    if (i < n && (text[i] == L'+' || text[i] == L'-')) {
        d.negative = text[i] == L'-';
        ++i;
    }
    for (; i < n && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        d.hasDigits = true;
        if (d.value < kSaturation) d.value = d.value * 10 + (text[i] - L'0');
    }
    if (i < n && text[i] == L'.') {
        ++i;
        d.fractionDigits = 0;
        double unit = 0.1;
        for (; i < n && text[i] >= L'0' && text[i] <= L'9'; ++i) {
            d.hasDigits = true;
            ++d.fractionDigits;
            d.value += (text[i] - L'0') * unit;
            unit /= 10;
        }
    }
    d.complete = i == n;
    if (d.negative) d.value = -d.value;
    return d;
}

int ClampPosition(double position, int min, int max)
{
    if (!(position > min)) return min;  // also NaN
    if (position >= max) return max;
    return int(position);
}

int NearestPosition(ValueFormat format, double value, int min, int max)
{
    return ClampPosition(std::floor(value * Divisor(format) + 0.5), min, max);
}

// The shortest text of a position: "0.5", "0.01", "10".
CString ShortestText(ValueFormat format, int position)
{
    CString text;
    const int divisor = Divisor(format);
    const int whole = position / divisor;
    int fraction = std::abs(position % divisor);
    if (fraction == 0) {
        text.Format(L"%d", whole);
        return text;
    }
    int digits = 0;
    for (int unit = divisor; unit > 1; unit /= 10) ++digits;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    CString tail;
    tail.Format(L"%d", fraction);
    while (tail.GetLength() < digits) tail = L"0" + tail;
    text.Format(L"%s%d.", position < 0 && whole == 0 ? L"-" : L"", whole);
    return text + tail;
}

}  // namespace

double LeadingNumber(const CString& text, double none)
{
    const Decimal d = ReadDecimal(text);
    return d.hasDigits ? d.value : none;
}

double ScaledValue(ValueFormat format, int position) { return double(position) / Divisor(format); }

CString FormatPosition(ValueFormat format, int position)
{
    CString text;
    switch (format) {
    case ValueFormat::Whole: text.Format(L"%d", position); break;
    case ValueFormat::Tenths: text.Format(L"%.1f", ScaledValue(format, position)); break;
    case ValueFormat::Hundredths:
    case ValueFormat::Thousandths: text.Format(L"%1.3f", ScaledValue(format, position)); break;
    }
    return text;
}

int ParsePosition(ValueFormat format, const CString& text, int min, int max)
{
    return NearestPosition(format, ReadDecimal(text).value, min, max);
}

TypedText CheckTypedText(ValueFormat format, const CString& text, int min, int max)
{
    const Decimal d = ReadDecimal(text);
    TypedText result;
    result.position = NearestPosition(format, d.value, min, max);
    const double low = ScaledValue(format, min);
    // What typing more digits can still reach: any size without a point,
    // less than one more unit of the last place after one.
    // (Compared with a margin: "0.00" reaches no higher than 0.00999...)
    const bool canGrow = d.fractionDigits < 0 || d.value + std::pow(10.0, -d.fractionDigits) > low + 1e-9;
    CString bare = text;
    bare.Trim();
    const bool number = d.complete && !d.negative && (d.hasDigits || bare.IsEmpty() || bare == L".");
    if (!number || d.value > ScaledValue(format, max) || (d.value < low && !canGrow)) {
        result.rewrite = true;
        result.text = ShortestText(format, result.position);
    }
    return result;
}
