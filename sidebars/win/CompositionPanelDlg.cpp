/*
 * Paints photo and material on one off-screen canvas and turns the mouse on it into a photo
 * matrix, a button state or the end of the panel. A drag changes m_photoMatrix; from it follow the
 * photo's bounds, then the working image, then the composition, and a repaint shows the result.
 * Paint stores where it drew in m_photoShown and m_materialShown, which the drag and the
 * visible-area answers read, so those reflect the last paint and not the present zoom or scroll.
 * Derived panels supply the material and Compose, and OK commits what Compose last returned.
 */
#include "CompositionPanelDlg.h"

#include "app/AppFolder.h"
#include "document/AffineResample.h"
#include "document/ContentMap.h"
#include "document/Layer.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocFrameLink.h"
#include "document/win/DrawImage.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"
#include "sidebars/CompositionLayout.h"
#include "sidebars/MaterialBarRules.h"
#include "skin/win/CachedPicture.h"

#include <memory>
#include <utility>
#include <new>

using namespace composition;

namespace {

const wchar_t kBackground[] = L"\\data\\images\\TRAN_BG.bmp";
const wchar_t kDarkening[] = L"\\data\\images\\dark.png";

// A strip of three frames: normal, hover, pressed; the state numbers are
// 0 normal, 1 pressed, 2 hover.
struct ButtonSkin {
    const wchar_t* path;
    int frameWidth;
    int frameHeight;
};
const ButtonSkin kOkSkin = {L"\\data\\images\\OKBtn.png", 230, 60};
const ButtonSkin kCloseSkin = {L"\\data\\images\\CloseBtn.png", 43, 44};

// The strip and the state numbers order hover and pressed differently, so the two swap: state 1
// (pressed) gives frame 2, state 2 (hover) gives frame 1.
int FrameOfState(int state) { return state == 2 ? 1 : state == 1 ? 2 : 0; }

void DrawButton(CDC& dc, const ButtonSkin& skin, int state, const CRect& rect)
{
    // A pressed OK button is frame 2 of strips 230 wide, so its source columns run from 460 to
    // 690. Without the picture nothing is drawn, yet the button's rectangle still takes clicks.
    CCachedPicture picture(g_strAppFolder + skin.path);
    const int left = FrameOfState(state) * skin.frameWidth;
    if (picture.Get()) DrawImagePart(dc.m_hDC, picture.Get(), left, 0, left + skin.frameWidth, skin.frameHeight, rect);
}

// Change code of the layers' properties (opacity) for the bars.
const int kChangeLayerProperties = 0x100;

void ShowHandCursor() { ::SetCursor(::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_MATERIAL_GROUP))); }

}  // namespace

BEGIN_MESSAGE_MAP(CCompositionPanelDlg, CEffectPanelDlg)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CCompositionPanelDlg::CCompositionPanelDlg(UINT nIDTemplate, CDemoDoc* pDoc, int reduceLarge, int previewSelection,
                                           CWnd* pView)
    : CEffectPanelDlg(nIDTemplate, pDoc, reduceLarge, previewSelection, pView), m_tracker(this)
{
    // m_photoBase stays untransformed: later bounds are mapped from it through the whole matrix,
    // so rounding does not add up from drag to drag.
    if (m_pWorkImage) m_photoBase = m_photoRect = CRect(0, 0, LONG(m_pWorkImage->GetWidth()), LONG(m_pWorkImage->GetHeight()));
}

CCompositionPanelDlg::~CCompositionPanelDlg()
{
    g_imageCache.Trim();
    m_canvas.Drop();
}

// The client area measured from the top left of the rectangle around photo and material. With that
// rectangle starting at (50, 40), a client of 800 by 600 gives (-50, -40, 750, 560).
CRect CCompositionPanelDlg::GetVisibleRect()
{
    CRect client;
    GetClientRect(&client);
    CRect all;
    all.UnionRect(&m_photoShown, &m_materialShown);
    client.OffsetRect(-all.left, -all.top);
    return client;
}

// Uses the same origin as GetVisibleRect, so the two can be compared: a union of (50, 40, 650,
// 440) becomes (0, 0, 600, 400).
CRect CCompositionPanelDlg::GetImageRect()
{
    CRect all;
    all.UnionRect(&m_photoShown, &m_materialShown);
    all.OffsetRect(-all.left, -all.top);
    return all;
}

CRect CCompositionPanelDlg::GetImageExtent() { return GetImageRect(); }

CRect CCompositionPanelDlg::Place(const RECT& r)
{
    const CRect client = CEffectPanelDlg::Place(r);
    if (!m_hWnd) return client;
    Layout();
    // The off-screen memory belongs to the former client size; the next paint prepares it anew.
    m_canvas.Drop();
    if (CMainFrameLink* frame = GetMainFrameLink()) frame->BroadcastToBars(kChangeVisibleArea, m_pDoc);
    OnPlaced();
    return client;
}

void CCompositionPanelDlg::SetZoom(float zoom)
{
    // Zero or a negative zoom asks for the fitting one, which also puts the scroll position back
    // to (0, 0); a positive zoom leaves the scroll position alone.
    if (zoom <= 0.0f) {
        FitView();
        return;
    }
    m_zoom = zoom;
    UpdatePhotoRect();
}

// Returns the position just set, not the former one, and does not limit it to a range. A bar other
// than the two gives 0 and changes nothing.
int CCompositionPanelDlg::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    if (nBar == SB_HORZ) m_scrollPos.x = nPos;
    else if (nBar == SB_VERT) m_scrollPos.y = nPos;
    else return 0;
    if (bRedraw == 1) Repaint();
    return nPos;
}

void CCompositionPanelDlg::Layout()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    m_okRect = OkButtonRect(client);
    m_closeRect = CloseButtonRect(client);
}

void CCompositionPanelDlg::FitView()
{
    if (!m_pWorkImage || !m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    m_scrollPos = CPoint(0, 0);
    // Never through SetZoom: FitZoom always gives a zoom above 0.
    m_zoom = FitZoom(client, m_photoRect, m_materialRect);
    UpdatePhotoRect();
}

void CCompositionPanelDlg::UpdatePhotoRect()
{
    m_photoRect = MappedBounds(m_photoBase, m_photoMatrix);
    Repaint();
}

void CCompositionPanelDlg::Repaint()
{
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CCompositionPanelDlg::RenderPhoto()
{
    if (!m_pSrcImage) return;
    std::unique_ptr<CDibImage> photo(new (std::nothrow) CDibImage);
    if (!photo) return;
    TransformImage(m_pSrcImage, photo.get(), m_photoMatrix.m, kAffineNearest);
    // The old working image is given up only once the new one is valid, so a failed transform
    // leaves the panel with a picture to draw.
    if (!photo->IsValid()) return;
    delete m_pWorkImage;
    m_pWorkImage = photo.release();
}

void CCompositionPanelDlg::OnPhotoMoved()
{
    RenderPhoto();
    Recompose();
}

void CCompositionPanelDlg::Recompose()
{
    // A null from Compose also replaces the former composition, so OK cannot commit a picture of
    // an earlier state; Paint then draws photo and material as separate layers.
    m_composed = Compose();
    Repaint();
}

void CCompositionPanelDlg::OnOK()
{
    // A second OK before the view removes the panel finds no composition.
    if (IsAccepted()) return;
    if (!m_composed) {
        OnCancel();
        return;
    }
    delete m_pWorkImage;
    // m_pWorkImage is an owning raw pointer, so its old picture is deleted first. The release
    // leaves m_composed null, and GetPreviewImage then returns the same picture through
    // m_pWorkImage.
    m_pWorkImage = m_composed.release();
    FinishOK(true);
}

// OnPaint covers the whole client area from the canvas, so erasing before it would only flicker.
BOOL CCompositionPanelDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CCompositionPanelDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC* canvas = m_canvas.Prepare(dc, client.Size());
    // CPaintDC has already validated the update region, so leaving here does not bring an endless
    // run of paint messages.
    if (!canvas) return;
    Paint(*canvas, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), canvas, 0, 0, SRCCOPY);
    // Sent after Paint because only then do the display rectangles, from which the visible area is
    // answered, match the screen.
    if (m_pDoc) m_pDoc->NotifyFrame(kChangeVisibleArea);
}

void CCompositionPanelDlg::Paint(CDC& canvas, const CRect& client)
{
    {
        CCachedPicture background(g_strAppFolder + kBackground);
        if (background.Get()) DrawImageInRect(canvas.m_hDC, background.Get(), client, kDrawTile);
        else canvas.FillSolidRect(&client, RGB(0xFF, 0xFF, 0xFF));
    }
    const DisplayRects shown = Arrange(client);
    m_photoShown = shown.photo;
    m_materialShown = shown.material;
    if (m_composed) {
        // What OK commits on the material's place; the photo only beside it.
        if (m_pWorkImage) {
            // The clip keeps the photo from lying under the composition. It must be lifted before
            // the composition is drawn, as it covers exactly that rectangle and would cut the
            // picture away.
            const int saved = ::SaveDC(canvas.m_hDC);
            ::ExcludeClipRect(canvas.m_hDC, m_materialShown.left, m_materialShown.top, m_materialShown.right,
                              m_materialShown.bottom);
            DrawImageInRect(canvas.m_hDC, m_pWorkImage, m_photoShown, kDrawStretch);
            ::RestoreDC(canvas.m_hDC, saved);
        }
        DrawImageInRect(canvas.m_hDC, m_composed.get(), m_materialShown, kDrawStretch);
    } else {
        struct Layer {
            CDibImage* picture;
            const CRect* rect;
        } layers[] = {{m_pWorkImage, &m_photoShown}, {GetMaterialImage(), &m_materialShown}};
        // The array is drawn front to back, so its second entry ends on top: normally the
        // material, after the swap the photo.
        if (MaterialUnderPhoto()) std::swap(layers[0], layers[1]);
        for (const Layer& layer : layers)
            if (layer.picture) DrawImageInRect(canvas.m_hDC, layer.picture, *layer.rect, kDrawStretch);
    }

    CCachedPicture dark(g_strAppFolder + kDarkening);
    if (dark.Get()) {
        const CRect& m = m_materialShown;
        // The left and right bands take the full height, the top and bottom ones only the
        // material's width, so no corner is darkened twice. For a client of 800 by 600 and a
        // material at (100, 50, 700, 550) the top band is (100, 0, 700, 50) and the left one (0,
        // 0, 100, 600).
        const struct {
            bool present;
            CRect band;
        } bands[] = {
            {m.left > client.left, CRect(client.left, client.top, m.left, client.bottom)},
            {m.top > client.top, CRect(m.left, client.top, m.right, m.top)},
            {client.right > m.right, CRect(m.right, client.top, client.right, client.bottom)},
            {client.bottom > m.bottom, CRect(m.left, m.bottom, m.right, client.bottom)},
        };
        for (const auto& b : bands)
            if (b.present) DrawImageInRect(canvas.m_hDC, dark.Get(), b.band, kDrawStretch);
    }
    m_tracker.Hide(nullptr);
    if (PhotoMovable()) m_tracker.SetRect(&m_photoShown, TRUE, &canvas);
    // Drawn last, so that neither the darkening nor the pictures cover the buttons.
    DrawButtons(canvas);
}

DisplayRects CCompositionPanelDlg::Arrange(const CRect& client) const
{
    return PlaceOnCanvas(client, m_photoRect, m_materialRect, m_zoom, m_scrollPos);
}

void CCompositionPanelDlg::DrawButtons(CDC& canvas)
{
    DrawButton(canvas, kCloseSkin, m_closeState, m_closeRect);
    DrawButton(canvas, kOkSkin, m_okState, m_okRect);
}

void CCompositionPanelDlg::SetButtonState(int& state, const CRect& rect, int value)
{
    // Mouse moves arrive constantly; without this test each one over a button would repaint it.
    if (state == value) return;
    state = value;
    if (m_hWnd) ::InvalidateRect(m_hWnd, &rect, FALSE);
}

void CCompositionPanelDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The buttons are tested before the photo because they lie above it. A press only marks the
    // button; OnLButtonUp carries it out.
    if (m_okRect.PtInRect(point)) {
        SetButtonState(m_okState, m_okRect, 1);
        ShowHandCursor();
        return;
    }
    if (m_closeRect.PtInRect(point)) {
        SetButtonState(m_closeState, m_closeRect, 1);
        ShowHandCursor();
        return;
    }
    if (PhotoMovable()) Drag(nFlags, point);
    SetButtonState(m_okState, m_okRect, 0);
    SetButtonState(m_closeState, m_closeRect, 0);
}

// State 1 comes only from a press on the button, and a move over neither button resets it. A press
// begun elsewhere, or one seen to leave the buttons and return, therefore does nothing.
void CCompositionPanelDlg::OnLButtonUp(UINT, CPoint point)
{
    // Both end the panel: nothing of it may be used afterwards.
    if (m_okRect.PtInRect(point) && m_okState == 1) OnOK();
    else if (m_closeRect.PtInRect(point) && m_closeState == 1) OnCancel();
}

void CCompositionPanelDlg::OnMouseMove(UINT, CPoint point)
{
    // The entries hold references, so the loops below change the members themselves.
    const struct {
        int& state;
        const CRect& rect;
    } buttons[] = {{m_okState, m_okRect}, {m_closeState, m_closeRect}};
    bool onButton = false;
    for (const auto& b : buttons) {
        if (!b.rect.PtInRect(point)) continue;
        // Only a normal button turns to hover; a pressed one must keep state 1 or its release
        // would not count.
        if (b.state == 0) SetButtonState(b.state, b.rect, 2);
        onButton = true;
    }
    if (onButton) {
        ShowHandCursor();
        return;
    }
    for (const auto& b : buttons) SetButtonState(b.state, b.rect, 0);
}

BOOL CCompositionPanelDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && PhotoMovable()) {
        CClientDC dc(this);
        // TRUE ends the message here; passing it on would let the base class replace the tracker's
        // cursor.
        if (m_tracker.SetCursorAt(&dc)) return TRUE;
    }
    return CEffectPanelDlg::OnSetCursor(pWnd, nHitTest, message);
}

void CCompositionPanelDlg::Drag(UINT nFlags, CPoint point)
{
    // The tracker measures from the material's corner on the canvas, because the photo matrix is
    // relative to the material and not to the window.
    m_tracker.SetOrigin(m_materialShown.left, m_materialShown.top);
    {
        CClientDC dc(this);
        // Without a completed drag the matrix, the working image and the composition stay as they
        // are.
        if (m_tracker.Track(&dc, nFlags, point.x, point.y, FALSE) <= 0) return;
    }
    m_photoMatrix =
        ApplyDrag(m_photoMatrix, m_tracker.GetResultTransform(), m_zoom, m_photoBase, m_materialRect.Size());
    // The bounds must be renewed before OnPhotoMoved, since a Compose may read the photo's corner
    // from m_photoRect.
    m_photoRect = MappedBounds(m_photoBase, m_photoMatrix);
    OnPhotoMoved();
    m_tracker.Hide(nullptr);
    Repaint();
}

void CCompositionPanelDlg::OnCancel()
{
    // Fetched before the base class ends the panel, so that no member is needed afterwards.
    CDemoDoc* doc = m_pDoc;
    CEffectPanelDlg::OnCancel();
    if (!doc) return;
    // The view deletes the panel on the message just posted; clearing the
    // id here keeps the document from asking the view to delete it now,
    // inside the panel's own handler.
    doc->m_nPanelId = 0;
    doc->CloseEffectPanel();
}

bool CCompositionPanelDlg::ContentMoved(ContentMap* map) const
{
    // False leaves the map untouched. Only FinishOK(true) sets the flag, so before OK the photo
    // does not count as moved.
    if (!m_bPhotoPlaced || !m_pLayerImage) return false;
    *map = PlacedPhotoMap(CSize(LONG(m_pLayerImage->GetWidth()), LONG(m_pLayerImage->GetHeight())), m_photoMatrix,
                          m_photoRect.TopLeft());
    return true;
}

void CCompositionPanelDlg::FinishOK(bool placed)
{
    // Set ahead of the base class's OnOK, so that ContentMoved already gives the right answer
    // during the commit.
    m_bPhotoPlaced = placed;
    CDemoDoc* doc = m_pDoc;
    if (CMainFrameLink* frame = GetMainFrameLink()) {
        if (doc) {
            // The id is cleared before the page changes, for the reason given in OnCancel: the
            // panel must outlive its own handler.
            doc->m_nPanelId = 0;
            doc->m_nPanelKind = materialbar::kCompositionPageKind;
        }
        frame->ShowPanel(materialbar::kCompositionPageKind, 1);
    }
    CEffectPanelDlg::OnOK();
    // The panel is done; only the document is used from here on.
    CLayer* background = doc ? doc->GetBackgroundLayer() : nullptr;
    // A layer already at 255 is left alone and the bars get no needless notice.
    if (background && background->GetOpacity() != 255) {
        background->SetOpacity(255, TRUE);
        doc->NotifyFrame(kChangeLayerProperties);
    }
}
