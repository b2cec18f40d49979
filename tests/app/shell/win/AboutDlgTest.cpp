// The About box's version line: the first line of the program folder's
// version file in either of its encodings, else the message text.
#include "ShellTestApp.h"

#include "app/AppFolder.h"
#include "app/FirstLine.h"
#include "app/shell/win/AboutDlg.h"
#include "app/win/FirstLineFile.h"
#include "app/win/LangText.h"

namespace {

TEST(ReadFirstLineTest, ReadsTheStartOfTheFileOnly)
{
    testsupport::TempDir dir;
    const CString path = CString::FromUtf8(dir.File("version.ini").c_str());
    WriteBytes(path, "\xEF\xBB\xBF" "版本 3\r\nsecond");
    CString line = L"stale";
    ASSERT_TRUE(ReadFirstLine(path, line));
    EXPECT_EQ(CString(L"版本 3"), line);
    // A line longer than what is read is cut there.
    WriteBytes(path, std::string(kFirstLineFileBytes + 100, '7'));
    ASSERT_TRUE(ReadFirstLine(path, line));
    EXPECT_EQ(int(kFirstLineFileBytes), line.GetLength());
    EXPECT_FALSE(ReadFirstLine(CString::FromUtf8(dir.File("missing.ini").c_str()), line));
    // A device's name is no file: not opened, as if missing (the null
    // device would read as an empty line).
    line = L"stale";
    EXPECT_FALSE(ReadFirstLine(CString::FromUtf8(dir.File("NUL.ini").c_str()), line));
    EXPECT_EQ(CString(L"stale"), line);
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
