/*
 * Draws a thumbnail with a frame over it and turns mouse drags into pan fractions for the parent.
 * Geometry is worked out lazily: a zero m_scale marks the thumbnail as stale and a false
 * m_frameValid marks the frame, and OnPaint renews them in that order because the frame is placed
 * inside the thumbnail. The mouse handlers then move the stored frame directly, without marking it
 * stale, since a recalculation would undo the drag.
 */
#include "CropNavigator.h"

#include "dialogs/CropNavigatorGeometry.h"
#include "document/win/DrawImage.h"

BEGIN_MESSAGE_MAP(CCropNavigator, CButton)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CCropNavigator::CCropNavigator() : m_background(RGB(0x96, 0x96, 0x96)) {}

CCropNavigator::~CCropNavigator() = default;

void CCropNavigator::Repaint()
{
    // No background erase is asked for, because OnPaint fills the whole client area itself.
    if (m_hWnd) Invalidate(FALSE);
}

void CCropNavigator::SetImage(CDibImage* picture)
{
    m_picture = picture;
    m_scale = 0.0f;
    m_frameValid = false;
    Repaint();
}

void CCropNavigator::Layout()
{
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    const bool shown = m_picture && m_picture->IsValid();
    const NavigatorLayout layout = LayoutNavigator(client.Width(), client.Height(),
                                                   shown ? int(m_picture->GetWidth()) : 0,
                                                   shown ? int(m_picture->GetHeight()) : 0);
    m_scale = layout.scale;
    m_thumbnail = layout.thumbnail;
    m_frameValid = false;
    Repaint();
}

void CCropNavigator::SetZoomRatio(float ratio)
{
    m_zoomRatio = ratio;
    m_frameValid = false;
    Repaint();
}

void CCropNavigator::SetBackColor(COLORREF colour)
{
    m_background = colour;
    Repaint();
}

void CCropNavigator::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // The kept canvas and the layout both belong to the old size, so the next paint starts afresh.
    m_canvas.Drop();
    m_scale = 0.0f;
}

void CCropNavigator::OnPaint()
{
    m_canvas.PaintWindow(*this, [this](CDC& dc, const CRect& client) {
        dc.FillSolidRect(client, m_background);
        if (!m_picture || !m_picture->IsValid()) return;
        if (m_scale == 0.0f) Layout();
        if (!m_frameValid) {
            m_frame = NavigatorViewFrame(m_thumbnail, m_zoomRatio);
            m_frameValid = true;
        }
        DrawImageStretch(dc.m_hDC, m_picture, m_thumbnail);
        CBrush red(RGB(0xFF, 0, 0));
        dc.FrameRect(&m_frame, &red);
    });
}

void CCropNavigator::MoveFrame(int dx, int dy) { m_frame = MoveNavigatorFrame(m_frame, m_thumbnail, dx, dy); }

void CCropNavigator::PostPan()
{
    CWnd* parent = GetParent();
    // The fractions are written into m_pan by this call, before the parent is tested.
    if (!NavigatorFractions(m_frame, m_thumbnail, m_pan.fx, m_pan.fy) || !parent) return;
    // The message is handled later, so it carries the address of a member and not of a local.
    // Several queued messages all show the latest fractions, and the control must outlive them.
    parent->PostMessage(WM_CROP_NAVIGATOR_PAN, WPARAM(GetDlgCtrlID()), LPARAM(&m_pan));
}

void CCropNavigator::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (point.x >= m_thumbnail.left && point.x < m_thumbnail.right && point.y >= m_thumbnail.top &&
        point.y < m_thumbnail.bottom) {
        m_dragging = true;
        m_last = point;
        // Centres the frame on the click: a frame from 10 to 50 has its centre at 30, so a click
        // at 40 moves it by 10.
        MoveFrame(point.x - (m_frame.left + m_frame.right) / 2, point.y - (m_frame.top + m_frame.bottom) / 2);
    }
    Repaint();
    CButton::OnLButtonDown(nFlags, point);
}

void CCropNavigator::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_dragging) {
        MoveFrame(point.x - m_last.x, point.y - m_last.y);
        m_last = point;
        PostPan();
        Repaint();
    }
    CButton::OnMouseMove(nFlags, point);
}

void CCropNavigator::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Pressing the button moves the frame without posting, so a click with no drag reaches the
    // parent only through this call.
    PostPan();
    m_dragging = false;
    CButton::OnLButtonUp(nFlags, point);
}
