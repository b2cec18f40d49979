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

struct DateNoteRow {
    CString date;  // as stored or as the editor made it
    CString text;
};

struct DateFields {
    WORD year = 0, month = 0, day = 0;
};

// Splits at the first "-" and the next one; each piece's leading digits
// (0 without any, saturating at 65535). An empty text gives `whenEmpty`.
DateFields ParseDateText(const CString& text, const DateFields& whenEmpty = DateFields());
// "%d-%d-%d".
CString FormatDateText(const DateFields& date);
// A Gregorian date whose fields fit the date key (year 1..4095).
bool IsRealDate(const DateFields& date);

// The date the editor's boxes can show: year 1901..2050, month 1..12, day
// 1..the month's length (a stored date past them is brought inside).
DateFields ClampEditorDate(const DateFields& date);

std::vector<DateNoteRow> ReadDateNotes(const CProfileStore& file);
// False when any value could not be written.
bool WriteDateNotes(CProfileStore& file, const std::vector<DateNoteRow>& rows);

// The calendar's map from MakeDateKey (year, month, day, 0, 0) to the note:
// real dates only, a later row replacing an earlier one of the same day.
void AddSpecialDates(std::map<DWORD, CString>* map, const std::vector<DateNoteRow>& rows);
