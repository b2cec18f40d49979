/*
 * Lists the pictures ScanCompanionBuffer finds in a folder as thumbnails and reports which of them
 * the user selected. OnInitDialog fills m_pictures and the grid side by side, LayOut places the
 * controls, and OnOK copies the grid's selection into the ticked flags. After Cancel the flags
 * stay FALSE.
 */
#include "KvinDlg.h"

#include "CompanionBufferScan.h"
#include "DialogLook.h"
#include "app/win/LangText.h"
#include "res/resource.h"

namespace {

const UINT kSeparatorId = 1084;
const UINT kTitleId = 1082;
const UINT kGridId = 1075;

}  // namespace

CKvinDlg::CKvinDlg(CWnd* pParent, const CString& folder) : CZTDialog(IDD_KVINDLG, pParent), m_strFolder(folder)
{
    // The template's grid is a window of the framework's own class.
    AfxEndDeferRegisterClass();
}

void CKvinDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSeparatorId, m_separator);
    DDX_Control(pDX, kTitleId, m_title);
    DDX_Control(pDX, kGridId, m_grid);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

BOOL CKvinDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    NameOkCancelDialog(*this, L"IDD_KVINDLG", m_ok, m_cancel);
    m_title.SetWindowText(g_dialogText.GetText(L"m_static1IDD_KVINDLG"));

    m_pictures.clear();
    // Painting is held back until the grid is filled and laid out.
    m_grid.SetRedraw(FALSE);
    for (const CompanionBufferEntry& entry : ScanCompanionBuffer(m_strFolder)) {
        // Both get one entry per file in the same order, so index i means the same picture in
        // OnOK.
        m_pictures.push_back({entry.path, entry.name, FALSE});
        m_grid.AddFile(entry.path);
    }
    if (m_pictures.empty()) {
        GetAppShell().MessageBox(g_messageText.GetText(L"KvinDlg2"), MB_OK | MB_ICONHAND);
        m_ok.EnableWindow(FALSE);
    }
    LayOut();
    m_grid.SetRedraw(TRUE);
    return TRUE;
}

// The whole work area; the buttons centred under the grid.
void CKvinDlg::LayOut()
{
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    MoveWindow(0, 0, work.Width(), work.Height());
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height(), b = client.bottom;
    // The buttons and their gap take 120 + 40 + 60 = 220 pixels. A client width of 1000 puts OK at
    // 390 and Cancel at 550, ending at 610, with 390 left on each side.
    const int buttons = client.left + (w - 220) / 2;
    m_separator.MoveWindow(8, b - 42, w - 16, 1);
    m_ok.MoveWindow(buttons, b - 35, 120, 26);
    m_cancel.MoveWindow(buttons + 160, b - 35, 60, 26);
    // The grid starts at 36 and ends at h - 50, 8 pixels above the separator.
    m_grid.MoveWindow(12, 36, w - 24, h - 86);
}

void CKvinDlg::OnOK()
{
    for (size_t i = 0; i < m_pictures.size(); ++i) m_pictures[i].ticked = m_grid.IsSelected(int(i)) ? TRUE : FALSE;
    CZTDialog::OnOK();
}
