#include "AfxTextWrap.h"

#include <cwchar>
#include <vector>

namespace {

bool BreaksAfter(wchar_t ch) { return ch == L'\\' || ch == L'/' || ch == L' '; }

const wchar_t kNoBreakSpace = L'\u00A0';

// Characters set in a square each, between any two of which a line of
// Chinese text may break.
bool IsSquare(wchar_t ch)
{
    return (ch >= L'\u2E80' && ch <= L'\uA4CF') || (ch >= L'\uAC00' && ch <= L'\uD7A3') ||
           (ch >= L'\uF900' && ch <= L'\uFAFF') || (ch >= L'\uFE30' && ch <= L'\uFE4F') ||
           (ch >= L'\uFF00' && ch <= L'\uFF60') || (ch >= L'\uFFE0' && ch <= L'\uFFE6');
}

// Marks that stay with the text they open or close: no line starts with a
// closing one or ends with an opening one.
bool Opens(wchar_t ch) { return ch && std::wcschr(L"（“‘「『《〈【〔［｛([", ch); }
bool Closes(wchar_t ch) { return ch && std::wcschr(L"）”’」』》〉】〕］｝，。、：；！？…)]},.:;!?", ch); }

// Whether a line may break between two characters: after a separator or
// next to a square character, never inside a word of letters and digits,
// at a no-break space or between a mark and its text.
bool BreaksBetween(wchar_t before, wchar_t after)
{
    if (before == kNoBreakSpace || after == kNoBreakSpace || Opens(before) || Closes(after)) return false;
    return BreaksAfter(before) || IsSquare(before) || IsSquare(after);
}

// For each place a break could go (before the character at it), whether it
// falls inside a quoted name (between “ and ”).
std::vector<bool> InsideQuotes(const CString& line)
{
    std::vector<bool> inside(size_t(line.GetLength()) + 1, false);
    int depth = 0;
    for (int i = 0; i < line.GetLength(); ++i) {
        inside[size_t(i)] = depth > 0;
        if (line[i] == L'“') ++depth;
        if (line[i] == L'”' && depth > 0) --depth;
    }
    return inside;
}

// One line (no break in it) as pieces that fit, joined by breaks: between
// words outside a quoted name where one fits, else after a separator (a
// quoted path wider than the line), else before the character that would
// pass the width.
CString BreakLine(const CString& line, int most, const std::function<int(const CString&)>& width)
{
    const std::vector<bool> inside = InsideQuotes(line);
    CString out;
    int start = 0;
    while (width(line.Mid(start)) > most) {
        // The longest start that fits, of one character at least.
        int fits = 1;
        while (start + fits < line.GetLength() && width(line.Mid(start, fits + 1)) <= most) ++fits;
        int cut = 0;
        for (int i = fits; i > 0 && !cut; --i)
            if (!inside[size_t(start + i)] && BreaksBetween(line[start + i - 1], line[start + i])) cut = i;
        for (int i = fits; i > 0 && !cut; --i)
            if (BreaksAfter(line[start + i - 1])) cut = i;
        if (!cut) cut = fits;
        out += line.Mid(start, cut) + L"\n";
        start += cut;
    }
    return out + line.Mid(start);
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
