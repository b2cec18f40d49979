/*
 * Shows a picture under a crop frame and passes mouse input, sizes and the owner's settings to a
 * model that keeps the geometry. Drawing happens in the paint handler, which gives the model the
 * client size and then reads the picture and frame rectangles back; setters and drags just
 * invalidate. The parent hears of a zoom through a posted message holding the address of a float
 * in the model, so the control must still exist when that message is handled.
 */
#include "ProportionCutView.h"

#include "document/win/DrawImage.h"
#include "skin/win/SkinPicture.h"

#include <gdiplus.h>

namespace {

constexpr COLORREF kStartBackground = RGB(0x96, 0x96, 0x96);
constexpr COLORREF kFrameColour = RGB(0xFF, 0xFF, 0xFF);

}  // namespace

BEGIN_MESSAGE_MAP(CProportionCutView, CButton)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CProportionCutView::CProportionCutView()
    : m_background(kStartBackground), m_checkerboard(LoadSkinPicture(L"TRAN_BG.bmp"))
{
}

CProportionCutView::~CProportionCutView() = default;

CSize CProportionCutView::ClientSize() const
{
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    return client.Size();
}

void CProportionCutView::Repaint()
{
    // No erase is asked for, since Draw fills the whole client itself and an erase before it would
    // flicker.
    if (m_hWnd) Invalidate(FALSE);
}

void CProportionCutView::PostZoomRatio()
{
    CWnd* parent = m_hWnd ? GetParent() : nullptr;
    // The parent reads the float when it handles the message, so after two quick zooms both
    // messages can show the later value.
    if (parent)
        parent->PostMessage(WM_CROP_ZOOM_RATIO, WPARAM(GetDlgCtrlID()), LPARAM(m_model.ZoomRatioAddress()));
}

void CProportionCutView::SetPreviewImage(CDibImage* picture, int mode)
{
    // When nothing is taken over, the model must keep the size of the picture still held.
    if (!m_picture.Set(picture, mode)) return;
    m_model.SetPicture(m_picture.Width(), m_picture.Height());
    Repaint();
}

BOOL CProportionCutView::SetRatio(int width, int height, int alignment)
{
    if (!m_model.SetRatio(width, height, alignment)) return FALSE;
    Repaint();
    return TRUE;
}

void CProportionCutView::SwapRatio()
{
    m_model.SwapRatio();
    Repaint();
}

void CProportionCutView::SetCropFitted(int fitted)
{
    m_model.SetFrameFitted(fitted != 0);
    Repaint();
}

void CProportionCutView::SetBackColor(COLORREF colour)
{
    m_background = colour;
    Repaint();
}

void CProportionCutView::ZoomToFit()
{
    const CSize size = ClientSize();
    m_model.ZoomToFit(size.cx, size.cy);
    Repaint();
}

void CProportionCutView::SetZoom(float zoom)
{
    // Without a picture the zoom stays as it was and the parent gets no message, also when a
    // resize calls this.
    if (!m_model.HasPicture()) return;
    const CSize size = ClientSize();
    m_model.SetZoom(zoom, size.cx, size.cy);
    PostZoomRatio();
    Repaint();
}

void CProportionCutView::ResetZoomRatio()
{
    m_model.ResetZoomRatio();
    PostZoomRatio();
}

void CProportionCutView::PanBy(float fx, float fy)
{
    m_model.PanBy(fx, fy);
    Repaint();
}

void CProportionCutView::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    m_canvas.Drop();
    // Setting the same zoom again hands the new client size to the model. It also posts the ratio
    // to the parent.
    SetZoom(m_model.GetZoom());
}

void CProportionCutView::OnPaint()
{
    m_canvas.PaintWindow(*this, [this](CDC& dc, const CRect& client) { Draw(dc, client); });
}

void CProportionCutView::Draw(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(client, m_background);
    CDibImage* picture = m_picture.Get();
    if (!picture || !m_model.HasPicture()) return;
    // Must come before the rectangles are read, or they could belong to an earlier client size.
    m_model.PrepareForPaint(client.Width(), client.Height());
    CRect shown = m_model.PictureRect();
    const CRect& fitted = m_model.FittedRect();
    m_checkerboard->Tile(dc, &shown);
    DrawImageStretchClipped(dc, picture, shown, fitted);
    DrawFrame(dc);
    // Zoomed in, only the fitted area shows the picture.
    if (fitted.Width() < shown.Width() && fitted.Height() < shown.Height()) {
        // Painted after the frame, so these strips also hide what the picture and the frame drew
        // outside the fitted area. With a client of 400 by 300 and a fitted area from (50, 40) to
        // (350, 260), the side strips are 50 wide and full height, and the top and bottom ones
        // fill x 50 to 350 between them.
        dc.FillSolidRect(CRect(client.left, client.top, fitted.left, client.bottom), m_background);
        dc.FillSolidRect(CRect(fitted.right, client.top, client.right, client.bottom), m_background);
        dc.FillSolidRect(CRect(fitted.left, client.top, fitted.right, fitted.top), m_background);
        dc.FillSolidRect(CRect(fitted.left, fitted.bottom, fitted.right, client.bottom), m_background);
    }
}

void CProportionCutView::DrawFrame(CDC& dc)
{
    const CRect& f = m_model.Frame();
    const int s = CProportionCropModel::kHandleSize;
    {
        CPen pen(PS_SOLID, 1, kFrameColour);
        CDCSelect keep(dc, pen);
        // The sides, leaving the corners to the handle circles.
        dc.MoveTo(f.left + s, f.top), dc.LineTo(f.right - s, f.top);
        dc.MoveTo(f.right, f.top + s), dc.LineTo(f.right, f.bottom - s);
        dc.MoveTo(f.right - s, f.bottom), dc.LineTo(f.left + s, f.bottom);
        dc.MoveTo(f.left, f.bottom - s), dc.LineTo(f.left, f.top + s);
    }
    using namespace Gdiplus;
    Graphics graphics(dc.GetSafeHdc());
    graphics.SetSmoothingMode(SmoothingModeHighQuality);
    graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(PixelOffsetModeHighQuality);
    Pen pen(Color(0xFF, 0xFF, 0xFF, 0xFF), 2.0f);
    // The circles have radius s around the corners, so the sides end on their rims: with f.left =
    // 100 and s = 5 the circle spans 95 to 105 and the top side starts at 105.
    for (const POINT& corner : {POINT{f.left, f.top}, POINT{f.right, f.top}, POINT{f.right, f.bottom}, POINT{f.left, f.bottom}})
        graphics.DrawEllipse(&pen, REAL(corner.x - s), REAL(corner.y - s), REAL(2 * s), REAL(2 * s));
}

void CProportionCutView::SetHandleCursor(int handle)
{
    LPCWSTR shape = handle == kCropMove                                     ? IDC_SIZEALL
                    : handle == kCropTopLeft || handle == kCropBottomRight ? IDC_SIZENWSE
                    : handle == kCropTopRight || handle == kCropBottomLeft ? IDC_SIZENESW
                                                                            : nullptr;
    // Any other handle leaves the cursor alone. System cursors are shared, so the loaded one is
    // not destroyed.
    if (shape) ::SetCursor(::LoadCursorW(nullptr, shape));
}

// The button's own handler is not called, so its press tracking does not compete with the crop
// drag.
void CProportionCutView::OnLButtonDown(UINT, CPoint point)
{
    SetHandleCursor(m_model.Press(point));
    // Keeps the moves and the release coming here when the pointer leaves the window.
    SetCapture();
}

void CProportionCutView::OnMouseMove(UINT, CPoint point)
{
    if (!m_model.IsDragging()) {
        SetHandleCursor(m_model.HandleAt(point));
        return;
    }
    m_model.DragTo(point);
    Repaint();
}

void CProportionCutView::OnLButtonUp(UINT, CPoint)
{
    m_model.Release();
    // The capture may have gone to another window during the drag, and that one must keep it.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    Repaint();
}
