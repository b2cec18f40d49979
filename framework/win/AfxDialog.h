// CDialog: a window made from a dialog template in the resources, modal
// (DoModal runs the framework's own modal loop, so PreTranslateMessage and
// accelerators of the dialog still work) or modeless (Create, also as a
// child window, as the effect panels are), with dialog data exchange.
#pragma once

#include "win/AfxModal.h"
#include "win/AfxWnd.h"

class CDataExchange;

// Creates the window of pWnd from a template in the resources (the CBT hook
// attaches pWnd, so the first messages reach it); null when the template is
// missing or the creation failed.
HWND AfxCreateDlg(CWnd* pWnd, LPCTSTR lpszTemplateName, HWND hWndParent);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() {}
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

    // Modal: IDOK, IDCANCEL or what EndDialog gave; -1 when the window
    // could not be made.
    virtual INT_PTR DoModal();
    // Modeless from the template; a template with WS_CHILD makes a child of
    // pParentWnd.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) {
        return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
    }
    // Ends a modal dialog's loop with nResult; hides a modeless dialog.
    void EndDialog(int nResult);
    int GetModalResult() const { return m_nModalResult; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // Moves data between the controls and the members (DoDataExchange);
    // FALSE when a value failed its validation (the user was told, the
    // control has the focus) or a control of the exchange is missing.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX) {}

    void NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* pWndCtrl) {
        if (pWndCtrl) ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->m_hWnd, 1);
    }
    void SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }
    DWORD GetDefID() const { return (DWORD)::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0); }
    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL m_bModal = FALSE;
    BOOL m_bEndModal = FALSE;
    int m_nModalResult = -1;

    // The owner of a modal dialog: the safe owner of its parent (of the
    // main window when it has none); PostModal undoes nothing PreModal did
    // not do.
    HWND PreModal();
    void PostModal() { m_bModal = FALSE; }
    // Runs messages until EndDialog; a WM_QUIT ends the dialog with
    // IDCANCEL and is posted again for the loop that called DoModal.
    void RunModalLoop();
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOKCommand() { OnOK(); }
    afx_msg void OnCancelCommand() { OnCancel(); }
    DECLARE_MESSAGE_MAP()
};
