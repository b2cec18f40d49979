/*
 * Shows a picture with a movable box over it and tells the parent when the user has dragged the
 * box. The box exists twice, in client coordinates for display and in picture pixels as the
 * lasting value. Place derives the image rectangle and the client box from zoom and picture
 * pixels, scrolling shifts both, and an accepted drag goes the other way, from client box to
 * picture pixels. Painting goes through a kept canvas and hands the current box to the tracker.
 */
#include "AirFilterPreview.h"

#include "imagectrls/PreviewGeometry.h"

#include "skin/win/SkinPicture.h"

namespace {

constexpr COLORREF kBackground = RGB(0xCA, 0xCA, 0xCA);
// The tracker: its outline drawn alternate-dot, white lines and handles,
// handle half-size 8, no margins.
constexpr int kTrackerStyle = 0xBF;
constexpr int kHandleHalfSize = 8;

}  // namespace

BEGIN_MESSAGE_MAP(CAirFilterPreview, CButton)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CAirFilterPreview::CAirFilterPreview() : m_tracker(this), m_checkerboard(LoadSkinPicture(L"TRAN_BG.bmp"))
{
    m_tracker.m_nStyle = kTrackerStyle;
    m_tracker.m_clrLine = RGB(0xFF, 0xFF, 0xFF);
    m_tracker.m_clrHandle = RGB(0xFF, 0xFF, 0xFF);
    m_tracker.m_clrOutline = RGB(0, 0, 0);
    m_tracker.SetHandleMetrics(kHandleHalfSize, 0, 0, nullptr);
}

CAirFilterPreview::~CAirFilterPreview() = default;

CSize CAirFilterPreview::ClientSize() const
{
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    return client.Size();
}

CRect CAirFilterPreview::GetBoxOnScreen() const
{
    // The casts drop the fractions, so 10.9 becomes 10; m_box itself keeps them.
    return CRect(LONG(m_box.left), LONG(m_box.top), LONG(m_box.right), LONG(m_box.bottom));
}

void CAirFilterPreview::SetPreviewImage(CDibImage* picture, int mode)
{
    // Zoom and image rectangle are left as they are, so a picture of another size needs ZoomToFit
    // or SetZoom afterwards.
    if (!m_picture.Set(picture, mode)) return;
    if (m_hWnd) Invalidate(FALSE);
}

void CAirFilterPreview::Place(float zoom)
{
    const CSize size = ClientSize();
    if (zoom <= 0.0f) return;  // no room: everything stays where it was
    m_zoom = zoom;
    // The rectangle comes first because the tracker's limit and the box position are both taken
    // from it.
    m_imageRect = CentreImage(m_picture.Width(), m_picture.Height(), zoom, size.cx, size.cy);
    m_tracker.SetLimitRect(m_imageRect.left, m_imageRect.top, m_imageRect.right, m_imageRect.bottom);
    m_box = SkyBoxOnPicture(m_sky, m_imageRect, zoom);
    if (m_hWnd) Invalidate(FALSE);
}

void CAirFilterPreview::ZoomToFit()
{
    if (!m_picture.Get()) return;
    const CSize size = ClientSize();
    Place(SkyFitZoom(m_picture.Width(), m_picture.Height(), size.cx, size.cy));
}

void CAirFilterPreview::SetZoom(float zoom)
{
    if (!m_picture.Get()) return;
    const CSize size = ClientSize();
    Place(zoom > 0.0f ? zoom : FitZoom(m_picture.Width(), m_picture.Height(), size.cx, size.cy));
}

RECT* CAirFilterPreview::GetVisibleRect(RECT* out) const
{
    *out = VisibleImageRect(CRect(CPoint(0, 0), ClientSize()), m_imageRect);
    return out;
}

RECT* CAirFilterPreview::GetImageRect(RECT* out) const
{
    *out = UnscrolledImageRect(m_imageRect);
    return out;
}

RECT* CAirFilterPreview::GetImageExtent(RECT* out) const
{
    *out = ImageExtent(m_imageRect);
    return out;
}

void CAirFilterPreview::SetScrollPos(int bar, int pos, int redraw)
{
    // The box is moved by comparing the rectangle before and after the scroll, so the old one is
    // saved before it is overwritten.
    const CRect old = m_imageRect;
    m_imageRect = ScrollImage(m_imageRect, bar, pos);
    m_box = ScrollSkyBox(m_box, old, m_imageRect);
    if (redraw == 1 && m_hWnd) Invalidate(FALSE);
}

void CAirFilterPreview::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    m_canvas.Drop();
    // Centres the picture again at the same zoom; while the zoom is still 0 this fits it without a
    // margin instead.
    SetZoom(m_zoom);
}

void CAirFilterPreview::OnPaint()
{
    m_canvas.PaintWindow(*this, [this](CDC& dc, const CRect& client) { Draw(dc, client); });
}

void CAirFilterPreview::Draw(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(client, kBackground);
    CDibImage* picture = m_picture.Get();
    m_tracker.Hide(nullptr);
    if (!picture) return;
    // Covers a paint that comes before any zoom was set; it must run before m_imageRect is used
    // below.
    if (m_zoom <= 0.0f) ZoomToFit();
    // The pattern goes down before the picture so that it shows through transparent pixels.
    if (picture->AlphaIsValid()) m_checkerboard->Tile(dc, &m_imageRect);
    picture->Draw(dc, m_imageRect, &m_imageRect);
    const bool first = !m_boxPlaced;
    // The first paint with a picture puts the box over the upper half. This is for display only:
    // m_sky stays unset until a drag is accepted.
    if (first) {
        m_box = TopHalf(m_imageRect);
        m_tracker.SetLimitRect(m_imageRect.left, m_imageRect.top, m_imageRect.right, m_imageRect.bottom);
        m_boxPlaced = true;
    }
    const CRect box = GetBoxOnScreen();
    m_tracker.SetRect(&box, first, nullptr);
    m_tracker.DrawHandles(&dc);
}

void CAirFilterPreview::OnLButtonDown(UINT nFlags, CPoint point)
{
    int result = 0;
    {
        CClientDC dc(this);
        result = m_tracker.Track(&dc, nFlags, point.x, point.y, FALSE);
    }
    // Refused and cancelled drags are negative and change nothing. A click without movement is
    // positive, so it also notifies the parent.
    if (result > 0) {
        const CRect box = DraggedSkyBox(m_box, m_tracker.GetDragTransform(), m_imageRect);
        m_box = {float(box.left), float(box.top), float(box.right), float(box.bottom)};
        // Must be stored before the message is posted, since the parent reads it through
        // GetSkyBox. Posting lets this handler return before the parent starts its work.
        m_sky = SkyBoxInPicture(box, m_imageRect, m_picture.Width(), m_picture.Height());
        if (CWnd* parent = GetParent()) parent->PostMessage(WM_SKY_BOX_MOVED, WPARAM(GetDlgCtrlID()), 0);
    }
    // Runs after a cancelled drag too, since the tracker was given the window's own context rather
    // than the canvas.
    Invalidate(FALSE);
}

BOOL CAirFilterPreview::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        CClientDC dc(this);
        // The tracker has first say inside the client area; where it sets no cursor, the button's
        // default applies.
        if (m_tracker.SetCursorAt(&dc)) return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}
