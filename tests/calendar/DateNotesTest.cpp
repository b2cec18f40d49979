// The special-dates file: date texts, reading a whole, gapped, miscounted or
// damaged file, writing back renumbered, and the calendar's map of real dates.
#include "calendar/DateNotes.h"
#include "skin/IniText.h"

#include <gtest/gtest.h>

namespace {

// Follows special dates from their stored text to rows, back to the file and into the calendar's
// map. Rows keep the date as raw text, so an impossible date survives reading and saving, and is
// dropped only when the map is filled. Most file tests write rows and then parse the resulting
// text anew, so they check what was stored and not what the object still remembers. This first
// test covers the parsing, the check for real dates and the clamping for the editor.
TEST(DateNotes, DateTextsParseByTheirLeadingDigits)
{
    // Only a wholly empty text falls back to this date. A missing or non-numeric field becomes 0
    // instead, as in "2024-5", whose day is 0.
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
        // Parsing does not check the calendar, so day 33 comes through unchanged. A number too
        // large for a WORD stops at 65535 rather than wrapping round.
        const DateFields date = ParseDateText(cases[i].text, today);
        EXPECT_EQ(cases[i].y, date.year);
        EXPECT_EQ(cases[i].m, date.month);
        EXPECT_EQ(cases[i].d, date.day);
    }
    // Months and days are written without leading zeros, so "2024-05-01" would come back as
    // "2024-5-1".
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
    // The year is held to 1901 to 2050 before the day is held to its month: 2999-2-29 becomes
    // 2050-2-28, as 2050 has no leap day.
    for (const auto& c : clamps) {
        const DateFields shown = ClampEditorDate(c.stored);
        EXPECT_EQ(FormatDateText(c.shown), FormatDateText(shown));
    }
}

// Builds the sections from one number to another, both included. Record i has the day i + 1, so a
// row's date tells which section it came from, whatever its place in the result.
CString Records(int from, int to)
{
    CString text;
    for (int i = from; i <= to; ++i)
        text.AppendFormat(L"[Record%d]\r\ndate=2024-5-%d\r\ntext=note %d\r\n", i, i + 1, i);
    return text;
}

// Keeps the order of the rows, so comparing the lists checks order as well as content.
std::vector<CString> Dates(const std::vector<DateNoteRow>& rows)
{
    std::vector<CString> dates;
    for (const DateNoteRow& row : rows)
        dates.push_back(row.date);
    return dates;
}

TEST(DateNotes, ReaderTakesEveryRecordPresentWhateverTheCount)
{
    const CString head5 = L"[head]\r\nnum=5\r\n";
    const struct {
        const char* name;
        CString text;
        std::vector<CString> dates;
    } cases[] = {
        {"a section lost", head5 + Records(0, 1) + Records(3, 4),
         {L"2024-5-1", L"2024-5-2", L"2024-5-4", L"2024-5-5"}},
        {"count below the sections", L"[head]\r\nnum=3\r\n" + Records(0, 4),
         {L"2024-5-1", L"2024-5-2", L"2024-5-3", L"2024-5-4", L"2024-5-5"}},
        {"missing head", Records(0, 1), {L"2024-5-1", L"2024-5-2"}},
        {"damaged count", L"[head]\r\nnum=abc\r\n" + Records(0, 1), {L"2024-5-1", L"2024-5-2"}},
        {"huge count", L"[head]\r\nnum=2147483647\r\n" + Records(1, 1), {L"2024-5-2"}},
        {"zero", L"[head]\r\nnum=0\r\n" + Records(0, 0), {L"2024-5-1"}},
        {"sections out of order", Records(2, 2) + Records(0, 0), {L"2024-5-1", L"2024-5-3"}},
        {"up to the bound", Records(kMaxDateNotes - 1, kMaxDateNotes), {L"2024-5-10000"}},
        {"empty file", L"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored count neither limits nor extends the reading: five sections under num=3 give
        // five rows. Rows follow the record numbers, not their places in the file, and a gap is
        // skipped. The bound is exclusive: record kMaxDateNotes - 1 is read and record
        // kMaxDateNotes is not.
        const std::vector<DateNoteRow> rows = ReadDateNotes(CIniText(c.text));
        EXPECT_EQ(c.dates, Dates(rows));
    }
}

TEST(DateNotes, ASaveAfterALostSectionKeepsEveryRecordRenumbered)
{
    CIniText file(L"[head]\r\nnum=5\r\n" + Records(0, 1) + Records(3, 4));
    const std::vector<DateNoteRow> rows = ReadDateNotes(file);
    // Rows are numbered by position, so the four that were read close the gap: the old Record3 is
    // saved as Record2 and the old Record4 as Record3. The old Record4 section must then go, or
    // the last note would appear twice.
    ASSERT_TRUE(WriteDateNotes(file, rows));
    const CIniText reread(file.GetText());
    EXPECT_EQ(CString(L"4"), reread.GetString(L"head", L"num"));
    EXPECT_EQ(CString(L"note 3"), reread.GetString(L"Record2", L"text"));
    EXPECT_EQ(CString(L"note 4"), reread.GetString(L"Record3", L"text"));
    EXPECT_FALSE(reread.HasSection(L"Record4"));
    const std::vector<DateNoteRow> back = ReadDateNotes(reread);
    EXPECT_EQ(Dates(rows), Dates(back));
    ASSERT_EQ(4u, back.size());
    EXPECT_EQ(CString(L"note 4"), back[3].text);
}

TEST(DateNotes, WriterKeepsLongNotesAndRemovesTheRecordsPastTheRows)
{
    const CString longNote(L'字', 120);
    // Record4 twice: a copy left behind would come back as a row.
    CIniText file(L"[head]\r\nnum=5\r\n" + Records(0, 4) + Records(4, 4));
    // Replaces the short text of Record1 before reading, so the long note passes through both the
    // reader and the writer.
    file.WriteString(L"Record1", L"text", longNote);
    std::vector<DateNoteRow> rows = ReadDateNotes(file);
    ASSERT_EQ(5u, rows.size());
    EXPECT_EQ(longNote, rows[1].text);

    // Two rows remain, so numbers 2 to 4 are now past the end and must lose their sections.
    rows.resize(2);
    ASSERT_TRUE(WriteDateNotes(file, rows));
    const CIniText reread(file.GetText());
    EXPECT_EQ(CString(L"2"), reread.GetString(L"head", L"num"));
    for (const wchar_t* gone : {L"Record2", L"Record3", L"Record4"})
        EXPECT_FALSE(reread.HasSection(gone)) << gone;
    const std::vector<DateNoteRow> back = ReadDateNotes(reread);
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ(longNote, back[1].text);

    // Saving no rows still succeeds and writes a count of 0, even into a file that had no head
    // section.
    CIniText empty;
    ASSERT_TRUE(WriteDateNotes(empty, {}));
    EXPECT_EQ(CString(L"0"), empty.GetString(L"head", L"num"));
    EXPECT_TRUE(ReadDateNotes(empty).empty());
}

TEST(DateNotes, ASaveRemovesEveryCopyOfARecordPastTheRowsAndNothingElse)
{
    // Copies of Record1 before and after another section and a later record.
    CIniText file(Records(0, 1) + L"[other]\r\nk=v\r\n" + Records(1, 2) + L"[record1]\r\n" + Records(0, 0));
    std::vector<DateNoteRow> rows = ReadDateNotes(file);
    // Sections repeating a number add no rows: only numbers 0, 1 and 2 occur here.
    ASSERT_EQ(3u, rows.size());
    rows.resize(1);
    // With one row left, every Record1 and Record2 goes, including the empty [record1], as section
    // names match whatever their case. The other section keeps its place, and the missing head is
    // added at the end.
    ASSERT_TRUE(WriteDateNotes(file, rows));
    // The first Record0 holds the row; its copy stays, as a copy of a row
    // is never read.
    EXPECT_EQ(Records(0, 0) + L"[other]\r\nk=v\r\n" + Records(0, 0) + L"[head]\r\nnum=1\r\n", file.GetText());
}

TEST(DateNotes, ValuesThatReadingWouldChangeBareReadBackAsWritten)
{
    // Each record's value as stored, and as the reader gives it: blanks at
    // the ends and one pair of quotes go; a NUL ends it and half of a
    // surrogate pair is U+FFFD, as the system's profile functions read it
    // (read whole, neither could be saved again).
    const wchar_t nul = 0, high = 0xD83D, low = 0xDE00, replaced = 0xFFFD;
    // Only the outer pair of quotes is removed, which is how blanks at the ends can be stored. A
    // lone quote is no pair and stays. A NUL ends the value after the blanks are trimmed, so the
    // blank in "a " before it is kept.
    const struct {
        CString stored;
        CString read;
    } cases[] = {
        {L"\" x \"", L" x "},     {L"\"\"a\"\"", L"\"a\""}, {L"\" 2024-1-1\"", L" 2024-1-1"},
        {L"\"\t\"", L"\t"},      {L"\"\"\"\"", L"\"\""},  {L"\"", L"\""},
        {L"\"x", L"\"x"},         {L" x ", L"x"},           {L"a \"b\" c", L"a \"b\" c"},
        {L"\"\"", L""},
        {CString(L"a") + nul + L"b", L"a"},
        {CString(L"a ") + nul + L"b", L"a "},
        {CString(nul) + L"x", L""},
        {CString(L"a") + high + L"b", CString(L"a") + replaced + L"b"},
        {CString(L"ab") + high, CString(L"ab") + replaced},
        {CString(low) + high + low, CString(replaced) + high + low},
    };
    CString text;
    std::vector<DateNoteRow> expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        CString section;
        section.Format(L"[Record%d]\r\n", int(i));
        // The parts are joined rather than formatted with %s, which would stop at the NUL in some
        // of the values. Each value is used as both date and text, so both keys must follow the
        // same rules.
        text += section + L"date=" + cases[i].stored + L"\r\ntext=" + cases[i].stored + L"\r\n";
        expected.push_back({cases[i].read, cases[i].read});
    }
    CIniText file(text);
    const std::vector<DateNoteRow> rows = ReadDateNotes(file);
    // A fatal check, since the loop below uses one index for both lists.
    ASSERT_EQ(expected.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(expected[i].date, rows[i].date) << i;
        EXPECT_EQ(expected[i].text, rows[i].text) << i;
    }

    // Written over the file they came from, and into a new one.
    CIniText fresh;
    // The rows now hold values such as " x " with its blanks, which would be trimmed if written
    // bare, so the writer must add quotes where reading would otherwise change the value.
    for (CIniText* written : {&file, &fresh}) {
        ASSERT_TRUE(WriteDateNotes(*written, rows));
        const std::vector<DateNoteRow> back = ReadDateNotes(CIniText(written->GetText()));
        ASSERT_EQ(rows.size(), back.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].date, back[i].date) << i;
            EXPECT_EQ(rows[i].text, back[i].text) << i;
        }
    }
    // A value reading keeps bare is written bare.
    EXPECT_EQ(CString(L"a \"b\" c"), CIniText(fresh.GetText()).GetWholeString(L"Record8", L"text"));
    // Reading strips an outer pair of quotes, so only the raw text can show that none was added.
    // The line end in the search also rules out anything after the value.
    EXPECT_NE(-1, fresh.GetText().Find(L"text=a \"b\" c\r\n"));
}

TEST(DateNotes, AValueNoLineCanHoldIsRefusedAndTheFileKeptAsItWas)
{
    // Written, "one\r\ntwo" read back as "one", and half of a surrogate pair
    // came back from a UTF-8 file as U+FFFD, while the save said done.
    const struct {
        const char* name;
        CString value;
    } refused[] = {
        {"CR LF", L"one\r\ntwo"},
        {"LF", L"one\ntwo"},
        {"CR", L"one\rtwo"},
        {"NUL", CString(L"one") + wchar_t(0) + L"two"},
        {"a high surrogate alone", CString(L"a") + wchar_t(0xD83D) + L"b"},
        {"a high surrogate at the end", CString(L"ab") + wchar_t(0xD83D)},
        {"a low surrogate alone", CString(L"a") + wchar_t(0xDE00)},
        {"a pair reversed", CString(L"a") + wchar_t(0xDE00) + wchar_t(0xD83D)},
    };
    // The whole text is compared after each refusal, so even a partial write would show.
    const CString before = L"[Record0]\r\ndate=2024-5-1\r\ntext=kept\r\n[head]\r\nnum=1\r\n";
    for (const auto& c : refused) {
        // The bad value is tried in each field, because a check on the text alone would let a
        // broken date through.
        for (bool inDate : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (inDate ? " in the date" : " in the text"));
            EXPECT_FALSE(IsStorableNoteValue(c.value));
            // The first row is fine and the second is not, so the index expected is 1. It also
            // shows that a refusal comes before any writing: the good row must not reach the file
            // either.
            const std::vector<DateNoteRow> rows = {{L"2024-1-2", L"fine"},
                                                   {inDate ? c.value : CString(L"2024-6-1"), inDate ? L"x" : c.value}};
            EXPECT_EQ(1, FirstUnstorableRow(rows));
            CIniText file(before);
            EXPECT_FALSE(WriteDateNotes(file, rows));
            EXPECT_EQ(before, file.GetText());
        }
    }
    // A whole pair (U+1F600) and the rest of the characters are kept.
    const CString pair = CString(L"\u751f\u65e5") + wchar_t(0xD83D) + wchar_t(0xDE00) + L"\t\"x\"";
    const std::vector<DateNoteRow> rows = {{L"2024-5-1", pair}};
    EXPECT_EQ(-1, FirstUnstorableRow(rows));
    CIniText file;
    ASSERT_TRUE(WriteDateNotes(file, rows));
    EXPECT_TRUE(rows == ReadDateNotes(CIniText(file.GetText())));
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
    // The size is checked before the lookups below, because operator[] on a map inserts any key it
    // does not find. Six rows leave two entries: the two spellings of 1 May share one key, where
    // the later row wins, and the three texts that give no real date are left out.
    EXPECT_EQ(2u, map.size());
    EXPECT_EQ(CString(L"later"), map[MakeDateKey(2024, 5, 1, 0, 0)]);
    EXPECT_EQ(CString(L"leap"), map[MakeDateKey(2024, 2, 29, 0, 0)]);
}

} // namespace
