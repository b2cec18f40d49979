/*
 * Checks typed board sides in stages: parse both, test the range, then the memory. The outputs are
 * written only after the last test passes.
 */
#include "CollageBoardSize.h"

#include <climits>
#include <cwctype>

bool ParseWholeNumber(const CString& text, int& value)
{
    const wchar_t* p = text;
    while (*p && std::iswspace(*p)) ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
    if (*p < L'0' || *p > L'9') return false;
    long long v = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        v = v * 10 + (*p - L'0');
        // Testing after every digit stops long input before v can overflow.
        if (v > INT_MAX) return false;
    }
    while (*p && std::iswspace(*p)) ++p;
    if (*p) return false;
    value = int(negative ? -v : v);
    return true;
}

BoardSizeCheck CheckBoardSize(const CString& widthText, const CString& heightText, int& width, int& height)
{
    int w = 0, h = 0;
    if (!ParseWholeNumber(widthText, w) || !ParseWholeNumber(heightText, h)) return BoardSizeCheck::NotANumber;
    if (w < 1 || w > kMaxBoardSide || h < 1 || h > kMaxBoardSide) return BoardSizeCheck::OutOfRange;
    // Rows are padded to a multiple of 4 bytes: w = 5 gives 15, rounded up to 16. The alpha plane
    // adds w unpadded bytes per row.
    const long long row = ((long long)w * 3 + 3) / 4 * 4;
    if ((row + w) * h > kMaxBoardBytes) return BoardSizeCheck::TooLarge;
    width = w;
    height = h;
    return BoardSizeCheck::Fits;
}
