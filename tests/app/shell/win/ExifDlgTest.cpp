// The EXIF viewer on a JPEG with a known EXIF block: its list, and the copy
// to the clipboard as text.
#include "ShellTestApp.h"
#include "app/shell/win/ExifDlg.h"
#include "app/win/LangText.h"
#include "imagelib/DibImageJPG.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// An EXIF block naming the camera ("Cam", model "M1") and the orientation
// "turned clockwise" (6), put in front of a JPEG's first segment.
void WriteJpegWithExif(const std::string& path)
{
    ASSERT_TRUE(SolidPicture(16, 8, RGB(90, 120, 150)).Save(path.c_str(), 3));
    std::vector<uint8_t> bytes = testsupport::ReadFileBytes(path);
    const std::vector<uint8_t> block = {
        0xFF, 0xE1, 0, 58, 'E', 'x', 'i', 'f', 0, 0,   // segment, length, header
        'I', 'I', 0x2A, 0, 8, 0, 0, 0,                 // little-endian TIFF header
        3, 0,                                          // three entries
        0x0F, 0x01, 2, 0, 4, 0, 0, 0, 'C', 'a', 'm', 0,  // make
        0x10, 0x01, 2, 0, 3, 0, 0, 0, 'M', '1', 0, 0,    // model
        0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0,        // orientation
        0, 0, 0, 0,                                    // no next directory
    };
    bytes.insert(bytes.begin() + 2, block.begin(), block.end());
    ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes));
}

CString ClipboardText()
{
    CString text;
    if (!::OpenClipboard(nullptr)) return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        const wchar_t* p = static_cast<const wchar_t*>(::GlobalLock(data));
        if (p) text = CString(p, int(wcsnlen(p, ::GlobalSize(data) / sizeof(wchar_t))));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

class ExifDlgTest : public ShellTest {};

TEST_F(ExifDlgTest, ListsTheCameraDataAndCopiesItAsText)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("exif.jpg");
    WriteJpegWithExif(path);
    CDibImageJPG jpeg;
    FILE* file = _wfopen(CString::FromUtf8(path.c_str()), L"rb");
    ASSERT_NE(nullptr, file);
    ASSERT_TRUE(jpeg.DecodeExif(file));
    fclose(file);

    CExifDlg dlg;
    dlg.SetJpegImage(&jpeg);
    ASSERT_TRUE(dlg.Create(IDD_EXIFDLG));
    CListCtrl* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_EXIF_LIST));
    ASSERT_NE(nullptr, list);
    const auto text = [](const wchar_t* key) { return g_messageText.GetText(key); };
    const std::vector<std::pair<CString, CString>> expected = {
        {text(L"ExifDlg3"), L"Cam"},
        {text(L"ExifDlg4"), L"M1"},
        {text(L"ExifDlg7"), L"16 × 8"},
        {text(L"ExifDlg13"), text(L"ExifDlg11")},
        // No flash, distance or exposure bias in the file: no rows for them.
        {text(L"ExifDlg61"), text(L"ExifDlg47")},
    };
    ASSERT_EQ(int(expected.size()), list->GetItemCount());
    CString copied;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        EXPECT_EQ(expected[i].first.ToUtf8(), list->GetItemText(i, 0).ToUtf8()) << i;
        EXPECT_EQ(expected[i].second.ToUtf8(), list->GetItemText(i, 1).ToUtf8()) << i;
        copied += expected[i].first + L"\t" + expected[i].second + L"\r\n";
    }

    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EXIF_COPY, BN_CLICKED), LPARAM(dlg.GetDlgItem(IDC_EXIF_COPY)->m_hWnd));
    // The Chinese names as they are, not as the code page can hold them.
    EXPECT_EQ(copied.ToUtf8(), ClipboardText().ToUtf8());
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
}

TEST_F(ExifDlgTest, WithoutAnImageTheListIsEmpty)
{
    CExifDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXIFDLG));
    EXPECT_EQ(0, static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_EXIF_LIST))->GetItemCount());
    dlg.DestroyWindow();
}

}  // namespace
