/*
 * Shows one picture through a placement that maps zoom and scroll onto the client area, and
 * remembers what lies under the mouse. Setting or clearing the picture leaves the placement alone;
 * Place works out the rectangle, reached through SetZoom, FitImageToWindow, OnSize or, when no
 * zoom is known yet, Draw. OnMouseMove looks up the pixel in that same rectangle, keeps its
 * position and colour for the getters, and stores the brush box and cross-hair point. Painting
 * reads this state back in a fixed order: background, checkerboard, picture, circle, cross-hair.
 */
#include "EffectPreviewWnd.h"

#include "imagectrls/PreviewGeometry.h"
#include "imagectrls/win/ControlCursor.h"

#include "res/resource.h"
#include "skin/win/HoverTracking.h"
#include "skin/win/SkinPicture.h"

namespace {

constexpr COLORREF kBackground = RGB(0xCA, 0xCA, 0xCA);
constexpr COLORREF kCircle = RGB(0x00, 0xFF, 0x00);
constexpr COLORREF kCrosshair = RGB(0xFF, 0xFF, 0x33);

}  // namespace

BEGIN_MESSAGE_MAP(CEffectPreviewWnd, CWnd)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CEffectPreviewWnd::CEffectPreviewWnd()
    : m_background(kBackground), m_circlePen(PS_SOLID, 1, kCircle), m_checkerboard(LoadSkinPicture(L"TRAN_BG.bmp"))
{
}

CEffectPreviewWnd::~CEffectPreviewWnd() = default;

void CEffectPreviewWnd::SetPreviewImage(CDibImage* picture, int mode)
{
    if (!m_picture.Set(picture, mode)) return;
    if (m_hWnd) Invalidate(FALSE);
}

void CEffectPreviewWnd::ClearPreviewImage()
{
    m_picture.Clear();
    if (m_hWnd) Invalidate(FALSE);
}

void CEffectPreviewWnd::Place(float zoom)
{
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    m_placement.Place(zoom, m_picture.Width(), m_picture.Height(), client);
    if (m_hWnd) Invalidate(FALSE);
}

void CEffectPreviewWnd::SetZoom(float zoom)
{
    if (!m_picture.Get()) {
        m_placement.SetZoom(zoom);
        return;
    }
    Place(zoom);
}

void CEffectPreviewWnd::FitImageToWindow(int)
{
    if (m_picture.Get()) Place(0.0f);
}

RECT* CEffectPreviewWnd::GetImageRect(RECT* out) const
{
    *out = m_placement.Unscrolled();
    return out;
}

RECT* CEffectPreviewWnd::GetViewRect(RECT* out) const
{
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    *out = m_placement.Visible(client);
    return out;
}

RECT* CEffectPreviewWnd::GetImageExtent(RECT* out) const
{
    *out = m_placement.Extent();
    return out;
}

void CEffectPreviewWnd::SetScrollPos(int bar, int pos, int redraw)
{
    m_placement.Scroll(bar, pos);
    // Only the value 1 repaints; with any other the placement still moves and the repaint is left
    // to the caller.
    if (redraw == 1 && m_hWnd) Invalidate(FALSE);
}

BOOL CEffectPreviewWnd::GetPickedPoint(int* x, int* y) const
{
    *x = m_inside ? m_picked.x : -1;
    *y = m_inside ? m_picked.y : -1;
    return m_inside;
}

BOOL CEffectPreviewWnd::GetPickedColor(int* red, int* green, int* blue) const
{
    if (!m_inside) return FALSE;
    *red = m_pickedColor.rgbRed;
    *green = m_pickedColor.rgbGreen;
    *blue = m_pickedColor.rgbBlue;
    return TRUE;
}

void CEffectPreviewWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CDibImage* picture = m_picture.Get();
    if (!picture) {
        Invalidate(FALSE);
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    // Told when the pointer leaves the window, so the brush circle goes.
    TrackMouseLeave(m_hWnd);
    const int w = m_picture.Width(), h = m_picture.Height();
    int x = 0, yFromTop = 0;
    // Over the grey surround there is no pixel, so the getters must report none, and the circle
    // goes just as when the pointer leaves the window.
    if (!PickImagePixel(m_placement.GetRect(), m_placement.GetZoom(), w, h, point, x, yFromTop)) {
        m_inside = false;
        LeavePicture();
        return;
    }
    // The box is worked out only here, so a new radius or zoom reaches the circle at the next move
    // over the picture.
    if (m_brushRadius > 0) m_brushBox = BrushBox(point, m_brushRadius, m_placement.GetZoom());
    m_circleShown = true;
    if (m_crosshairMode) {
        ::SetCursor(LoadControlCursor(IDC_PREVIEW_CROSSHAIR));
        m_crosshair = point;
        m_crosshairState = kCrosshairFollowing;
    }
    // Set after the cross-hair cursor, so the pick cursor wins when both modes are on.
    if (m_pickMode) ::SetCursor(LoadControlCursor(IDC_PREVIEW_PICK));
    m_inside = true;
    // The picture's rows run from the bottom.
    m_picked = CPoint(x, h - 1 - yFromTop);
    // The lookup takes the bottom-up row: with h = 100, the top row (yFromTop 0) is 99 and the
    // lowest (yFromTop 99) is 0.
    m_pickedColor = picture->GetPixelColor(m_picked.x, m_picked.y);
    Invalidate(FALSE);
    CWnd::OnMouseMove(nFlags, point);
}

LRESULT CEffectPreviewWnd::OnMouseLeave(WPARAM, LPARAM)
{
    LeavePicture();
    return 0;
}

void CEffectPreviewWnd::LeavePicture()
{
    // Further calls while the pointer is already off the picture stop here and cause no repaint.
    if (!m_circleShown) return;
    m_circleShown = false;
    if (m_brushRadius > 0) Invalidate(FALSE);
}

void CEffectPreviewWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Prepare would hand back the old canvas at its old size. Placing again at the same zoom then
    // recentres the picture in the new client area.
    m_canvas.Drop();
    SetZoom(m_placement.GetZoom());
}

void CEffectPreviewWnd::OnPaint()
{
    m_canvas.PaintWindow(*this, [this](CDC& dc, const CRect& client) { Draw(dc, client); });
}

void CEffectPreviewWnd::Draw(CDC& dc, const CRect& client)
{
    dc.FillRect(client, &m_background);
    CDibImage* picture = m_picture.Get();
    if (picture) {
        // A zoom of 0 or less can have been stored while there was no picture to fit, so the fit
        // is made here, before the rectangle is read.
        if (m_placement.GetZoom() <= 0.0f) Place(0.0f);
        CRect rect = m_placement.GetRect();
        CDibImage& shown = m_interim ? *m_interim : *picture;
        if (shown.AlphaIsValid()) m_checkerboard->Tile(dc, &rect);
        shown.Draw(dc, rect);
    }
    if (m_brushRadius > 0 && m_circleShown) DrawBrushCircle(dc);
    // Only mode 1 draws the lines; any other nonzero mode still sets the cursor and records the
    // point in OnMouseMove.
    if (m_crosshairMode == 1) DrawCrosshair(dc);
}

void CEffectPreviewWnd::DrawBrushCircle(CDC& dc)
{
    CDCSelect pen(dc, m_circlePen);
    // This mode gives pen AND NOT screen. With the green pen, the grey background (202, 202, 202)
    // becomes (0, 53, 0) and black becomes full green, so the circle's brightness runs against
    // what it crosses.
    const int mix = dc.SetROP2(R2_MASKPENNOT);
    const CRect& b = m_brushBox;
    const int cy = (b.top + b.bottom) / 2;
    // Two half arcs, left to right over the top and back under the bottom.
    dc.Arc(b.left, b.top, b.right, b.bottom, b.right, cy, b.left, cy);
    dc.Arc(b.left, b.top, b.right, b.bottom, b.left, cy, b.right, cy);
    // The cross-hair after it draws in its own colour.
    dc.SetROP2(mix);
}

void CEffectPreviewWnd::DrawCrosshair(CDC& dc)
{
    CPen pen(PS_SOLID, 1, kCrosshair);
    CDCSelect keep(dc, pen);
    const CRect& r = m_placement.GetRect();
    // The lines start at the centre and follow the mouse from the first move over the picture in
    // cross-hair mode. The stored point can fall outside the rectangle after a zoom or scroll,
    // hence the clamp.
    const CPoint at = m_crosshairState == kCrosshairFollowing ? ClampIntoRect(m_crosshair, r) : r.CenterPoint();
    dc.MoveTo(r.left, at.y);
    dc.LineTo(r.right, at.y);
    dc.MoveTo(at.x, r.top);
    dc.LineTo(at.x, r.bottom);
}
