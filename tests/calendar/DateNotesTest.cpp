// The special-dates file: date texts, reading a whole, stale, cut or damaged
// file, writing back, and the calendar's map of real dates.
#include "calendar/DateNotes.h"
#include "skin/IniText.h"

#include <gtest/gtest.h>

namespace {

TEST(DateNotes, DateTextsParseByTheirLeadingDigits)
{
    const DateFields today{2024, 6, 9};
    const struct {
        const wchar_t* text;
        WORD y, m, d;
    } cases[] = {
        {L"2024-5-1", 2024, 5, 1},   {L"2024-05-01", 2024, 5, 1},   {L"2024-5", 2024, 5, 0},
        {L"x-y-z", 0, 0, 0},         {L"2024-5-1-7", 2024, 5, 1},   {L"2024-5-33", 2024, 5, 33},
        {L"", 2024, 6, 9},           {L"99999999999-1-1", 65535, 1, 1}, {L"2024 -5a-1b", 2024, 5, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const DateFields date = ParseDateText(cases[i].text, today);
        EXPECT_EQ(cases[i].y, date.year);
        EXPECT_EQ(cases[i].m, date.month);
        EXPECT_EQ(cases[i].d, date.day);
    }
    EXPECT_EQ(CString(L"2024-5-1"), FormatDateText({2024, 5, 1}));
    EXPECT_TRUE(IsRealDate({2024, 2, 29}));
    EXPECT_FALSE(IsRealDate({2023, 2, 29}));
    EXPECT_FALSE(IsRealDate({2024, 5, 33}));
    EXPECT_FALSE(IsRealDate({2024, 0, 1}));
    EXPECT_FALSE(IsRealDate({5000, 1, 1}));

    const struct {
        DateFields stored, shown;
    } clamps[] = {{{2024, 5, 33}, {2024, 5, 31}}, {{2024, 0, 0}, {2024, 1, 1}}, {{0, 17, 9}, {1901, 12, 9}},
                  {{2023, 2, 29}, {2023, 2, 28}}, {{2999, 2, 29}, {2050, 2, 28}}};
    for (const auto& c : clamps) {
        const DateFields shown = ClampEditorDate(c.stored);
        EXPECT_EQ(FormatDateText(c.shown), FormatDateText(shown));
    }
}

CString Records(int from, int to)
{
    CString text;
    for (int i = from; i <= to; ++i)
        text.AppendFormat(L"[Record%d]\r\ndate=2024-5-%d\r\ntext=note %d\r\n", i, i + 1, i);
    return text;
}

TEST(DateNotes, ReaderTakesTheRecordsPresent)
{
    const struct {
        const char* name;
        CString text;
        size_t rows;
    } cases[] = {
        {"count below the sections", L"[head]\r\nnum=3\r\n" + Records(0, 4), 3},
        {"missing head", Records(0, 4), 5},
        {"damaged count", L"[head]\r\nnum=abc\r\n" + Records(0, 1), 2},
        {"huge count", L"[head]\r\nnum=2000000000\r\n" + Records(0, 1), 2},
        {"count beyond a gap", L"[head]\r\nnum=4\r\n" + Records(0, 1) + Records(3, 3), 2},
        {"zero", L"[head]\r\nnum=0\r\n" + Records(0, 1), 0},
        {"empty file", L"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<DateNoteRow> rows = ReadDateNotes(CIniText(c.text));
        ASSERT_EQ(c.rows, rows.size());
        if (!rows.empty()) {
            EXPECT_EQ(CString(L"2024-5-1"), rows[0].date);
            EXPECT_EQ(CString(L"note 0"), rows[0].text);
        }
    }
}

TEST(DateNotes, WriterKeepsLongNotesAndLeavesStaleSections)
{
    const CString longNote(L'字', 120);
    CIniText file(L"[head]\r\nnum=5\r\n" + Records(0, 4) + L"[Record1]\r\n");
    file.WriteString(L"Record1", L"text", longNote);
    std::vector<DateNoteRow> rows = ReadDateNotes(file);
    ASSERT_EQ(5u, rows.size());
    EXPECT_EQ(longNote, rows[1].text);

    rows.resize(2);
    ASSERT_TRUE(WriteDateNotes(file, rows));
    const CIniText reread(file.GetText());
    EXPECT_EQ(CString(L"2"), reread.GetString(L"head", L"num"));
    EXPECT_TRUE(reread.HasSection(L"Record4"));
    const std::vector<DateNoteRow> back = ReadDateNotes(reread);
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ(longNote, back[1].text);

    CIniText empty;
    ASSERT_TRUE(WriteDateNotes(empty, {}));
    EXPECT_EQ(CString(L"0"), empty.GetString(L"head", L"num"));
}

TEST(DateNotes, OnlyRealDatesEnterTheCalendarsMap)
{
    std::map<DWORD, CString> map;
    AddSpecialDates(&map, {{L"2024-5-1", L"first"},
                           {L"2024-05-01", L"later"},
                           {L"2024-5-33", L"overflow"},
                           {L"2024-17-1", L"month"},
                           {L"", L"empty"},
                           {L"2024-2-29", L"leap"}});
    EXPECT_EQ(2u, map.size());
    EXPECT_EQ(CString(L"later"), map[MakeDateKey(2024, 5, 1, 0, 0)]);
    EXPECT_EQ(CString(L"leap"), map[MakeDateKey(2024, 2, 29, 0, 0)]);
}

} // namespace
