/*
 * Draws a slider from a track and a thumb picture and keeps its value in m_pos, apart from the
 * platform control's own position. Painting works out the thumb rectangle, and the next click is
 * tested against the one from the last paint. Drags and keys change the value and post a moving
 * message to the parent; letting go of the button or key posts a released one. What differs
 * between the plain and the hue slider is held in m_style, so both share the handlers.
 */
#include "SkinSliderCtrl.h"

#include "ParentSnapshot.h"
#include "SkinPainter.h"
#include "SkinPicture.h"

#include "document/win/DrawImage.h"

BEGIN_MESSAGE_MAP(CSkinSliderCtrl, CSliderCtrl)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_MESSAGE(TBM_GETPOS, OnGetPosMessage)
    ON_MESSAGE(TBM_SETPOS, OnSetPosMessage)
END_MESSAGE_MAP()

namespace {

const SliderStyle kValueSlider = {L"SliderBarBG.png", L"SliderBarButton.png", WM_SLIDER_MOVING, WM_SLIDER_RELEASED,
                                  2, false, false, false};
// Unlike the plain slider, this one insets its track, skips the repaints that change no value and
// hands mouse messages on to the platform control.
const SliderStyle kHueSlider = {L"HueRibbon.png", L"HueButton.png", WM_HUE_MOVING, WM_HUE_RELEASED,
                                3, true, true, true};

CSize SizeOf(const CDibImage* picture)
{
    // A picture that did not load counts as 0 by 0, so the layout still works and OnPaint leaves
    // the thumb out.
    if (!picture || !picture->IsValid()) return CSize(0, 0);
    return CSize(int(picture->GetWidth()), int(picture->GetHeight()));
}

}  // namespace

CSkinSliderCtrl::CSkinSliderCtrl() : CSkinSliderCtrl(kValueSlider) {}

CSkinSliderCtrl::CSkinSliderCtrl(const SliderStyle& style)
    : m_style(style), m_track(LoadSkinPicture(style.trackPicture)), m_thumb(LoadSkinPicture(style.thumbPicture))
{
}

CSkinSliderCtrl::~CSkinSliderCtrl() = default;

CHueSliderCtrl::CHueSliderCtrl() : CSkinSliderCtrl(kHueSlider) {}

void CSkinSliderCtrl::SetRange(int a, int b)
{
    m_range.SetBounds(a, b);
    // A narrower range can leave the old position outside: at 80, new bounds of 0 and 50 bring it
    // to 50.
    m_pos = m_range.Clamp(m_pos);
    if (m_hWnd) Repaint();
}

void CSkinSliderCtrl::SetPageStep(int step)
{
    m_range.SetPage(step);
    if (m_hWnd && !m_style.quietRepaints) Repaint();
}

void CSkinSliderCtrl::SetPos(int pos)
{
    m_pos = m_range.Clamp(pos);
    if (m_hWnd) Repaint();
}

void CSkinSliderCtrl::Post(UINT message)
{
    // Posted, so the parent acts after the handler here has returned. The value travels with the
    // message as it was at that moment.
    if (CWnd* parent = GetParent()) parent->PostMessage(message, (WPARAM)GetDlgCtrlID(), (LPARAM)m_pos);
}

CSize CSkinSliderCtrl::ThumbSize() const { return SizeOf(m_thumb.get()); }

void CSkinSliderCtrl::DrawTrack(CDC& dc, const CRect& client)
{
    const CSize track = SizeOf(m_track.get());
    const int half = ThumbSize().cx / 2;
    m_trackRect = m_style.insetTrack ? CRect(client.left + half, 0, client.right - half, track.cy)
                                     : CRect(client.left, client.top + 5, client.right, client.top + 5 + track.cy);
    DrawCappedTrack(dc.m_hDC, m_track.get(), m_style.capWidth, m_trackRect);
}

void CSkinSliderCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC* dc = m_memory.Prepare(paint, client.Size());
    if (!dc) return;
    // The parent's background afresh at every paint: the old thumb never
    // stays under the new one, wherever the slider has moved.
    PaintParentBackground(*this, *dc, client, 0, 0);
    // Must come before the thumb is placed, as it sets the m_trackRect that gives an inset track's
    // travel.
    DrawTrack(*dc, client);

    const CSize thumb = ThumbSize();
    // With a client 200 wide and a thumb of 10, both cases give a travel of 190: the inset track
    // runs from 5 to 195, half a thumb in from each side.
    const int travel = m_style.insetTrack ? m_trackRect.Width() : client.Width() - thumb.cx;
    const int left = client.left + SliderThumbLeft(m_range, m_pos, travel);
    m_thumbRect = CRect(left, client.bottom - thumb.cy, left + thumb.cx, client.bottom);
    if (thumb.cx) DrawImageStretch(dc->m_hDC, m_thumb.get(), m_thumbRect);

    paint.BitBlt(0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
}

BOOL CSkinSliderCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CSkinSliderCtrl::OnSize(UINT nType, int cx, int cy)
{
    CSliderCtrl::OnSize(nType, cx, cy);
    // The buffer has the old size; the next paint prepares a new one.
    m_memory.Drop();
    Repaint();
}

void CSkinSliderCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    CRect client;
    GetClientRect(&client);
    if (m_thumbRect.PtInRect(point)) {
        m_dragging = true;
        if (!m_style.quietRepaints) Repaint();
    } else if (client.PtInRect(point)) {
        // A click beside the thumb moves by a page and posts nothing yet; the parent learns the
        // value from the released message when the button comes up.
        m_pos = SliderPageClick(m_range, m_pos, point.x, m_thumbRect.left, m_thumbRect.right);
        Repaint();
    }
    if (m_style.passMouse) CSliderCtrl::OnLButtonDown(nFlags, point);
}

void CSkinSliderCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point)) {
        // The capture is taken as soon as the pointer is over the slider, so the move that leaves
        // it still arrives and can give the capture back. A drag keeps it outside too.
        if (GetCapture() != this) SetCapture();
    } else if (!m_dragging && GetCapture() == this) {
        ::ReleaseCapture();
    }
    if (m_dragging) {
        m_pos = SliderValueAt(m_range, point.x, client.Width(), ThumbSize().cx);
        Post(m_style.moving);
        Repaint();
    } else if (!m_style.quietRepaints) {
        Repaint();
    }
    if (m_style.passMouse) CSliderCtrl::OnMouseMove(nFlags, point);
}

void CSkinSliderCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_dragging = false;
    Post(m_style.released);
    if (!m_style.quietRepaints) Repaint();
    if (m_style.passMouse) CSliderCtrl::OnLButtonUp(nFlags, point);
}

void CSkinSliderCtrl::OnSetFocus(CWnd* pOldWnd)
{
    m_focus = true;
    CSliderCtrl::OnSetFocus(pOldWnd);
}

void CSkinSliderCtrl::OnKillFocus(CWnd* pNewWnd)
{
    m_focus = false;
    CSliderCtrl::OnKillFocus(pNewWnd);
}

void CSkinSliderCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_focus) {
        m_pos = SliderKeyStep(m_range, m_pos, nChar);
        Post(m_style.moving);
        Repaint();
    }
    CSliderCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSkinSliderCtrl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_focus) {
        Post(m_style.released);
        Repaint();
    }
    CSliderCtrl::OnKeyUp(nChar, nRepCnt, nFlags);
}

// Both position messages work on m_pos, so code that sends them sees the same value as code that
// calls SetPos.
LRESULT CSkinSliderCtrl::OnGetPosMessage(WPARAM, LPARAM) { return m_pos; }

LRESULT CSkinSliderCtrl::OnSetPosMessage(WPARAM, LPARAM lParam)
{
    SetPos(int(lParam));
    return 0;
}
