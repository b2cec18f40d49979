// The view's selections: the rectangle band, the freehand outline and the
// shapes become the document's outline (what the marching ants are drawn
// from) and the background's selection mask; the ants' timer and drawing.
#include "DemoView.h"

#include "app/shell/SelectionOutline.h"
#include "document/Layer.h"
#include "imagelib/DibImage.h"

#include <algorithm>
#include <vector>

namespace {

// A rubber band this small or smaller selects nothing.
const int kMinBandSize = 5;

// The point kept within the background layer's bounds, x and y each in [low, high].
POINT Clamp(POINT p, LONG left, LONG right, LONG top, LONG bottom)
{
    // Needs left <= right and top <= bottom, since std::clamp is undefined otherwise. With x
    // limits 0 and 200, an x of -7 becomes 0 and 230 becomes 200.
    return POINT{std::clamp(p.x, left, right), std::clamp(p.y, top, bottom)};
}

// The mask of the background: the outline's polygon in bottom-up rows.
void SetMaskFromOutline(CDibImage* image, const POINT* outline, int count)
{
    std::vector<POINT> rows = MaskPolygon(outline, count, int(image->GetHeight()));
    image->SelectionClear();
    image->SelectionAddPolygon(rows.data(), LONG(rows.size()));
}

// The selection path of a shape in the rectangle (left, top, width, height).
std::vector<POINT> ShapePath(int tool, const RECT& r)
{
    // The third and fourth fields of r are read as width and height, not right and bottom. A
    // polygon gets its first corner appended because DrawMarchingAnts joins only neighbouring
    // points and would leave the last side open. An empty polygon stays empty, which later drops
    // the selection.
    if (tool == kToolEllipseSelect) return EllipsePath(r);
    if (tool == kToolRoundRectSelect) return RoundRectPath(r);
    std::vector<POINT> points = ShapePolygon(tool, r);
    if (!points.empty()) points.push_back(points.front());
    return points;
}

// Handed to LineDDA through its LPARAM so that one pixel count runs on from segment to segment. A
// count started anew on each segment would break the pattern at every corner.
struct AntsWalk {
    HDC dc;
    int counter;
};

void CALLBACK AntsPixel(int x, int y, LPARAM data)
{
    auto* walk = reinterpret_cast<AntsWalk*>(data);
    // Counted before the colour is chosen, so AntsColour gets 1 to 8 and the count rests at 0 to 7
    // between pixels. Starting from phase 6, the pixels get 7, 8, 1, 2 and so on.
    ++walk->counter;
    ::SetPixelV(walk->dc, x, y, AntsColour(walk->counter));
    if (walk->counter == 8) walk->counter = 0;
}

}  // namespace

// Runs the whole selection inside the button press: TrackRubberBand keeps its own message loop
// until the drag ends, so no drag flag is needed. p includes the scroll offset; the tracker wants
// client coordinates, so the offset is taken off before tracking and put back on the band's
// corners.
void CDemoView::SelectRectangle(CPoint p)
{
    CDemoDoc* doc = GetDocument();
    doc->m_nLassoCount = 0;
    CDibImage* image = doc->GetBackgroundImage();
    CLayer* background = doc->GetBackgroundLayer();
    if (image && background) {
        image->SelectionDelete();
        CRectTracker band;
        band.m_nStyle = CRectTracker::dottedLine;
        const CPoint scroll = GetScrollPosition();
        // A band dragged up or to the left has a negative width or height, hence the absolute
        // values. The size is measured in screen pixels, before zoom is taken into account: 5 is
        // refused, 6 is accepted.
        if (band.TrackRubberBand(this, p - scroll, TRUE) && std::abs(band.m_rect.Width()) > kMinBandSize &&
            std::abs(band.m_rect.Height()) > kMinBandSize) {
            RECT bounds;
            background->GetBounds(&bounds);
            const POINT a = Clamp(ToLayerPoint(band.m_rect.TopLeft() + scroll), bounds.left, bounds.right, bounds.top, bounds.bottom);
            const POINT b = Clamp(ToLayerPoint(band.m_rect.BottomRight() + scroll), bounds.left, bounds.right, bounds.top, bounds.bottom);
            WalkRectangle(a, b, doc->m_lasso, &doc->m_nLassoCount);
            SetTimer(kAntsTimer, kAntsPeriod, nullptr);
            const LONG h = LONG(image->GetHeight());
            image->SelectionClear();
            // The mask counts rows from the bottom, so y is flipped, and flipping swaps upper and
            // lower. With h = 100 and y from 10 to 30 the flipped values are 90 and 70; min and
            // max put them back in order as 70 to 90.
            image->SelectionAddRect(RECT{std::min(a.x, b.x), std::min(h - a.y, h - b.y), std::max(a.x, b.x), std::max(h - a.y, h - b.y)});
        } else {
            doc->m_nLassoCount = 0;
            image->SelectionDelete();
        }
    }
    doc->SetTool(kToolArrow);
}

// Takes c in background layer coordinates. DragTool calls it for mouse moves of a freehand drag,
// and the ants are drawn at once so that the line follows the mouse without waiting for the timer.
void CDemoView::AddLassoPoint(POINT c)
{
    CDemoDoc* doc = GetDocument();
    CLayer* background = doc->GetBackgroundLayer();
    if (!background) return;
    RECT b;
    background->GetBounds(&b);
    if (c.x < b.left) c.x = b.left;
    if (c.x > b.right) c.x = b.right - 1;
    if (c.y < b.top) c.y = b.top + 1;
    if (c.y > b.bottom) c.y = b.bottom;
    OutlineWriter(doc->m_lasso, &doc->m_nLassoCount).Add(c);
    CClientDC dc(this);
    DrawMarchingAnts(&dc);
}

void CDemoView::FinishLasso()
{
    CDemoDoc* doc = GetDocument();
    // Cleared ahead of the image check, so that the drag is over even when there is nothing to
    // select on.
    m_bLassoDrag = FALSE;
    CDibImage* image = doc->GetBackgroundImage();
    if (!image) return;
    if (doc->m_nLassoCount < 3) {
        doc->m_nLassoCount = 0;
        image->SelectionDelete();
    } else {
        // The outline is closed before the mask is made from it, so the ants and the mask describe
        // the same shape. Fewer than three points enclose no area and drop the selection instead.
        OutlineWriter(doc->m_lasso, &doc->m_nLassoCount).Close();
        SetTimer(kAntsTimer, kAntsPeriod, nullptr);
        SetMaskFromOutline(image, doc->m_lasso, doc->m_nLassoCount);
    }
    Invalidate(FALSE);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    doc->SetTool(kToolArrow);
}

void CDemoView::FinishShape()
{
    CDemoDoc* doc = GetDocument();
    const int tool = doc->m_nTool;
    CLayer* background = doc->GetBackgroundLayer();
    const RECT view = ShapeDragRect(m_ptShapeStart, m_ptShapeCurrent, tool, m_bAspectLock != FALSE);
    if (background && doc->GetBackgroundImage()) {
        RECT b;
        background->GetBounds(&b);
        // The limits here stop one short of the right and bottom bounds: with bounds 0 to 200 the
        // largest x is 199, where SelectRectangle allows 200.
        const POINT a = Clamp(ToLayerPoint(POINT{view.left, view.top}), b.left, b.right - 1, b.top, b.bottom - 1);
        const POINT z = Clamp(ToLayerPoint(POINT{view.right, view.bottom}), b.left, b.right - 1, b.top, b.bottom - 1);
        // For corners (10, 20) and (110, 70) this holds {10, 20, 100, 50}, the form ShapePath
        // expects.
        RECT image = {a.x, a.y, z.x - a.x, z.y - a.y};  // left, top, width, height
        if (tool != kToolFivePointStarSelect) ++image.top;
        const std::vector<POINT> path = ShapePath(tool, image);
        CommitShapeSelection(path.data(), int(path.size()));
    }
    // CommitShapeSelection ends the drag too, but it is not reached without a background layer or
    // image, so the flag and the capture are released here as well.
    m_bShapeDrag = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    doc->ClearTool();
    Invalidate(FALSE);
}

void CDemoView::CommitShapeSelection(const POINT* path, int count)
{
    CDemoDoc* doc = GetDocument();
    CDibImage* image = doc ? doc->GetBackgroundImage() : nullptr;
    if (!image) return;
    // A path longer than the outline holds is thinned to fit it.
    doc->m_nLassoCount = BoundedOutline(path, count, doc->m_lasso);
    if (doc->m_nLassoCount) {
        SetTimer(kAntsTimer, kAntsPeriod, nullptr);
        // The mask is built from the outline as stored, not from the path passed in, so a thinned
        // outline and its mask still match.
        SetMaskFromOutline(image, doc->m_lasso, doc->m_nLassoCount);
    } else {
        image->SelectionDelete();
    }
    m_bShapeDrag = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    Invalidate(FALSE);
}

// ---- the ants

void CDemoView::DrawMarchingAnts(CDC* dc)
{
    CDemoDoc* doc = GetDocument();
    CLayer* background = doc ? doc->GetBackgroundLayer() : nullptr;
    if (!dc || !background || doc->m_nLassoCount < 3) return;
    const CPoint scroll = GetScrollPosition();
    // Outline points are kept in layer coordinates, so they follow zoom and scrolling. The scroll
    // offset is subtracted here, so the dc must not have been through OnPrepareDC, or it would
    // count twice.
    auto toClient = [&](POINT p) {
        background->ToCanvasPoint(&p);
        doc->m_layers.CanvasToDisplay(&p);
        return POINT{p.x - scroll.x, p.y - scroll.y};
    };
    AntsWalk walk = {dc->GetSafeHdc(), m_nAntsPhase};
    auto drawOutline = [&](const POINT* points, int count) {
        // LineDDA leaves out a line's last point, so a corner shared by two segments is drawn and
        // counted once.
        for (int i = 0; i + 1 < count; ++i) {
            const POINT a = toClient(points[i]), b = toClient(points[i + 1]);
            ::LineDDA(a.x, a.y, b.x, b.y, AntsPixel, reinterpret_cast<LPARAM>(&walk));
        }
    };
    drawOutline(doc->m_lasso, doc->m_nLassoCount);
    if (doc->m_bInvertSelection) drawOutline(doc->m_frameOutline, doc->m_nFrameOutlineCount);
}

void CDemoView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kAntsTimer && !InputBlocked()) {
        // The phase runs 0 to 7 and wraps, as (7 + 1) & 7 is 0; each tick moves the pattern on by
        // one pixel. DropSelection leaves the timer running, and DrawMarchingAnts then returns
        // early because the outline is empty.
        m_nAntsPhase = (m_nAntsPhase + 1) & 7;
        CClientDC dc(this);
        DrawMarchingAnts(&dc);
    }
    CScrollView::OnTimer(nIDEvent);
}

void CDemoView::DrawShapeOutline(CDC& dc)
{
    CDemoDoc* doc = GetDocument();
    if (!m_bShapeDrag || !doc) return;
    const int tool = doc->m_nTool;
    // The drag points include the scroll offset, so this dc must be prepared for scrolling, unlike
    // the one DrawMarchingAnts takes.
    const RECT r = ShapeDragRect(m_ptShapeStart, m_ptShapeCurrent, tool, m_bAspectLock != FALSE);
    // With this mode a black pen inverts the pixels under it, so the outline shows on dark and
    // light parts alike.
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    const COLORREF oldBk = dc.SetBkColor(RGB(255, 255, 255));
    LOGBRUSH brush = {BS_SOLID, RGB(0, 0, 0), 0};
    CPen pen;
    pen.Attach(::ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr));
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (tool == kToolEllipseSelect) {
        dc.Ellipse(r.left, r.top, r.right, r.bottom);
    } else if (tool == kToolRoundRectSelect) {
        // The corner ellipse is half the shorter side across: a 100 by 60 rectangle gets 30, a
        // corner radius of 15.
        const int d = std::min(w, h) / 2;
        dc.RoundRect(r.left, r.top, r.right, r.bottom, d, d);
    } else {
        std::vector<POINT> points = ShapePolygon(tool, RECT{r.left, r.top, w, h});
        if (!points.empty()) {
            points.push_back(points.front());
            dc.Polyline(points.data(), int(points.size()));
        }
    }
    // The old objects go back before pen leaves scope, because GDI does not delete a pen that is
    // still selected into a dc.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.SetBkColor(oldBk);
    dc.SetROP2(oldRop);
}
