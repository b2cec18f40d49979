// The view's mouse tools: the arrow tool's layer choice and transform, the
// scroll and free-zoom tools, rectangle, freehand and shape selections, the
// pixel readout, the keys and cursors of each tool, and the context menu.
#include "DemoView.h"

#include "MainFrame.h"
#include "app/shell/SelectionOutline.h"
#include "document/Layer.h"
#include "document/win/DemoDocCommandIds.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"
#include "skin/win/MenuEx.h"

#include <gdiplus.h>

#include <algorithm>
#include <vector>

namespace {

// The text tool's mode and left-bar page.
const int kTextMode = 5;
const int kTextPage = 15;
// Commands the tools send.
const UINT kZoomOutCommand = 32785;
const UINT kFullScreenCommand = 32837;

// A null layer counts as not being text, so callers need no check of their own.
bool IsTextLayer(const CLayer* layer) { return layer && layer->GetType() == kTextLayer; }

}  // namespace

// The mouse move, left button, key and timer handlers test this before they touch the photo, so it
// stays as it is under an open panel. The key and timer handlers still pass the message on to the
// base class.
bool CDemoView::InputBlocked() const { return m_pPanel && m_nPanelId != 0; }

// viewPoint must already include the scroll offset, and the document must exist. The point goes
// from display to canvas, then from canvas to the background layer; without a background it comes
// back in canvas coordinates.
POINT CDemoView::ToLayerPoint(POINT viewPoint) const
{
    CDemoDoc* doc = GetDocument();
    doc->m_layers.DisplayToCanvas(&viewPoint);
    if (CLayer* background = doc->GetBackgroundLayer()) background->ToLayerPoint(&viewPoint);
    return viewPoint;
}

void CDemoView::ShowToolCursor(int id)
{
    // AfxFindResourceHandle names the module that holds the cursor, which need not be the
    // executable. If either lookup fails, the current cursor stays.
    if (HINSTANCE inst = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_GROUP_CURSOR))
        if (HCURSOR cursor = ::LoadCursorW(inst, MAKEINTRESOURCEW(id))) ::SetCursor(cursor);
}

// ---- mouse

void CDemoView::OnMouseMove(UINT nFlags, CPoint point)
{
    CScrollView::OnMouseMove(nFlags, point);
    CDemoDoc* doc = GetDocument();
    if (InputBlocked() || !doc) return;
    CDibImage* image = doc->GetBackgroundImage();
    if (!image) return;
    const CPoint p = point + GetScrollPosition();
    const POINT c = ToLayerPoint(p);
    const int tool = doc->m_nTool;
    if (tool == kToolScroll) ShowToolCursor(IDC_ROTATE_FRAME);
    if (tool == kToolFreeZoom) ShowToolCursor(IDC_FREE_ZOOM);

    if (image->IsInside(c.x, c.y)) {
        // Pixel rows are counted from the bottom: in a picture 100 high, y = 0 reads row 99 and y
        // = 99 reads row 0. The extra 1 is needed because this names a pixel, while the selection
        // code flips edges.
        const LONG row = LONG(image->GetHeight()) - c.y - 1;
        const RGBQUAD colour = image->GetPixelColor(c.x, row);
        // A picture without an alpha channel is shown as fully opaque.
        const int alpha = image->AlphaIsValid() ? image->AlphaGet(c.x, row) : 255;
        doc->m_strPixelInfo.Format(L"RGBA:%d,%d,%d,%d", colour.rgbRed, colour.rgbGreen, colour.rgbBlue, alpha);
        doc->NotifyFrame(kChangePixelReadout);
    }

    if (nFlags & MK_LBUTTON) DragTool(tool, point, p, c);
    // Without a tool the rectangles of the multi-rectangle tracker show
    // their sizing cursors.
    if (tool == kToolNone)
        if (LPCWSTR cursor = CMultiRectTracker::CursorOfHit(m_rectsTracker.HitTest(p)))
            ::SetCursor(::LoadCursorW(nullptr, cursor));
}

// Needs a background image, which OnMouseMove has checked. point is in client coordinates, p adds
// the scroll offset and c is in layer coordinates. The drag flags matter because the button may
// have gone down before the tool was chosen.
void CDemoView::DragTool(int tool, CPoint point, CPoint p, POINT c)
{
    CDibImage* image = GetDocument()->GetBackgroundImage();
    if (tool == kToolScroll && image->IsInside(c.x, c.y)) {
        ShowToolCursor(IDC_ROTATE_FRAME);
        // The point under the mouse stays under it.
        CRect frameClient;
        if (CFrameWnd* frame = GetParentFrame()) frame->GetClientRect(&frameClient);
        const CSize total = GetTotalSize();
        // m_scrollStart holds scroll plus mouse position from the press. Pressing at x = 50 with
        // scroll 200 stores 250; moving to x = 30 scrolls to 220, so the picture moves 20 to the
        // left. A direction in which the picture fits the frame stays at 0.
        const CPoint pos(total.cx > frameClient.Width() ? m_scrollStart.x - point.x : 0,
                         total.cy > frameClient.Height() ? m_scrollStart.y - point.y : 0);
        ScrollToPosition(pos);
        Invalidate(FALSE);
    } else if (tool == kToolLasso && m_bLassoDrag) {
        AddLassoPoint(c);
    } else if (IsShapeTool(tool) && m_bShapeDrag) {
        m_ptShapeCurrent = p;
        Invalidate(FALSE);
    }
}

void CDemoView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDemoDoc* doc = GetDocument();
    if (InputBlocked() || !doc) return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CPoint p = point;
    // Adds the scroll offset through the prepared dc, the same result OnMouseMove gets by adding
    // GetScrollPosition.
    dc.DPtoLP(&p);
    CDibImage* image = doc->GetBackgroundImage();
    switch (doc->m_nTool) {
    case kToolNone:
    case kToolArrow:
        PressLayerTool(nFlags, p);
        break;
    case kToolScroll:
        // Uses the raw client point, because DragTool later subtracts a client point from this
        // sum.
        m_scrollStart = GetScrollPosition() + point;
        break;
    case kToolRectangleSelect:
        SelectRectangle(p);
        break;
    case kToolLasso:
        if (!image) break;
        // A new outline replaces the old one, so the count and the mask are dropped together. The
        // press adds no point itself; the first comes with the next mouse move.
        doc->m_nLassoCount = 0;
        image->SelectionDelete();
        m_bLassoDrag = TRUE;
        Invalidate(FALSE);
        break;
    default:
        if (!IsShapeTool(doc->m_nTool) || !image) break;
        // With the capture, a release outside the window still reaches OnLButtonUp and ends the
        // drag through FinishShape.
        SetCapture();
        doc->m_nLassoCount = 0;
        m_bShapeDrag = TRUE;
        image->SelectionDelete();
        m_ptShapeStart = m_ptShapeCurrent = p;
        Invalidate(FALSE);
    }
}

void CDemoView::OnLButtonUp(UINT nFlags, CPoint point)
{
    CDemoDoc* doc = GetDocument();
    if (InputBlocked() || !doc) return;
    const int tool = doc->m_nTool;
    // The drag flag is tested as well as the tool, so a release whose press this view never
    // handled selects nothing.
    if (tool == kToolLasso && m_bLassoDrag) FinishLasso();
    else if (IsShapeTool(tool) && m_bShapeDrag) FinishShape();
    if (tool == kToolScroll) ShowToolCursor(IDC_OPEN_HAND);
    if (tool == kToolFreeZoom) ShowToolCursor(IDC_FREE_ZOOM);
    CScrollView::OnLButtonUp(nFlags, point);
}

void CDemoView::OnRButtonDown(UINT nFlags, CPoint point)
{
    CDemoDoc* doc = GetDocument();
    if (doc && doc->m_nTool == kToolFreeZoom) {
        // Posted, so the zoom runs after this handler has returned.
        PostMessage(WM_COMMAND, kZoomOutCommand);
        return;
    }
    CScrollView::OnRButtonDown(nFlags, point);
}

void CDemoView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (CWnd* main = AfxGetMainWnd()) main->OnCmdMsg(kFullScreenCommand, CN_COMMAND, nullptr, nullptr);
    CScrollView::OnLButtonDblClk(nFlags, point);
}

void CDemoView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CMainFrame* main = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    // The same command as a double-click sends, but only while full screen is on, so Escape leaves
    // full screen and cannot enter it.
    if (nChar == VK_ESCAPE && main && main->IsFullScreen()) main->PostMessage(WM_COMMAND, kFullScreenCommand);
    CScrollView::OnChar(nChar, nRepCnt, nFlags);
}

// ---- the arrow tool

void CDemoView::PressLayerTool(UINT nFlags, CPoint p)
{
    // The selected layer's tracker gets the press first, so its handles work even where another
    // layer lies on top. Only when no drag comes of it does the press choose a layer, and when it
    // hits none, it drags the whole document.
    CDemoDoc* doc = GetDocument();
    CLayerStack& layers = doc->m_layers;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CLayer* tracked = layers.GetSelectedLayer();
    if (tracked) {
        RECT display;
        layers.GetDisplayRect(&display);
        m_tracker.SetOrigin(display.left, display.top);
        if (m_tracker.Track(&dc, nFlags, p.x, p.y, FALSE) > 0) {
            // The tracker measures the drag in screen pixels, so the zoom is needed to turn it
            // into canvas units before the layer takes it.
            tracked->Transform(ScreenDragToCanvas(m_tracker.GetResultTransform(), layers.GetZoom()), TRUE);
            m_tracker.Hide(nullptr);
            Invalidate(FALSE);
            NotifyFrame(kChangeHistory);
            return;
        }
        m_tracker.Hide(nullptr);
        NotifyFrame(kChangeLayerSelection);
    }
    m_tracker.Hide(nullptr);
    POINT canvas = p;
    layers.DisplayToCanvas(&canvas);
    const int hit = layers.HitTest(canvas.x, canvas.y);
    // Index 0 is handled like a miss: the background cannot be picked up with this tool.
    if (hit > 0) {
        layers.SelectLayerByIndex(hit);
        NotifyFrame(kChangeLayerSelection);
        CLayer* layer = layers.GetLayerAt(hit);
        if (layer && layer->IsVisible()) {
            if (IsTextLayer(layer)) {
                doc->m_nMode = kTextMode;
                doc->m_nPanelKind = kTextPage;
                doc->NotifyFrame(kChangeMode);
            }
            RECT bounds;
            layer->GetBounds(&bounds);
            // The tracker works in display coordinates, while the layer gives its bounds on the
            // canvas.
            layers.CanvasRectToDisplay(&bounds);
            m_tracker.SetRect(&bounds, TRUE, &dc);
            Invalidate(FALSE);
        }
        return;
    }
    // The background or nothing: no layer stays selected, and the press
    // drags the whole picture to another view.
    CLayer* had = layers.GetSelectedLayer();
    layers.SelectLayerByIndex(-1);
    m_tracker.Hide(nullptr);
    // Uses the layer read before the selection was cleared, since the notice depends on what was
    // selected. If nothing was, the frame hears nothing.
    if (had) doc->NotifyFrame(IsTextLayer(had) ? kChangeTextLayerSelection : kChangeLayerSelection);
    // No drop took place, as after a plain click: the click then clears the selection. After a
    // completed drop the selection stays.
    if (DragDocument() == DROPEFFECT_NONE) {
        CDibImage* image = doc->GetBackgroundImage();
        if (image && image->SelectionIsValid()) DropSelection();
    }
    Invalidate(FALSE);
}

// Clears the outline, the mask, the inversion and the frame outline together, because
// DrawMarchingAnts and the mask must agree on what is selected. It does not repaint; the caller
// does.
void CDemoView::DropSelection()
{
    CDemoDoc* doc = GetDocument();
    doc->m_nLassoCount = 0;
    if (CDibImage* image = doc->GetBackgroundImage()) image->SelectionDelete();
    doc->m_bInvertSelection = FALSE;
    doc->m_nFrameOutlineCount = 0;
}

// ---- keys and cursors

void CDemoView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CDemoDoc* doc = GetDocument();
    if (!InputBlocked() && doc) {
        if (nChar == VK_CONTROL || nChar == VK_SPACE) {
            CClientDC dc(this);
            OnPrepareDC(&dc);
            m_tracker.SetCursorAt(&dc);
        } else if (nChar == VK_DELETE && doc->m_layers.GetSelectedLayer()) {
            // Read before the deletion, as the layer can no longer be asked afterwards.
            const bool text = IsTextLayer(doc->m_layers.GetSelectedLayer());
            if (doc->m_layers.DeleteSelectedLayer()) {
                m_tracker.Hide(nullptr);
                doc->NotifyFrame(text ? kChangeTextLayerRemoved : kChangeLayersChanged);
                doc->UpdateAllViews(nullptr, 0);
            }
        } else if (nChar == VK_SHIFT && m_bShapeDrag) {
            // Repainting redraws the outline with the new proportions at once, without waiting for
            // the mouse to move.
            m_bAspectLock = TRUE;
            Invalidate(FALSE);
        }
    }
    CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CDemoView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!InputBlocked()) {
        if (nChar == VK_CONTROL || nChar == VK_SPACE) {
            CClientDC dc(this);
            OnPrepareDC(&dc);
            m_tracker.SetCursorAt(&dc);
        } else if (nChar == VK_SHIFT) {
            // Cleared with or without a drag, so that letting Shift go after the shape is finished
            // does not leave the next one locked.
            m_bAspectLock = FALSE;
            Invalidate(FALSE);
        }
    }
    CScrollView::OnKeyUp(nChar, nRepCnt, nFlags);
}

BOOL CDemoView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CDemoDoc* doc = GetDocument();
    const int tool = doc ? doc->m_nTool : kToolNone;
    // These cursors win over the tracker's, wherever the mouse is in the window. Returning TRUE
    // keeps the base class from setting its own. The scroll and zoom cursors are set in
    // OnMouseMove instead.
    if (tool == kToolLasso) {
        ShowToolCursor(IDC_LASSO);
        return TRUE;
    }
    if (tool == kToolRectangleSelect || IsShapeTool(tool)) {
        ShowToolCursor(IDC_SHAPE_SELECT);
        return TRUE;
    }
    if (nHitTest == HTCLIENT) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        if (m_tracker.SetCursorAt(&dc)) return TRUE;
    }
    return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}

void CDemoView::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CDemoDoc* doc = GetDocument();
    // With the zoom tool the right button zooms out, so no menu follows. The document's panel id
    // is tested rather than InputBlocked, which also covers a panel that is wanted but not yet
    // built.
    if (!doc || doc->m_nTool == kToolFreeZoom || doc->m_nPanelId) return;
    CMenuEx menu;
    if (!menu.LoadMenu(IDR_VIEW_CONTEXT)) return;
    if (CMenuEx* popup = menu.GetSubMenuEx(0)) popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, AfxGetMainWnd());
}
