/*
 * Shows a small copy of the active view's picture and turns drags on it into scrolling of that
 * view. SetDocument takes a document on, and Map reads the view's rectangles and zoom into m_map,
 * which painting, hit tests and dragging then share. MoveVisibleTo works the other way, from a
 * pointer position to the view's scroll bars. The mouse handlers choose between such a drag and
 * the two drawn buttons, the close button and the info strip, and use the mouse capture for both.
 */
#include "NavigatorPanel.h"

#include "NavigableView.h"
#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/Layer.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DrawImage.h"
#include "imagectrls/win/ControlCursor.h"
#include "res/resource.h"
#include "skin/win/CachedPicture.h"

using namespace infopage;

namespace {

constexpr COLORREF kBackground = 0xF3F3F3;
// A COLORREF holds blue, green and red from high to low byte, so this is pure red.
constexpr COLORREF kFrameColour = 0x0000FF;
const wchar_t kInfoStrip[] = L"\\data\\images\\NavInfoBG.png";
constexpr int kStripFrames = 3;

}  // namespace

BEGIN_MESSAGE_MAP(CNavigatorPanel, CPaintedPanel)
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CNavigableView* CNavigatorPanel::View() const
{
    // Null while another document's view is active, so the panel neither draws nor scrolls a view
    // that isn't showing its document.
    CNavigableView* view = m_pDoc ? GetActiveNavigableView() : nullptr;
    return view && view->GetNavigatedDocument() == m_pDoc ? view : nullptr;
}

CRect CNavigatorPanel::InfoStripRect() const
{
    CRect client;
    GetClientRect(&client);
    return CRect(0, client.bottom - kStripHeight, client.right, client.bottom);
}

// m_readout is left alone, so the strip's chosen mode outlasts a change of document.
void CNavigatorPanel::Forget()
{
    m_pDoc = nullptr;
    m_map = NavigatorMap();
    EndDrag();
}

// Null, or no active view, empties the panel. A document that the active view doesn't show is
// ignored: the panel keeps what it has and isn't repainted.
void CNavigatorPanel::SetDocument(CDemoDoc* doc)
{
    if (!doc) {
        Forget();
    } else {
        CNavigableView* view = GetActiveNavigableView();
        if (!view) {
            Forget();
        } else if (view->GetNavigatedDocument() != doc) {
            return;
        } else {
            m_pDoc = doc;
            // Map may drop the document again if the view has no image or the document has no
            // background layer.
            Map();
        }
    }
    if (m_hWnd) Invalidate(FALSE);
}

// If the view, its image or the background layer is missing, the document itself is forgotten, and
// the panel stays empty until SetDocument is called again.
void CNavigatorPanel::Map()
{
    CNavigableView* view = View();
    if (!view || !view->GetImage() || !m_pDoc->m_layers.GetBackgroundLayer()) {
        Forget();
        return;
    }
    CRect canvas, visible, background;
    view->GetCanvasRect(&canvas);
    view->GetVisibleRect(&visible);
    view->GetBackgroundRect(&background);
    // Kept for InfoText, so the zoom shown is the one at the last Map.
    m_zoom = view->GetZoom();
    CRect client;
    GetClientRect(&client);
    // The thumbnail's area lies between the title strip and the info strip, both kStripHeight
    // high.
    m_map = MapNavigator(CRect(0, kStripHeight, client.right, client.bottom - kStripHeight), canvas, visible,
                         background);
}

void CNavigatorPanel::RefreshInfo()
{
    if (!m_hWnd) return;
    const CRect strip = InfoStripRect();
    InvalidateRect(&strip, FALSE);
}

// The view's rectangles are read afresh because scrolling changes them during a drag. The red
// frame is taken from the result without a new Map, and only the axes flagged in it are scrolled.
void CNavigatorPanel::MoveVisibleTo(int x, int y)
{
    CNavigableView* view = View();
    if (!view || !m_map.valid) return;
    CRect canvas, visible;
    view->GetCanvasRect(&canvas);
    view->GetVisibleRect(&visible);
    const NavigatorScroll scroll = NavigatorDragTo(m_map, CPoint(x, y), visible, canvas.Size());
    m_map.frame = scroll.frame;
    if (scroll.scrollX) view->SetScrollPosition(0, scroll.x, TRUE);
    if (scroll.scrollY) view->SetScrollPosition(1, scroll.y, TRUE);
    Invalidate(FALSE);
}

void CNavigatorPanel::OnSize(UINT nType, int cx, int cy)
{
    CPaintedPanel::OnSize(nType, cx, cy);
    // Map would forget the document if the active view showed another one, so a resize at such a
    // time must skip it.
    if (View()) Map();
}

void CNavigatorPanel::PaintPanel(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, kBackground);
    PaintTitleStrip(dc, client.Width(), g_messageText.GetText(L"InfoBar11"), m_close.state);
    CNavigableView* view = View();
    if (!view) return;
    if (CDibImage* image = view->GetImage(); image && m_map.valid) {
        // The document's own picture is drawn from a small copy.
        CLayer* background = m_pDoc->m_layers.GetBackgroundLayer();
        // The small copy is looked up by layer, change tick and size. A picture that isn't one of
        // the document's own, such as an effect panel's working picture, isn't covered by that
        // tick and is drawn directly.
        if (background && (image == m_pDoc->GetBackgroundImage() || image == m_pDoc->GetBackgroundDisplayImage()))
            image = m_thumbnails.Get(background, background->GetChangeTick(), image, m_map.background.Size());
        DrawImageFitClipped(dc.m_hDC, image, m_map.background, m_map.thumb);
        m_thumbnails.Sweep();
        CPen pen(PS_SOLID, 2, kFrameColour);
        CPen* oldPen = dc.SelectObject(&pen);
        const CRect& f = m_map.frame;
        // Polyline doesn't close the shape by itself, so a fifth point leads back to the top left.
        const POINT outline[] = {{f.left + 1, f.top + 1}, {f.right, f.top + 1}, {f.right, f.bottom - 1},
                                 {f.left + 1, f.bottom - 1}, {f.left + 1, f.top}};
        dc.Polyline(outline, 5);
        // The pen must leave the device context before its destructor deletes it, because GDI
        // objects must not be deleted while selected.
        dc.SelectObject(oldPen);
    }
    const CRect strip = InfoStripRect();
    CCachedPicture background(g_strAppFolder + kInfoStrip);
    if (CDibImage* picture = background.Get()) {
        // The strip's frames lie side by side, one for each button state: a picture 600 wide has
        // frames of 200, and state 1 uses 200 to 400.
        const int frame = int(picture->GetWidth()) / kStripFrames;
        DrawImagePart(dc.m_hDC, picture, frame * m_info.state, 0, frame * (m_info.state + 1), int(picture->GetHeight()),
                      strip);
    }
    CRect line = strip;
    dc.SetTextColor(0);
    dc.DrawText(InfoText(), -1, &line, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
}

// The InfoBar12 text is a format string and must take width, height and zoom percent in this
// order. A document without an active image shows 0 for both sizes.
CString CNavigatorPanel::InfoText() const
{
    if (!m_pDoc) return CString();
    if (m_readout) return m_pDoc->m_strPixelInfo;
    const CDibImage* image = m_pDoc->GetActiveImage();
    CString text;
    text.Format(g_messageText.GetText(L"InfoBar12"), image ? int(image->GetWidth()) : 0,
                image ? int(image->GetHeight()) : 0, ZoomPercent(m_zoom));
    return text;
}

void CNavigatorPanel::OnMouseMove(UINT, CPoint point)
{
    m_hover.Move(m_hWnd);
    CRect client;
    GetClientRect(&client);
    bool changed = m_close.Hover(PanelCloseRect(client.Width()).PtInRect(point));
    // The strip reacts to the pointer only while a document is held; the close button reacts at
    // any time.
    if (m_pDoc) changed |= m_info.Hover(InfoStripRect().PtInRect(point));
    if (changed) Invalidate(FALSE);
    if (!m_pDoc) return;
    // Only a drag that began on the picture moves the visible part.
    if (m_dragging) {
        MoveVisibleTo(point.x, point.y);
    } else {
        ::SetCursor(m_map.frame.PtInRect(point) ? LoadControlCursor(IDC_OPEN_HAND) : ::LoadCursorW(nullptr, IDC_ARROW));
    }
}

void CNavigatorPanel::OnLButtonDown(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // The drag may begin anywhere on the thumbnail, not just inside the red frame, and the view
    // jumps to the pressed point at once.
    if (m_pDoc && View() && m_map.valid && m_map.thumb.PtInRect(point)) {
        m_dragging = true;
        ::SetCursor(LoadControlCursor(IDC_NAVIGATOR_GRAB));
        if (GetCapture() != this) SetCapture();
        MoveVisibleTo(point.x, point.y);
        return;
    }
    bool changed = m_close.Press(PanelCloseRect(client.Width()).PtInRect(point));
    if (m_pDoc) changed |= m_info.Press(InfoStripRect().PtInRect(point));
    if (!changed) return;
    // The release comes back here wherever it happens.
    SetCapture();
    Invalidate(FALSE);
}

void CNavigatorPanel::OnMouseLeave()
{
    m_hover.Leave();
    // The single | is needed: with || a change in the close button would skip the strip, which
    // would then stay highlighted.
    if (m_close.Hover(false) | m_info.Hover(false)) Invalidate(FALSE);
}

void CNavigatorPanel::EndDrag()
{
    if (!m_dragging) return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; OnCaptureChanged then
    // finds no drag left to end.
    m_dragging = false;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    if (GetCapture() == this) ReleaseCapture();
}

void CNavigatorPanel::OnLButtonUp(UINT, CPoint point)
{
    if (m_dragging) {
        // A drag never pressed a button, so the release must not reach them.
        EndDrag();
        return;
    }
    if (GetCapture() == this) ReleaseCapture();
    CRect client;
    GetClientRect(&client);
    const bool close = m_close.Release(PanelCloseRect(client.Width()).PtInRect(point));
    // Release stands before the document test so that the strip's pressed state is ended even
    // without a document.
    if (m_info.Release(InfoStripRect().PtInRect(point)) && m_pDoc) m_readout = !m_readout;
    Invalidate(FALSE);
    // Run last, after the panel's own state is settled, because the command may take the panel
    // away.
    if (close) RunCloseCommand(ID_VIEW_NAVIGATOR);
}

void CNavigatorPanel::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the pointer: the drag ends there.
    if (pWnd != this && m_dragging) {
        // The capture is already lost here, so unlike EndDrag this doesn't release it.
        m_dragging = false;
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    }
    CPaintedPanel::OnCaptureChanged(pWnd);
}
