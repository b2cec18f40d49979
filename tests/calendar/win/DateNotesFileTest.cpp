// "SpecialDate.ini" on disk under Wine: a file with a lost section, with or
// without a byte-order mark, reads whole through the program's reader and
// through the system's profile functions alike, and a save keeps every
// record renumbered in the file's own encoding (UTF-16 once its notes
// outgrow the code page); hostile files read in heap bounded by a small
// multiple of their size.
#include "HeapMeter.h"

#include "calendar/win/DateNotesFile.h"
#include "skin/IniBytes.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace calendartest {
namespace {

CString Record(int index, const CString& date, const CString& text)
{
    CString section;
    section.Format(L"[Record%d]\r\ndate=%s\r\ntext=%s\r\n", index, date.GetString(), text.GetString());
    return section;
}

// A value as the system's profile functions read it.
CString SystemValue(const CString& path, const CString& section, const wchar_t* key)
{
    wchar_t value[64] = {};
    ::GetPrivateProfileStringW(section, key, L"", value, 64, path);
    return value;
}

std::vector<CString> SystemTexts(const CString& path, std::initializer_list<int> records)
{
    std::vector<CString> texts;
    for (const int record : records) {
        CString section;
        section.Format(L"Record%d", record);
        texts.push_back(SystemValue(path, section, L"text"));
    }
    return texts;
}

std::vector<CString> Texts(const std::vector<DateNoteRow>& rows)
{
    std::vector<CString> texts;
    for (const DateNoteRow& row : rows)
        texts.push_back(row.text);
    return texts;
}

class DateNotesFileTest : public ::testing::Test {
protected:
    CString Write(const std::vector<BYTE>& bytes)
    {
        EXPECT_TRUE(testsupport::WriteFileBytes(m_file, bytes));
        return CString::FromUtf8(m_file);
    }
    std::vector<BYTE> Read() const { return testsupport::ReadFileBytes(m_file); }

    testsupport::TempDir m_folder;
    std::string m_file = m_folder.File("SpecialDate.ini");
};

TEST_F(DateNotesFileTest, ALostSectionLosesNoRecordWhateverTheMark)
{
    const struct {
        const char* name;
        IniEncoding encoding;
        std::vector<CString> texts;
    } cases[] = {
        {"UTF-16 with its mark", IniEncoding::Utf16Le, {L"劳动节", L"生日", L"纪念日", L"聚会"}},
        {"UTF-16 big-endian with its mark", IniEncoding::Utf16Be, {L"劳动节", L"生日", L"纪念日", L"聚会"}},
        {"UTF-8 with its mark", IniEncoding::Utf8, {L"劳动节", L"生日", L"纪念日", L"聚会"}},
        {"ANSI", IniEncoding::Ansi, {L"one", L"two", L"four", L"five"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Five counted, Record2 gone.
        const CString text = L"[head]\r\nnum=5\r\n" + Record(0, L"2024-5-1", c.texts[0]) +
                             Record(1, L"2024-6-1", c.texts[1]) + Record(3, L"2024-8-1", c.texts[2]) +
                             Record(4, L"2024-9-1", c.texts[3]);
        const std::vector<BYTE> bytes = EncodeIniText(text, c.encoding);
        const CString path = Write(bytes);

        EXPECT_EQ(c.texts, Texts(LoadDateNotesFile(path)));
        EXPECT_EQ(c.texts, SystemTexts(path, {0, 1, 3, 4})) << "the system's profile functions";

        ASSERT_TRUE(SaveDateNotesFile(path, LoadDateNotesFile(path)) == IniSave::Saved);
        const std::vector<BYTE> saved = Read();
        const size_t mark = c.encoding == IniEncoding::Utf8 ? 3 : c.encoding == IniEncoding::Ansi ? 0 : 2;
        // The mark and the first character: the encoding is kept.
        ASSERT_GT(saved.size(), mark + 1);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + mark + 2, saved.begin()));
        EXPECT_EQ(CString(L"4"), SystemValue(path, L"head", L"num"));
        EXPECT_EQ(c.texts, SystemTexts(path, {0, 1, 2, 3}));
        EXPECT_EQ(CString(), SystemValue(path, L"Record4", L"text"));
        EXPECT_EQ(c.texts, Texts(LoadDateNotesFile(path)));
    }
}

TEST_F(DateNotesFileTest, NotesTheCodePageCannotHoldTurnAnAnsiFileIntoUtf16)
{
    // Whatever the code page (936 on a Chinese system, 1252 here), some of
    // these have no bytes in it.
    const std::vector<CString> texts = {L"生日", L"\U0001F382 party", L"한글", L"ไทย", L"a\u00A0b", L"x\uFEFFy"};
    const CString path = Write(EncodeIniText(L"[head]\r\nnum=1\r\n" + Record(0, L"2024-5-1", L"plain"),
                                             IniEncoding::Ansi));
    std::vector<DateNoteRow> rows = LoadDateNotesFile(path);
    ASSERT_EQ(1u, rows.size());
    for (const CString& text : texts) rows.push_back({L"2024-6-1", text});

    ASSERT_TRUE(SaveDateNotesFile(path, rows) == IniSave::Saved);
    const std::vector<BYTE> saved = Read();
    ASSERT_GE(saved.size(), 2u);
    EXPECT_EQ(0xFF, saved[0]);
    EXPECT_EQ(0xFE, saved[1]);
    EXPECT_TRUE(rows == LoadDateNotesFile(path));
    std::vector<CString> all = {L"plain"};
    all.insert(all.end(), texts.begin(), texts.end());
    EXPECT_EQ(all, SystemTexts(path, {0, 1, 2, 3, 4, 5, 6})) << "the system's profile functions";
}

TEST_F(DateNotesFileTest, HostileFilesReadInBoundedHeapAndSaveWhole)
{
    CString manyRecords = L"[head]\r\nnum=100000\r\n";
    CString manyOthers;
    for (int i = 0; i < 100000; ++i) {
        manyRecords += Record(i, L"2024-5-1", L"x");
        manyOthers.AppendFormat(L"[other%d]\r\nkey=%d\r\n", i, i);
    }
    CString copies;
    for (int i = 0; i < 300000; ++i) copies += Record(0, L"2024-5-1", L"x");
    const CString oneRecord = Record(0, L"2024-5-1", L"kept");
    std::vector<BYTE> oddUtf16 = EncodeIniText(Record(0, L"2024-5-1", L"ab"), IniEncoding::Utf16Le);
    // The note's "a" made a lone high surrogate; one stray byte at the end.
    const size_t a = oddUtf16.size() - 8;
    ASSERT_EQ('a', oddUtf16[a]);
    oddUtf16[a] = 0x00;
    oddUtf16[a + 1] = 0xD8;
    oddUtf16.push_back('z');

    const struct {
        const char* name;
        std::vector<BYTE> bytes;
        size_t rows;
        size_t lastTextLength;
        // Heap at most this many times the file, beyond a small allowance: a
        // character of a one-byte file takes two, and a section of a few
        // bytes some two hundred of bookkeeping.
        size_t heapTimesFile;
        // What a save of all rows but the last gives: a file that is not all
        // text is left alone.
        IniSave save;
    } cases[] = {
        {"the largest count", EncodeIniText(L"[head]\r\nnum=2147483647\r\n" + oneRecord, IniEncoding::Utf16Le), 1, 4,
         1, IniSave::Saved},
        {"100,000 records", EncodeIniText(manyRecords, IniEncoding::Ansi), size_t(kMaxDateNotes), 1, 12,
         IniSave::Saved},
        {"100,000 records in UTF-16", EncodeIniText(manyRecords, IniEncoding::Utf16Le), size_t(kMaxDateNotes), 1, 7,
         IniSave::Saved},
        {"100,000 other sections", EncodeIniText(manyOthers + oneRecord, IniEncoding::Utf8), 1, 4, 16,
         IniSave::Saved},
        {"300,000 copies of Record0", EncodeIniText(copies, IniEncoding::Ansi), 1, 1, 12, IniSave::Saved},
        {"a 1 MB line", EncodeIniText(Record(0, L"2024-5-1", CString(L'x', 1 << 20)), IniEncoding::Ansi), 1,
         1u << 20, 7, IniSave::Saved},
        {"odd byte count and a lone surrogate", oddUtf16, 1, 2, 1, IniSave::NotText},
        {"a mark alone", {0xFF, 0xFE}, 0, 0, 1, IniSave::Saved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = Write(c.bytes);
        std::vector<DateNoteRow> rows;
        const CHeapMeter meter;
        rows = LoadDateNotesFile(path);
        const size_t peak = meter.PeakBytes();
        ASSERT_EQ(c.rows, rows.size());
        if (!rows.empty()) {
            EXPECT_EQ(int(c.lastTextLength), rows.back().text.GetLength());
        }
        EXPECT_LE(peak, c.heapTimesFile * c.bytes.size() + (64 << 10)) << "file of " << c.bytes.size() << " bytes";
        std::printf("  %-40s %9zu bytes, heap peak %10zu (%.1f times)\n", c.name, c.bytes.size(), peak,
                    double(peak) / double(c.bytes.size()));

        // The row deleted goes with every copy of its section.
        if (!rows.empty()) rows.pop_back();
        EXPECT_EQ(int(c.save), int(SaveDateNotesFile(path, rows)));
        if (c.save == IniSave::Saved)
            EXPECT_EQ(Texts(rows), Texts(LoadDateNotesFile(path)));
        else
            EXPECT_EQ(c.bytes, Read());
    }
}

TEST_F(DateNotesFileTest, ANoteWithANulOrHalfASurrogatePairReadsAsOneThatSavesAgain)
{
    // Read whole, such a note was a row the writer refuses: every later save
    // failed, and no date could be added any more.
    const CString nul(wchar_t(0)), high(wchar_t(0xD800));
    const struct {
        const char* name;
        IniEncoding encoding;
        CString stored, read;
        bool asTheSystemReadsIt;
    } cases[] = {
        {"a NUL in an ANSI file", IniEncoding::Ansi, L"a" + nul + L"b", L"a", true},
        {"a NUL in a UTF-16 file", IniEncoding::Utf16Le, L"\u751f" + nul + L"b", L"\u751f", true},
        {"half a surrogate pair in a UTF-16 file", IniEncoding::Utf16Le, L"a" + high + L"b", L"a\uFFFDb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Put together, not formatted: "%s" would end at the NUL.
        const CString text = L"[head]\r\nnum=1\r\n[Record0]\r\ndate=2024-5-1\r\ntext=" + c.stored + L"\r\n";
        const CString path = Write(EncodeIniText(text, c.encoding));
        std::vector<DateNoteRow> rows = LoadDateNotesFile(path);
        ASSERT_EQ(1u, rows.size());
        EXPECT_EQ(c.read, rows[0].text);
        if (c.asTheSystemReadsIt) {
            EXPECT_EQ(std::vector<CString>{c.read}, SystemTexts(path, {0}));
        }

        rows.push_back({L"2024-6-1", L"added"});
        ASSERT_TRUE(SaveDateNotesFile(path, rows) == IniSave::Saved);
        EXPECT_TRUE(rows == LoadDateNotesFile(path));
    }
}

TEST_F(DateNotesFileTest, AStrayMarkInsideAnAnsiFileMeansTheSameAfterASave)
{
    // An empty first line, then a mark's bytes before a section header: the
    // line is no header to any reader, so Record0 is not a section; the
    // save drops the empty line but must not let the mark start the file.
    const std::vector<BYTE> marks[] = {{0xEF, 0xBB, 0xBF}, {0xFF, 0xFE}, {0xFE, 0xFF}};
    for (const std::vector<BYTE>& mark : marks) {
        SCOPED_TRACE(int(mark[0]));
        std::vector<BYTE> bytes = {'\r', '\n'};
        bytes.insert(bytes.end(), mark.begin(), mark.end());
        const std::string records = "[Record0]\r\ndate=2024-5-1\r\ntext=hidden\r\n"
                                    "[Record1]\r\ndate=2024-6-1\r\ntext=\" kept \"\r\n";
        bytes.insert(bytes.end(), records.begin(), records.end());
        const CString path = Write(bytes);
        const std::vector<DateNoteRow> rows = LoadDateNotesFile(path);
        ASSERT_EQ(1u, rows.size());
        EXPECT_EQ(CString(L" kept "), rows[0].text);

        // Renumbered from 0, the one row reads back, the mark's line still
        // hiding the section under it.
        ASSERT_TRUE(SaveDateNotesFile(path, rows) == IniSave::Saved);
        const std::vector<BYTE> saved = Read();
        ASSERT_GE(saved.size(), mark.size());
        EXPECT_FALSE(std::equal(mark.begin(), mark.end(), saved.begin())) << "the save starts with the mark";
        EXPECT_TRUE(rows == LoadDateNotesFile(path));
        EXPECT_EQ(Texts(rows), SystemTexts(path, {0})) << "the system's profile functions";
        EXPECT_EQ(CString(), SystemValue(path, L"Record1", L"text"));
    }
}

}  // namespace
}  // namespace calendartest
