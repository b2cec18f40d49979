/*
 * Shows the document's layers as a scrolled column of rows and turns pointer and key input into
 * calls on the document's layer stack. SetDocument stores the document and works out the scroll
 * range; painting and hit testing then both depend on the scroll position, one turning content
 * into client coordinates and the other the reverse. The stack counts from the bottom while rows
 * count from the top, so row r shows index count - 1 - r. Press, move and release feed m_gesture,
 * whose answer on release decides between selecting a layer, moving one or doing nothing.
 */
#include "LayerListPanel.h"

#include "LayerActions.h"
#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/ImageLayer.h"
#include "document/Layer.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DrawImage.h"
#include "document/win/GradientRect.h"
#include "skin/win/CachedPicture.h"
#include "skin/win/SkinScrollWnd.h"

#include <algorithm>

using namespace layerlist;

namespace {

// COLORREF holds its bytes as blue, green, red from the high end, so kDropBar 0xFFBC28 is red
// 0x28, green 0xBC, blue 0xFF: a light blue, not an orange.
constexpr COLORREF kBackground = 0xF3F3F3;
constexpr COLORREF kSeparator = 0x999999;
constexpr COLORREF kThumbBackground = 0xDADADA;
constexpr COLORREF kSelectedFrom = 0xD8316C;
constexpr COLORREF kSelectedTo = 0xEE4993;
constexpr COLORREF kEyeOpen = 0x91B97D;
constexpr COLORREF kEyeClosed = 0x999999;
constexpr COLORREF kDropBar = 0xFFBC28;
constexpr COLORREF kCaptionGrey = 0x999999;
constexpr int kScrollStep = 10;

const wchar_t kSelectedRow[] = L"\\data\\images\\LayerPanelSel.png";
const wchar_t kEyes[] = L"\\data\\images\\eye.png";
const wchar_t kTextThumb[] = L"\\data\\images\\Text.png";

// Moves a rectangle given relative to a row's top to where that row is painted. Only the vertical
// edges shift: with row.top at -20, a top of 5 becomes -15, and left and right stay.
CRect Shifted(const RECT& r, const CRect& row) { return CRect(r.left, r.top + row.top, r.right, r.bottom + row.top); }

}  // namespace

BEGIN_MESSAGE_MAP(CLayerListPanel, CPaintedPanel)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CAPTURECHANGED()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CLayerListPanel::SetDocument(CDemoDoc* doc)
{
    // Stored before the window check, so a document may be set before the window exists; the
    // scroll bar is then left alone until the next call with a window.
    m_pDoc = doc;
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const int count = doc ? doc->m_layers.GetLayerCount() : 0;
    const int selected = doc ? doc->m_layers.GetSelectedLayerIndex() : -1;
    // The selected index is turned into a row counted from the top: with 5 layers, index 4 gives
    // row 0 and index 0 gives row 4. Without a document the sum is 0 + 1 - 1 = 0.
    const ListScroll scroll = CenteredListScroll(count, kRowPitch, count - selected - 1, client.Height());
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, scroll.max, UINT(scroll.page), scroll.pos, 0};
    SetScrollInfo(SB_VERT, &info, TRUE);
    Invalidate(FALSE);
}

int CLayerListPanel::GetSelectedIndex() const { return m_pDoc ? m_pDoc->m_layers.GetSelectedLayerIndex() : -1; }

BOOL CLayerListPanel::SetSelectedOpacity(int percent, BOOL record)
{
    CLayer* layer = m_pDoc ? m_pDoc->m_layers.GetSelectedLayer() : nullptr;
    if (!layer) return FALSE;
    const BYTE opacity = OpacityByte(percent);
    // The same value again (a refused key, a pop-up let go where it began)
    // is no step: the shown opacity only goes back to the committed one.
    if (!record || opacity == layer->GetOpacity()) {
        layer->SetOpacity(opacity, FALSE);
        return FALSE;
    }
    return layer->SetOpacity(opacity, TRUE);
}

// The setter takes a percentage but this returns the stored byte. A result of 0 can mean a fully
// transparent layer as well as no selected layer.
int CLayerListPanel::GetSelectedOpacity() const
{
    const CLayer* layer = m_pDoc ? m_pDoc->m_layers.GetSelectedLayer() : nullptr;
    return layer ? layer->GetOpacity() : 0;
}

int CLayerListPanel::LayerAtPoint(CPoint content, int* upperHalf) const
{
    // The leading :: is needed: inside the class the bare name would find this method and not the
    // free function.
    return m_pDoc ? ::LayerAtPoint(m_pDoc->m_layers.GetLayerCount(), content.y, upperHalf) : -1;
}

int CLayerListPanel::RowFromY(CPoint content) const { return m_pDoc ? LayerRowFromY(content.y) : -1; }

// With the list scrolled by 100, client y 30 becomes content y 130. There is no horizontal
// scrolling, so x passes through.
CPoint CLayerListPanel::ToContent(CPoint client) const { return CPoint(client.x, client.y + GetScrollPos(SB_VERT)); }

int CLayerListPanel::HitLayer(CPoint client, int* upperHalf) const
{
    CRect area;
    GetClientRect(&area);
    // A captured pointer outside the list hits nothing.
    if (!area.PtInRect(client)) return -1;
    return LayerAtPoint(ToContent(client), upperHalf);
}

void CLayerListPanel::PaintPanel(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, kBackground);
    const int count = m_pDoc ? m_pDoc->m_layers.GetLayerCount() : 0;
    if (count == 0) return;
    const int scroll = GetScrollPos(SB_VERT);
    const int firstRow = scroll / kRowPitch;
    // The first visible row may start above the client area. With a pitch of 50 and a scroll
    // position of 130, firstRow is 2 and the row runs from -30 to 20.
    CRect row(0, -(scroll % kRowPitch), kRowWidth, kRowPitch - scroll % kRowPitch);
    int r = 0;
    POSITION pos = m_pDoc->m_layers.GetTopLayerPosition();
    while (pos && row.top < client.bottom) {
        CLayer* layer = m_pDoc->m_layers.GetPrevLayer(pos);
        // Skipped layers are counted too, so that count - r below stays the stack index: the
        // top-most layer is visited with r at 1 after the increment and gets count - 1.
        if (r++ < firstRow) continue;
        PaintRow(dc, layer, count - r, row);
        row.OffsetRect(0, kRowPitch);
    }
    m_thumbnails.Sweep();
    // The drop point is kept in content coordinates, so the bar stays at the same place among the
    // rows when the wheel scrolls the list during a drag.
    if (m_gesture.IsDragging()) dc.FillSolidRect(0, m_dropPoint.y - scroll, client.Width(), 2, kDropBar);
}

void CLayerListPanel::PaintRow(CDC& dc, CLayer* layer, int index, const CRect& row)
{
    const CRect separator = Shifted(kSeparatorRect, row);
    dc.FillSolidRect(&separator, kSeparator);
    const CRect selected = Shifted(kSelectedRect, row);
    if (layer->IsSelected()) {
        // The picture is optional: when it can't be had, a gradient marks the selected row
        // instead.
        CCachedPicture picture(g_strAppFolder + kSelectedRow);
        if (picture.Get())
            DrawImageStretch(dc.m_hDC, picture.Get(), selected);
        else
            DrawGradientRect(&dc, kSelectedFrom, kSelectedTo, selected, 3);
    } else {
        dc.FillSolidRect(&selected, kBackground);
    }

    CRect thumb = Shifted(kThumbRect, row);
    dc.FillSolidRect(&thumb, kThumbBackground);
    if (layer->GetType() == kTextLayer) {
        CCachedPicture text(g_strAppFolder + kTextThumb);
        if (text.Get()) {
            DrawImageFit(dc.m_hDC, text.Get(), thumb);
        } else {
            dc.SetTextColor(0);
            dc.DrawText(g_messageText.GetText(L"LayerBar8"), -1, &thumb, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        }
    } else {
        // Anything that is not a text layer is taken to be a CImageLayer, with no check at run
        // time. A new layer type that does not derive from it needs its own branch before this
        // one.
        auto* image = static_cast<CImageLayer*>(layer);
        CDibImage* picture = image->GetDisplayImage();
        if (!picture) picture = image->GetImage();
        DrawImageFit(dc.m_hDC, m_thumbnails.Get(layer, layer->GetChangeTick(), picture, thumb.Size()), thumb);
    }

    const CRect eye = Shifted(kEyeRect, row);
    CCachedPicture eyes(g_strAppFolder + kEyes);
    if (CDibImage* picture = eyes.Get()) {
        // The picture holds two eyes side by side, the visible state on the left. At a width of
        // 40, a visible layer uses columns 0 to 20 and a hidden one 20 to 40.
        const int half = int(picture->GetWidth()) / 2;
        const int left = layer->IsVisible() ? 0 : half;
        DrawImagePart(dc.m_hDC, picture, left, 0, left + half, int(picture->GetHeight()), eye);
    } else {
        dc.FillSolidRect(&eye, layer->IsVisible() ? kEyeOpen : kEyeClosed);
    }

    // Index 0, the bottom of the stack, has a fixed caption. The text for the others serves as a
    // format string, so each translation must keep exactly one integer placeholder.
    CString caption = g_messageText.GetText(L"LayerBar1");
    if (index > 0) caption.Format(g_messageText.GetText(L"LayerBar2"), index);
    CRect text = Shifted(kCaptionRect, row);
    dc.SetTextColor(layer->IsSelected() ? RGB(255, 255, 255) : kCaptionGrey);
    dc.DrawText(caption, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}

void CLayerListPanel::OnLButtonDown(UINT, CPoint point)
{
    // Takes the keyboard focus, without which the Delete key would not reach OnKeyDown.
    SetFocus();
    if (!m_pDoc) return;
    // Captured so that the move and release still arrive when the pointer leaves the list.
    if (m_gesture.Press(HitLayer(point, nullptr))) SetCapture();
}

void CLayerListPanel::OnMouseMove(UINT, CPoint point)
{
    if (!m_gesture.IsPressed()) return;
    m_gesture.Move(HitLayer(point, nullptr));
    if (m_gesture.IsDragging()) m_dropPoint = ToContent(point);
    Invalidate(FALSE);
}

void CLayerListPanel::OnLButtonUp(UINT, CPoint point)
{
    if (!m_pDoc) return;
    int upper = 0;
    const int index = HitLayer(point, &upper);
    // The pressed index and state are read before Release, which ends the gesture. Release in turn
    // precedes ReleaseCapture, because that sends WM_CAPTURECHANGED at once and OnCaptureChanged
    // cancels a gesture that is still pressed.
    const int pressed = m_gesture.PressedIndex();
    const bool armed = m_gesture.IsPressed();
    const LayerDragGesture::Action action = m_gesture.Release(index);
    if (armed && GetCapture() == this) ReleaseCapture();
    switch (action) {
    case LayerDragGesture::kSelect: {
        m_pDoc->m_layers.SelectLayerByIndex(index);
        // Sent before the eye is tested, so the page handles the new selection before the
        // visibility flips.
        TellPage(index);
        const CPoint content = ToContent(point);
        if (LayerEyeRect(RowFromY(content)).PtInRect(content)) {
            if (CLayer* layer = m_pDoc->m_layers.GetSelectedLayer()) layer->SetVisible(!layer->IsVisible());
        }
        break;
    }
    case LayerDragGesture::kMove:
        if (m_pDoc->m_layers.MoveLayer(pressed, index, upper, TRUE)) m_pDoc->NotifyFrame(kChangeImage);
        break;
    case LayerDragGesture::kNothing: break;
    }
    if (armed) RedrawViews();
    Invalidate(FALSE);
}

// The second press of a double click is a release.
void CLayerListPanel::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonUp(nFlags, point); }

void CLayerListPanel::OnCaptureChanged(CWnd* pWnd)
{
    // Whoever took the pointer ends the gesture: no stale press moves a layer.
    if (pWnd != this && m_gesture.IsPressed()) {
        m_gesture.Cancel();
        Invalidate(FALSE);
    }
    CPaintedPanel::OnCaptureChanged(pWnd);
}

// In a dialog this also brings Tab, Enter, Escape and the arrow keys here in place of their usual
// dialog navigation.
UINT CLayerListPanel::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CLayerListPanel::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Setting the same document again recomputes the scroll range for the smaller layer count.
    if (nChar == VK_DELETE && DeleteSelectedFloatingLayer(m_pDoc)) SetDocument(m_pDoc);
    CPaintedPanel::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CLayerListPanel::ScrollTo(int pos)
{
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(SB_VERT, &info);
    // The last position leaves a full page in view: with a maximum of 499 and a page of 200 it is
    // 300. The outer max covers a list shorter than its page, since std::clamp needs its upper
    // bound not to be below the lower one.
    const int last = std::max(info.nMin, info.nMax - std::max(0, int(info.nPage) - 1));
    SetScrollPos(SB_VERT, std::clamp(pos, info.nMin, last), TRUE);
    Invalidate(FALSE);
}

void CLayerListPanel::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int pos = GetScrollPos(SB_VERT);
    switch (nSBCode) {
    case SB_LINEUP: ScrollTo(pos - kScrollStep); break;
    case SB_LINEDOWN: ScrollTo(pos + kScrollStep); break;
    case SB_THUMBTRACK: ScrollTo(int(nPos)); break;
    default: break;
    }
}

BOOL CLayerListPanel::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Each wheel message moves one fixed step, however large its delta; a negative delta, the
    // wheel turned towards the user, moves down the list.
    ScrollTo(GetScrollPos(SB_VERT) + (zDelta < 0 ? kScrollStep : -kScrollStep));
    return TRUE;
}

void CLayerListPanel::TellPage(int index)
{
    // A skinned scroll bar puts the list inside the skin's frame.
    CSkinScrollWnd* frame = CSkinScrollWnd::FromTarget(m_hWnd);
    CWnd* target = frame ? frame->GetParent() : GetParent();
    if (target) target->SendMessage(WM_LAYER_CHOSEN, GetDlgCtrlID(), index);
}

void CLayerListPanel::RedrawViews()
{
    if (m_pDoc) m_pDoc->UpdateAllViews(nullptr, kHintRedraw);
}

void CLayerListPanel::OnDestroy()
{
    m_gesture.Cancel();
    CPaintedPanel::OnDestroy();
}
