#include "win/AfxWin.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// The dialog procedure under the framework's window procedure: the dialog
// manager calls it from DefDlgProc for what the message maps left.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

}  // namespace

HWND AfxCreateDlg(CWnd* pWnd, LPCTSTR lpszTemplateName, HWND hWndParent) {
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, (LPCTSTR)RT_DIALOG);
    if (!hInst) return nullptr;
    HRSRC hRes = ::FindResourceW(hInst, lpszTemplateName, (LPCWSTR)RT_DIALOG);
    HGLOBAL hGlobal = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    LPCDLGTEMPLATEW pTemplate = hGlobal ? (LPCDLGTEMPLATEW)::LockResource(hGlobal) : nullptr;
    if (!pTemplate) return nullptr;
    AfxInitCommonControls();  // templates name common-control classes
    CWnd::HookCreate(pWnd);
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, pTemplate, hWndParent, &AfxDlgProc, 0);
    CWnd::UnhookCreate();
    if (hWnd && CWnd::FromHandlePermanent(hWnd) != pWnd) {
        ::DestroyWindow(hWnd);  // made, but not for pWnd
        return nullptr;
    }
    return hWnd;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOKCommand)
    ON_COMMAND(IDCANCEL, OnCancelCommand)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    if (pParentWnd) m_pParentWnd = pParentWnd;
    HWND hParent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!hParent && AfxGetMainWnd()) hParent = AfxGetMainWnd()->m_hWnd;
    return AfxCreateDlg(this, lpszTemplateName, hParent) != nullptr;
}

HWND CDialog::PreModal() { return AfxGetSafeOwner(m_pParentWnd); }

INT_PTR CDialog::DoModal() {
    if (!m_lpszTemplateName) return -1;
    HWND hOwner = PreModal();
    HWND hFocus = ::GetFocus();
    BOOL bEnableOwner = hOwner && ::IsWindowEnabled(hOwner);
    if (bEnableOwner) ::EnableWindow(hOwner, FALSE);
    m_bModal = TRUE;
    m_bEndModal = FALSE;
    m_nModalResult = -1;
    CModalScope scope(hOwner, this);
    if (AfxCreateDlg(this, m_lpszTemplateName, hOwner)) {
        if (!m_bEndModal) {  // OnInitDialog may have ended it already
            ShowWindow(SW_SHOWNORMAL);
            RunModalLoop();
        }
        // The owner comes back first, so activation returns to it.
        if (bEnableOwner) ::EnableWindow(hOwner, TRUE);
        bEnableOwner = FALSE;
        if (hOwner && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hOwner);
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        DestroyWindow();
    }
    if (bEnableOwner) ::EnableWindow(hOwner, TRUE);
    if (hFocus && ::IsWindow(hFocus)) ::SetFocus(hFocus);
    PostModal();
    return m_nModalResult;
}

void CDialog::RunModalLoop() {
    BOOL bIdle = TRUE;
    while (!m_bEndModal && m_hWnd) {
        MSG msg;
        if (bIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // The dialog's controls may update their state (WM_KICKIDLE).
            SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
            bIdle = FALSE;
        }
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage((int)msg.wParam);
            EndDialog(IDCANCEL);
            break;
        }
        bool mine = msg.hwnd == m_hWnd || ::IsChild(m_hWnd, msg.hwnd);
        if (!mine || !WalkPreTranslateTree(m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (msg.message != WM_TIMER && msg.message != 0x0118 /* WM_SYSTIMER: caret blink */) bIdle = TRUE;
    }
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (m_bModal) {
        m_bEndModal = TRUE;
        if (m_hWnd) PostMessage(WM_NULL);  // wakes the modal loop
    } else if (m_hWnd) {
        ::EndDialog(m_hWnd, nResult);
    }
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    CRect before;
    GetWindowRect(&before);
    const LRESULT result = OnInitDialog();
    // A modal dialog that did not place itself comes up centred over its
    // owner (the main window), not where the template's origin puts it.
    if (m_bModal && m_hWnd && !(GetStyle() & WS_CHILD)) {
        CRect after;
        GetWindowRect(&after);
        if (after.TopLeft() == before.TopLeft()) CenterWindow();
    }
    return result;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    if (!m_hWnd) return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;  // told and focused by CDataExchange::Fail
    } catch (const CException&) {
        // A control missing from the template (or one that cannot be
        // subclassed): the exchange fails rather than unwinding through the
        // system's window procedures.
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
    // Keyboard navigation (Tab, arrows, Enter, Esc) for this dialog's controls.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
    // Not for a window that does not show (a page put away with the focus
    // in it): the dialog manager's search for a typed character's mnemonic
    // walks on from it through the windows it can see, never comes back to
    // it and goes round for ever.
    if (!::IsWindowVisible(pMsg->hwnd)) return FALSE;
    return ::IsDialogMessageW(m_hWnd, pMsg);
}
