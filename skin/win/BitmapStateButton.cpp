/*
 * Draws a button from up to three bitmaps and leaves its state to m_tracker. The mouse and focus
 * handlers let the base button act first, then report the event to the tracker, and Apply carries
 * out the effects it returns. OnPaint reads the state back to choose the bitmap.
 */
#include "BitmapStateButton.h"

#include "ParentSnapshot.h"

BEGIN_MESSAGE_MAP(CBitmapStateButton, CButton)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CBitmapStateButton::SetBitmaps(HBITMAP normal, HBITMAP hot, HBITMAP pressed)
{
    // The order must match the state constants, which OnPaint uses as indexes.
    const HBITMAP given[] = {normal, hot, pressed};
    for (int i = 0; i < 3; ++i) {
        // The button owns its bitmaps: the old one is deleted and the new handle taken over, so
        // callers must neither delete it nor pass the same handle again. A null leaves the slot
        // empty.
        m_bitmaps[i].DeleteObject();
        if (given[i]) m_bitmaps[i].Attach(given[i]);
    }
    if (::IsWindow(m_hWnd)) Invalidate(FALSE);
}

void CBitmapStateButton::SetBorder(BOOL on, COLORREF colour)
{
    m_bBorder = on != FALSE;
    m_borderPen.DeleteObject();
    m_borderPen.CreatePen(PS_SOLID, 1, colour);
}

void CBitmapStateButton::OnPaint()
{
    CPaintDC dc(this);
    const int state = m_tracker.State();
    // A state other than hot or pressed shows the normal bitmap.
    CBitmap& bitmap = m_bitmaps[state == kStateHot || state == kStatePressed ? state : kStateNormal];
    DrawBitmapAt(dc, bitmap, 0, 0);
    if (state != kStateHot || !m_bBorder || !bitmap.m_hObject) return;
    BITMAP info = {};
    bitmap.GetObject(sizeof(info), &info);
    const int w = info.bmWidth, h = info.bmHeight;
    // Polyline does not close a figure, so the first corner is repeated. A 20 x 10 bitmap has its
    // last corner at (19, 9).
    const POINT outline[] = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {0, 0}};
    CDCSelect pen(dc, m_borderPen);
    ::Polyline(dc.m_hDC, outline, 5);
}

void CBitmapStateButton::Apply(const StateButtonEffects& effects)
{
    if (effects.repaint) Invalidate(FALSE);
    // SetFocus sends WM_SETFOCUS before it returns, so OnSetFocus can run its own Apply inside
    // this one.
    if (effects.takeFocus) SetFocus();
    if (effects.capture) SetCapture();
    if (effects.release) ::ReleaseCapture();
}

void CBitmapStateButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    CRect client;
    GetClientRect(&client);
    // While the mouse is captured, moves from outside the client arrive too, hence the test of the
    // point.
    Apply(m_tracker.MouseMove(client.PtInRect(point) != FALSE, ::GetFocus() == m_hWnd));
}

void CBitmapStateButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    CButton::OnLButtonDown(nFlags, point);
    Apply(m_tracker.ButtonDown());
}

void CBitmapStateButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    CButton::OnLButtonUp(nFlags, point);
    Apply(m_tracker.ButtonUp());
}

void CBitmapStateButton::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    Apply(m_tracker.FocusGained());
}

void CBitmapStateButton::OnKillFocus(CWnd* pNewWnd)
{
    if (!::IsWindow(m_hWnd)) return;
    CButton::OnKillFocus(pNewWnd);
    Apply(m_tracker.FocusLost());
}
