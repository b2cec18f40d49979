/*
 * A window that shows a front picture over an optional back one and turns mouse moves into brush
 * dabs. The mouse handlers map the pointer to image points, call OnBrushPress and OnBrushDrag with
 * m_stamp set to the dab's place, and collect the changed area in m_dirty. Painting happens later,
 * in OnPaint, which composes the pictures off screen and copies the result to the window. Setters
 * just mark bitmaps and strokes as stale; the next paint or RecordStrokes renews them. A stroke
 * runs from press to release, where the history closes it.
 */
#include "BrushCanvas.h"

#include "imagectrls/PreviewGeometry.h"
#include "imagelib/MachineMemory.h"
#include "panels/PanelStrip.h"
#include "skin/win/HoverTracking.h"
#include "skin/win/SkinPicture.h"

namespace {

// The machine's memory, which the stroke history's budget follows.
uint64_t PhysicalMemory()
{
    const uint64_t bytes = PhysicalMemoryBytes();
    // With the size unknown, eight times the limit makes StrokeBudget's eighth come out at the
    // full limit.
    return bytes ? bytes : uint64_t(kStrokeBudgetMax) * 8;
}

constexpr COLORREF kBackground = RGB(0xCA, 0xCA, 0xCA);
constexpr COLORREF kOutline = RGB(0x00, 0xFF, 0x00);

BrushPictureSizes SizesOf(const CDibImage* front, const CDibImage* back)
{
    BrushPictureSizes sizes;
    if (front && front->IsValid()) sizes.front = CSize(LONG(front->GetWidth()), LONG(front->GetHeight()));
    if (back && back->IsValid()) sizes.back = CSize(LONG(back->GetWidth()), LONG(back->GetHeight()));
    return sizes;
}

void CopyArea(CDC& to, CDC& from, const CRect& area)
{
    to.BitBlt(area.left, area.top, area.Width(), area.Height(), &from, area.left, area.top, SRCCOPY);
}

}  // namespace

BEGIN_MESSAGE_MAP(CBrushCanvas, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

CBrushCanvas::CBrushCanvas()
    : m_outlinePen(PS_SOLID, 1, kOutline), m_checkerTile(LoadSkinPicture(L"TRAN_BG.bmp")),
      m_strokes(StrokeBudget(PhysicalMemory()))
{
}

CBrushCanvas::~CBrushCanvas() = default;

// A change of picture or mode may need a checkerboard or a frame that the
// bitmaps made so far lack: the next paint completes them.
void CBrushCanvas::SetFront(CDibImage* picture)
{
    m_pFront = picture;
    m_bBitmapsMade = FALSE;
    // The kept tiles belong to the old picture's planes; swapping them into another picture would
    // spoil it.
    ForgetStrokes();
}

void CBrushCanvas::SetBack(CDibImage* picture)
{
    m_pBack = picture;
    m_bBitmapsMade = FALSE;
    ForgetStrokes();
}

// ---- the strokes

StrokeHistory& CBrushCanvas::RecordStrokes()
{
    // The planes are asked for when a stroke is first recorded after a change, so several changes
    // in a row cost one Reset.
    if (m_bStrokesStale) {
        m_bStrokesStale = false;
        m_strokes.Reset(StrokePlanes());
    }
    return m_strokes;
}

void CBrushCanvas::ForgetStrokes()
{
    m_bStrokesStale = true;
    // Resetting to no planes frees the tiles at once and drops the pointers to buffers that may be
    // about to go.
    m_strokes.Reset({});
}

void CBrushCanvas::StrokePlanesMoved()
{
    // When stale there are no strokes to carry over, and RecordStrokes will fetch the new buffers
    // itself.
    if (!m_bStrokesStale) m_strokes.Follow(StrokePlanes());
}

bool CBrushCanvas::StepStrokes(bool (StrokeHistory::*step)())
{
    // The step is StrokeHistory's Undo or Redo. A stroke may have changed cells far from the
    // brush, so success redraws the whole canvas rather than the brush's box.
    if (m_bStrokesStale || !(m_strokes.*step)()) return false;
    Redraw();
    return true;
}

void CBrushCanvas::SetDragPaint(int on)
{
    m_nDragPaint = on;
    m_bBitmapsMade = FALSE;
}

bool CBrushCanvas::HasPictures() const { return SizesOf(m_pFront, m_pBack).Set(); }

CSize CBrushCanvas::ClientSize() const
{
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    return client.Size();
}

void CBrushCanvas::Repaint()
{
    if (m_hWnd) Invalidate(FALSE);
}

// ---- placement and the view's questions

void CBrushCanvas::SetZoom(float z)
{
    if (!PlaceBrushPictures(m_place, z, SizesOf(m_pFront, m_pBack), ClientSize())) return;
    m_bFullRedraw = TRUE;
    Repaint();
}

void CBrushCanvas::CoverPanel(CWnd& panel, int stripHeight)
{
    if (!m_hWnd || !panel.m_hWnd) return;
    CRect client;
    panel.GetClientRect(&client);
    const CRect area = PlacePreview(client, stripHeight);
    // A change of size sends WM_SIZE before this call returns, so OnSize has dropped the old
    // bitmaps by the time FitToWindow runs.
    SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    FitToWindow();
}

CRect CBrushCanvas::GetVisibleRect() const
{
    return VisibleImageRect(CRect(CPoint(0, 0), ClientSize()), m_place.front);
}

CRect CBrushCanvas::GetImageRect() const { return UnscrolledImageRect(m_place.front); }

CRect CBrushCanvas::GetImageExtent() const { return ImageExtent(m_place.front); }

void CBrushCanvas::SetScrollPos(int bar, int pos, int redraw)
{
    ScrollBrushPictures(m_place, bar, pos);
    if (redraw == 1) Redraw();
}

void CBrushCanvas::Redraw()
{
    // Without the flag, Compose would renew just the dirty box while drag painting is on.
    m_bFullRedraw = TRUE;
    Repaint();
}

// ---- the mouse

void CBrushCanvas::OnMouseMove(UINT, CPoint point)
{
    if (!HasPictures()) return;
    // Told when the pointer leaves the canvas, so the outline goes with it.
    TrackMouseLeave(m_hWnd);
    if (!FollowPointer(point)) return;
    Default();
}

bool CBrushCanvas::FollowPointer(CPoint point)
{
    // Both are saved before they are overwritten: the dabs run from the old point to the new, and
    // the repainted area needs the old box as well.
    const CPoint last = m_pointer;
    const CRect lastBox = m_brushBox;
    m_pointer = BrushImagePoint(m_place, point);
    if (m_nRadius > 0) m_brushBox = BrushBox(point, m_nRadius, m_place.zoom);
    const bool painting = m_bPressed && m_nRadius > 0 && m_nDragPaint;
    // Done before the test for leaving, so a fast drag out of the picture still paints up to its
    // border.
    if (painting && DabsBetween(last, m_pointer, point)) {
        // The boxes at both reports hold every dab on the line between them.
        MarkDirty(lastBox);
        MarkDirty(m_brushBox);
        Repaint();
    }
    if (!BrushPointerInside(m_place, point)) {
        LeavePicture();
        return false;
    }
    m_bInside = TRUE;
    // The dab at the pointer itself; those on the way here came from DabsBetween.
    m_stamp = m_pointer;
    if (painting) OnBrushDrag(point);
    MarkDirty(m_brushBox);
    Repaint();
    return true;
}

bool CBrushCanvas::DabsBetween(CPoint from, CPoint to, CPoint client)
{
    const CSize size(LONG(m_pFront->GetWidth()), LONG(m_pFront->GetHeight()));
    bool any = false;
    for (const CPoint& dab : StrokeDabs(from, to, DabSpacing(m_nRadius))) {
        // Skips the dab but goes on along the line, which may enter the picture later or cross it
        // from outside to outside.
        if (dab.x < 0 || dab.y < 0 || dab.x >= size.cx || dab.y >= size.cy) continue;
        // The client point is the same for the whole line, so m_stamp alone tells the hook where
        // this dab goes.
        m_stamp = dab;
        OnBrushDrag(client);
        any = true;
    }
    return any;
}

LRESULT CBrushCanvas::OnMouseLeave(WPARAM, LPARAM)
{
    LeavePicture();
    return 0;
}

void CBrushCanvas::LeavePicture()
{
    if (!m_bInside) return;
    m_bInside = FALSE;
    // Each paint draws the outline on a fresh copy of the composed picture.
    Repaint();
}

void CBrushCanvas::OnLButtonDown(UINT, CPoint point)
{
    // Set for a press beside the picture too, so a drag that begins outside paints once it enters.
    m_bPressed = TRUE;
    if (HasPictures()) {
        // The stroke starts where the press is, whatever the last move said.
        m_pointer = BrushImagePoint(m_place, point);
        m_bInside = BrushPointerInside(m_place, point) ? TRUE : FALSE;
        if (m_nRadius > 0) m_brushBox = BrushBox(point, m_nRadius, m_place.zoom);
        if (m_bInside) m_stamp = m_pointer;
    }
    if (HasPictures() && m_bInside && m_nRadius > 0) {
        OnBrushPress(point);
        MarkDirty(m_brushBox);
    }
    Repaint();
    Default();
}

void CBrushCanvas::OnLButtonUp(UINT, CPoint point)
{
    // The release may be reported further on than the last move (a fast
    // hand's moves merged away, or none at all since the press): the
    // stroke reaches it.
    const BOOL stroke = m_bPressed;
    // Skipped when the release is at the last image point, which would otherwise get a second dab.
    if (m_bPressed && HasPictures() && BrushImagePoint(m_place, point) != m_pointer) FollowPointer(point);
    m_bPressed = FALSE;
    // After the last dabs, so they belong to this stroke, and before the report, so the parent
    // finds the stroke closed.
    if (stroke) m_strokes.EndStroke();
    Default();
    if (stroke) ReportStrokeEndedBeside(*this, point);
}

void ReportStrokeEndedBeside(CWnd& canvas, CPoint release)
{
    CRect client;
    canvas.GetClientRect(&client);
    CWnd* parent = canvas.GetParent();
    if (client.PtInRect(release) || !parent) return;
    // Sent in the form of a button's click notice. A release inside the canvas returns above and
    // sends nothing from here.
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(canvas.GetDlgCtrlID(), BN_CLICKED), LPARAM(canvas.m_hWnd));
}

// ---- painting

void CBrushCanvas::MarkDirty(const CRect& box)
{
    if (m_nRadius <= 0 || box.IsRectEmpty()) return;
    // Several moves can arrive before one paint, so the boxes add up until Compose takes them.
    if (m_dirty.IsRectEmpty()) m_dirty = box;
    else m_dirty.UnionRect(&m_dirty, &box);
}

void CBrushCanvas::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The bitmaps of the old size go now; the next paint makes new ones.
    m_composed.Drop();
    m_frame.Drop();
    m_checker.Drop();
    // These point to the contexts of the bitmaps just dropped and must not outlive them.
    m_pComposedDC = m_pFrameDC = m_pCheckerDC = nullptr;
    m_bBitmapsMade = FALSE;
    m_bFullRedraw = TRUE;
    // The same zoom again, to place the pictures anew in the changed client area.
    SetZoom(m_place.zoom);
}

bool CBrushCanvas::PrepareBitmaps(CDC& paintDC, CSize client)
{
    if (m_bBitmapsMade) return true;
    m_pComposedDC = m_composed.Prepare(paintDC, client);
    m_pFrameDC = m_nDragPaint ? m_frame.Prepare(paintDC, client) : nullptr;
    m_pCheckerDC = nullptr;
    // The made flag stays off, so the next paint tries again. A missing checkerboard is no
    // failure: Compose then goes without it.
    if (!m_pComposedDC || (m_nDragPaint && !m_pFrameDC)) return false;
    if (!ShowsBack() || m_pBack->AlphaIsValid()) {
        m_pCheckerDC = m_checker.Prepare(paintDC, client);
        if (m_pCheckerDC) {
            CRect all(CPoint(0, 0), client);
            m_checkerTile->Tile(*m_pCheckerDC, &all);
        }
    }
    m_bBitmapsMade = TRUE;
    // A new bitmap holds no picture yet, so a partial update would leave the rest of it unpainted.
    m_bFullRedraw = TRUE;
    return true;
}

void CBrushCanvas::Compose(const CRect& client)
{
    CDC& dc = *m_pComposedDC;
    const bool checker = m_pCheckerDC && (!ShowsBack() || m_pBack->AlphaIsValid());
    if (!m_bFullRedraw && m_nDragPaint) {
        // With nothing marked, the box about the pointer is renewed.
        CRect box = m_dirty.IsRectEmpty() ? m_brushBox : m_dirty;
        m_dirty.SetRectEmpty();
        if (checker && RectsOverlap(box, m_place.front)) {
            CRect under;
            // Cut to the front picture, so the checkerboard does not spill onto the plain
            // background around it.
            under.IntersectRect(&box, &m_place.front);
            CopyArea(dc, *m_pCheckerDC, under);
        }
        // The layers are laid again from the bottom up within the box; drawing a see-through front
        // over its own earlier result would make it denser with each paint.
        if (ShowsBack()) m_pBack->Draw(dc, m_place.back, &box);
        m_pFront->Draw(dc, m_place.front, &box);
        return;
    }
    m_dirty.SetRectEmpty();
    dc.FillSolidRect(client, kBackground);
    if (checker) CopyArea(dc, *m_pCheckerDC, m_place.front);
    if (ShowsBack()) m_pBack->Draw(dc, m_place.back);
    m_pFront->Draw(dc, m_place.front);
    // Without drag painting the branch above is not taken, so each paint composes in full. That
    // wipes the outline, which in this mode is drawn straight onto the composed bitmap.
    m_bFullRedraw = FALSE;
}

void CBrushCanvas::DrawOutline(CDC& dc)
{
    CDCSelect pen(dc, m_outlinePen);
    CDCSelect hollow(dc, ::GetStockObject(HOLLOW_BRUSH));
    // Pen AND NOT screen: the green pen gives black on white and green on black, so the ring shows
    // on both. The old mode is put back because the context is used again.
    const int mix = dc.SetROP2(R2_MASKPENNOT);
    dc.Ellipse(m_brushBox);
    dc.SetROP2(mix);
}

void CBrushCanvas::OnPaint()
{
    // Constructed before the early return below: it validates the update region, without which
    // Windows would go on sending WM_PAINT.
    CPaintDC paint(this);
    const CSize size = ClientSize();
    if (!HasPictures() || !PrepareBitmaps(paint, size)) return;
    const CRect client(CPoint(0, 0), size);
    Compose(client);
    CDC* shown = m_pComposedDC;
    if (m_nDragPaint) {
        // The outline goes on this copy, so the composed bitmap stays free of it and can be
        // updated box by box.
        CopyArea(*m_pFrameDC, *m_pComposedDC, client);
        shown = m_pFrameDC;
    }
    // The outline only while the pointer is over the picture.
    if (m_nRadius > 0 && m_bInside) DrawOutline(*shown);
    paint.BitBlt(0, 0, size.cx, size.cy, shown, 0, 0, SRCCOPY);
}
