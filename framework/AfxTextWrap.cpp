#include "AfxTextWrap.h"

#include <algorithm>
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

bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }
bool IsBlank(wchar_t ch) { return ch == L' ' || ch == L'\t'; }
bool IsLetter(wchar_t ch) { return (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z'); }
// A Chinese character of a word (a unit such as 像素), not a mark.
bool IsSquareWord(wchar_t ch) { return IsSquare(ch) && !Opens(ch) && !Closes(ch); }

int SkipBlanks(const CString& line, int i)
{
    while (i < line.GetLength() && IsBlank(line[i])) ++i;
    return i;
}

// Marks each place a break could go (before the character at it) strictly
// inside [from, to).
void Mark(std::vector<bool>& kept, int from, int to)
{
    for (int i = from + 1; i < to; ++i) kept[size_t(i)] = true;
}

// A quoted name: between “ and ”.
void MarkQuotes(const CString& line, std::vector<bool>& kept)
{
    int depth = 0;
    for (int i = 0; i < line.GetLength(); ++i) {
        if (depth > 0) kept[size_t(i)] = true;
        if (line[i] == L'“') ++depth;
        if (line[i] == L'”' && depth > 0) --depth;
    }
}

// A path: from a drive ("C:\", "d:/") or a share ("\\") to the first
// blank, quote or Chinese closing mark, Chinese folder names included.
void MarkPaths(const CString& line, std::vector<bool>& kept)
{
    const int n = line.GetLength();
    for (int i = 0; i < n; ++i) {
        const bool drive = i + 2 < n && IsLetter(line[i]) && line[i + 1] == L':' &&
                           (line[i + 2] == L'\\' || line[i + 2] == L'/') && (i == 0 || !IsLetter(line[i - 1]));
        const bool share = i + 1 < n && line[i] == L'\\' && line[i + 1] == L'\\';
        if (!drive && !share) continue;
        int end = i;
        while (end < n && !IsBlank(line[end]) && line[end] != L'“' && line[end] != L'”' &&
               !(IsSquare(line[end]) && Closes(line[end])))
            ++end;
        Mark(kept, i, end);
        i = end;
    }
}

// A number with its unit: its digits and decimals, a size's second term
// ("6000 × 4000"), and the letters or up to two Chinese characters after
// it ("12 MB", "45 度", "20000 像素").
void MarkNumbers(const CString& line, std::vector<bool>& kept)
{
    const int n = line.GetLength();
    for (int i = 0; i < n; ++i) {
        if (!IsDigit(line[i])) continue;
        int end = i;
        for (;;) {
            while (end < n && (IsDigit(line[end]) ||
                               ((line[end] == L'.' || line[end] == L',') && end + 1 < n && IsDigit(line[end + 1]))))
                ++end;
            const int times = SkipBlanks(line, end);
            if (times >= n || (line[times] != L'×' && line[times] != L'x')) break;
            const int next = SkipBlanks(line, times + 1);
            if (next >= n || !IsDigit(line[next])) break;
            end = next;
        }
        const int unit = SkipBlanks(line, end);
        int last = unit;
        if (unit < n && IsLetter(line[unit]))
            while (last < n && IsLetter(line[last])) ++last;
        else
            while (last < n && last < unit + 2 && IsSquareWord(line[last])) ++last;
        Mark(kept, i, last > unit ? last : end);
        i = std::max(end, last) - 1;
    }
}

// One line (no break in it) as pieces that fit, joined by breaks: between
// words outside a quoted name, a path and a number with its unit where one
// fits, else after a separator (a path or quoted name wider than the line),
// else before the character that would pass the width.
CString BreakLine(const CString& line, int most, const std::function<int(const CString&)>& width)
{
    std::vector<bool> kept(size_t(line.GetLength()) + 1, false);
    MarkQuotes(line, kept);
    MarkPaths(line, kept);
    MarkNumbers(line, kept);
    CString out;
    int start = 0;
    while (width(line.Mid(start)) > most) {
        // The longest start that fits, of one character at least.
        int fits = 1;
        while (start + fits < line.GetLength() && width(line.Mid(start, fits + 1)) <= most) ++fits;
        int cut = 0;
        for (int i = fits; i > 0 && !cut; --i)
            if (!kept[size_t(start + i)] && BreaksBetween(line[start + i - 1], line[start + i])) cut = i;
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
