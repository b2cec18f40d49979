// The folder picker in the shell's own browser: a folder chosen in its tree
// is taken as the browser gives it, a typed path that exists is taken (with
// or without a backslash at its end), a missing one is made on Yes and left
// alone on No, ill-formed paths and a file named like a folder are refused
// (a file without an offer to make the folder) with the browser kept open.
#include "DialogTestApp.h"
#include "ModalScript.h"

#include "app/win/LangText.h"
#include "dialogs/win/PathDialog.h"

#include "win/TestWindow.h"

namespace dialogtest {
namespace {

class PathDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        m_root = CString(temp) + L"tulvane_pathdlg";
        ::CreateDirectoryW(m_root, nullptr);
    }

    bool Exists(const CString& path) const
    {
        const DWORD attributes = ::GetFileAttributesW(path);
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    // Runs the picker with the script; its result.
    int Run(ModalScript& script, CPathDialog& picker)
    {
        const int result = picker.DoModal();
        EXPECT_TRUE(script.Finished());
        return result;
    }

    CString m_root;
};

TEST_F(PathDialogTest, ATypedFolderThatExistsIsTaken)
{
    ModalScript script;
    script.Then(script.TypeAndOk(m_root));
    CPathDialog picker(L"选择源目录", L"请选择：\n", nullptr);
    EXPECT_EQ(IDOK, Run(script, picker));
    EXPECT_EQ(m_root, picker.GetPathName());
    EXPECT_TRUE(script.Messages().empty());
}

TEST_F(PathDialogTest, TheFolderChosenInTheTreeIsTakenAsTheBrowserGivesIt)
{
    // The user's documents folder is a shell folder (which a browser may give
    // with a backslash at its end); a folder of our own is a plain one.
    wchar_t documents[MAX_PATH] = {};
    ASSERT_EQ(S_OK, ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents));
    for (const CString& folder : {CString(documents), m_root}) {
        ModalScript script;
        script.Then(script.OkOnSelection());
        CPathDialog picker(nullptr, L"", folder);
        EXPECT_EQ(IDOK, Run(script, picker)) << folder.ToUtf8();
        EXPECT_TRUE(script.Messages().empty()) << folder.ToUtf8();
        CString taken = picker.GetPathName();
        taken.TrimRight(L'\\');
        EXPECT_EQ(0, taken.CompareNoCase(folder)) << picker.GetPathName().ToUtf8();
    }
    // Typed with the backslash the browser puts there.
    ModalScript script;
    script.Then(script.TypeAndOk(m_root + L"\\"));
    CPathDialog picker(nullptr, L"", nullptr);
    EXPECT_EQ(IDOK, Run(script, picker));
    EXPECT_TRUE(script.Messages().empty());
}

TEST_F(PathDialogTest, AMissingChainIsMadeOnYesOnly)
{
    const CString chain = m_root + L"\\相片\\2010\\out";
    ::RemoveDirectoryW(chain);
    ::RemoveDirectoryW(m_root + L"\\相片\\2010");
    ::RemoveDirectoryW(m_root + L"\\相片");
    {
        // No: nothing made, the browser stays until cancelled.
        ModalScript script;
        script.Then(script.TypeAndOk(chain));
        script.Then(script.Answer(IDNO));
        script.Then(script.PressIn(true, IDCANCEL));
        CPathDialog picker(nullptr, L"", m_root);
        EXPECT_EQ(-1, Run(script, picker));
        ASSERT_EQ(1u, script.Messages().size());
        EXPECT_NE(-1, script.Messages()[0].Find(chain));
        EXPECT_FALSE(Exists(m_root + L"\\相片"));
    }
    ModalScript script;
    script.Then(script.TypeAndOk(chain));
    script.Then(script.Answer(IDYES));
    CPathDialog picker(nullptr, L"", m_root);
    EXPECT_EQ(IDOK, Run(script, picker));
    EXPECT_TRUE(Exists(chain));
    EXPECT_EQ(chain, picker.GetPathName());
}

TEST_F(PathDialogTest, RefusalsKeepTheBrowserOpen)
{
    const CString file = m_root + L"\\report";
    ::CloseHandle(::CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ModalScript script;
    // Ill-formed: two backslashes at the end, a drive alone, a network path, a dot folder.
    for (const CString& bad : {m_root + L"\\\\", CString(L"C:"), CString(L"\\\\server\\share"), m_root + L"\\.cache"}) {
        script.Then(script.TypeAndOk(bad));
        script.Then(script.Answer(IDOK));
    }
    // A file named like the folder, or like one above it: refused as a
    // file, with no offer to make it (an offer is declined).
    for (const CString& through : {file, file + L"\\out"}) {
        script.Then(script.TypeAndOk(through));
        script.Then(script.AnswerFirstOf({IDOK, IDNO}));
    }
    script.Then(script.PressIn(true, IDCANCEL));
    CPathDialog picker(nullptr, L"", m_root);
    EXPECT_EQ(-1, Run(script, picker));
    ASSERT_EQ(6u, script.Messages().size());
    const CString illFormed = g_messageText.GetText(L"PathDialog3");
    const CString isFile = g_messageText.GetText(L"PathDialog7") + L"\n\n" + file + L"\n\n";
    for (int i : {0, 1, 2, 3}) EXPECT_EQ(0, script.Messages()[i].Find(illFormed)) << i;
    for (int i : {4, 5}) EXPECT_EQ(0, script.Messages()[i].Find(isFile)) << script.Messages()[i].ToUtf8();
    EXPECT_FALSE(Exists(file));
    EXPECT_FALSE(Exists(file + L"\\out"));
    ::DeleteFileW(file);
}

TEST_F(PathDialogTest, TheDriveRootIsAFolderAndAFileIsNot)
{
    EXPECT_EQ(0, CPathDialog::CheckPath(L"C:\\", FALSE));
    const CString file = m_root + L"\\plain.txt";
    ::CloseHandle(::CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    EXPECT_EQ(2, CPathDialog::CheckPath(file, FALSE));
    ::DeleteFileW(file);
}

}  // namespace
}  // namespace dialogtest
