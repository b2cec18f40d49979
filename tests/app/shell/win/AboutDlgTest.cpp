// The About box's version line: the first line of the program folder's
// version file in either of its encodings, else the message text.
#include "ShellTestApp.h"

#include "app/AppFolder.h"
#include "app/shell/win/AboutDlg.h"
#include "app/win/LangText.h"

namespace {

TEST(ReadFirstLineTest, ReadsTheFirstLineInEitherEncoding)
{
    testsupport::TempDir dir;
    const CString path = CString::FromUtf8(dir.File("version.ini").c_str());
    struct Case {
        std::string bytes;
        const wchar_t* line;
    } cases[] = {
        {"2.1.0\r\nsecond", L"2.1.0"},
        {"\xEF\xBB\xBF" "版本 3\nsecond", L"版本 3"},
        {std::string("\xFF\xFE" "4\0.\0" "0\0\r\0\n\0x\0", 14), L"4.0"},
        {"no line end", L"no line end"},
        {"", L""},
    };
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        CString line = L"stale";
        ASSERT_TRUE(ReadFirstLine(path, line));
        EXPECT_EQ(CString(c.line), line);
    }
    CString line;
    EXPECT_FALSE(ReadFirstLine(CString::FromUtf8(dir.File("missing.ini").c_str()), line));
}

class AboutDlgTest : public ShellTest {};

TEST_F(AboutDlgTest, VersionLineComesFromTheVersionFileElseFromTheMessages)
{
    const CString versionFile = g_strAppFolder + L"\\fastversion.ini";
    const CString langFile = g_strAppFolder + L"\\AboutLANG.ini";
    const std::wstring lang = L"\xFEFF[TULVANE]\r\nDemoApp8=版本未知\r\n";
    WriteBytes(langFile, std::string(reinterpret_cast<const char*>(lang.data()), lang.size() * sizeof(wchar_t)));
    g_messageText.SetFile(langFile);
    g_messageText.SetSection(L"TULVANE");
    for (bool present : {true, false}) {
        if (present)
            WriteBytes(versionFile, "9.8.7\r\n");
        else
            ::DeleteFileW(versionFile);
        CAboutDlg about;
        ASSERT_TRUE(about.Create(IDD_ABOUTBOX));
        CString text;
        about.GetDlgItemText(IDC_ABOUT_VERSION, text);
        EXPECT_EQ(CString(present ? L"9.8.7" : L"版本未知"), text);
        about.DestroyWindow();
    }
    g_messageText.SetFile(g_strAppFolder + L"\\LANG.ini");
}

}  // namespace
