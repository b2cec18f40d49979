/*
 * Creates a pop-up of zero size, then places, shows and hides it; it starts hidden only if the
 * style lacks WS_VISIBLE.
 */
#include "HoverPopup.h"

BOOL CHoverPopup::CreateHidden(CWnd* owner, DWORD style)
{
    LPCTSTR cls = AfxRegisterWndClass(CS_CLASSDC, ::LoadCursorW(nullptr, IDC_ARROW), HBRUSH(COLOR_BTNFACE + 1));
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, cls, L"", style, 0, 0, 0, 0, owner ? owner->m_hWnd : nullptr,
                    nullptr);
}

void CHoverPopup::PlaceAndShow(int x, int y, int width, int height)
{
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CHoverPopup::Hide()
{
    OnHide();
    // OnHide has run even if there is no window to hide.
    if (Exists()) ShowWindow(SW_HIDE);
}
