/*
 * Carves a button out of an edit's client area and keeps the text, the stored value and the
 * button's look in step. OnNcCalcSize fixes the button rectangle, which painting, hit testing and
 * the mouse handlers then rely on. A typed character goes to the edit first and is judged
 * afterwards, while OnUpdate stores a value in range and tells the parent. A press on the button
 * captures the mouse, a release over it opens the pop-up, and the pop-up reports back through
 * OnPopupChanged and OnPopupClosed.
 */
#include "SliderEdit.h"

#include "CachedPicture.h"
#include "SkinPainter.h"

#include "framework/AfxException.h"
#include "skin/NumberText.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(wcSliderButton, CEdit)

BEGIN_MESSAGE_MAP(wcSliderButton, CEdit)
    ON_EN_UPDATE_REFLECT(OnUpdate)
    ON_WM_CHAR()
    ON_WM_ENABLE()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCPAINT()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_WM_NCMOUSEMOVE()
    ON_MESSAGE(WM_SLIDEREDIT_CHANGED, OnPopupChanged)
    ON_MESSAGE(WM_SLIDEREDIT_CLOSED, OnPopupClosed)
END_MESSAGE_MAP()

namespace {

// SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE although size and position stay the same,
// and that message rebuilds the button rectangle.
constexpr UINT kFrameChanged = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
// The button strip's frames by look: normal, pressed, disabled, hover (the
// fourth 16-pixel frame is not used).
constexpr int kButtonFrames = 5;
// Indexed by Look, so the table must keep the order of that enum: kDisabled (2) picks frame 4.
constexpr int kFrameOfLook[] = {0, 1, 4, 3};
constexpr int kPopupWidth = 113, kPopupInset = 4;
constexpr int kMaxTextRead = 512;

CString ReadText(const CWnd& wnd, int limit)
{
    CString text;
    wnd.GetWindowText(text);
    return text.Left(limit);
}

}  // namespace

wcSliderButton::wcSliderButton() = default;

wcSliderButton::~wcSliderButton() = default;

BOOL wcSliderButton::Create(BOOL buttonLeft, DWORD exStyle, LPCTSTR text, DWORD style, const RECT& rect,
                            CWnd* parent, UINT id)
{
    // Creation already lays out the frame with the side held before this call, so the layout is
    // forced again once the wanted side is stored.
    if (!CreateEx(exStyle, L"EDIT", text, style, rect, parent, id)) return FALSE;
    m_buttonLeft = buttonLeft;
    RecalcFrame();
    if (parent) SendMessage(WM_SETFONT, (WPARAM)parent->SendMessage(WM_GETFONT), TRUE);
    return TRUE;
}

void wcSliderButton::RecalcFrame()
{
    // A new layout can change the client size and bring WM_SIZE, whose handler calls this method
    // again; the flag stops that recursion.
    if (m_inFrameChange) return;
    m_inFrameChange = true;
    SetWindowPos(nullptr, 0, 0, 0, 0, kFrameChanged);
    m_inFrameChange = false;
}

void wcSliderButton::SetValue(int value)
{
    if (value < m_min || value > m_max) return;
    // Stored before the text is set, because setting the text can run OnUpdate inside the call.
    m_value = value;
    CString text;
    text.Format(L"%d", value);
    SetWindowText(text);
}

int wcSliderButton::CheckText()
{
    CString text;
    GetWindowText(text);
    return int(CheckSliderText(text, m_min, m_max));
}

void wcSliderButton::SendParent(UINT message, int value)
{
    if (CWnd* parent = GetParent()) parent->SendMessage(message, (WPARAM)value, (LPARAM)GetDlgCtrlID());
}

// The point is in screen pixels but m_buttonRect counts from the window's corner: with the window
// at (200, 100), the point (290, 110) is tested as (90, 10).
bool wcSliderButton::OnButton(CPoint screen) const
{
    CRect window;
    GetWindowRect(&window);
    return window.PtInRect(screen) && m_buttonRect.PtInRect(CPoint(screen.x - window.left, screen.y - window.top));
}

void wcSliderButton::DrawButton(int look)
{
    // The window's own style wins over the look asked for, so a hover or a release cannot draw a
    // disabled control as enabled.
    if (GetStyle() & WS_DISABLED) look = kDisabled;
    if (look < kNormal || look > kHover) look = kNormal;
    {
        CCachedPicture strip(L"\\data\\images\\SliderEditBtn.png");
        // A window DC reaches the non-client area and has its origin at the window's corner, which
        // matches m_buttonRect.
        CWindowDC dc(this);
        if (strip.Get()) DrawStripFrame(dc.m_hDC, strip.Get(), kButtonFrames, kFrameOfLook[look], m_buttonRect);
    }
    m_look = look;
}

void wcSliderButton::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // Taken before the base call, which shrinks rgrc[0] from the window rectangle to the client
    // rectangle.
    const CPoint windowOrigin(lpncsp->rgrc[0].left, lpncsp->rgrc[0].top);
    CEdit::OnNcCalcSize(bCalcValidRects, lpncsp);
    RECT& client = lpncsp->rgrc[0];
    // The button is as wide as the client area is high, but no wider than the client area itself.
    // Of a client area 100 wide and 20 high the button takes 20 and the text keeps 80.
    const int side = std::max(0, std::min<int>(client.bottom - client.top, client.right - client.left));
    CRect button;
    if (m_buttonLeft) {
        button = CRect(client.left, client.top, client.left + side, client.bottom);
        client.left += side;
    } else {
        button = CRect(client.right - side, client.top, client.right, client.bottom);
        client.right -= side;
    }
    m_buttonRect = button - windowOrigin;
}

LRESULT wcSliderButton::OnNcHitTest(CPoint point)
{
    const LRESULT hit = CEdit::OnNcHitTest(point);
    // The button lies outside the client area, where the base class may find nothing. Answering
    // HTBORDER brings the non-client mouse messages that the hover and press handlers need.
    return hit == HTNOWHERE && OnButton(point) ? HTBORDER : hit;
}

void wcSliderButton::OnNcPaint()
{
    CEdit::OnNcPaint();
    DrawButton(m_look);
}

void wcSliderButton::OnEnable(BOOL bEnable)
{
    CEdit::OnEnable(bEnable);
    DrawButton(bEnable ? kNormal : kDisabled);
}

void wcSliderButton::OnSize(UINT nType, int cx, int cy)
{
    CEdit::OnSize(nType, cx, cy);
    RecalcFrame();
}

void wcSliderButton::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    const int look = OnButton(point) ? kHover : kNormal;
    if (m_look != look) DrawButton(look);
    CEdit::OnNcMouseMove(nHitTest, point);
}

void wcSliderButton::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (!OnButton(point)) {
        CEdit::OnNcLButtonDown(nHitTest, point);
        return;
    }
    // With the capture held, the release arrives as WM_LBUTTONUP wherever the pointer is, and
    // m_buttonPressed tells it from a click in the text.
    SetCapture();
    m_buttonPressed = true;
    SetFocus();
    DrawButton(kPressed);
}

void wcSliderButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    // During a press, captured moves also come from outside the client area, so the look follows
    // whether the pointer is over the button. Without a press, a client move means the pointer has
    // left the button, and the hover look is dropped.
    if (m_buttonPressed) DrawButton(OnButton(screen) ? kPressed : kNormal);
    else if (m_look != kNormal) DrawButton(kNormal);
    CEdit::OnMouseMove(nFlags, point);
}

void wcSliderButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_buttonPressed) {
        ::ReleaseCapture();
        m_buttonPressed = false;
        DrawButton(kNormal);
        CPoint screen = point;
        ClientToScreen(&screen);
        // Letting go away from the button cancels the press.
        if (OnButton(screen)) OpenPopup();
    }
    CEdit::OnLButtonUp(nFlags, point);
}

void wcSliderButton::OpenPopup()
{
    // The pop-up needs a start value in range, so the text is corrected first if necessary: with a
    // range of 0 to 100, a reading of 250 becomes 100 and is written back.
    const int read = LeadingNumber(ReadText(*this, kMaxTextRead));
    const int value = std::max(m_min, std::min(read, m_max));
    if (value != read) SetValue(value);

    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    DrawButton(kPressed);
    m_popupOpen = true;
    // With the client area's right edge at screen x 300 the pop-up starts at 300 - 113 + 4 = 191.
    // If no window can be made, the flag and the pressed look set above are undone.
    if (!CSliderPopup::Open(client.right - kPopupWidth + kPopupInset, client.bottom + 1, value, m_min, m_max, this)) {
        m_popupOpen = false;
        DrawButton(kNormal);
    }
}

LRESULT wcSliderButton::OnPopupChanged(WPARAM wParam, LPARAM)
{
    SetValue(int(wParam));
    SendParent(WM_SLIDEREDIT_CHANGED, int(wParam));
    return 1;
}

LRESULT wcSliderButton::OnPopupClosed(WPARAM wParam, LPARAM)
{
    DrawButton(kNormal);
    m_popupOpen = false;
    SendParent(WM_SLIDEREDIT_CLOSED, int(wParam));
    return 1;
}

void wcSliderButton::OnUpdate()
{
    const int value = LeadingNumber(ReadText(*this, kMaxTextRead));
    // A number out of range only beeps: m_value keeps the last good value and the parent hears
    // nothing.
    if (value < m_min || value > m_max) {
        ::MessageBeep(0xFFFFFFFF);
        return;
    }
    m_value = value;
    SendParent(WM_SLIDEREDIT_CHANGED, value);
}

void wcSliderButton::DropQueuedChars()
{
    MSG msg;
    while (::PeekMessageW(&msg, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
}

void wcSliderButton::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == L' ') return;
    // OnUpdate can change m_value inside the base call, so the value to go back to is saved first.
    const int before = m_value;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
    const auto check = SliderTextCheck(CheckText());
    // Clamping applies only to a number out of range; text that is not a number is always replaced
    // by the earlier value. Selecting everything afterwards lets the next key replace the text.
    if (check == SliderTextCheck::OutOfRange && m_clampTyped) {
        SetValue(SpinClampedText(ReadText(*this, kMaxTextRead), m_min, m_max));
        SetSel(0, -1);
        return;
    }
    if (check == SliderTextCheck::OutOfRange || check == SliderTextCheck::NotANumber) {
        SetValue(before);
        SetSel(0, -1);
        // Characters already waiting were typed after the rejected one and would otherwise
        // overwrite the restored, selected text.
        DropQueuedChars();
    }
}

void wcSliderButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if ((nChar == VK_OEM_PERIOD || nChar == VK_DECIMAL) && ::GetKeyState(VK_CONTROL) < 0) OpenPopup();
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void wcSliderButton::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    SetSel(0, -1);
}

void DDX_SliderEdit(CDataExchange* pDX, int nIDC, wcSliderButton& ctrl, BOOL buttonLeft)
{
    // A bound control already has its window, so later exchanges end here instead of subclassing
    // it twice. No value is exchanged in either direction.
    if (ctrl.m_hWnd) return;
    HWND edit = pDX->PrepareEditCtrl(nIDC);
    if (!edit || !ctrl.SubclassWindow(edit)) AfxThrowNotSupportedException();
    // The dialog's edit was laid out before it was subclassed and has no room for the button yet,
    // so the side is set and the frame then recalculated.
    ctrl.SetButtonLeft(buttonLeft);
    ctrl.RecalcFrame();
}
