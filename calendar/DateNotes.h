// The user's special dates ("SpecialDate.ini"): section "head" key "num",
// sections "Record0".. with "date" ("2024-5-1") and "text". The reader
// takes every record present below kMaxDateNotes, whatever the count says,
// so a record past a lost section or a wrong count is not lost; the writer
// writes every row, then the count, and removes the records past them so
// that a deleted row does not come back. Rows keep their texts whole, and
// a value that reading would change bare (blanks at its ends, quotes around
// it) is written in quotes, so every row reads back exactly as written; a
// value no line of the file can hold is refused, never written cut.
#pragma once

#include "LunarCalendar.h"
#include "skin/ProfileStore.h"

#include <map>
#include <vector>

// Records are read at the indexes below this (far more special dates than
// anyone keeps); a section of a higher index is left alone.
constexpr int kMaxDateNotes = 10000;

struct DateNoteRow {
    CString date;  // as stored or as the editor made it
    CString text;

    bool operator==(const DateNoteRow& other) const { return date == other.date && text == other.text; }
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

// Whether a line of the file holds the value as it is: a line break would
// end the line there (the rest lost), and half of a surrogate pair survives
// no encoding of the file but UTF-16.
bool IsStorableNoteValue(const CString& value);
// The index of the first row with a date or text that no line can hold, or -1.
int FirstUnstorableRow(const std::vector<DateNoteRow>& rows);

// The records present, in the order of their indexes; a value ends at a NUL
// and has U+FFFD for half of a surrogate pair, as the system's profile
// functions read it, so that every row read can be saved again.
std::vector<DateNoteRow> ReadDateNotes(const CProfileStore& file);
// Rows renumbered from 0. False when any value could not be written; the
// file is left as it was when a row holds a value no line can hold.
bool WriteDateNotes(CProfileStore& file, const std::vector<DateNoteRow>& rows);

// The calendar's map from MakeDateKey (year, month, day, 0, 0) to the note:
// real dates only, a later row replacing an earlier one of the same day.
void AddSpecialDates(std::map<DWORD, CString>* map, const std::vector<DateNoteRow>& rows);
