/*
 * Reads a decimal number from the start of a text in one pass over blanks, sign and digits.
 */
#include "WholeNumber.h"

#include <algorithm>
#include <climits>

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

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
    // INT_MIN is widened before it is negated, since 2147483648 does not fit an int.
    const long long limit = negative ? -(long long)INT_MIN : INT_MAX;
    for (; i < length && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        out.hasNumber = true;
        // Clamped after each digit, so the product stays far inside long long however many digits
        // follow.
        magnitude = std::min(limit, magnitude * 10 + (text[i] - L'0'));
    }
    if (!out.hasNumber) return out;
    out.value = int(negative ? -magnitude : magnitude);
    out.trailing = i < length;
    return out;
}

int LeadingNumber(const CString& text) { return ParseWholeNumber(text).value; }
