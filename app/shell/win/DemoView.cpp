/*
 * Paints a document's layers into a window and keeps scroll range, frame size and the bars in step
 * with the picture. Document changes arrive in OnUpdate, whose hint picks a refit, a panel change
 * or a plain redraw; OnDraw then centres the canvas on the visible part, draws through a buffer
 * and reports the visible area. Zoom and canvas origin live in the document's layer stack, not in
 * the view, so a zoom change goes out to all views of the document. The getters and setters for
 * the bars ask the open panel first and turn to the document only without one. Scroll sizes must
 * be set before a position is restored or the canvas centred, as both depend on them.
 */
#include "DemoView.h"

#include "MainFrame.h"
#include "app/AppFolder.h"
#include "app/shell/ViewGeometry.h"
#include "sidebars/InfoPageRules.h"
#include "document/ImageCache.h"
#include "document/Layer.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocFrameLink.h"
#include "document/win/DrawImage.h"
#include "imagelib/DibImage.h"
#include "panels/win/EffectPanelDlg.h"
#include "panels/win/PanelMessages.h"
#include "res/resource.h"
#include "skin/win/BufferDC.h"

#include <gdiplus.h>

namespace {

// Fills the view when the pattern brush could not be made.
const COLORREF kWhite = RGB(255, 255, 255);
// Appended directly to the application folder, hence the leading backslash.
const wchar_t kOutsideTexture[] = L"\\data\\images\\dark.png";
// The zoom text: its face, size, and distance above the window's bottom.
const wchar_t kZoomFace[] = L"Arial Black";
const float kZoomTextSize = 32.0f;
// Measured from the window's bottom to the top of the text, so it must exceed the text's height:
// 60 against a size of 32.
const int kZoomTextRise = 60;

CSize SizeOf(const RECT& r) { return CSize(r.right - r.left, r.bottom - r.top); }

}  // namespace

IMPLEMENT_DYNCREATE(CDemoView, CScrollView)

BEGIN_MESSAGE_MAP(CDemoView, CScrollView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_FIT_NEW_PICTURE, OnFitNewPicture)
    ON_MESSAGE(WM_PROGRESS, OnProgress)
    ON_MESSAGE(WM_PANEL_CANCELLED, OnPanelCancel)
    ON_MESSAGE(WM_PANEL_ENDED, OnPanelEnded)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_FILE_PRINT, OnFilePrintLayout)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
END_MESSAGE_MAP()

CDemoView::CDemoView() : m_tracker(this)
{
    // CScrollView needs a mapping mode before its first paint or layout; the empty size stands
    // until a picture sets the real range.
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    // If the bitmap fails to load, the brush keeps a null handle, which OnDraw tests before using
    // it.
    if (m_patternBitmap.LoadBitmap(IDB_VIEWPATTERN)) m_patternBrush.CreatePatternBrush(&m_patternBitmap);
    // The view's own cursors in the shared tracker table.
    LoadTrackerCursor(4, IDC_TRACKER_MOVE, nullptr);
    LoadTrackerCursor(6, IDC_TRACKER_SCALE, nullptr);
    LoadTrackerCursor(7, IDC_TRACKER_ROTATE, nullptr);
    LoadTrackerCursor(8, IDC_TRACKER_SHEAR_H, nullptr);
    LoadTrackerCursor(9, IDC_TRACKER_SHEAR_V, nullptr);
    LayerDragFormat();
}

void CDemoView::OnInitialUpdate()
{
    // The base call runs OnUpdate with hint 0, so that code already executes before the tracker is
    // set up below.
    CScrollView::OnInitialUpdate();
    m_tracker.Hide(nullptr);
    m_tracker.m_nStyle = kTrackDefaultStyle;
    m_tracker.m_clrFrame = 0x39A71B;
    m_tracker.SetHandleMetrics(10, 4, 2, nullptr);
    m_rectsTracker.m_nStyle = CRectTracker::dottedLine | CRectTracker::resizeOutside;
    // Registering a drop target needs an existing window, so it cannot move to the constructor.
    m_dropTarget.Register(this);
}

// The cache is shared by the views, and each view that goes trims it, not just the last one.
CDemoView::~CDemoView() { g_imageCache.Trim(); }

BOOL CDemoView::PreCreateWindow(CREATESTRUCT& cs) { return CView::PreCreateWindow(cs); }

// ---- painting

void CDemoView::OnDraw(CDC* pDC)
{
    if (!m_hWnd) return;
    if (pDC->IsPrinting()) {
        PrintPicture(*pDC);
        return;
    }
    CDemoDoc* doc = GetDocument();
    CRect client;
    GetClientRect(&client);
    CRect visible = client;
    // From client to view coordinates: an 800 by 600 client scrolled to (100, 50) gives (100, 50)
    // to (900, 650).
    visible.OffsetRect(GetScrollPosition());
    {
        // The buffer lives only in this block, so it is closed before DrawZoomText draws on pDC
        // itself and the text ends up on top.
        CBufferDC buffer(pDC, visible);
        if (m_patternBrush.m_hObject)
            buffer.FillRect(&visible, &m_patternBrush);
        else
            buffer.FillSolidRect(&visible, kWhite);
        if (doc) {
            CLayerStack& layers = doc->m_layers;
            RECT display;
            layers.GetDisplayRect(&display);
            const POINT origin = CanvasOrigin(visible, display);
            layers.SetCanvasOrigin(origin.x, origin.y);
            layers.DrawLayers(&buffer);
            // Read again because the origin set above may have moved the picture; the bands must
            // surround where it was actually drawn.
            layers.GetDisplayRect(&display);
            DrawOutside(buffer, visible, display);
            // The selected floating layer in its tracker, over the bands: a
            // layer that reaches past the picture (a decoration larger than
            // it) keeps its frame and handles in sight, to be taken and
            // scaled, while only its pixels on the picture show, as saved.
            m_tracker.Hide(nullptr);
            const int selected = layers.GetSelectedLayerIndex();
            // Only an index above 0 gets a frame; with 0 or a negative index the tracker stays
            // hidden.
            CLayer* layer = selected > 0 ? layers.GetLayerAt(selected) : nullptr;
            if (m_bLayerHighlight && layer && layer->IsVisible()) {
                RECT bounds;
                layer->GetBounds(&bounds);
                layers.CanvasRectToDisplay(&bounds);
                m_tracker.SetRect(&bounds, TRUE, &buffer);
            }
            DrawShapeOutline(buffer);
        }
    }
    DrawZoomText(*pDC, client, doc ? doc->m_layers.GetZoom() : 1.0f);
    // Sent after each screen paint, so scrolls that only invalidate still reach the bars. A bar
    // that answered by invalidating this view would start another paint each time.
    NotifyFrame(kChangeVisibleArea);
}

void CDemoView::DrawOutside(CDC& dc, const RECT& visible, const RECT& picture)
{
    const CString path = g_strAppFolder + kOutsideTexture;
    // Each successful Get is paired with a Release, even when the image turns out invalid; a null
    // result has nothing to release.
    CDibImage* texture = g_imageCache.Get(path);
    if (!texture) return;
    if (texture->IsValid())
        for (const RECT& band : OutsideBands(picture, visible)) DrawImageInRect(dc.GetSafeHdc(), texture, band, kDrawStretch);
    g_imageCache.Release(path);
}

void CDemoView::DrawZoomText(CDC& dc, const CRect& client, float zoom)
{
    using namespace Gdiplus;
    // In client coordinates: the text stays at the window's lower left
    // whatever the scroll position.
    const int saved = ::SaveDC(dc.GetSafeHdc());
    ::SetViewportOrgEx(dc.GetSafeHdc(), 0, 0, nullptr);
    {
        // Created after the origin is reset and destroyed before RestoreDC, so GDI+ works with the
        // client origin throughout.
        Graphics graphics(dc.GetSafeHdc());
        graphics.SetSmoothingMode(SmoothingModeHighQuality);
        graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        graphics.SetPixelOffsetMode(PixelOffsetModeHighQuality);
        graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
        FontFamily face(kZoomFace);
        // Without the wanted face the generic sans serif is used, so the text appears on any
        // system.
        const FontFamily* family = face.IsAvailable() ? &face : FontFamily::GenericSansSerif();
        Font font(family, kZoomTextSize, FontStyleRegular, UnitPixel);
        const CString text = ZoomPercentText(zoom);
        // The text's upper left corner: in a client 600 high it lies at y 540.
        const PointF at(REAL(client.left), REAL(client.bottom - kZoomTextRise));
        SolidBrush brush(Color(0x80, 0, 0, 0));
        // A half-transparent black copy two pixels right and down comes first, so the white text
        // over it stays readable on light and dark pictures.
        graphics.DrawString(text, text.GetLength(), &font, PointF(at.X + 2, at.Y + 2), &brush);
        brush.SetColor(Color(0x80, 0xFF, 0xFF, 0xFF));
        graphics.DrawString(text, text.GetLength(), &font, at, &brush);
        // GDI+ may batch its drawing; this waits until it is done before plain GDI calls touch the
        // same DC.
        graphics.Flush(FlushIntentionSync);
    }
    ::RestoreDC(dc.GetSafeHdc(), saved);
}

// The picture alone, as large as the page allows.
void CDemoView::PrintPicture(CDC& dc)
{
    CDemoDoc* doc = GetDocument();
    if (!doc || !doc->GetBackgroundImage()) return;
    CDibImage picture;
    // Flattened into a local image, so the printout has neither tracker, bands nor zoom text.
    if (!doc->m_layers.Flatten(&picture, TRUE)) return;
    // The printable area in device pixels, not the full sheet.
    const RECT page = {0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)};
    const SIZE size = {LONG(picture.GetWidth()), LONG(picture.GetHeight())};
    DrawImageStretch(dc.GetSafeHdc(), &picture, FitToPage(size, page));
}

BOOL CDemoView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // PrintPicture draws the same picture whatever the page number, so without this limit it would
    // repeat on further pages.
    pInfo->SetMaxPage(1);
    return DoPreparePrinting(pInfo);
}

// OnDraw fills the whole visible area itself; erasing first would only cause flicker.
BOOL CDemoView::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- document changes

void CDemoView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A panel's OK updates the views: from then on its panel is no longer
    // the open one.
    EndAcceptedPanel();
    CDemoDoc* doc = GetDocument();
    if (CDibImage* image = doc ? doc->GetBackgroundImage() : nullptr) {
        // The ants run while there is an outline and a selection.
        if (doc->m_nLassoCount > 2 && image->SelectionIsValid()) {
            // Setting a running timer again under the same id replaces it, so repeated updates do
            // not pile up timers.
            if (m_hWnd) SetTimer(kAntsTimer, kAntsPeriod, nullptr);
        } else {
            // The outline's state is cleared as a whole. Any update with two points or fewer, or
            // without a valid selection, gets here, so an outline of two points is dropped.
            doc->m_nLassoCount = 0;
            doc->m_bInvertSelection = FALSE;
            doc->m_nFrameOutlineCount = 0;
            if (m_hWnd) KillTimer(kAntsTimer);
        }
    }
    switch (lHint) {
    case kHintNewPicture:
        FitNewImage();
        break;
    case kHintFitFrame:
        FitFrameToImage();
        break;
    case kHintPanel:
        if (doc) ShowEffectPanel(UINT(doc->m_nPanelId));
        break;
    default:
        // A panel covers the view with its scroll sizes empty: the picture's
        // own come back when the panel goes, accepted or cancelled.
        if (doc && doc->GetBackgroundImage() && !m_pPanel) {
            if (doc->m_bStretchMode) {
                SetScrollSizes(MM_TEXT, CSize(0, 0));
            } else {
                RECT display;
                doc->m_layers.GetDisplayRect(&display);
                // The range is touched only when the size on screen changed, so a plain redraw
                // leaves the scroll position alone.
                if (SizeOf(display) != GetTotalSize()) {
                    RestorePictureScroll(SizeOf(display));
                    CenterCanvas();
                    NotifyFrame(kChangeVisibleArea);
                }
            }
        }
        Invalidate(FALSE);
    }
    // The base invalidates the whole view, which also repaints after hints whose case does not do
    // so itself, such as kHintFitFrame.
    CScrollView::OnUpdate(pSender, lHint, pHint);
}

void CDemoView::RestorePictureScroll(const CSize& display)
{
    // An empty range is the mark a panel leaves; it must be read before SetScrollSizes overwrites
    // it.
    const bool afterPanel = GetTotalSize() == CSize(0, 0);
    SetScrollSizes(MM_TEXT, display);
    // A panel whose commit kept the picture's size leaves the view where the
    // user left it, not at the top left.
    if (afterPanel && display == m_underPanel.display) ScrollToPosition(m_underPanel.scroll);
}

void CDemoView::CenterCanvas()
{
    CDemoDoc* doc = GetDocument();
    if (!m_hWnd || !doc) return;
    RECT visible, display;
    GetVisibleRect(&visible);
    doc->m_layers.GetDisplayRect(&display);
    const POINT origin = CanvasOrigin(visible, display);
    doc->m_layers.SetCanvasOrigin(origin.x, origin.y);
}

void CDemoView::FitNewImage()
{
    CDemoDoc* doc = GetDocument();
    if (!doc || !doc->GetBackgroundImage()) return;
    FitPicture(FALSE, TRUE);
    Invalidate(FALSE);
    doc->NotifyFrame(kChangeActiveDoc);
}

void CDemoView::FitFrameToImage()
{
    CDemoDoc* doc = GetDocument();
    if (!doc || !doc->GetBackgroundImage()) return;
    FitPicture(TRUE, FALSE);
    CenterCanvas();
}

// Callers must have checked that there is a document, as it is used here without a test.
void CDemoView::FitPicture(BOOL alwaysZoom, BOOL keepPosition)
{
    CLayerStack& layers = GetDocument()->m_layers;
    // Old position and range are taken before SetScrollSizes replaces them; the proportion below
    // needs both.
    const CPoint oldPos = GetScrollPosition();
    const CSize oldRange = GetTotalSize();
    CMainFrame* frame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    // A zoom of exactly 1.0 counts as not yet chosen: a picture at 0.5 keeps its zoom unless
    // alwaysZoom is set.
    if (alwaysZoom || layers.GetZoom() == 1.0f) {
        const CSize area = frame ? frame->GetImageAreaSize() : CSize(0, 0);
        RECT canvas;
        layers.GetCanvasRect(&canvas);
        const CSize size = SizeOf(canvas);
        layers.SetZoom(FitZoom(size.cx, size.cy, FitLimit(area.cx, area.cy)));
    }
    RECT display;
    layers.GetDisplayRect(&display);
    const CSize range = SizeOf(display);
    SetScrollSizes(MM_TEXT, range);
    if (!keepPosition) {
        // An empty old range has no proportion to keep, so that case sets no position.
        ScrollToPosition(CPoint(0, 0));
    } else if (oldRange.cx > 0 && oldRange.cy > 0) {
        CRect frameClient;
        if (CFrameWnd* parent = GetParentFrame()) parent->GetClientRect(&frameClient);
        ScrollToPosition(CPoint(RescaleScrollPos(oldPos.x, oldRange.cx, range.cx, frameClient.Width()),
                                RescaleScrollPos(oldPos.y, oldRange.cy, range.cy, frameClient.Height())));
    }
    SizeFrameToPicture(range);
}

void CDemoView::SizeFrameToPicture(const CSize& display)
{
    CFrameWnd* frame = GetParentFrame();
    CMainFrame* main = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    // A minimized or maximized frame keeps its size; only a normal window follows the picture.
    if (!frame || frame->IsIconic() || frame->IsZoomed()) return;
    CRect outer, inner;
    frame->GetWindowRect(&outer);
    frame->GetClientRect(&inner);
    const CSize area = main ? CSize(main->m_nImageAreaWidth, main->m_nImageAreaHeight) : CSize(0, 0);
    // The last argument is what borders and caption add: an outer size of 816 by 639 around a
    // client of 800 by 600 gives 16 by 39.
    const SIZE size = FrameSizeForPicture(display, area, CSize(outer.Width() - inner.Width(), outer.Height() - inner.Height()));
    // New windows keep the cascade the system gave them.
    CWnd* mdiClient = frame->GetParent();
    CRect room;
    if (mdiClient) mdiClient->GetClientRect(&room);
    CPoint placed = outer.TopLeft();
    // GetWindowRect gives screen coordinates, but a child window is positioned in its parent's
    // client area.
    if (mdiClient) mdiClient->ScreenToClient(&placed);
    const POINT at = FramePositionInClient(placed, size, room.Size());
    frame->SetWindowPos(nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_SHOWWINDOW);
}

// ---- what the bars read and set

// While a panel covers the view, its preview answers instead of the
// canvas, so the zoom and navigator bars act on the preview.

void CDemoView::GetVisibleRect(RECT* out) const
{
    *out = RECT{0, 0, 0, 0};
    if (m_pPanel) {
        *out = m_pPanel->GetVisibleRect();
        return;
    }
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    client.OffsetRect(GetScrollPosition());
    *out = client;
}

void CDemoView::GetCanvasRect(RECT* out) const
{
    *out = RECT{0, 0, 0, 0};
    if (m_pPanel) {
        *out = m_pPanel->GetImageRect();
        return;
    }
    if (CDemoDoc* doc = GetDocument()) doc->m_layers.GetDisplayRect(out);
}

void CDemoView::GetBackgroundRect(RECT* out) const
{
    *out = RECT{0, 0, 0, 0};
    if (m_pPanel) {
        *out = m_pPanel->GetImageExtent();
        return;
    }
    CDemoDoc* doc = GetDocument();
    CLayer* background = doc ? doc->GetBackgroundLayer() : nullptr;
    if (!background) return;
    // In the units of the canvas rectangle: view pixels at the zoom.
    RECT bounds;
    background->GetBounds(&bounds);
    *out = NavigatorLayerRect(doc->m_layers, bounds);
}

void CDemoView::SetZoom(float zoom)
{
    // The zoom of an open panel belongs to its preview; the document's zoom stays as it was.
    if (m_pPanel) {
        m_pPanel->SetZoom(zoom);
        NotifyFrame(kChangeZoom);
        return;
    }
    CDemoDoc* doc = GetDocument();
    if (!doc) return;
    doc->m_layers.SetZoom(zoom);
    // OnUpdate then adapts each view's scroll range to the new size on screen and centres the
    // canvas.
    doc->UpdateAllViews(nullptr, kHintRedraw);
}

float CDemoView::GetZoom() const
{
    if (m_pPanel) return m_pPanel->GetZoom();
    CDemoDoc* doc = GetDocument();
    return doc ? doc->m_layers.GetZoom() : 1.0f;
}

CDibImage* CDemoView::GetImage() const
{
    if (m_pPanel) return m_pPanel->GetPreviewImage();
    CDemoDoc* doc = GetDocument();
    return doc ? doc->GetBackgroundDisplayImage() : nullptr;
}

void CDemoView::SetScrollPosition(int bar, int pos, BOOL redraw)
{
    // Other bar codes, such as SB_BOTH, are ignored.
    if (bar != SB_HORZ && bar != SB_VERT) return;
    if (m_pPanel) {
        m_pPanel->SetScrollPos(bar, pos, redraw);
        return;
    }
    // This moves only the scroll bar, from which CScrollView reads its position; no pixels shift.
    // With redraw FALSE the picture follows at the next paint.
    SetScrollPos(bar, pos, redraw);
    if (redraw) Invalidate(FALSE);
}

void CDemoView::ShowLayerHighlight(BOOL on)
{
    // Reduced to TRUE or FALSE so the comparison works: a 5 would otherwise differ from a stored
    // TRUE.
    on = on ? TRUE : FALSE;
    if (on == m_bLayerHighlight) return;
    m_bLayerHighlight = on;
    Invalidate(FALSE);
}

void CDemoView::NotifyFrame(int code)
{
    CDemoDoc* doc = GetDocument();
    CMainFrameLink* frame = GetMainFrameLink();
    if (doc && frame) frame->BroadcastToBars(code, doc);
}

// ---- window messages

void CDemoView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    if (!m_hWnd) return;
    FollowPanelOnSize();
    Invalidate(FALSE);
    NotifyFrame(kChangeZoom);
}

// Every scroll paints the whole view again (the zoom text keeps its corner):
// invalidated within the scroll, the scroll's own repaint is the only one.
BOOL CDemoView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    const BOOL moved = CScrollView::OnScrollBy(sizeScroll, bDoScroll);
    // With bDoScroll FALSE the base only tests whether a scroll is possible, so there is nothing
    // to repaint.
    if (moved && bDoScroll) Invalidate(FALSE);
    return moved;
}

void CDemoView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The base scrolls first, so the bars read the new position when notified.
    CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
    NotifyFrame(kChangeVisibleArea);
}

void CDemoView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
    NotifyFrame(kChangeVisibleArea);
}

LRESULT CDemoView::OnFitNewPicture(WPARAM, LPARAM)
{
    // The null sender leaves no view out, so this one is fitted too, through OnUpdate and
    // FitNewImage.
    if (CDemoDoc* doc = GetDocument()) doc->UpdateAllViews(nullptr, kHintNewPicture);
    return 0;
}

// A wParam of 42 shows 42, while 100 sends 0. WPARAM is unsigned, so a negative percentage turns
// into a huge value and also counts as done.
LRESULT CDemoView::OnProgress(WPARAM wParam, LPARAM)
{
    // 100 and above mean done: the display is hidden.
    if (CMainFrame* frame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd())) frame->SetProgress(wParam < 100 ? int(wParam) : 0);
    return 0;
}
