/*
 * Keeps a crop frame of fixed proportions over a zoomed picture, both as a client rectangle and as
 * a crop in picture pixels. Fitting and dragging change the frame and derive the crop from it;
 * zooming goes the other way and rebuilds the frame from the crop. PrepareForPaint makes the first
 * fit and places a new frame after a ratio change, so it belongs before drawing. Press, DragTo and
 * Release form one drag.
 */
#include "ProportionCrop.h"

#include "PreviewGeometry.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace {

LONG Round(double v) { return LONG(v + 0.5); }

// The corner squares in the order the press tests them.
CRect CornerSquare(const CRect& frame, int handle, int size)
{
    const CPoint corner = handle == kCropTopLeft    ? CPoint(frame.left, frame.top)
                          : handle == kCropTopRight ? CPoint(frame.right, frame.top)
                          : handle == kCropBottomRight ? CPoint(frame.right, frame.bottom)
                                                       : CPoint(frame.left, frame.bottom);
    return CRect(corner.x - size, corner.y - size, corner.x + size, corner.y + size);
}

// The frame moved by the pointer and put back inside the picture, its
// size kept; its bottom stays one pixel inside.
CRect MoveFrame(CRect f, CPoint point, CPoint& drag, const CRect& p)
{
    // The right and bottom corrections come last, so they win when the frame is larger than the
    // picture.
    f.OffsetRect(point.x - drag.x, point.y - drag.y);
    if (f.left < p.left) f.OffsetRect(p.left - f.left, 0);
    if (f.top < p.top) f.OffsetRect(0, p.top - f.top);
    if (f.right > p.right) f.OffsetRect(p.right - f.right, 0);
    if (f.bottom > p.bottom - 1) f.OffsetRect(0, p.bottom - 1 - f.bottom);
    // The next move is measured from here even if the frame was held back, so it follows at once
    // when the pointer turns round.
    drag = point;
    return f;
}

}  // namespace

CRect FitCropFrame(const CRect& p, int rw, int rh, int alignment)
{
    const int64_t pw = p.Width(), ph = p.Height();
    CRect f;
    // Compares rw / rh with pw / ph by cross-multiplying, in 64 bits against overflow. In a 300 x
    // 200 picture, 2:1 gives 400 >= 300, so the frame takes the full width and is 300 * 1 / 2 =
    // 150 high; 1:1 takes the other branch and is 200 wide. Both ratio parts must be above 0.
    if (int64_t(rw) * ph >= int64_t(rh) * pw) {
        const LONG k = LONG(pw * rh / rw);
        f.left = p.left;
        f.right = p.right;
        // Alignment 0 puts the frame at the start, 2 at the end and any other value in the middle,
        // here 25 pixels down for the 2:1 case.
        f.top = alignment == 0 ? p.top : alignment == 2 ? p.bottom - k - 1 : LONG(p.top + (ph - k) / 2);
        f.bottom = f.top + k;
    } else {
        const LONG k = LONG(ph * rw / rh);
        f.top = p.top;
        f.bottom = p.bottom - 1;
        f.left = alignment == 0 ? p.left : alignment == 2 ? p.right - k : LONG(p.left + (pw - k) / 2);
        f.right = f.left + k;
    }
    return f;
}

CropPixels CropFromFrame(const CRect& f, const CRect& p, int pw, int ph, const CropPixels& previous)
{
    if (p.Width() <= 0 || p.Height() <= 0) return previous;
    // Each axis has its own factor, as the shown sides were truncated separately. For 4000 pixels
    // shown 400 wide, a frame 50 in from the left starts at pixel 500.
    const double sx = double(pw) / p.Width(), sy = double(ph) / p.Height();
    CropPixels crop;
    crop.x = Round((f.left - p.left) * sx);
    crop.y = Round((f.top - p.top) * sy);
    crop.width = Round(f.Width() * sx);
    crop.height = Round(f.Height() * sy);
    return crop;
}

CRect FrameFromCrop(const CropPixels& crop, const CRect& p, float zoom)
{
    CRect f;
    f.left = LONG(float(p.left) + float(crop.x) * zoom);
    f.top = LONG(float(p.top) + float(crop.y) * zoom);
    f.right = LONG(float(crop.width) * zoom + float(f.left));
    f.bottom = LONG(float(crop.height) * zoom + float(f.top));
    return f;
}

CRect FrameInPicture(const CRect& f, const CRect& p, float zoom)
{
    CRect r;
    r.left = LONG(float(f.left - p.left) / zoom);
    r.top = LONG(float(f.top - p.top) / zoom);
    r.right = LONG(float(f.Width()) / zoom + float(r.left));
    r.bottom = LONG(float(f.Height()) / zoom + float(r.top));
    return r;
}

int CropHandleAt(const CRect& frame, CPoint point, int handleSize)
{
    int handle = frame.PtInRect(point) ? kCropMove : kCropNone;
    // Corners are tested after the inside, so a corner wins over a move, and the later of two
    // overlapping corner squares wins.
    for (int corner = kCropTopLeft; corner <= kCropBottomLeft; ++corner)
        if (CornerSquare(frame, corner, handleSize).PtInRect(point)) handle = corner;
    return handle;
}

CRect DragCropFrame(const CRect& frame, int handle, CPoint point, CPoint& drag, const CRect& p, int rw, int rh,
                    int handleSize)
{
    // The ratio parts are divisors below.
    if (rw <= 0 || rh <= 0) return frame;
    // At this width the squares of two neighbouring corners just touch.
    const LONG least = 2 * handleSize, x = point.x;
    const LONG L = p.left, T = p.top, R = p.right, B = p.bottom;
    CRect f = frame;
    switch (handle) {
    case kCropMove:
        // Only a move uses the drag point; a corner follows the pointer's x, and the height comes
        // from the ratio.
        return MoveFrame(f, point, drag, p);
    case kCropTopLeft:
        // The opposite corner stays fixed. Nothing happens once the pointer has passed it or while
        // the frame's moving sides lie outside the picture.
        if (!(x < f.right && f.top >= T && f.left >= L)) break;
        // With the fixed corner at (200, 150), ratio 4:3 and x = 80, the width is 120 and the top
        // 150 - 120 * 3 / 4 = 60.
        f.left = x, f.top = f.bottom - (f.right - x) * rh / rw;
        if (x < L) f.left = L, f.top = f.bottom - rh * (f.right - L) / rw;
        if (f.right - f.left < least) f.left = f.right - least, f.top = f.bottom - least * rh / rw;
        // The limits run in order and each recomputes the other side, so a later one overrides an
        // earlier one. If T were 70 above, the height would be 80 and the left 200 - 80 * 4 / 3 =
        // 94. The minimum height comes last and has the final word, even over the picture's edge.
        if (f.top < T) f.top = T, f.left = f.right - (f.bottom - T) * rw / rh;
        if (f.bottom - f.top < least) f.top = f.bottom - least, f.left = f.right - least * rw / rh;
        break;
    case kCropTopRight:
        // Same steps with the bottom left corner fixed.
        if (!(x > f.left && f.top >= T && f.right <= R)) break;
        f.right = x, f.top = f.bottom - rh * (x - f.left) / rw;
        if (x > R) f.right = R, f.top = f.bottom - rh * (R - f.left) / rw;
        if (f.right - f.left < least) f.right = f.left + least, f.top = f.bottom - rh * least / rw;
        if (f.top < T) f.top = T, f.right = rw * (f.bottom - T) / rh + f.left;
        if (f.bottom - f.top < least) f.top = f.bottom - least, f.right = f.left + least * rw / rh;
        break;
    case kCropBottomRight:
        // Here the top left corner is fixed. The bottom limit is B - 1, so the frame stops one
        // pixel inside the picture.
        if (!(x > f.left && f.bottom < B && f.right <= R)) break;
        f.right = x, f.bottom = rh * (x - f.left) / rw + f.top;
        if (x > R) f.right = R, f.bottom = f.top + rh * (R - f.left) / rw;
        if (f.right - f.left < least) f.right = f.left + least, f.bottom = f.top + rh * least / rw;
        if (f.bottom > B - 1) f.bottom = B - 1, f.right = rw * (B - 1 - f.top) / rh + f.left;
        if (f.bottom - f.top < least) f.bottom = f.top + least, f.right = rw * least / rh + f.left;
        break;
    case kCropBottomLeft:
        // Same steps with the top right corner fixed.
        if (!(x < f.right && f.bottom < B && f.left >= L)) break;
        f.left = x, f.bottom = (f.right - x) * rh / rw + f.top;
        if (x < L) f.left = L, f.bottom = rh * (f.right - L) / rw + f.top;
        if (f.right - f.left < least) f.left = f.right - least, f.bottom = least * rh / rw + f.top;
        if (f.bottom > B - 1) f.bottom = B - 1, f.left = f.right - rw * (B - 1 - f.top) / rh;
        if (f.bottom - f.top < least) f.bottom = f.top + least, f.left = f.right - rw * least / rh;
        break;
    default:
        break;
    }
    return f;
}

void CProportionCropModel::SetPicture(int width, int height)
{
    // Only the size changes here; zoom, picture rectangle and frame wait for the next fit.
    m_pw = width > 0 ? width : 0;
    m_ph = height > 0 ? height : 0;
}

bool CProportionCropModel::SetRatio(int rw, int rh, int alignment)
{
    if (rw <= 0 || rh <= 0) return false;
    m_rw = rw, m_rh = rh;
    m_alignment = alignment;
    // Makes the next PrepareForPaint place a new frame, which replaces the crop as well.
    m_frameFitted = false;
    return true;
}

void CProportionCropModel::SwapRatio()
{
    std::swap(m_rw, m_rh);
    m_alignment = 1;
    m_frameFitted = false;
}

// Needs the new zoom and picture rectangle already set. Starting from the crop rather than the old
// frame keeps rounding from adding up over repeated zooms.
void CProportionCropModel::FollowCrop() { m_frame = FrameFromCrop(m_crop, m_picture, m_zoom); }

void CProportionCropModel::ZoomToFit(int cw, int ch)
{
    if (!HasPicture()) return;
    const float zoom = FitZoom(m_pw, m_ph, cw - 2 * kMargin, ch - 2 * kMargin);
    if (zoom <= 0.0f) return;  // no room: the picture stays where it was
    m_zoom = zoom;
    CentreSpan(cw, m_pw, zoom, kMargin, m_picture.left, m_picture.right);
    CentreSpan(ch, m_ph, zoom, kMargin, m_picture.top, m_picture.bottom);
    FollowCrop();
    m_fitZoom = zoom;
    // The reference that PanBy and the zoom ratio measure against.
    m_fitted = m_picture;
    m_saved = m_frame;
}

void CProportionCropModel::SetZoom(float zoom, int cw, int ch)
{
    if (!HasPicture()) return;
    // Zoom and zoom ratio are measured against a fit: make one first.
    if (m_fitted.IsRectEmpty()) ZoomToFit(cw, ch);
    if (zoom <= 0.0f) zoom = FitZoom(m_pw, m_ph, cw - 2 * kMargin, ch - 2 * kMargin);
    if (zoom <= 0.0f || m_fitted.IsRectEmpty()) return;
    m_zoom = zoom;
    // No lower limit, unlike the fit: 1000 pixels at zoom 1 in a client of 400 run from -300 to
    // 700, overhanging equally on both sides.
    constexpr int kAnywhere = std::numeric_limits<int>::min();
    CentreSpan(cw, m_pw, zoom, kAnywhere, m_picture.left, m_picture.right);
    CentreSpan(ch, m_ph, zoom, kAnywhere, m_picture.top, m_picture.bottom);
    FollowCrop();
    m_saved = m_frame;
    // The mean growth of both sides over the fit: 200 x 100 fitted and 400 x 200 shown give 2. It
    // is 0 when the zoom is not above the fit.
    m_zoomRatio = zoom > m_fitZoom ? (float(m_picture.Height()) / float(m_fitted.Height()) +
                              float(m_picture.Width()) / float(m_fitted.Width())) * 0.5f
                           : 0.0f;
}

void CProportionCropModel::PanBy(float fx, float fy)
{
    // The fractions count from the fitted place, not the current one, so repeating a call moves
    // nothing further. Fitted left 20, width 800 and fx 0.25 give -180. Picture and frame shift
    // together, so the crop stays valid.
    const LONG left = LONG(float(m_fitted.left) - float(m_picture.Width()) * fx);
    const LONG top = LONG(float(m_fitted.top) - float(m_picture.Height()) * fy);
    const CPoint shift(left - m_picture.left, top - m_picture.top);
    m_picture.OffsetRect(shift);
    m_frame.OffsetRect(shift);
    m_saved.OffsetRect(shift);
}

void CProportionCropModel::PrepareForPaint(int cw, int ch)
{
    if (!HasPicture()) return;
    if (m_zoom <= 0.0f) ZoomToFit(cw, ch);
    // Without room for a fit the rectangle is still empty; the flag then stays false and a later
    // paint tries again.
    if (m_frameFitted || m_picture.IsRectEmpty()) return;
    m_frame = FitCropFrame(m_picture, m_rw, m_rh, m_alignment);
    m_saved = m_frame;
    m_crop = CropFromFrame(m_frame, m_picture, m_pw, m_ph, m_crop);
    m_frameFitted = true;
}

int CProportionCropModel::Press(CPoint point)
{
    m_handle = HandleAt(point);
    m_drag = point;
    // Set even when nothing was hit; DragTo then ignores the movement because the handle is
    // kCropNone.
    m_dragging = true;
    return m_handle;
}

void CProportionCropModel::DragTo(CPoint point)
{
    if (!m_dragging || m_handle == kCropNone) return;
    m_frame = DragCropFrame(m_frame, m_handle, point, m_drag, m_picture, m_rw, m_rh, kHandleSize);
    // Derived again on each step, so the crop is current during the drag and not just at its end.
    m_crop = CropFromFrame(m_frame, m_picture, m_pw, m_ph, m_crop);
}

void CProportionCropModel::Release()
{
    m_handle = kCropNone;
    m_dragging = false;
    // During the drag m_saved still held the frame from before it.
    m_saved = m_frame;
}

CRect CProportionCropModel::GetCropRect() const
{
    // Before the first fit there is no frame to convert, so the stored crop is given. Later the
    // result comes from the frame by truncation, and can differ by a pixel from the rounded crop.
    if (m_zoom <= 0.0f) return CRect(m_crop.x, m_crop.y, m_crop.x + m_crop.width, m_crop.y + m_crop.height);
    return FrameInPicture(m_frame, m_picture, m_zoom);
}
