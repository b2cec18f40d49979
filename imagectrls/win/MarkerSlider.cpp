/*
 * Wraps a CMarkerSliderModel in a window: mouse handlers feed points to the model, which works out
 * the new position, and painting asks it where the bar and marker lie. A press or drag notes the
 * position beforehand and hands it to Changed, which repaints and tells the parent. SetRange and
 * SetPos repaint without notifying.
 */
#include "MarkerSlider.h"

#include "document/win/DrawImage.h"

BEGIN_MESSAGE_MAP(CMarkerSlider, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

BOOL CMarkerSlider::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::Create(cls, nullptr, style | WS_CHILD, rect, parent, id);
}

CRect CMarkerSlider::Client() const
{
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    return client;
}

void CMarkerSlider::SetRange(int minimum, int maximum)
{
    m_model.SetRange(minimum, maximum);
    if (m_hWnd) Invalidate(FALSE);
}

void CMarkerSlider::SetPos(int pos)
{
    m_model.SetPos(pos);
    if (m_hWnd) Invalidate(FALSE);
}

void CMarkerSlider::SetPicture(const CDibImage* picture)
{
    if (picture) m_picture.Copy(*picture);
    else m_picture.Destroy();
    if (m_hWnd) Invalidate(FALSE);
}

// A press or drag that leaves the position as it was sends nothing. SendMessage waits for the
// parent, which finds the new position in the high word: 300 travels as 0x012C there.
void CMarkerSlider::Changed(int from, int code)
{
    if (m_model.GetPos() == from) return;
    Invalidate(FALSE);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_HSCROLL, MAKEWPARAM(code, m_model.GetPos()), LPARAM(m_hWnd));
}

void CMarkerSlider::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_canvas.Drop();
    Invalidate(FALSE);
}

void CMarkerSlider::OnPaint()
{
    CPaintDC paint(this);
    const CRect client = Client();
    CDC* dc = m_canvas.Prepare(paint, client.Size());
    if (!dc) return;
    dc->FillSolidRect(client, ::GetSysColor(COLOR_BTNFACE));
    const CRect bar = CMarkerSliderModel::Bar(client);
    dc->FillSolidRect(bar, RGB(0xFF, 0xFF, 0xFF));
    CRect inner = bar;
    inner.DeflateRect(1, 1);
    DrawImageStretch(*dc, &m_picture, inner);

    const CRect m = m_model.Marker(client);
    const POINT triangle[] = {{m.left, m.bottom}, {m.right, m.bottom}, {(m.left + m.right) / 2, m.top}};
    CBrush black(RGB(0, 0, 0));
    CPen outline(PS_SOLID, 1, RGB(0, 0, 0));
    // The selections are declared after the brush and pen, so they are destroyed before the
    // objects they refer to.
    CDCSelect brush(*dc, black), pen(*dc, outline);
    dc->SetPolyFillMode(WINDING);
    dc->Polygon(triangle, 3);
    m_canvas.Present(paint);
}

void CMarkerSlider::OnLButtonDown(UINT, CPoint point)
{
    const int from = m_model.GetPos();
    m_dragging = m_model.Press(point, Client());
    Changed(from, SB_THUMBPOSITION);
}

void CMarkerSlider::OnMouseMove(UINT, CPoint point)
{
    if (Client().PtInRect(point)) {
        // Capture is taken on mere hover, so the first move outside still arrives here and can
        // release it. During a drag it is kept, and the marker follows the pointer beyond the
        // window.
        if (::GetCapture() != m_hWnd) SetCapture();
    } else if (!m_dragging && ::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
    }
    if (!m_dragging) return;
    const int from = m_model.GetPos();
    m_model.DragTo(point.x, Client());
    Changed(from, SB_THUMBTRACK);
}

void CMarkerSlider::OnLButtonUp(UINT, CPoint point)
{
    m_dragging = false;
    // Released inside, the capture stays until a later move finds the pointer outside.
    if (!Client().PtInRect(point) && ::GetCapture() == m_hWnd) ::ReleaseCapture();
}
