/*
 * Keeps a borrowed source picture, a rendered copy of it (m_pWork) and the geometry model, and
 * turns mouse input into frame or rotation changes. Setters and drags only update the model and
 * invalidate; painting does the heavy work. A change of angle or zoom also sets m_bGeometryDirty,
 * which makes the next paint resample the source. Each paint that has a picture then lays out
 * m_display (the frame's points) and m_polygon (the picture's corners) in client coordinates, and
 * hit testing uses those same points, so the mouse code works with the last painted layout.
 */
#include "CropFrameCtrl.h"

#include "document/AffineResample.h"
#include "document/win/DrawImage.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"
#include "skin/win/BufferDC.h"

#include <gdiplus.h>

#include <algorithm>

namespace {

const COLORREF kBackground = RGB(0x99, 0x99, 0x99);
// The photo outside the frame is dimmed to half its brightness: still
// recognisable, and set apart from the frame's inside and the workspace.
const BYTE kOutsideDimming = 0x80;
const int kFirstFitMargin = 40;

// The cursor of a frame handle, or the inside.
LPCWSTR HandleCursor(int hit)
{
    // Indexed by the hit code: the eight handles in order round the frame from the top left, then
    // the inside. Opposite handles share a cursor, so entries 0 to 3 repeat as 4 to 7.
    static const LPCWSTR kCursors[] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZEALL};
    return hit >= 0 && hit <= kCropInside ? kCursors[hit] : nullptr;
}

void ShowResourceCursor(int id)
{
    if (HINSTANCE inst = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_GROUP_CURSOR))
        if (HCURSOR c = ::LoadCursorW(inst, MAKEINTRESOURCEW(id))) ::SetCursor(c);
}

Gdiplus::PointF ToF(POINT p) { return Gdiplus::PointF(float(p.x), float(p.y)); }

Gdiplus::PointF Along(POINT a, POINT b, float t) { return Gdiplus::PointF(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t); }

}  // namespace

BEGIN_MESSAGE_MAP(CCropFrameCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CCropFrameCtrl::CCropFrameCtrl() = default;

CCropFrameCtrl::~CCropFrameCtrl() = default;

void CCropFrameCtrl::SetImage(CDibImage* source)
{
    // Null only drops the borrowed pointer. The old work copy and the model stay, but painting and
    // mouse handling skip them because HasPicture() is then false.
    m_pSource = source && source->IsValid() ? source : nullptr;
    if (!m_pSource) return;
    m_pWork = std::make_unique<CDibImage>();
    m_pWork->Copy(*m_pSource);
    m_nScroll[0] = m_nScroll[1] = 0;
    m_fZoom = 1.0f;
    m_model.SetPicture(int(m_pSource->GetWidth()), int(m_pSource->GetHeight()));
    m_bGeometryDirty = true;
    if (m_hWnd) Invalidate(FALSE);
}

void CCropFrameCtrl::SetMode(int mode) { m_model.SetMode(mode); }

void CCropFrameCtrl::SetFramePos(int x, int y)
{
    if (!HasPicture()) return;
    m_model.SetFramePos(x, y);
    if (m_hWnd) Invalidate(FALSE);
}

void CCropFrameCtrl::GetFramePos(POINT* out) const { *out = m_model.FramePos(); }

void CCropFrameCtrl::SetFrameSize(int width, int height, int setRatio)
{
    if (!HasPicture()) return;
    m_model.SetFrameSize(width, height, setRatio != 0);
    if (m_hWnd) Invalidate(FALSE);
}

void CCropFrameCtrl::GetFrameSize(int out[2]) const
{
    out[0] = m_model.FrameSize().cx;
    out[1] = m_model.FrameSize().cy;
}

void CCropFrameCtrl::SetRatioWidth(float w, int apply)
{
    if (!HasPicture()) return;
    m_model.SetRatioWidth(w, apply != 0);
    if (m_hWnd) Invalidate(FALSE);
}

void CCropFrameCtrl::SetRatioHeight(float h, int apply)
{
    if (!HasPicture()) return;
    m_model.SetRatioHeight(h, apply != 0);
    if (m_hWnd) Invalidate(FALSE);
}

void CCropFrameCtrl::SetRotation(float degrees)
{
    if (!HasPicture()) return;
    m_model.SetRotation(degrees);
    m_bGeometryDirty = true;
    if (m_hWnd) Invalidate(FALSE);
}

void CCropFrameCtrl::SetZoom(float zoom)
{
    if (zoom > 0.0f) {
        m_fZoom = zoom;
        m_bGeometryDirty = true;
    } else {
        Fit(0);
    }
    if (m_hWnd) Invalidate(FALSE);
}

void CCropFrameCtrl::Fit(int margin)
{
    // Without a window there is no client size to fit to, so m_bFitPending stays set and the first
    // paint does the fit.
    if (!m_hWnd || !HasPicture()) return;
    CRect client;
    GetClientRect(&client);
    const float zoom = FitZoomFor(m_model.ImageExtent(), SIZE{client.Width(), client.Height()}, margin, m_fZoom);
    // An unchanged zoom leaves the rendered copy valid, so no resampling is asked for.
    if (zoom != m_fZoom) m_bGeometryDirty = true;
    m_fZoom = zoom;
    m_bFitPending = false;
}

// Crops from the source, not from the zoomed view, so the result does not depend on the zoom. It
// takes the place of m_pWork, and the dirty flag makes the next paint render the view again over
// it. The returned pointer is therefore good only until that repaint, another crop or a new image;
// a caller that needs it longer must copy it.
CDibImage* CCropFrameCtrl::GetCroppedImage()
{
    if (!HasPicture()) return nullptr;
    auto result = std::make_unique<CDibImage>();
    if (!m_model.Crop(m_pSource, result.get())) return nullptr;
    m_pWork = std::move(result);
    m_bGeometryDirty = true;
    return m_pWork.get();
}

// The client area seen from the picture's own origin. With a client 400 wide and the picture's box
// starting at -120, the result runs from 120 to 520 across.
void CCropFrameCtrl::GetVisibleRect(RECT* out) const
{
    CRect client;
    GetClientRect(&client);
    const RECT box = BoundsOfPoints(m_polygon, 4);
    client.OffsetRect(box.left < 0 ? -box.left : 0, box.top < 0 ? -box.top : 0);
    *out = client;
}

void CCropFrameCtrl::GetImageRect(RECT* out) const
{
    // A box that starts off screen is moved to 0 with its size kept: -120..680 becomes 0..800.
    RECT box = BoundsOfPoints(m_polygon, 4);
    if (box.left < 0) box.right -= box.left, box.left = 0;
    if (box.top < 0) box.bottom -= box.top, box.top = 0;
    *out = box;
}

void CCropFrameCtrl::GetImageExtent(RECT* out) const
{
    const RECT box = BoundsOfPoints(m_polygon, 4);
    *out = RECT{0, 0, box.right - box.left, box.bottom - box.top};
}

void CCropFrameCtrl::SetScrollPos(int bar, int pos, int redraw)
{
    // 0 is the horizontal bar and 1 the vertical one, matching the axis index in LayOut().
    if (bar != 0 && bar != 1) return;
    m_nScroll[bar] = pos;
    // Without redraw the offset is only stored; LayOut() moves the picture to it only while
    // m_bScrollPending is set.
    if (redraw) {
        m_bScrollPending = true;
        Invalidate(FALSE);
    }
}

// ---- painting

void CCropFrameCtrl::RenderWork()
{
    // The turn comes first and the scale is appended to it, both in one matrix, so the source is
    // resampled once and not from an already resampled picture.
    LayerMatrix m = m_model.RotationMatrix();
    LayerMatrix scale;
    scale.m[0] = scale.m[3] = m_fZoom;
    m.Append(scale);
    auto work = std::make_unique<CDibImage>();
    TransformImage(m_pSource, work.get(), m.m, kAffineNearest);
    // A failed transform keeps the previous picture on screen. The dirty flag is cleared either
    // way, so a failure is not repeated at every paint.
    if (work->IsValid()) m_pWork = std::move(work);
    m_bGeometryDirty = false;
}

void CCropFrameCtrl::LayOut()
{
    CRect client;
    GetClientRect(&client);
    m_model.Layout(m_fZoom, SIZE{client.Width(), client.Height()}, m_display, m_polygon);
    const RECT box = BoundsOfPoints(m_polygon, 4);
    const LONG extent[2] = {box.right - box.left, box.bottom - box.top};
    const LONG room[2] = {client.Width(), client.Height()};
    // An axis on which the whole picture fits has nothing to scroll, so its old offset is
    // forgotten.
    for (int axis = 0; axis < 2; ++axis)
        if (extent[axis] <= room[axis]) m_nScroll[axis] = 0;
    if (!m_bScrollPending) return;
    // The picture's box starts at minus the offset along each axis it overflows.
    POINT shift = {0, 0};
    // Example: a box 1000 wide in a client 600 wide, laid out from -200, with offset 50. The shift
    // is -50 + 200 = 150, so the box starts at -50. Frame and picture points move together to stay
    // aligned.
    if (extent[0] > room[0]) shift.x = -m_nScroll[0] - box.left;
    if (extent[1] > room[1]) shift.y = -m_nScroll[1] - box.top;
    for (POINT& p : m_display) p.x += shift.x, p.y += shift.y;
    for (POINT& p : m_polygon) p.x += shift.x, p.y += shift.y;
    m_bScrollPending = false;
}

void CCropFrameCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CBufferDC buffer(&paint, client);
    Paint(buffer, client);
}

void CCropFrameCtrl::Paint(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, kBackground);
    if (!HasPicture() || !m_pWork) return;
    // The order matters: fitting may change the zoom, which the rendering needs, and LayOut() must
    // fill the point arrays before anything is drawn from them.
    if (m_bFitPending) Fit(kFirstFitMargin);
    if (m_bGeometryDirty) RenderWork();
    LayOut();
    DrawImageInRect(dc.GetSafeHdc(), m_pWork.get(), BoundsOfPoints(m_polygon, 4), kDrawStretch);
    DrawOutside(dc);
    DrawFrame(dc);
}

void CCropFrameCtrl::DrawOutside(CDC& dc)
{
    using namespace Gdiplus;
    Point picture[4], frame[kCropInside];
    for (int i = 0; i < 4; ++i) picture[i] = Point(m_polygon[i].x, m_polygon[i].y);
    for (int i = 0; i < kCropInside; ++i) frame[i] = Point(m_display[i].x, m_display[i].y);
    GraphicsPath pictureArea, frameArea;
    pictureArea.AddPolygon(picture, 4);
    frameArea.AddPolygon(frame, kCropInside);
    // The picture's polygon less the frame, not its bounding box: the workspace showing at the
    // corners of a turned picture stays undimmed. Half-transparent black takes a value of 200 to
    // about 100.
    Region outside(&pictureArea);
    outside.Exclude(&frameArea);
    Graphics g(dc.GetSafeHdc());
    SolidBrush dim(Color(kOutsideDimming, 0, 0, 0));
    g.FillRegion(&dim, &outside);
}

void CCropFrameCtrl::DrawFrame(CDC& dc)
{
    using namespace Gdiplus;
    Graphics g(dc.GetSafeHdc());
    g.SetSmoothingMode(SmoothingModeHighQuality);
    g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
    const int mode = m_model.Mode();
    const bool handles = mode != kTiltCorrect;
    Pen frame(Color(0xFF, 0x7F, 0x7F, 0x7F), mode == kCropOnly ? 1.0f : 2.0f);
    // Edges stop at the rim of the handle circles instead of running through them. With h = 5, an
    // edge 50 long is drawn from t = 0.1 to 0.9.
    const float h = handles ? float(kHandleSize / 2) : 0.0f;
    for (int i = 0; i < 8; ++i) {
        const POINT a = m_display[i], b = m_display[(i + 1) % 8];
        const float len = std::hypot(float(b.x - a.x), float(b.y - a.y));
        // Leaves out edges whose handles touch or overlap. With h = 0 it still skips a zero
        // length, which would otherwise be a divisor below.
        if (len <= 2 * h) continue;
        g.DrawLine(&frame, Along(a, b, h / len), Along(a, b, 1.0f - h / len));
    }
    if (m_model.Grid()) {
        Pen grid(Color(0x80, 0x7F, 0x7F, 0x7F), 1.0f);
        for (float t : {0.3333f, 0.6667f}) {
            // Points 0, 2, 4 and 6 are the corners and the odd ones the edge middles, so each line
            // joins matching thirds of two opposite edges.
            g.DrawLine(&grid, Along(m_display[0], m_display[2], t), Along(m_display[6], m_display[4], t));
            g.DrawLine(&grid, Along(m_display[0], m_display[6], t), Along(m_display[2], m_display[4], t));
        }
    }
    if (handles)
        for (int i = 0; i < 8; ++i) g.DrawEllipse(&frame, float(m_display[i].x) - h, float(m_display[i].y) - h, 2 * h, 2 * h);
    if (mode == kTiltCorrect && m_model.GuideLine()) {
        Pen light(Color(0x80, 0xE5, 0xFF, 0xE5), 2.0f);
        Pen dark(Color(0x80, 0x00, 0x99, 0xCC), 1.0f);
        // The wide light line goes first, so that it shows as a rim on both sides of the thin dark
        // one.
        g.DrawLine(&light, ToF(m_model.PressPoint()), ToF(m_mouse));
        g.DrawLine(&dark, ToF(m_model.PressPoint()), ToF(m_mouse));
    }
}

// Paint() fills the whole client area, so erasing first would only cause flicker.
BOOL CCropFrameCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- mouse

void CCropFrameCtrl::SetCursorFor(int hit, bool pressed)
{
    const int mode = m_model.Mode();
    if (mode == kTiltCorrect) {
        if (hit < 0) ShowResourceCursor(IDC_TILT_ROTATE);
        else if (hit == kCropInside || pressed) ShowResourceCursor(IDC_TILT_LINE);
        return;
    }
    // Outside the frame there is no handle cursor; the rotation cursor then appears only on a
    // press, in the mode that allows turning.
    if (LPCWSTR c = HandleCursor(hit)) ::SetCursor(::LoadCursorW(nullptr, c));
    else if (pressed && mode == kCropAndRotate) ShowResourceCursor(IDC_ROTATE_FRAME);
}

void CCropFrameCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (HasPicture()) {
        const int hit = CropFrameHitTest(m_display, kHandleSize, point);
        m_mouse = point;
        m_model.Press(hit, point, m_display[kCropInside]);
        SetCursorFor(hit, true);
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CCropFrameCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (HasPicture()) {
        m_mouse = point;
        if (m_model.Dragging()) {
            // Moving or resizing the frame needs just a repaint; only a changed angle is worth
            // resampling the picture.
            const float angle = m_model.Rotation();
            if (m_model.Drag(point, m_fZoom)) {
                if (m_model.Rotation() != angle) m_bGeometryDirty = true;
                Invalidate(FALSE);
            }
        } else {
            SetCursorFor(CropFrameHitTest(m_display, kHandleSize, point), false);
        }
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CCropFrameCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (HasPicture() && m_model.Dragging()) {
        const float angle = m_model.Rotation();
        m_model.Release(point);
        if (m_model.Rotation() != angle) m_bGeometryDirty = true;
        Invalidate(FALSE);
    }
    // Comes after Release(), because the button sends BN_CLICKED from here and the panel must read
    // the finished frame.
    CWnd::OnLButtonUp(nFlags, point);
}
