/*
 * Runs a colour button whose press opens a palette pop-up and whose release message doubles as the
 * pop-up's answer. OnLButtonDown opens the pop-up and gives it capture and focus; a pick then
 * arrives in OnLButtonUp as a colour in wParam, while WM_PALETTE_MORECOLORS leads to the colour
 * dialog and WM_PALETTE_LEFT or Esc to LeavePalette. A pick or a dialog colour ends in
 * OnColorChosen, where a derived class can tell the parent. Whether m_popup is open decides how a
 * release or an Esc is read.
 */
#include "ColorButtonBase.h"

#include "ColorDialogs.h"
#include "ComboClosedBox.h"

#include "skin/ColorPaletteLayout.h"
#include "skin/EyedropperCursor.h"

IMPLEMENT_DYNAMIC(CColorButtonBase, CButton)

BEGIN_MESSAGE_MAP(CColorButtonBase, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_KEYDOWN()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PALETTE_MORECOLORS, OnMoreColors)
    ON_MESSAGE(WM_PALETTE_LEFT, OnPaletteLeft)
END_MESSAGE_MAP()

namespace {

HCURSOR MakeEyedropper()
{
    const CursorPlanes planes = EyedropperPlanes(::GetSystemMetrics(SM_CXCURSOR), ::GetSystemMetrics(SM_CYCURSOR));
    // No cursor is made then, and OnSetCursor falls back to the arrow.
    if (planes.andPlane.empty()) return nullptr;
    return ::CreateCursor(::GetModuleHandleW(nullptr), kEyedropperHotSpot.x, kEyedropperHotSpot.y, planes.width,
                          planes.height, planes.andPlane.data(), planes.xorPlane.data());
}

}  // namespace

CColorButtonBase::CColorButtonBase(const wchar_t* className, CColorPalettePopup::Outside outside)
    : m_className(className), m_outside(outside), m_eyedropper(MakeEyedropper())
{
}

CColorButtonBase::~CColorButtonBase()
{
    ClosePalette();
    if (m_eyedropper) ::DestroyCursor(m_eyedropper);
}

void CColorButtonBase::SetColor(COLORREF color)
{
    m_color = color;
    // The label's window isn't owned and may have been destroyed already.
    if (m_label && ::IsWindow(m_label)) ::SetWindowTextW(m_label, palette::ColorText(color));
    if (m_hWnd) Invalidate(FALSE);
}

void CColorButtonBase::NotifyParent(bool send)
{
    CWnd* parent = GetParent();
    if (!parent) return;
    // Sending returns after the parent has handled the command; posting returns at once and the
    // parent handles it later.
    if (send)
        parent->SendMessage(WM_COMMAND, GetDlgCtrlID(), 0);
    else
        parent->PostMessage(WM_COMMAND, GetDlgCtrlID(), 0);
}

BOOL CColorButtonBase::OpenPalette()
{
    // A pop-up already open is kept where it is and only gets the colour, capture and focus again.
    if (!m_popup.IsOpen()) {
        CRect button;
        GetWindowRect(&button);
        CClientDC dc(this);
        const CPoint at = palette::PlaceBelow(button, ::GetDeviceCaps(dc.m_hDC, HORZRES), ::GetDeviceCaps(dc.m_hDC, VERTRES));
        if (!m_popup.Open(this, at, m_className, m_outside)) return FALSE;
    }
    m_popup.PostMessage(WM_PALETTE_SETCOLOR, m_color, 0);
    m_popup.ShowWindow(SW_SHOW);
    m_popup.SetCapture();
    // Esc goes to the pop-up; should the window under the press take the
    // focus back, the button passes it on (PreTranslateMessage, OnKeyDown).
    m_popup.SetFocus();
    return TRUE;
}

void CColorButtonBase::ClosePalette()
{
    if (m_popup.IsOpen()) m_popup.DestroyWindow();
}

void CColorButtonBase::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The system button takes capture and focus on a press, so it must run before OpenPalette
    // hands both to the pop-up.
    CButton::OnLButtonDown(nFlags, point);
    if (OpenPalette()) {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_popup.PostMessage(WM_PALETTE_OPENINGPRESS, m_color, MAKELPARAM(screen.x, screen.y));
    }
    m_pressed = true;
    Invalidate(FALSE);
}

void CColorButtonBase::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A pick comes from an open pop-up; a release of the button itself (no
    // pop-up could open) carries key flags, not a colour, and picks nothing.
    if (!m_popup.IsOpen()) {
        CButton::OnLButtonUp(nFlags, point);
        m_pressed = false;
        Invalidate(FALSE);
        return;
    }
    const COLORREF picked = COLORREF(GetCurrentMessage()->wParam);
    ClosePalette();
    m_pressed = false;
    // Holding 0x0000FF, a pick of 0x0000FF calls OnSameColorPicked and skips SetColor;
    // OnColorChosen follows either way.
    if (picked == m_color)
        OnSameColorPicked();
    else
        SetColor(picked);
    OnColorChosen();
}

BOOL CColorButtonBase::OnSetCursor(CWnd*, UINT nHitTest, UINT)
{
    const bool eyedropper = m_popup.IsOpen() && m_eyedropper && nHitTest != HTCLIENT;
    ::SetCursor(eyedropper ? m_eyedropper : ::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

void CColorButtonBase::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    // A hover or leave request is spent once its message arrives, so each move asks again.
    TrackHoverAndLeave(*this);
}

void CColorButtonBase::OnMouseHover(UINT, CPoint)
{
    m_hover = true;
    Invalidate(FALSE);
}

void CColorButtonBase::OnMouseLeave()
{
    m_hover = false;
    Invalidate(FALSE);
}

void CColorButtonBase::LeavePalette()
{
    ClosePalette();
    m_pressed = false;
    Invalidate(FALSE);
}

LRESULT CColorButtonBase::OnPaletteLeft(WPARAM, LPARAM popup)
{
    // The handle is compared so that a late message from a closed pop-up can't shut one opened
    // since.
    if (m_popup.IsOpen() && HWND(popup) == m_popup.m_hWnd) LeavePalette();
    return 0;
}

BOOL CColorButtonBase::PreTranslateMessage(MSG* pMsg)
{
    // Esc while the pop-up is open is the pop-up's, not the dialog's.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_popup.IsOpen()) {
        LeavePalette();
        return TRUE;
    }
    return CButton::PreTranslateMessage(pMsg);
}

void CColorButtonBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE && m_popup.IsOpen()) LeavePalette();
    else CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

LRESULT CColorButtonBase::OnMoreColors(WPARAM, LPARAM)
{
    ClosePalette();
    m_pressed = false;
    COLORREF chosen;
    // On a cancelled dialog the held colour stays and OnColorChosen isn't called.
    if (ChooseColorFor(*this, chosen)) {
        SetColor(chosen);
        OnColorChosen();
    }
    return 0;
}
