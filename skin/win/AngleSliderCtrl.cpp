/*
 * Paints and drags the dial in place of the trackbar's own look. Knob positions live in
 * m_bearings; a press on the active knob captures the mouse, and until the release each move turns
 * the pointer position into a new bearing, notifies the parent and repaints. The picture sizes
 * read at loading set the radius of the knob circle, which painting and hit testing share.
 */
#include "AngleSliderCtrl.h"

#include "BufferDC.h"
#include "ParentSnapshot.h"
#include "SkinPicture.h"

#include "app/win/LangText.h"
#include "document/win/DrawImage.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CAngleSliderCtrl, CSliderCtrl)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr int kThumbTrack = SB_THUMBTRACK;
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

}  // namespace

CAngleSliderCtrl::CAngleSliderCtrl() = default;

CAngleSliderCtrl::~CAngleSliderCtrl() = default;

void CAngleSliderCtrl::SetUpTrackbar()
{
    // The range ends at 359 because 360 would be the same direction as 0. The same limits go to
    // the bearing calculations.
    SendMessage(TBM_SETRANGE, FALSE, MAKELPARAM(kMin, kMax));
    SendMessage(TBM_SETLINESIZE, 0, 1);
    SendMessage(TBM_SETPAGESIZE, 0, 10);
}

void CAngleSliderCtrl::LoadPictures()
{
    m_plate = LoadSkinPicture(L"AnglePlate.png");
    m_knob = LoadSkinPicture(L"Contact.png");
    // A picture that did not load counts as size 0 and OnPaint skips it. With a knob size of 0
    // KnobSquare is empty as well, so no press can start a drag.
    m_plateSize = m_plate->IsValid() ? int(m_plate->GetWidth()) : 0;
    m_knobSize = m_knob->IsValid() ? int(m_knob->GetWidth()) : 0;
    if (!m_knobCursor) m_knobCursor = LoadSkinCursor(IDC_OPEN_HAND);
}

void CAngleSliderCtrl::PreSubclassWindow()
{
    CSliderCtrl::PreSubclassWindow();
    // A trackbar taken over from a dialog template is past its creation, so its settings and
    // pictures have to be made here.
    SetUpTrackbar();
    LoadPictures();
}

BOOL CAngleSliderCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CSliderCtrl::PreCreateWindow(cs)) return FALSE;
    // Only the pictures can be loaded now; the trackbar messages need a window and wait for
    // OnCreate.
    LoadPictures();
    return TRUE;
}

// A dial created rather than attached gets its trackbar settings once the
// trackbar exists.
int CAngleSliderCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSliderCtrl::OnCreate(lpCreateStruct) == -1) return -1;
    SetUpTrackbar();
    return 0;
}

void CAngleSliderCtrl::RedrawNow()
{
    if (m_hWnd && IsWindowVisible()) RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CAngleSliderCtrl::SetKnobCount(int n)
{
    m_knobCount = n % kDialKnobSlots;
    RedrawNow();
}

bool CAngleSliderCtrl::SetAngle(int knob, int degrees)
{
    if (!IsDialKnob(knob)) return false;
    // Setting an angle repaints but does not notify the parent, so the parent can call this while
    // handling WM_HSCROLL without starting a loop.
    m_bearings[knob] = DialBearingOfAngle(degrees);
    RedrawNow();
    return true;
}

int CAngleSliderCtrl::GetAngle(int knob) const { return IsDialKnob(knob) ? DialAngleOfBearing(m_bearings[knob]) : 0; }

void CAngleSliderCtrl::NotifyParent(int code)
{
    CWnd* parent = GetParent();
    if (!parent) return;
    // This is the trackbar's own position, which TrackPoint does not set; the dial's direction
    // comes from GetAngle. The message is posted, so the parent handles it after the mouse handler
    // has returned.
    const int pos = (int)SendMessage(TBM_GETPOS);
    parent->PostMessage(WM_HSCROLL, MAKEWPARAM(code, pos), (LPARAM)m_hWnd);
}

CPoint CAngleSliderCtrl::Centre() const
{
    CRect client;
    GetClientRect(&client);
    return CPoint((client.left + client.right) / 2, (client.top + client.bottom) / 2);
}

CPoint CAngleSliderCtrl::GetKnobCentre() const
{
    // The same offset and radius as in OnPaint, so that the hit square lies on the drawn knob.
    // Change both together.
    return Centre() + DialKnobOffset(m_bearings[m_active], kMin, kMax, DialKnobRadius(m_knobSize, m_plateSize));
}

CRect CAngleSliderCtrl::KnobSquare() const
{
    const CPoint knob = GetKnobCentre();
    const int half = m_knobSize / 2;
    // The far edges are counted from the near ones, which keeps odd sizes whole: 11 pixels run
    // from x - 5 to x + 6.
    return CRect(knob.x - half, knob.y - half, knob.x - half + m_knobSize, knob.y - half + m_knobSize);
}

void CAngleSliderCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect clip;
    paint.GetClipBox(&clip);
    CBufferDC dc(&paint, clip);
    CRect client;
    GetClientRect(&client);
    // Drawn from back to front: the parent's background, the plate, the knobs, then the number.
    PaintParentBackground(*this, dc, client, 0, 0);

    const CPoint centre = Centre();
    // The plate is placed from the corner but the knobs from the client's centre. The two centres
    // agree when the client is the plate plus twice this inset: a 10 pixel knob and a 56 pixel
    // plate need 80 pixels.
    const int plateLeft = client.left + m_knobSize + 2, plateTop = client.top + m_knobSize + 2;
    if (m_plateSize > 0)
        DrawImageStretch(dc.m_hDC, m_plate.get(),
                         CRect(plateLeft, plateTop, plateLeft + m_plateSize, plateTop + m_plateSize));
    const int radius = DialKnobRadius(m_knobSize, m_plateSize);
    for (int i = 0; i < m_knobCount; ++i) {
        const CPoint knob = centre + DialKnobOffset(m_bearings[i], kMin, kMax, radius);
        const int left = knob.x - m_knobSize / 2, top = knob.y - m_knobSize / 2;
        if (m_knobSize > 0)
            DrawImageStretch(dc.m_hDC, m_knob.get(), CRect(left, top, left + m_knobSize, top + m_knobSize));
    }

    CString text;
    text.Format(L"%d", GetAngle(m_active));
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0x50, g_messageText.GetText(L"TabPanelH01"));
    // Declared after the font and so destroyed before it; a font must not be deleted while a DC
    // has it selected.
    CDCSelect keepFont(dc, font);
    dc.SetBkMode(TRANSPARENT);
    if (!IsWindowEnabled()) dc.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    const CSize extent = dc.GetTextExtent(text);
    dc.TextOut(centre.x - extent.cx / 2, centre.y - extent.cy / 2, text);
}

void CAngleSliderCtrl::TrackPoint(CPoint point)
{
    const CPoint centre = Centre();
    m_bearings[m_active] = DialBearingAt(point.x - centre.x, point.y - centre.y, kMin, kMax);
    NotifyParent(kThumbTrack);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CAngleSliderCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press beside the active knob ends here without reaching the trackbar, which would
    // otherwise act on it with its own thumb.
    if (!KnobSquare().PtInRect(point)) return;
    if (m_dragging) {
        CSliderCtrl::OnLButtonDown(nFlags, point);
        return;
    }
    m_dragging = true;
    // With the capture, moves and the release still arrive when the pointer leaves the small
    // window.
    SetCapture();
    SetFocus();
    TrackPoint(point);
}

void CAngleSliderCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_knobCursor && KnobSquare().PtInRect(point)) ::SetCursor(m_knobCursor);
    if (m_dragging) TrackPoint(point);
    else CSliderCtrl::OnMouseMove(nFlags, point);
}

void CAngleSliderCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_dragging) {
        CSliderCtrl::OnLButtonUp(nFlags, point);
        return;
    }
    // The release point sets no bearing; the one from the last press or move stands.
    m_dragging = false;
    ::ReleaseCapture();
    NotifyParent(kThumbTrack);
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_ANGLE_RELEASED, (WPARAM)GetDlgCtrlID(), 0);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// OnPaint covers the background itself, so erasing first would only add flicker.
BOOL CAngleSliderCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CAngleSliderCtrl::OnSize(UINT nType, int cx, int cy)
{
    CSliderCtrl::OnSize(nType, cx, cy);
    // Centre depends on the client size, so the knobs and the number move with it and the whole
    // dial is repainted.
    Invalidate(FALSE);
}
