/*
 * Opens a modeless skinned dialog and fills it with controls created from plain window classes,
 * each handed to its control object afterwards; Open has to succeed first, because Attach takes
 * the dialog as parent and copies its font.
 */
#include "SkinDialogHost.h"

#include "SkinTestRes.h"
#include "win/TestWindow.h"

namespace skintest {

CSkinDialogHost::CSkinDialogHost() : CZTDialog(IDD_SKIN_GALLERY, nullptr) {}

bool CSkinDialogHost::Open()
{
    if (!Create(IDD_SKIN_GALLERY)) return false;
    SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(SW_SHOW);
    Paint();
    return true;
}

bool CSkinDialogHost::Attach(CWnd& control, const wchar_t* windowClass, DWORD style, const RECT& rect, UINT id,
                             const wchar_t* text)
{
    HWND wnd = ::CreateWindowExW(0, windowClass, text, style | WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, m_hWnd, (HMENU)(UINT_PTR)id,
                                 AfxGetInstanceHandle(), nullptr);
    if (!wnd) return false;
    ::SendMessageW(wnd, WM_SETFONT, SendMessage(WM_GETFONT), FALSE);
    // Attaching comes last, so the control object takes over a window that already has its style,
    // text and font.
    return control.SubclassWindow(wnd) != FALSE;
}

void CSkinDialogHost::Paint()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    testsupport::PumpPending();
}

}  // namespace skintest
