#include "DateNotes.h"

#include "skin/IniText.h"

#include <algorithm>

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

// The leading decimal digits of text[from, to) (0 without any), at most 65535.
WORD LeadingField(const CString& text, int from, int to)
{
    int value = 0;
    for (int i = from; i < to && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = std::min(value * 10 + (text[i] - L'0'), 65535);
    return static_cast<WORD>(value);
}

// The index of a record section's name ("Record" and the index as "%d"
// writes it, matched as the profile functions match names), or -1.
int RecordIndex(const CString& name)
{
    CString trimmed = name;
    trimmed.Trim(L" \t");
    const int prefix = 6;  // "Record"
    const int digits = trimmed.GetLength() - prefix;
    if (digits < 1 || trimmed.Left(prefix).CompareNoCase(L"Record") != 0 || (digits > 1 && trimmed[prefix] == L'0'))
        return -1;
    int index = 0;
    for (int i = prefix; i < trimmed.GetLength(); ++i) {
        if (trimmed[i] < L'0' || trimmed[i] > L'9' || index >= kMaxDateNotes)
            return -1;
        index = index * 10 + (trimmed[i] - L'0');
    }
    return index < kMaxDateNotes ? index : -1;
}

// The indexes of the record sections present, ascending, each once.
std::vector<int> RecordIndexes(const CProfileStore& file)
{
    std::vector<int> indexes;
    for (const CString& name : file.SectionNames()) {
        const int index = RecordIndex(name);
        if (index >= 0)
            indexes.push_back(index);
    }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

// Whether value[i] is half of a surrogate pair without its other half.
bool IsLoneSurrogate(const CString& value, int i)
{
    const auto high = [](wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto low = [](wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    if (high(value[i]))
        return i + 1 >= value.GetLength() || !low(value[i + 1]);
    return low(value[i]) && (i == 0 || !high(value[i - 1]));
}

// A value as the system's profile functions give it: up to a NUL, where
// their strings end, with half of a surrogate pair as U+FFFD; so that every
// row read is one the writer takes.
CString ProfileValue(const CString& stored)
{
    const int nul = stored.Find(L'\0');
    CString value = nul < 0 ? stored : stored.Left(nul);
    for (int i = 0; i < value.GetLength(); ++i)
        if (IsLoneSurrogate(value, i))
            value.SetAt(i, wchar_t(0xFFFD));
    return value;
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

bool IsStorableNoteValue(const CString& value)
{
    for (int i = 0; i < value.GetLength(); ++i) {
        const wchar_t c = value[i];
        if (c == L'\r' || c == L'\n' || c == L'\0' || IsLoneSurrogate(value, i))
            return false;
    }
    return true;
}

int FirstUnstorableRow(const std::vector<DateNoteRow>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (!IsStorableNoteValue(rows[i].date) || !IsStorableNoteValue(rows[i].text))
            return static_cast<int>(i);
    return -1;
}

std::vector<DateNoteRow> ReadDateNotes(const CProfileStore& file)
{
    // The count is not trusted: one cut short by a damaged write or a section
    // removed by hand must not hide the records after it.
    std::vector<DateNoteRow> rows;
    for (const int index : RecordIndexes(file)) {
        const CString section = SectionOf(index);
        rows.push_back(
            {ProfileValue(file.GetWholeString(section, kDate)), ProfileValue(file.GetWholeString(section, kText))});
    }
    return rows;
}

bool WriteDateNotes(CProfileStore& file, const std::vector<DateNoteRow>& rows)
{
    if (FirstUnstorableRow(rows) >= 0)
        return false;
    bool written = true;
    for (size_t i = 0; i < rows.size(); ++i) {
        const CString section = SectionOf(static_cast<int>(i));
        written = file.WriteString(section, kDate, QuotedIniValue(rows[i].date)) && written;
        written = file.WriteString(section, kText, QuotedIniValue(rows[i].text)) && written;
    }
    CString count;
    count.Format(L"%d", static_cast<int>(rows.size()));
    written = file.WriteString(kHead, kCount, count) && written;
    // Records past the rows, and their copies, would be read again as rows.
    for (const int index : RecordIndexes(file))
        if (index >= static_cast<int>(rows.size()))
            file.DeleteSection(SectionOf(index));
    return written;
}

void AddSpecialDates(std::map<DWORD, CString>* map, const std::vector<DateNoteRow>& rows)
{
    for (const DateNoteRow& row : rows) {
        const DateFields date = ParseDateText(row.date);
        if (IsRealDate(date))
            (*map)[MakeDateKey(date.year, date.month, date.day, 0, 0)] = row.text;
    }
}
