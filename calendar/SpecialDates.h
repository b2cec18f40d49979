// The user's special dates ("SpecialDate.ini"): section "head" key "num",
// sections "Record0".. with "date" ("2024-5-1") and "text". The reader
// takes the records present (a cut or damaged file loses none that are
// there, a huge count costs no reads beyond them); the writer writes every
// row, then the count. Rows keep their texts whole, so a row nobody changed
// is written back exactly as it was read.
#pragma once

#include "LunarCalendar.h"
#include "skin/ProfileStore.h"

#include <map>
#include <vector>

struct SpecialDateRow {
    CString date;  // as stored or as the editor made it
    CString text;
};

struct DateParts {
    WORD year = 0, month = 0, day = 0;
};

// Splits at the first "-" and the next one; each piece's leading digits
// (0 without any, saturating at 65535). An empty text gives `whenEmpty`.
DateParts ParseDateText(const CString& text, const DateParts& whenEmpty = DateParts());
// "%d-%d-%d".
CString FormatDateText(const DateParts& date);
// A Gregorian date whose fields fit the date key (year 1..4095).
bool IsRealDate(const DateParts& date);

// The date the editor's boxes can show: year 1901..2050, month 1..12, day
// 1..the month's length (a stored date past them is brought inside).
DateParts ClampEditorDate(const DateParts& date);

std::vector<SpecialDateRow> ReadSpecialDates(const CProfileStore& file);
// False when any value could not be written.
bool WriteSpecialDates(CProfileStore& file, const std::vector<SpecialDateRow>& rows);

// The calendar's map from MakeDateKey (year, month, day, 0, 0) to the note:
// real dates only, a later row replacing an earlier one of the same day.
void AddSpecialDates(std::map<DWORD, CString>* map, const std::vector<SpecialDateRow>& rows);
