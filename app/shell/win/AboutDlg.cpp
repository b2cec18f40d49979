#include "AboutDlg.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "res/resource.h"

#include <cstdio>
#include <string>

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(g_dialogText.GetText(L"IDD_ABOUTBOX"));
    CString version;
    if (!ReadFirstLine(g_strAppFolder + L"\\fastversion.ini", version)) version = g_messageText.GetText(L"DemoApp8");
    SetDlgItemText(IDC_ABOUT_VERSION, version);
    SetDlgItemText(IDC_ABOUT_PRODUCT_LINK, g_dialogText.GetText(L"m_qzlinkABOUTBOX"));
    SetDlgItemText(IDC_ABOUT_MAKER_LINK, g_dialogText.GetText(L"m_kvlinkABOUTBOX"));
    SetDlgItemText(IDOK, g_dialogText.GetText(L"m_okABOUTBOX"));
    return TRUE;
}

BOOL ReadFirstLine(const CString& path, CString& line)
{
    FILE* file = _wfopen(path, L"rb");
    if (!file) return FALSE;
    std::string bytes;
    char chunk[512];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, n);
    fclose(file);
    CString text;
    if (bytes.size() >= 2 && BYTE(bytes[0]) == 0xFF && BYTE(bytes[1]) == 0xFE) {
        std::wstring wide((bytes.size() - 2) / 2, L'\0');
        memcpy(&wide[0], bytes.data() + 2, wide.size() * 2);
        text = wide.c_str();
    } else {
        const size_t skip = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        text = CString::FromUtf8(bytes.c_str() + skip);
    }
    const int end = text.FindOneOf(L"\r\n");
    line = end < 0 ? text : text.Left(end);
    return TRUE;
}
