/*
 * Two ways of reading typed numbers. The Leading functions accept any text and fall back to 0 or a
 * range end, while the ReadWhole functions refuse text that is not entirely one number and report
 * it. Both skip leading blanks through SkipBlanks.
 */
#include "DialogNumbers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {

const wchar_t* SkipBlanks(const wchar_t* p)
{
    while (*p && std::iswspace(*p)) ++p;
    return p;
}

}  // namespace

int LeadingInt(const CString& text)
{
    const wchar_t* p = SkipBlanks(text);
    bool negative = false;
    if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
    long long value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        value = value * 10 + (*p - L'0');
        // The bound is 2147483648, one past INT_MAX, so that INT_MIN can still be read exactly.
        // Larger values leave the loop early and are clamped below.
        if (value > -(long long)INT_MIN) break;  // the end of the range is reached
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

double LeadingDouble(const CString& text)
{
    const wchar_t* p = SkipBlanks(text);
    wchar_t* end = nullptr;
    const double value = std::wcstod(p, &end);
    return end == p || !std::isfinite(value) ? 0.0 : value;
}

namespace {

// The end of the text once trailing blanks are passed; true when it is the end.
bool OnlyBlanksFrom(const wchar_t* p) { return *SkipBlanks(p) == 0; }

}  // namespace

bool ReadWholeInt(const CString& text, int& value)
{
    const wchar_t* p = SkipBlanks(text);
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but never clears it, so an old ERANGE would otherwise refuse
    // a good number.
    errno = 0;
    const long long read = std::wcstoll(p, &end, 10);
    if (end == p || errno == ERANGE || !OnlyBlanksFrom(end) || read < INT_MIN || read > INT_MAX) return false;
    value = int(read);
    return true;
}

bool ReadWholeDouble(const CString& text, double& value)
{
    const wchar_t* p = SkipBlanks(text);
    wchar_t* end = nullptr;
    const double read = std::wcstod(p, &end);
    // "12 " passes and "12px" does not; the finite test also refuses "inf", "nan" and overflowing
    // numbers, which wcstod accepts.
    if (end == p || !std::isfinite(read) || !OnlyBlanksFrom(end)) return false;
    value = read;
    return true;
}
