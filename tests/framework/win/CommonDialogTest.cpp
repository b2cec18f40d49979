// Common dialogs and files under Wine: the open prompt with a multiple
// selection and the save prompt driven from their added panel, the colour
// dialog, and CFile reading, writing and asking about files.
#include "FrameworkTestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CString TempFolder() {
    wchar_t dir[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, dir);
    CString folder = CString(dir) + L"tulvane_fw_dlg";
    ::CreateDirectoryW(folder, nullptr);
    return folder;
}

void Touch(const CString& path) {
    CFile f(path, CFile::modeCreate | CFile::modeWrite);
    f.Write("x", 1);
}

// Types a name into the prompt and presses its OK, as a user would, once
// the prompt is up.
class CTypingFileDialog : public CFileDialog {
public:
    using CFileDialog::CFileDialog;
    CString m_typed;
    int m_initDialog = 0, m_initDone = 0, m_fileOk = 0;
    CString m_pathSeenAtOk;

    BOOL OnInitDialog() override {
        ++m_initDialog;
        return CFileDialog::OnInitDialog();
    }
    void OnInitDone() override {
        ++m_initDone;
        HWND hPrompt = ::GetParent(m_hWnd);
        for (int id : {edt1, cmb13}) ::SendMessageW(hPrompt, CDM_SETCONTROLTEXT, (WPARAM)id, (LPARAM)(LPCWSTR)m_typed);
        ::PostMessageW(hPrompt, WM_COMMAND, IDOK, 0);
    }
    BOOL OnFileNameOK() override {
        ++m_fileOk;
        m_pathSeenAtOk = CString(m_ofn.lpstrFile);
        return FALSE;
    }
};

class CPickingColorDialog : public CColorDialog {
public:
    using CColorDialog::CColorDialog;
    BOOL OnInitDialog() override {
        CColorDialog::OnInitDialog();
        PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
};

}  // namespace

TEST(CommonDialogTest, OpenPromptWithMultipleSelectionGivesEveryChosenPath) {
    CString folder = TempFolder();
    Touch(folder + L"\\甲.png");
    Touch(folder + L"\\b.jpg");
    CTypingFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                          L"图片|*.png;*.jpg|所有文件|*.*||");
    dlg.m_ofn.lpstrInitialDir = folder;
    dlg.m_typed = L"\"甲.png\" \"b.jpg\"";
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(1, dlg.m_initDialog);
    EXPECT_EQ(1, dlg.m_initDone);
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    std::vector<std::wstring> paths;
    for (POSITION pos = dlg.GetStartPosition(); pos;) paths.push_back(dlg.GetNextPathName(pos).str());
    std::vector<std::wstring> want = {(folder + L"\\甲.png").str(), (folder + L"\\b.jpg").str()};
    EXPECT_EQ(want, paths);
}

TEST(CommonDialogTest, SavePromptAddsTheDefaultExtension) {
    CString folder = TempFolder();
    CTypingFileDialog dlg(FALSE, L"png", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, L"PNG|*.png||");
    dlg.m_ofn.lpstrInitialDir = folder;
    dlg.m_typed = L"输出";
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(dlg.GetPathName(), folder + L"\\输出.png");
    EXPECT_EQ(dlg.GetFileName(), L"输出.png");
    EXPECT_EQ(dlg.GetFileExt(), L"png");
    EXPECT_EQ(dlg.GetFileTitle(), L"输出");
    EXPECT_EQ(1, dlg.m_fileOk);
    EXPECT_EQ(dlg.m_pathSeenAtOk, folder + L"\\输出.png");
    POSITION pos = dlg.GetStartPosition();
    EXPECT_EQ(dlg.GetNextPathName(pos), folder + L"\\输出.png");
    EXPECT_EQ(nullptr, pos);
}

TEST(CommonDialogTest, ColorDialogEndsThroughItsOwnOKWithTheColour) {
    // OK reaches the object's map first and then the system dialog, which
    // ends itself and fills the record.
    CPickingColorDialog dlg(RGB(12, 34, 56), CC_FULLOPEN);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(RGB(12, 34, 56), dlg.GetColor());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST(FileTest, WritesReadsSeeksAndReportsStatus) {
    CString path = TempFolder() + L"\\数据.bin";
    {
        CFile f;
        ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeReadWrite));
        f.Write("0123456789", 10);
        EXPECT_EQ(10u, f.GetLength());
        EXPECT_EQ(4u, f.Seek(4, CFile::begin));
        char buf[4] = {};
        EXPECT_EQ(3u, f.Read(buf, 3));
        EXPECT_STREQ("456", buf);
        EXPECT_EQ(7u, f.GetPosition());
        f.SetLength(5);
        EXPECT_EQ(5u, f.GetLength());
        EXPECT_EQ(5u, f.GetPosition());  // past the new end: moved back to it
        EXPECT_EQ(0u, f.Read(buf, 3));   // at the end
        EXPECT_EQ(f.GetFileName(), L"数据.bin");
    }
    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(path, st));
    EXPECT_EQ(5u, st.m_size);
    EXPECT_FALSE(st.m_attribute & FILE_ATTRIBUTE_DIRECTORY);
    CFile::Remove(path);
    EXPECT_FALSE(CFile::GetStatus(path, st));
}

TEST(FileTest, FailuresReportWhichError) {
    CString missing = TempFolder() + L"\\不存在.bin";
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(missing, CFile::modeRead, &e));
    EXPECT_EQ((DWORD)ERROR_FILE_NOT_FOUND, e.m_lOsError);
    EXPECT_EQ(INVALID_HANDLE_VALUE, f.m_hFile);
    try {
        CFile g(missing, CFile::modeRead);
        ADD_FAILURE() << "opened a missing file";
    } catch (const CFileException& x) {
        EXPECT_EQ((DWORD)ERROR_FILE_NOT_FOUND, x.m_lOsError);
    }
    try {
        CFile::Remove(missing);
        ADD_FAILURE() << "removed a missing file";
    } catch (const CFileException& x) {
        EXPECT_EQ((DWORD)ERROR_FILE_NOT_FOUND, x.m_lOsError);
    }
}
