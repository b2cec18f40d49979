/*
 * Fills the About dialog's caption, version line, link names and button from the text tables when
 * it opens.
 */
#include "AboutDlg.h"

#include "app/AppFolder.h"
#include "app/win/FirstLineFile.h"
#include "app/win/LangText.h"
#include "res/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(g_dialogText.GetText(L"IDD_ABOUTBOX"));
    CString version;
    // The version is the first line of fastversion.ini in the program folder; the table's DemoApp8
    // text takes its place when that read fails.
    if (!ReadFirstLine(g_strAppFolder + L"\\fastversion.ini", version)) version = g_messageText.GetText(L"DemoApp8");
    SetDlgItemText(IDC_ABOUT_VERSION, version);
    SetDlgItemText(IDC_ABOUT_PRODUCT_LINK, g_dialogText.GetText(L"m_qzlinkABOUTBOX"));
    SetDlgItemText(IDC_ABOUT_MAKER_LINK, g_dialogText.GetText(L"m_kvlinkABOUTBOX"));
    SetDlgItemText(IDOK, g_dialogText.GetText(L"m_okABOUTBOX"));
    return TRUE;
}
