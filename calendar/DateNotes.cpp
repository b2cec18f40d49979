#include "DateNotes.h"

#include <algorithm>
#include <climits>

namespace {

const wchar_t kHead[] = L"head";
const wchar_t kCount[] = L"num";
const wchar_t kDate[] = L"date";
const wchar_t kText[] = L"text";

CString SectionOf(int index)
{
    CString name;
    name.Format(L"Record%d", index);
    return name;
}

// The leading decimal digits of a text; false without any.
bool LeadingDigits(const CString& text, int from, int to, long long* value)
{
    *value = 0;
    int i = from;
    for (; i < to && text[i] >= L'0' && text[i] <= L'9'; ++i)
        *value = std::min<long long>(*value * 10 + (text[i] - L'0'), INT_MAX);
    return i > from;
}

WORD LeadingField(const CString& text, int from, int to)
{
    long long value;
    LeadingDigits(text, from, to, &value);
    return static_cast<WORD>(std::min<long long>(value, 65535));
}

} // namespace

DateFields ParseDateText(const CString& text, const DateFields& whenEmpty)
{
    if (text.IsEmpty())
        return whenEmpty;
    const int length = text.GetLength();
    const int first = text.Find(L'-');
    const int second = first < 0 ? -1 : text.Find(L'-', first + 1);
    DateFields date;
    date.year = LeadingField(text, 0, first < 0 ? length : first);
    if (first >= 0)
        date.month = LeadingField(text, first + 1, second < 0 ? length : second);
    if (second >= 0)
        date.day = LeadingField(text, second + 1, length);
    return date;
}

CString FormatDateText(const DateFields& date)
{
    CString text;
    text.Format(L"%d-%d-%d", date.year, date.month, date.day);
    return text;
}

bool IsRealDate(const DateFields& date)
{
    return date.year >= 1 && date.year <= 4095 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= GetSolarMonthDays(date.year, date.month);
}

DateFields ClampEditorDate(const DateFields& date)
{
    DateFields clamped;
    clamped.year = std::clamp<WORD>(date.year, 1901, 2050);
    clamped.month = std::clamp<WORD>(date.month, 1, 12);
    clamped.day = std::clamp<WORD>(date.day, 1, GetSolarMonthDays(clamped.year, clamped.month));
    return clamped;
}

std::vector<DateNoteRow> ReadDateNotes(const CProfileStore& file)
{
    // A count that is no number is a damaged head: every record present counts.
    const CString countText = file.GetString(kHead, kCount);
    long long count;
    if (!LeadingDigits(countText, 0, countText.GetLength(), &count))
        count = INT_MAX;
    std::vector<DateNoteRow> rows;
    for (int i = 0; i < count; ++i) {
        const CString section = SectionOf(i);
        if (!file.HasSection(section))
            break;
        rows.push_back({file.GetWholeString(section, kDate), file.GetWholeString(section, kText)});
    }
    return rows;
}

bool WriteDateNotes(CProfileStore& file, const std::vector<DateNoteRow>& rows)
{
    bool written = true;
    for (size_t i = 0; i < rows.size(); ++i) {
        const CString section = SectionOf(static_cast<int>(i));
        written = file.WriteString(section, kDate, rows[i].date) && written;
        written = file.WriteString(section, kText, rows[i].text) && written;
    }
    CString count;
    count.Format(L"%d", static_cast<int>(rows.size()));
    return file.WriteString(kHead, kCount, count) && written;
}

void AddSpecialDates(std::map<DWORD, CString>* map, const std::vector<DateNoteRow>& rows)
{
    for (const DateNoteRow& row : rows) {
        const DateFields date = ParseDateText(row.date);
        if (IsRealDate(date))
            (*map)[MakeDateKey(date.year, date.month, date.day, 0, 0)] = row.text;
    }
}
