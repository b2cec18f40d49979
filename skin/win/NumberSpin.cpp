/*
 * Draws a number box with two arrows as an owner-drawn button and keeps a child edit in it for the
 * digits. m_value holds the number and m_text its decimal form, which is also what the parent is
 * sent with WM_SPIN_CHANGED. Setting the edit's text raises the same change notification as
 * typing, so m_reporting separates the two: the setters let the notification run through
 * OnEditChange, while WriteQuietly silences it for callers that report by themselves or not at
 * all.
 */
#include "NumberSpin.h"

#include "skin/NumberText.h"

#include <algorithm>
#include <cmath>

BEGIN_MESSAGE_MAP(CNumberSpin, CButton)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_EN_CHANGE(kSpinEditId, OnEditChange)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kQuietFrame = 0x7C7C7C;
constexpr COLORREF kActive = 0xFFBC28;
constexpr COLORREF kArrow = 0x666666;
constexpr int kArrowWidth = 8, kArrowHeight = 4;

void Triangle(CDC& dc, const POINT (&points)[3], COLORREF colour)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, colour);
    CBrush brush;
    brush.CreateSolidBrush(colour);
    CDCSelect keepPen(dc, pen), keepBrush(dc, brush);
    dc.SetPolyFillMode(WINDING);
    dc.Polygon(points, 3);
}

}  // namespace

CNumberSpin::CNumberSpin() { m_text = L"0"; }

CNumberSpin::~CNumberSpin() = default;

BOOL CNumberSpin::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // PreSubclassWindow runs inside Create, before the window has had WM_CREATE, and the flag
    // stops it from making the edit that early. For a control bound to an existing window the flag
    // is false and the edit is made there.
    m_creating = true;
    // Button types are numbers in the low four bits, not flags, so the old one must be cleared
    // first: type 4 combined with BS_OWNERDRAW (0xB) would give 0xF.
    const BOOL made = CButton::Create(L"", (style & ~BS_TYPEMASK) | BS_OWNERDRAW, rect, parent, id);
    m_creating = false;
    if (made) CreateEdit();
    return made;
}

void CNumberSpin::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    if (!m_creating) CreateEdit();
}

int CNumberSpin::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CButton::OnCreate(lpCreateStruct) == -1) return -1;
    CreateEdit();
    return 0;
}

// The arrows take a square as wide as the box is high. A client area of 80 x 20 gives an edit from
// (7, 3) to (57, 17), an up zone from (61, 1) to (79, 10) and a down zone from (61, 10) to (79,
// 19). PtInRect leaves out the bottom edge, so row 10 belongs to the down zone alone.
CNumberSpin::Zones CNumberSpin::LayOut() const
{
    CRect c;
    GetClientRect(&c);
    Zones z;
    const int top = c.top + (c.Height() - 14) / 2;
    // Up to the separator before the arrows, so that a box's digits fit it.
    z.edit = CRect(c.left + 7, top, c.right - c.Height() - 3, top + 14);
    const int u = c.right - c.Height() + 1, t = c.top + 1, b = c.bottom - 1, r = c.right - 1;
    const int m = t + (b - t) / 2;
    z.arrows = CRect(u, t, r, b);
    z.up = CRect(u, t, r, m);
    z.down = CRect(u, m, r, b);
    return z;
}

void CNumberSpin::CreateEdit()
{
    // Several paths call this, DrawItem among them, so it must do nothing once the edit exists. If
    // making the edit fails, m_edit stays null and the next painting tries again.
    if (m_edit || !m_hWnd) return;
    auto edit = std::make_unique<CEdit>();
    if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, LayOut().edit, this, kSpinEditId)) return;
    edit->SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), FALSE);
    // The font's own margins (half a character a side for a CJK face) would
    // take a quarter of a small box; the box's inset already gives room.
    edit->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    m_edit = std::move(edit);
    m_text.Format(L"%d", m_value);
    WriteQuietly();
}

// Writes the text into the edit without checking it again.
void CNumberSpin::WriteQuietly()
{
    if (!m_edit) return;
    // SetWindowText sends EN_CHANGE before it returns, so holding the flag down around the call is
    // enough.
    m_reporting = false;
    m_edit->SetWindowText(m_text);
    m_reporting = true;
}

// The edit's change notification that follows checks and reports the text.
void CNumberSpin::RewriteText()
{
    m_text.Format(L"%d", m_value);
    if (m_edit) m_edit->SetWindowText(m_text);
}

void CNumberSpin::Report()
{
    // The parent gets a pointer to m_text itself, which the next change overwrites, so it has to
    // copy the text to keep it.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_SPIN_CHANGED, (WPARAM)GetDlgCtrlID(), (LPARAM)&m_text);
}

void CNumberSpin::SetRange(int min, int max)
{
    // The bounds may come in either order: SetRange(10, 1) gives 1 to 10, and a value of 50 then
    // becomes 10.
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    m_value = std::max(m_min, std::min(m_value, m_max));
    RewriteText();
}

void CNumberSpin::SetValue(int value)
{
    m_value = std::max(m_min, std::min(value, m_max));
    RewriteText();
}

void CNumberSpin::SetFloatValue(double value)
{
    // Not-a-number reads as the minimum.
    const double clamped = value >= m_min ? std::min(value, double(m_max)) : double(m_min);
    // Cut toward zero, so 3.9 gives 3 and -3.9 gives -3. Clamping first keeps the conversion
    // within what an int can hold.
    m_value = int(std::trunc(clamped));
    RewriteText();
}

double CNumberSpin::GetValue() const
{
    // Read from the edit, since typed text that OnEditChange did not accept is not in m_value.
    if (!m_edit) return m_value;
    CString text;
    m_edit->GetWindowText(text);
    return SpinClampedText(text, m_min, m_max);
}

void CNumberSpin::OnEditChange()
{
    if (!m_reporting || !m_edit) return;
    CString text;
    m_edit->GetWindowText(text);
    int value = 0;
    // Text not accepted yet stays as typed, so that the user can go on; m_value keeps the last
    // accepted number until then.
    if (!SpinTypedValue(text, m_minLength, m_min, m_max, value)) return;
    m_value = value;
    m_text.Format(L"%d", m_value);
    WriteQuietly();
    // Replacing the text sends the caret to the start, so it is put back behind the last digit.
    m_edit->SetSel(m_text.GetLength(), m_text.GetLength());
    Report();
}

BOOL CNumberSpin::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kSpinEditId && m_edit) {
        if (HIWORD(wParam) == EN_SETFOCUS) {
            m_editFocus = true;
            Repaint();
        } else if (HIWORD(wParam) == EN_KILLFOCUS) {
            m_editFocus = m_inside = false;
            // Text left short or out of range is completed to the range.
            CString text;
            m_edit->GetWindowText(text);
            const int value = SpinClampedText(text, m_min, m_max);
            CString clamped;
            clamped.Format(L"%d", value);
            // SetValue only runs when the text really changes, which spares the parent a needless
            // report.
            if (clamped != text) SetValue(value);
            Repaint();
        }
    }
    return CButton::OnCommand(wParam, lParam);
}

// DrawItem covers the whole client area in one copy, so erasing first would only flicker.
BOOL CNumberSpin::OnEraseBkgnd(CDC*) { return TRUE; }

void CNumberSpin::OnLButtonDown(UINT nFlags, CPoint point)
{
    CButton::OnLButtonDown(nFlags, point);
    const Zones z = LayOut();
    const bool up = z.up.PtInRect(point), down = !up && z.down.PtInRect(point);
    if (!up && !down) {
        Repaint();
        return;
    }
    SetCapture();
    m_upPressed = up;
    m_downPressed = down;
    CString text;
    if (m_edit) m_edit->GetWindowText(text);
    // The step starts from the text in the edit, which may differ from m_value while a number is
    // half typed.
    m_value = SpinStepValue(m_edit ? LeadingNumber(text) : m_value, m_step, up, m_min, m_max);
    m_text.Format(L"%d", m_value);
    // Written quietly and then reported directly, so one press does not reach the parent twice.
    WriteQuietly();
    if (m_edit) m_edit->SetSel(0, -1);
    Report();
    Repaint();
}

// A double click is a second press.
void CNumberSpin::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CNumberSpin::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_upPressed = m_downPressed = false;
    CButton::OnLButtonUp(nFlags, point);
    Repaint();
}

void CNumberSpin::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    const Zones z = LayOut();
    // The capture is held so that moves outside the window still arrive here and can clear the
    // highlight.
    if (client.PtInRect(point)) {
        m_inside = true;
        if (GetCapture() != this) SetCapture();
    } else {
        m_inside = m_upPressed = m_downPressed = false;
        if (GetCapture() == this) ::ReleaseCapture();
    }
    // Over the edit the capture is given up, or the edit would not get its own mouse messages.
    if (z.edit.PtInRect(point)) {
        m_upPressed = m_downPressed = false;
        if (GetCapture() == this) ::ReleaseCapture();
    }
    m_overUp = z.up.PtInRect(point) != FALSE;
    m_overDown = z.down.PtInRect(point) != FALSE;
    Repaint();
}

void CNumberSpin::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    if (m_edit) {
        // The button passes the focus on to the edit with the digits selected, so typing replaces
        // them.
        m_edit->SetFocus();
        m_edit->SetSel(0, -1);
    }
    m_editFocus = true;
    Repaint();
}

void CNumberSpin::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CreateEdit();
    const Zones z = LayOut();
    const bool enabled = IsWindowEnabled() != FALSE;
    // Placing and enabling the edit while painting makes it follow a change in the button's size
    // or enabled state.
    if (m_edit) {
        m_edit->MoveWindow(z.edit, TRUE);
        m_edit->EnableWindow(enabled);
    }
    CRect c;
    GetClientRect(&c);
    CDC* item = CDC::FromHandle(dis->hDC);
    CDC* dc = m_memory.Prepare(*item, c.Size());
    if (!dc) return;
    dc->FillSolidRect(&c, enabled ? RGB(255, 255, 255) : ::GetSysColor(COLOR_BTNFACE));

    const bool active = m_inside || GetFocus() == this || m_editFocus;
    {
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, active ? kActive : kQuietFrame);
        CDCSelect keepPen(*dc, pen);
        CDCSelect keepBrush(*dc, ::GetStockObject(NULL_BRUSH));
        const int x = c.right - c.Height() - 2;
        dc->MoveTo(x, c.top);
        dc->LineTo(x, c.bottom);
        dc->Rectangle(&c);
    }
    const int left = c.right - c.Height() + 5;
    // A pressed arrow moves one pixel the way it points: the up arrow's tip goes from 3 to 2 below
    // the top edge, the down arrow's from 4 to 3 above the bottom.
    const int upTop = c.top + (m_upPressed ? 2 : 3);
    const POINT up[3] = {{left, upTop + kArrowHeight}, {left + kArrowWidth, upTop + kArrowHeight},
                         {left + kArrowWidth / 2, upTop}};
    Triangle(*dc, up, m_overUp ? kActive : kArrow);
    const int downBottom = c.bottom - (m_downPressed ? 3 : 4);
    const POINT down[3] = {{left, downBottom - kArrowHeight}, {left + kArrowWidth, downBottom - kArrowHeight},
                           {left + kArrowWidth / 2, downBottom}};
    Triangle(*dc, down, m_overDown ? kActive : kArrow);

    item->BitBlt(0, 0, c.Width(), c.Height(), dc, 0, 0, SRCCOPY);
}
