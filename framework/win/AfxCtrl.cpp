/*
 * Implements the parts of the standard control wrappers that aren't inline: creation, owner-draw
 * dispatch and reading list text. Creation through CreateControl first registers the common
 * control classes, then makes a child window. Owner-draw messages reflected to a control enter at
 * OnChildNotify, which hands them to the virtual hooks a derived class overrides.
 */
#include "win/AfxWin.h"

// COwnerDrawCtrl has no run-time class of its own, so the controls derived from it name CWnd as
// their base here.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

void AfxInitCommonControls() {
    // The static's initializer runs once, on the first call. A failure is not retried or reported.
    static bool done = [] {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS |
                                                     ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS | ICC_TAB_CLASSES};
        return ::InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)done;
}

BOOL COwnerDrawCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Returning TRUE marks the message as handled; *pResult is what the system gets. CompareItem's
    // sort order must be passed on as it is, where the other cases just answer TRUE.
    switch (message) {
    case WM_DRAWITEM: DrawItem((LPDRAWITEMSTRUCT)lParam); *pResult = TRUE; return TRUE;
    case WM_MEASUREITEM: MeasureItem((LPMEASUREITEMSTRUCT)lParam); *pResult = TRUE; return TRUE;
    case WM_COMPAREITEM: *pResult = CompareItem((LPCOMPAREITEMSTRUCT)lParam); return TRUE;
    case WM_DELETEITEM: DeleteItem((LPDELETEITEMSTRUCT)lParam); *pResult = TRUE; return TRUE;
    default: return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
}

BOOL COwnerDrawCtrl::CreateControl(LPCTSTR lpszClass, LPCTSTR lpszText, DWORD dwStyle, const RECT& rect,
                                   CWnd* pParentWnd, UINT nID, DWORD dwExStyle) {
    AfxInitCommonControls();
    return CWnd::CreateEx(dwExStyle, lpszClass, lpszText, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // EDIT is a class the system provides, so no registration is needed first.
    return CWnd::CreateEx(0, L"EDIT", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::CreateEx(0, L"SCROLLBAR", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
    int n = GetLBTextLen(nIndex);
    // A bad index gives CB_ERR, which is negative, and leaves the caller with an empty string.
    if (n < 0) { rString.Empty(); return; }
    // The message also writes a terminating null, hence n + 1: "abc" needs 4 characters.
    // ReleaseBuffer then cuts the length back to 3.
    SendMessage(CB_GETLBTEXT, (WPARAM)nIndex, (LPARAM)rString.GetBufferSetLength(n + 1));
    rString.ReleaseBuffer();
}

void CListBox::GetText(int nIndex, CString& rString) const {
    // Works as in GetLBText, with LB_ERR as the negative answer for a bad index.
    int n = GetTextLen(nIndex);
    if (n < 0) { rString.Empty(); return; }
    SendMessage(LB_GETTEXT, (WPARAM)nIndex, (LPARAM)rString.GetBufferSetLength(n + 1));
    rString.ReleaseBuffer();
}
