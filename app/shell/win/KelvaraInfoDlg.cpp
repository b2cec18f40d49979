/*
 * Shows a fixed-layout notice whose link opens the page MakerPage returns.
 */
#include "KelvaraInfoDlg.h"

#include "DialogLook.h"
#include "res/resource.h"

namespace {

const UINT kLinkId = 1082;

}  // namespace

CKelvaraInfoDlg::CKelvaraInfoDlg(CWnd* pParent) : CZTDialog(IDD_KELVARAINFO, pParent) {}

const wchar_t* CKelvaraInfoDlg::MakerPage() { return L"http://www.tulvane.com/"; }

void CKelvaraInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLinkId, m_link);
    DDX_Control(pDX, IDOK, m_ok);
}

BOOL CKelvaraInfoDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    // The positions are pixels, not dialog units, so the dialog font does not shift them. A
    // control the template lacks has no window and is skipped.
    if (m_ok.GetSafeHwnd()) {
        m_ok.MoveWindow(337, 247, 75, 24);
        SkinDialogButton(m_ok);
    }
    if (m_link.GetSafeHwnd()) {
        m_link.MoveWindow(18, 234, 260, 12);
        m_link.SetURL(MakerPage());
    }
    return TRUE;
}
