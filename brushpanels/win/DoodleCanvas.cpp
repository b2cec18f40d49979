/*
 * Lets the user draw shapes with the mouse over a placed picture and merges each finished shape
 * into that picture. A press begins a record in m_shapes, moves extend it, and painting shows it
 * as a preview in client coordinates. The release paints it in picture coordinates into m_overlay,
 * then rebuilds the covered area of the picture from m_backup with the overlay on top. Because
 * m_backup never receives shapes, undo can rebuild the picture from it. A picture has to be set
 * before drawing, and a size, scroll, zoom or picture change marks the kept picture layer as
 * stale.
 */
#include "DoodleCanvas.h"

#include "BrushCanvas.h"
#include "DoodleDrawing.h"
#include "document/Compositing.h"
#include "document/win/GdiplusBitmaps.h"
#include "skin/win/SkinPicture.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr COLORREF kBackground = RGB(0xCA, 0xCA, 0xCA);

// The rows of `area` (picture pixels from the top-left) copied from one
// 24-bit picture into another of its size, alpha with them; false when the
// pictures are not such a pair.
bool CopyArea(const CDibImage& from, CDibImage& to, const CRect& area)
{
    // The loop below copies rows byte for byte, so depth, size and the presence of alpha have to
    // agree. `area` is not checked here; it must already lie inside both pictures, which ShapeArea
    // ensures by clipping.
    if (from.GetBpp() != 24 || to.GetBpp() != 24 || from.GetWidth() != to.GetWidth() ||
        from.GetHeight() != to.GetHeight() || from.AlphaIsValid() != to.AlphaIsValid())
        return false;
    const LONG h = LONG(from.GetHeight());
    const size_t w = size_t(from.GetWidth());
    for (LONG top = area.top; top < area.bottom; ++top) {
        // Rows are stored bottom-up while `area` counts from the top: in a picture 100 high, top 0
        // is row 99 and top 99 is row 0. The alpha plane uses the same row order, with exactly one
        // byte per pixel and no padding.
        const DWORD row = DWORD(h - 1 - top);
        std::memcpy(to.GetBits(row) + size_t(area.left) * 3, from.GetBits(row) + size_t(area.left) * 3,
                    size_t(area.Width()) * 3);
        if (from.AlphaIsValid())
            std::memcpy(to.AlphaGetBits() + row * w + size_t(area.left),
                        from.AlphaGetBits() + row * w + size_t(area.left), size_t(area.Width()));
    }
    return true;
}

}  // namespace

// OnPaint is the one handler here that does not pass its message on to CButton, since it draws the
// whole client area itself.
BEGIN_MESSAGE_MAP(CDoodleCanvas, CButton)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
END_MESSAGE_MAP()

CDoodleCanvas::CDoodleCanvas() : m_checkerboard(LoadSkinPicture(L"TRAN_BG.bmp")), m_background(kBackground) {}

CDoodleCanvas::~CDoodleCanvas() = default;

void CDoodleCanvas::SetImage(CDibImage* image, int mode)
{
    if (image) m_picture.Set(image, mode);
    CDibImage* shown = m_picture.Get();
    if (!shown) return;
    // The copy is taken from the picture as it stands now, so this has to run before any shape is
    // composed into it; whatever the copy holds can no longer be undone.
    m_backup.reset(new (std::nothrow) CDibImage(*shown));
    // Dropping an invalid copy makes MakeOverlay stop without an overlay, so CanDraw() turns false
    // and the picture is shown but cannot be drawn on.
    if (m_backup && !m_backup->IsValid()) m_backup.reset();
    MakeOverlay();
    PictureChanged();
}

void CDoodleCanvas::ForgetImage()
{
    // A drag may still be running. It is ended first, so that no later move or release touches a
    // picture that is gone. The recorded shapes are not cleared.
    if (m_dragging && GetCapture() == this) ReleaseCapture();
    m_dragging = FALSE;
    m_picture.Clear();
    m_backup.reset();
    m_overlay.reset();
    PictureChanged();
}

void CDoodleCanvas::MakeOverlay()
{
    // The old overlay goes first, so a failure further down leaves none at all rather than one of
    // the previous picture's size.
    m_overlay.reset();
    // Without a clean copy there is nothing to compose shapes onto.
    if (!m_backup) return;
    const INT w = INT(m_picture.Width()), h = INT(m_picture.Height());
    std::unique_ptr<Gdiplus::Bitmap> overlay(new Gdiplus::Bitmap(w, h, PixelFormat32bppARGB));
    if (overlay->GetLastStatus() != Gdiplus::Ok) return;
    Gdiplus::Graphics graphics(overlay.get());
    if (graphics.Clear(Gdiplus::Color(0, 0, 0, 0)) != Gdiplus::Ok) return;
    m_overlay = std::move(overlay);
}

void CDoodleCanvas::PictureChanged()
{
    // The flag is cleared even without a window, so the first paint after one is created draws the
    // picture afresh.
    m_pictureDrawn = false;
    if (m_hWnd) Invalidate(FALSE);
}

// ---- placement: the effect preview's rule

void CDoodleCanvas::Place(float zoom)
{
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    m_placement.Place(zoom, m_picture.Width(), m_picture.Height(), client);
    PictureChanged();
}

void CDoodleCanvas::SetZoom(float zoom)
{
    // Without a picture there is nothing to place, so only the zoom is remembered.
    if (!m_picture.Get()) {
        m_placement.SetZoom(zoom);
        return;
    }
    Place(zoom);
}

void CDoodleCanvas::FitImageToWindow()
{
    if (m_picture.Get()) Place(0.0f);
}

// Painting and pointer mapping go by m_placement.GetRect() instead of this rectangle.
RECT* CDoodleCanvas::GetImageRect(RECT* out) const
{
    *out = m_placement.Unscrolled();
    return out;
}

RECT* CDoodleCanvas::GetViewRect(RECT* out) const
{
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    *out = m_placement.Visible(client);
    return out;
}

RECT* CDoodleCanvas::GetImageExtent(RECT* out) const
{
    *out = m_placement.Extent();
    return out;
}

void CDoodleCanvas::SetScrollPos(int bar, int pos, int redraw)
{
    m_placement.Scroll(bar, pos);
    // The kept layer shows the old scroll position, so it is stale even when the caller asks for
    // no repaint now.
    m_pictureDrawn = false;
    if (redraw == 1 && m_hWnd) Invalidate(FALSE);
}

// ---- painting

void CDoodleCanvas::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // Both buffers have the old client size. Passing the current zoom back in then places the
    // picture again for the new size.
    m_back.Drop();
    m_pictureLayer.Drop();
    SetZoom(m_placement.GetZoom());
}

void CDoodleCanvas::OnPaint()
{
    m_back.PaintWindow(*this, [this](CDC& dc, const CRect& client) { Draw(dc, client); });
}

void CDoodleCanvas::Draw(CDC& dc, const CRect& client)
{
    // A zoom of 0 or less at this point means the picture has not been fitted yet, so it is placed
    // before anything reads its rectangle.
    if (m_picture.Get() && m_placement.GetZoom() <= 0.0f) Place(0.0f);
    CDC* layer = m_pictureLayer.Prepare(dc, client.Size());
    if (!layer) {
        DrawPicture(dc, client);
    } else {
        // During a drag the picture layer is reused and just the shape is drawn anew over it. When
        // no layer can be had, the picture is drawn straight into `dc` at each paint.
        if (!m_pictureDrawn) DrawPicture(*layer, client);
        m_pictureDrawn = true;
        m_pictureLayer.Present(dc);
    }
    if (m_dragging) DrawPreview(dc);
}

void CDoodleCanvas::DrawPicture(CDC& dc, const CRect& client)
{
    dc.FillRect(client, &m_background);
    CDibImage* picture = m_picture.Get();
    if (!picture) return;
    CRect rect = m_placement.GetRect();
    if (picture->AlphaIsValid()) m_checkerboard->Tile(dc, &rect);
    picture->Draw(dc, rect);
}

// Draws the last record, which is the shape being dragged. Freehand strokes and lines use the
// client points gathered by OnMouseMove; other types are built from the two client corners by the
// same BuildDoodleFigure the release uses, so the preview matches the result. Lengths kept in
// picture pixels are scaled by the zoom: an arrow height of 20 at zoom 0.5 becomes 10 on screen.
void CDoodleCanvas::DrawPreview(CDC& dc)
{
    const int count = m_shapes.GetCount();
    if (count <= 0) return;
    const DoodleShape& shape = m_shapes.At(count - 1);
    DoodleFigure figure;
    if (shape.type <= kDoodleLine) {
        figure.points = m_clientPoints;
    } else {
        const DoodlePoint start{float(m_clientStart.x), float(m_clientStart.y)};
        const DoodlePoint end{float(m_clientEnd.x), float(m_clientEnd.y)};
        figure = BuildDoodleFigure(shape.type, start, end, float(shape.style.arrowHeight) * m_placement.GetZoom(),
                                   m_constrain);
    }
    // Painted as the commit paints it, into a clear layer laid over the view.
    CRect client;
    GetClientRect(&client);
    Gdiplus::Bitmap layer(client.Width(), client.Height(), PixelFormat32bppARGB);
    if (layer.GetLastStatus() != Gdiplus::Ok) return;
    {
        Gdiplus::Graphics clear(&layer);
        if (clear.Clear(Gdiplus::Color(0, 0, 0, 0)) != Gdiplus::Ok) return;
    }
    PaintDoodleShape(layer, client, shape.type, shape.style, figure, m_placement.GetZoom());
    Gdiplus::Graphics graphics(dc.m_hDC);
    graphics.DrawImage(&layer, Gdiplus::Rect(0, 0, client.Width(), client.Height()), 0, 0, client.Width(),
                       client.Height(), Gdiplus::UnitPixel);
}

// ---- shapes

bool CDoodleCanvas::MapPointer(CPoint point, bool release, DoodlePoint& out) const
{
    return MapDoodlePointer(m_placement.GetRect(), m_placement.GetZoom(), m_picture.Height(), point.x, point.y, release, out);
}

void CDoodleCanvas::DrawIntoOverlay(const DoodleShape& shape)
{
    if (!m_overlay) return;
    const RECT whole = {0, 0, LONG(m_overlay->GetWidth()), LONG(m_overlay->GetHeight())};
    PaintDoodleShape(*m_overlay, whole, shape.type, shape.style, shape.path);
}

// The fallback for the whole picture when ComposeArea cannot work on a part. ComposeArea has
// already made sure that the overlay exists.
void CDoodleCanvas::Compose()
{
    CDibImage* picture = m_picture.Get();
    if (!picture || !m_backup) return;
    // Into the same picture object: the panel and its base keep its address.
    picture->Copy(*m_backup);
    DrawGdiBitmapOnImage(m_overlay.get(), picture, 1, 0, 0);
    PictureChanged();
}

// Gives the whole-pixel area a shape can touch. With line width 10 the reach is 12, so bounds from
// x 10.5 to 50.2 grow to -1.5 and 62.2, round outward to -2 and 63, and are clipped to 0 and 63.
// The reach also gives a level line, whose bounds have no height, an area of its own. An empty
// path, or a shape wholly outside the picture, gives an empty rectangle.
CRect CDoodleCanvas::ShapeArea(const DoodleShape& shape) const
{
    Gdiplus::GraphicsPath path;
    AddDoodleFigure(path, shape.path);
    Gdiplus::RectF bounds;
    if (path.GetPointCount() == 0 || path.GetBounds(&bounds) != Gdiplus::Ok) return CRect();
    // Half the pen, a mitred corner's reach and the anti-aliased edge.
    const float reach = float(shape.style.lineWidth) + 2.0f;
    CRect area(LONG(std::floor(bounds.X - reach)), LONG(std::floor(bounds.Y - reach)),
               LONG(std::ceil(bounds.GetRight() + reach)), LONG(std::ceil(bounds.GetBottom() + reach)));
    area.IntersectRect(&area, CRect(0, 0, m_picture.Width(), m_picture.Height()));
    return area;
}

// The clean pixels are put back before the overlay is laid on. The overlay holds the earlier
// shapes too, so composing over the present picture would blend them twice: a half-transparent
// line would go from about 50% to about 75% cover.
void CDoodleCanvas::ComposeArea(const CRect& area)
{
    CDibImage* picture = m_picture.Get();
    if (!picture || !m_backup || !m_overlay) return;
    // Outside the new shape the overlay is as it was: only its area changes.
    const Gdiplus::Rect locked(area.left, area.top, area.Width(), area.Height());
    Gdiplus::BitmapData bits = {};
    // The order of these tests matters: an empty area is never copied or locked, and the lock is
    // tried only after a successful copy. When either step fails Compose redoes the whole picture,
    // so a part already copied does no harm.
    if (area.IsRectEmpty() || !CopyArea(*m_backup, *picture, area) ||
        m_overlay->LockBits(&locked, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &bits) != Gdiplus::Ok) {
        if (!area.IsRectEmpty()) Compose();
        return;
    }
    CompositeBgraOnImage(static_cast<const BYTE*>(bits.Scan0), bits.Stride, area.Width(), area.Height(), picture, 1,
                         area.left, area.top);
    m_overlay->UnlockBits(&bits);
    PictureChanged();
}

void CDoodleCanvas::Undo()
{
    const int count = m_shapes.GetCount();
    // The area has to be worked out before m_shapes.Undo() takes the record away. Without an
    // overlay it stays empty: the record still goes, but no pixels change.
    const CRect area = count > 0 && m_overlay ? ShapeArea(m_shapes.At(count - 1)) : CRect();
    m_shapes.Undo();
    if (area.IsRectEmpty()) return;
    // Only where the last shape lay does the overlay change: there it is
    // cleared and the shapes left are drawn again as they were committed.
    {
        Gdiplus::Graphics graphics(m_overlay.get());
        // Clear honours the clip, so shapes outside the area keep their pixels. The inner scope
        // ends this Graphics before the same bitmap is painted and locked below.
        graphics.SetClip(Gdiplus::Rect(area.left, area.top, area.Width(), area.Height()));
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    }
    for (int i = 0; i < m_shapes.GetCount(); ++i) {
        const DoodleShape& shape = m_shapes.At(i);
        PaintDoodleShape(*m_overlay, area, shape.type, shape.style, shape.path);
    }
    ComposeArea(area);
}

// Resets the picture alone; the overlay and the records keep their shapes.
void CDoodleCanvas::RestoreImage()
{
    CDibImage* picture = m_picture.Get();
    if (!picture || !m_backup) return;
    picture->Copy(*m_backup);
    PictureChanged();
}

// ---- mouse and keys

void CDoodleCanvas::OnLButtonDown(UINT nFlags, CPoint point)
{
    DoodlePoint at;
    // A press beside the picture, without an overlay to draw into, or once
    // every record is taken starts no shape.
    if (CanDraw() && m_placement.GetRect().PtInRect(point) && MapPointer(point, false, at)) {
        // Begin gives null when no record is free. A line stores its press point at once, a box
        // shape or arrow keeps its corner aside until the release, and a freehand stroke takes its
        // points from the moves.
        if (DoodleShape* shape = m_shapes.Begin(m_tool)) {
            m_dragging = TRUE;
            m_clientPoints.clear();
            if (m_tool == kDoodleLine) {
                shape->path.points = {at};
                m_clientPoints = {{float(point.x), float(point.y)}};
            } else if (m_tool > kDoodleLine) {
                m_start = at;
                // The end starts on the press point, so a paint before the first move does not
                // stretch the shape to where the previous drag ended.
                m_clientStart = m_clientEnd = point;
            }
        }
    }
    // Taken for a press that starts no shape as well, so that the moves and the release arrive
    // even outside the window.
    SetCapture();
    CButton::OnLButtonDown(nFlags, point);
}

void CDoodleCanvas::OnMouseMove(UINT nFlags, CPoint point)
{
    DoodlePoint at;
    if (m_dragging && m_shapes.GetCount() > 0 && MapPointer(point, false, at)) {
        DoodleShape& shape = m_shapes.At(m_shapes.GetCount() - 1);
        const DoodlePoint client{float(point.x), float(point.y)};
        if (shape.type == kDoodleFreehand) {
            // Beyond kMaxStrokePoints further moves add nothing. Both lists grow together, so the
            // preview shows just the points that will be committed.
            if (shape.path.points.size() < size_t(kMaxStrokePoints)) {
                shape.path.points.push_back(at);
                m_clientPoints.push_back(client);
            }
        } else if (shape.type == kDoodleLine) {
            // Cutting back to the press point before adding the new one keeps a line at two points
            // however often the mouse moves.
            shape.path.points.resize(1);
            shape.path.points.push_back(at);
            m_clientPoints.resize(1);
            m_clientPoints.push_back(client);
        } else {
            m_clientEnd = point;
        }
        Invalidate(FALSE);
    }
    CButton::OnMouseMove(nFlags, point);
}

void CDoodleCanvas::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Remembered because m_dragging is cleared before the last line needs it.
    const BOOL shape = m_dragging;
    if (m_dragging && m_shapes.GetCount() > 0) {
        DoodleShape& shape = m_shapes.At(m_shapes.GetCount() - 1);
        DoodlePoint end;
        if (shape.type > kDoodleLine && MapPointer(point, true, end))
            shape.path = BuildDoodleFigure(shape.type, m_start, end, float(shape.style.arrowHeight), m_constrain);
        m_clientPoints.clear();
        // The overlay must hold the shape before ComposeArea reads it, and both must be done
        // before CButton handles the release, since its click makes the panel report the changed
        // picture.
        DrawIntoOverlay(shape);
        ComposeArea(ShapeArea(shape));
    }
    m_dragging = FALSE;
    // The button clicks (the shape's end, for the panel) only while it still
    // holds the capture it took at the press.
    CButton::OnLButtonUp(nFlags, point);
    if (GetCapture() == this) ReleaseCapture();
    if (shape) ReportStrokeEndedBeside(*this, point);
}

void CDoodleCanvas::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Takes effect only during a drag. If Shift was already down at the press, the key's next
    // auto-repeat sets it.
    if (nChar == VK_SHIFT && m_dragging) {
        m_constrain = TRUE;
        Invalidate(FALSE);
    }
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CDoodleCanvas::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Cleared with or without a drag, so the constraint does not outlast the key.
    if (nChar == VK_SHIFT) {
        m_constrain = FALSE;
        Invalidate(FALSE);
    }
    CButton::OnKeyUp(nChar, nRepCnt, nFlags);
}
