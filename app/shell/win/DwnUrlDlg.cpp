/*
 * Asks for a picture's address and downloads it from within the OK handler, keeping the dialog
 * open until the transfer ends. OnOK passes a progress callback that writes to the status line
 * through ShowStatus, and shares m_bIdle and m_bCancel with OnClose. The bytes are stored in
 * m_bytes just before the dialog ends with IDOK; the other endings leave them unset.
 */
#include "DwnUrlDlg.h"

#include "app/win/LangText.h"
#include "document/win/DemoDocShell.h"
#include "res/resource.h"

namespace {

// The sample picture the address starts with.
const wchar_t kSampleAddress[] = L"http://www.tulvane.com/images/sample.jpg";

}  // namespace

BEGIN_MESSAGE_MAP(CDwnUrlDlg, CZTDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CDwnUrlDlg::CDwnUrlDlg(CWnd* pParent) : CZTDialog(IDD_DWNURL, pParent), m_strAddress(kSampleAddress) {}

void CDwnUrlDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DWNURL_HINT, m_statusLabel);
    DDX_Control(pDX, IDC_DWNURL_LABEL, m_addressLabel);
    DDX_Control(pDX, IDOK, m_okButton);
    DDX_Control(pDX, IDCANCEL, m_cancelButton);
    DDX_Text(pDX, IDC_DWNURL_ADDRESS, m_strAddress);
}

BOOL CDwnUrlDlg::OnInitDialog()
{
    // Comes first because the base class runs DoDataExchange, which attaches the labels and
    // buttons that are named below.
    CZTDialog::OnInitDialog();
    SetWindowText(g_dialogText.GetText(L"IDD_DWNURL"));
    m_addressLabel.SetWindowText(g_dialogText.GetText(L"m_static1IDD_DWNURL"));
    m_statusLabel.SetWindowText(g_dialogText.GetText(L"m_static2IDD_DWNURL"));
    m_okButton.SetWindowText(g_dialogText.GetText(L"m_okIDD_DWNURL"));
    m_cancelButton.SetWindowText(g_dialogText.GetText(L"m_cancIDD_DWNURL"));
    for (CSkinButton* button : {&m_okButton, &m_cancelButton}) button->SetSkin(L"\\data\\images\\DlgButtonBG.png", 5, 5);
    return TRUE;
}

void CDwnUrlDlg::ShowStatus(const CString& text)
{
    // Nothing pumps messages while the download runs: paint at once.
    if (CWnd* status = GetDlgItem(IDC_DWNURL_STATUS)) {
        status->SetWindowText(text);
        status->UpdateWindow();
    }
}

void CDwnUrlDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    m_strAddress.Trim();
    // An address of blanks alone leaves the dialog open for another try.
    if (m_strAddress.IsEmpty()) return;
    m_okButton.EnableWindow(FALSE);
    m_bIdle = FALSE;
    ShowStatus(g_messageText.GetText(L"DlgURL1"));
    const PictureDownload result =
        DownloadPicture(L"Tulvane", m_strAddress, m_limits, [this](uint64_t received, int64_t announced) {
            if (received > 0) {
                CString progress;
                // A negative announced size is shown as 0: 5120 bytes received with -1 announced
                // reads "5120/0".
                progress.Format(L"%I64u/%I64d", received, announced < 0 ? 0 : announced);
                ShowStatus(progress);
            }
            return !m_bCancel;
        });
    m_bIdle = TRUE;
    // Tested before the error key, so a cancelled download ends without an error message.
    if (m_bCancel || result.cancelled) {
        EndDialog(IDCANCEL);
        return;
    }
    if (!result.errorKey.IsEmpty()) {
        CString text;
        // The looked-up text serves as the format string, with the status as its argument.
        text.Format(g_messageText.GetText(result.errorKey), result.status);
        GetAppShell().MessageBox(text, MB_OK);
        EndDialog(IDCANCEL);
        return;
    }
    m_bytes = result.bytes;
    EndDialog(IDOK);
}

void CDwnUrlDlg::OnClose()
{
    if (m_bIdle) {
        CZTDialog::OnClose();
        return;
    }
    // The dialog must outlive the transfer, since the callback in OnOK uses it; so this only notes
    // the wish and OnOK ends the dialog.
    m_bCancel = TRUE;
    m_cancelButton.EnableWindow(FALSE);
    ShowStatus(g_messageText.GetText(L"DlgURL6"));
}
