// Fuzz target of the special-dates file: arbitrary text read as an INI file
// and as special dates; the calendar's map takes real dates only, and the
// rows written back, over the damaged file and into a fresh one, read again
// as the very same rows.
#include "calendar/DateNotes.h"
#include "skin/IniText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "fuzz target: invariant broken: %s\n", what);
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CString text;
    for (size_t i = 0; i < size; ++i) text += wchar_t(data[i]);  // bytes as Latin-1
    CIniText file(text);
    const std::vector<DateNoteRow> rows = ReadDateNotes(file);

    std::map<DWORD, CString> map;
    AddSpecialDates(&map, rows);
    for (const auto& [key, note] : map) {
        const DateFields date{WORD(key >> 20), WORD(key >> 16 & 15), WORD(key >> 11 & 31)};
        Check(IsRealDate(date) && key == MakeDateKey(date.year, date.month, date.day, 0, 0), "only real dates are keyed");
    }
    for (const DateNoteRow& row : rows) {
        const DateFields date = ParseDateText(row.date);
        if (IsRealDate(date))
            Check(ParseDateText(FormatDateText(date)).day == date.day, "a real date formats and parses back");
    }

    Check(WriteDateNotes(file, rows), "an in-memory file takes every value");
    Check(ReadDateNotes(file) == rows, "rows written over the file read back");
    CIniText fresh;
    WriteDateNotes(fresh, rows);
    Check(ReadDateNotes(CIniText(fresh.GetText())) == rows, "a written file reads back");
    return 0;
}
