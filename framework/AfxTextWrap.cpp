#include "AfxTextWrap.h"

namespace {

bool BreaksAfter(wchar_t ch) { return ch == L'\\' || ch == L'/' || ch == L' '; }

// One line (no break in it) as pieces that fit, joined by breaks.
CString BreakLine(const CString& line, int most, const std::function<int(const CString&)>& width)
{
    CString out;
    CString rest = line;
    while (width(rest) > most) {
        // The longest start that fits, of one character at least.
        int fits = 1;
        while (fits < rest.GetLength() && width(rest.Left(fits + 1)) <= most) ++fits;
        int cut = fits;
        for (int i = fits; i > 0; --i)
            if (BreaksAfter(rest[i - 1])) {
                cut = i;
                break;
            }
        out += rest.Left(cut) + L"\n";
        rest = rest.Mid(cut);
    }
    return out + rest;
}

}  // namespace

CString BreakLongLines(const CString& text, int most, const std::function<int(const CString&)>& width)
{
    CString out;
    for (int start = 0;;) {
        const int end = text.Find(L'\n', start);
        out += BreakLine(text.Mid(start, end < 0 ? text.GetLength() - start : end - start), most, width);
        if (end < 0) return out;
        out += L"\n";
        start = end + 1;
    }
}
