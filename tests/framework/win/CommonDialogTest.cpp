// Common dialogs and files under Wine: the open prompt with a multiple
// selection and the save prompt driven from their added panel, the colour
// dialog, and CFile reading, writing and asking about files.
#include "FrameworkTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The typed name pressed OK on, as CTypingFileDialog does; a refusal's
// message box over the prompt is then read and closed as a user does, and
// the prompt, with what its name box holds after it, cancelled.
class CLongNameDialog : public CTypingFileDialog {
public:
    using CTypingFileDialog::CTypingFileDialog;
    CString m_message;
    int m_boxes = 0;
    CString m_nameAfterRefusal;

    void OnInitDone() override {
        CTypingFileDialog::OnInitDone();
        SetTimer(1, 20, &CLongNameDialog::Watch);
    }

private:
    HWND m_box = nullptr;

    static BOOL CALLBACK FindBox(HWND wnd, LPARAM lParam) {
        CLongNameDialog* self = (CLongNameDialog*)lParam;
        wchar_t cls[16] = {};
        ::GetClassNameW(wnd, cls, 16);
        if (::IsWindowVisible(wnd) && lstrcmpW(cls, L"#32770") == 0 && ::GetWindow(wnd, GW_OWNER) == ::GetParent(self->m_hWnd))
            self->m_box = wnd;
        return TRUE;
    }

    static void CALLBACK Watch(HWND hPanel, UINT, UINT_PTR, DWORD) {
        CLongNameDialog* self = (CLongNameDialog*)CWnd::FromHandlePermanent(hPanel);
        if (!self) return;
        const HWND prompt = ::GetParent(hPanel);
        if (self->m_box) {  // closed at the last round
            if (::IsWindow(self->m_box)) return;
            self->m_box = nullptr;
            for (int id : {cmb13, edt1})
                if (HWND name = ::GetDlgItem(prompt, id)) CWnd::FromHandle(name)->GetWindowText(self->m_nameAfterRefusal);
            ::PostMessageW(prompt, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        ::EnumThreadWindows(::GetCurrentThreadId(), &CLongNameDialog::FindBox, (LPARAM)self);
        if (!self->m_box) return;
        ++self->m_boxes;
        wchar_t text[512] = {};
        ::GetDlgItemTextW(self->m_box, 0xFFFF, text, 512);
        self->m_message = text;
        ::PostMessageW(self->m_box, WM_COMMAND, IDOK, 0);
    }
};

// A folder of `length` characters in the test's folder, made of parts that
// a folder name can be.
CString FolderOfLength(int length) {
    CString folder = TempFolder();
    while (folder.GetLength() < length) {
        const int part = std::min(100, length - folder.GetLength() - 1);
        folder += L"\\" + CString(std::wstring(size_t(part), L'd').c_str());
        ::CreateDirectoryW(folder, nullptr);
    }
    return folder;
}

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

// The system dialog's OK overruns its own buffer with a path past the limit,
// and takes a device's name for a file that exists: a typed name that, with
// the folder and the extension the prompt adds, makes a path longer than
// 259 characters, names a device or has a part longer than 255 is refused
// over the prompt before the system takes it, with its cause, and the name
// stays in the box; one that can be a file is taken.
TEST(CommonDialogTest, ANameThatCannotBeAFileIsRefusedOverThePromptWhichKeepsIt) {
    const CString folder = FolderOfLength(200);
    ASSERT_NE(::GetFileAttributesW(folder), INVALID_FILE_ATTRIBUTES) << "no long folder";
    ASSERT_EQ(200, folder.GetLength());
    const auto letters = [](int n) { return CString(std::wstring(size_t(n), L'a').c_str()); };
    const wchar_t* const kAll = L"所有文件|*.*||";
    const wchar_t* const kTiffJpeg = L"TIFF|*.tiff;*.tif|JPEG|*.jpg||";
    const wchar_t* const kTooLong = L"文件名太长";
    const wchar_t* const kDevice = L"设备";
    const struct {
        const char* name;
        BOOL open;
        const wchar_t* defExt;
        const wchar_t* filter;
        DWORD filterIndex;
        CString typed;
        const wchar_t* cause;  // null: taken, as typed with `added` after it
        CString shown;         // in the refusal: the length or the name at fault
        const wchar_t* added;
    } cases[] = {
        {"a full path of 268", TRUE, nullptr, kAll, 1, L"C:\\" + letters(265), kTooLong, L" 268 "},
        {"a name of 1000", TRUE, nullptr, kAll, 1, letters(1000), kTooLong, L" 1201 "},
        {"a name making 260 with the folder", FALSE, nullptr, kAll, 1, letters(59), kTooLong, L" 260 "},
        {"a name making 259 with the folder", FALSE, nullptr, kAll, 1, letters(58), nullptr, L"", L""},
        {"a name making 260 with the default extension", FALSE, L"png", kAll, 1, letters(55), kTooLong, L" 260 "},
        {"a name with a dot takes no default extension", FALSE, L"png", kAll, 1, letters(56) + L".b", nullptr, L"",
         L""},
        {"the chosen type's extension is added", FALSE, L"jpg", kTiffJpeg, 1, letters(53), nullptr, L"", L".tiff"},
        {"a name making 260 with the chosen type's extension", FALSE, L"jpg", kTiffJpeg, 1, letters(54), kTooLong,
         L" 260 "},
        {"the default extension for a type of any extension", FALSE, L"png", kAll, 1, letters(54), nullptr, L"",
         L".png"},
        {"one long name of a multiple selection", TRUE, nullptr, kAll, 1, L"\"b.jpg\" \"" + letters(70) + L"\"",
         kTooLong, L" 271 "},
        {"a name from the root takes the folder's drive", TRUE, nullptr, kAll, 1,
         L"\\" + letters(100) + L"\\" + letters(157), kTooLong, L" 261 "},
        {"a name from the root, with forward slashes", TRUE, nullptr, kAll, 1,
         L"/" + letters(100) + L"/" + letters(156), kTooLong, L" 260 "},
        {"a full path with forward slashes", TRUE, nullptr, kAll, 1, L"C:/" + letters(100) + L"/" + letters(157),
         kTooLong, L" 261 "},
        {"a last part after a forward slash takes the default extension", FALSE, L"png", kAll, 1,
         L"C:/x.d/" + letters(249), kTooLong, L" 260 "},
        {"a share's path stands alone", TRUE, nullptr, kAll, 1, L"\\\\server\\share\\" + letters(245), kTooLong,
         L" 260 "},
        {"a name part of 256 in a path of 259", FALSE, nullptr, kAll, 1, L"C:\\" + letters(252) + L".png", kTooLong,
         L" 256 "},
        {"a serial port", TRUE, nullptr, kAll, 1, L"COM1.jpg", kDevice, L"“COM1.jpg”"},
        {"a printer port", TRUE, nullptr, kAll, 1, L"LPT1.png", kDevice, L"“LPT1.png”"},
        {"the null device with the default extension", FALSE, L"png", kAll, 1, L"NUL", kDevice, L"“NUL.png”"},
        {"the console", FALSE, nullptr, kAll, 1, L"CON", kDevice, L"“CON”"},
        {"a device in small letters, with dots and spaces", FALSE, nullptr, kAll, 1, L"aux.png. .", kDevice,
         L"“aux.png. .”"},
        {"a device among a multiple selection", TRUE, nullptr, kAll, 1, L"\"b.jpg\" \"prn.gif\"", kDevice,
         L"“prn.gif”"},
        {"a name that only looks like a device", FALSE, nullptr, kAll, 1, L"COM10.jpg", nullptr, L"", L""},
        {"the console's input with the default extension", FALSE, L"png", kAll, 1, L"CONIN$", kDevice,
         L"“CONIN$.png”"},
        {"the console's output", TRUE, nullptr, kAll, 1, L"conout$.jpg", kDevice, L"“conout$.jpg”"},
        {"a port numbered with a superscript", FALSE, nullptr, kAll, 1, L"COM\u00B2.jpg", kDevice,
         L"“COM\u00B2.jpg”"},
        {"a name with a tab", FALSE, L"jpg", kTiffJpeg, 2, L"trail\tmap", L"制表符", L"“trail\tmap.jpg”"},
        {"a name with a bar", TRUE, nullptr, kAll, 1, L"a|b.png", L"“|”", L"“a|b.png”"},
        {"a name of spaces", FALSE, L"jpg", kTiffJpeg, 2, L"   ", L"点和空格", L"“   ”"},
        {"a name of dots and spaces", TRUE, nullptr, kAll, 1, L". .", L"点和空格", L"“. .”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLongNameDialog dlg(c.open, c.defExt, nullptr, OFN_HIDEREADONLY | (c.open ? OFN_ALLOWMULTISELECT : 0),
                            c.filter);
        dlg.m_ofn.lpstrInitialDir = folder;
        dlg.m_ofn.nFilterIndex = c.filterIndex;
        dlg.m_typed = c.typed;
        const INT_PTR result = dlg.DoModal();
        if (!c.cause) {
            EXPECT_EQ(IDOK, result);
            EXPECT_EQ(0, dlg.m_boxes) << dlg.m_message.ToUtf8();
            EXPECT_EQ(dlg.GetPathName(), folder + L"\\" + c.typed + c.added);
            continue;
        }
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(0, dlg.m_fileOk) << "the system dialog took the name";
        EXPECT_EQ(1, dlg.m_boxes) << "no message box owned by the prompt";
        EXPECT_GE(dlg.m_message.Find(c.cause), 0) << dlg.m_message.ToUtf8();
        EXPECT_GE(dlg.m_message.Find(c.shown), 0) << dlg.m_message.ToUtf8();
        EXPECT_EQ(dlg.m_nameAfterRefusal, c.typed) << "the name box lost the name";
    }
}

// The system drops the dots and spaces at the end of a name: the prompt
// takes the name so, and the chosen type's extension comes after what is
// left, so that the type chosen is the type the name says.
TEST(CommonDialogTest, ANameIsTakenWithoutTheDotsAndSpacesAtItsEnd) {
    const CString folder = TempFolder();
    const wchar_t* const kTiffJpeg = L"TIFF|*.tiff;*.tif|JPEG|*.jpg||";
    const struct {
        DWORD filterIndex;
        const wchar_t* typed;
        const wchar_t* taken;
    } cases[] = {
        {2, L"trail.jpg.", L"trail.jpg"},
        {2, L"trail . .", L"trail.jpg"},
        {1, L"scan.", L"scan.tiff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.typed).ToUtf8());
        CLongNameDialog dlg(FALSE, L"jpg", nullptr, OFN_HIDEREADONLY, kTiffJpeg);
        dlg.m_ofn.lpstrInitialDir = folder;
        dlg.m_ofn.nFilterIndex = c.filterIndex;
        dlg.m_typed = c.typed;
        ASSERT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(0, dlg.m_boxes) << dlg.m_message.ToUtf8();
        EXPECT_EQ(dlg.GetPathName().ToUtf8(), (folder + L"\\" + c.taken).ToUtf8());
        EXPECT_EQ(c.filterIndex, dlg.m_ofn.nFilterIndex);
    }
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
