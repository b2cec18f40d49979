// CLangText over UTF-16 INI files written by the test: Chinese texts,
// escapes, missing keys, the cache and the length limit.
#include "win/LangText.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Writes `lines` as a UTF-16LE file with a byte-order mark.
void WriteUtf16Ini(const std::string& path, const std::wstring& lines)
{
    // The assertion returns from this helper only, so a failed open is recorded and the calling
    // test still goes on. Binary mode keeps the \r\n pairs as given.
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    const unsigned char bom[2] = {0xFF, 0xFE};
    fwrite(bom, 1, 2, f);
    for (wchar_t ch : lines) {
        // Low byte first: 提 is U+63D0 and goes out as D0 63. Each wchar_t becomes one two-byte
        // unit, so the texts must stay within characters of 16 bits.
        const unsigned char pair[2] = {(unsigned char)(ch & 0xFF), (unsigned char)(ch >> 8)};
        fwrite(pair, 1, 2, f);
    }
    fclose(f);
}

class LangTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = m_dir.File("LANG.ini");
        // The first section holds the same key with another text, so a lookup that ignored the
        // section would fail on DemoDoc3. The doubled backslashes put a backslash and a letter
        // into the file, which GetText must turn into a line break or a tab.
        Write(L"[OTHER]\r\nDemoDoc3=别的节\r\n"
              L"[TULVANE]\r\n"
              L"DemoDoc3=图片的方向需要调整吗？\r\n"
              L"DemoDoc4=提示\r\n"
              L"MainFrame111=第一行\\n第二行\r\n"
              L"ExifDlg1=项目\\t值\r\n"
              L"Key=小写\r\n"
              L"Latin=Open file\r\n");
        m_table.SetFile(CString(m_path.c_str()));
        m_table.SetSection(L"TULVANE");
    }
    // Replaces the whole file, since "wb" truncates it. m_table is not told, which is what the
    // cache tests rely on.
    void Write(const std::wstring& text) { WriteUtf16Ini(m_path, text); }

    testsupport::TempDir m_dir;
    std::string m_path;
    CLangText m_table;
};

TEST_F(LangTextTest, TextsOfTheSection)
{
    const struct {
        const wchar_t* key;
        const wchar_t* text;
    } cases[] = {
        {L"DemoDoc3", L"图片的方向需要调整吗？"},
        {L"DemoDoc4", L"提示"},
        {L"MainFrame111", L"第一行\n第二行"},
        {L"ExifDlg1", L"项目\t值"},
        {L"Latin", L"Open file"},
        {L"Missing", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(CString(c.text), m_table.GetText(c.key)) << CString(c.key).ToUtf8();
}

TEST_F(LangTextTest, KeysDifferingInCaseAreDifferentKeys)
{
    // The profile reader finds keys in any case; the cache keeps each
    // spelling apart, so "KEY" is read from the changed file.
    EXPECT_EQ(CString(L"小写"), m_table.GetText(L"Key"));
    Write(L"[TULVANE]\r\nKey=新值\r\n");
    EXPECT_EQ(CString(L"新值"), m_table.GetText(L"KEY"));
    EXPECT_EQ(CString(L"小写"), m_table.GetText(L"Key"));
}

TEST_F(LangTextTest, ReadTextsAreKeptAndMissingOnesAreReadAgain)
{
    // Both keys must be asked for before the file changes: the found text has to outlive the
    // rewrite, and the empty answer must not.
    EXPECT_EQ(CString(L"提示"), m_table.GetText(L"DemoDoc4"));
    EXPECT_EQ(CString(), m_table.GetText(L"Later"));
    Write(L"[TULVANE]\r\nDemoDoc4=已改\r\nLater=后来加的\r\n");
    EXPECT_EQ(CString(L"提示"), m_table.GetText(L"DemoDoc4"));
    EXPECT_EQ(CString(L"后来加的"), m_table.GetText(L"Later"));
}

TEST_F(LangTextTest, LongTextsAreCutTo1023Characters)
{
    Write(L"[TULVANE]\r\nLong=" + std::wstring(1500, L'长') + L"\r\n");
    const CString text = m_table.GetText(L"Long");
    EXPECT_EQ(1023, text.GetLength());
    // 1022 is the last index of 1023, so the cut counts characters and leaves the final one whole.
    EXPECT_EQ(L'长', text[1022]);
}

TEST_F(LangTextTest, NothingBeforeFileAndSectionAreSet)
{
    // A fresh table, because SetUp has already given m_table its file and section.
    CLangText table;
    EXPECT_TRUE(table.GetText(L"DemoDoc4").IsEmpty());
    table.SetFile(CString(m_path.c_str()));
    EXPECT_TRUE(table.GetText(L"DemoDoc4").IsEmpty());
    table.SetSection(L"NOSUCH");
    EXPECT_TRUE(table.GetText(L"DemoDoc4").IsEmpty());
    table.SetSection(L"TULVANE");
    // The same key came back empty three times above, so this also shows that an early miss does
    // not stick once the section is right.
    EXPECT_EQ(CString(L"提示"), table.GetText(L"DemoDoc4"));

    CLangText missingFile;
    missingFile.SetFile(CString(m_dir.File("none.ini").c_str()));
    missingFile.SetSection(L"TULVANE");
    EXPECT_TRUE(missingFile.GetText(L"DemoDoc4").IsEmpty());
}

}  // namespace
