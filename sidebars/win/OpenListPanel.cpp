/*
 * Draws a cell for each open document in view and turns the mouse into three actions: activate,
 * maximise or restore, and drag as a layer. Refresh derives the scroll bar from the document count
 * and the active index; painting and hit testing then both read the bar's position, so they agree
 * on which cell is where. A press stores its point and the document's serial and starts a timer.
 * Either the release comes first and counts as a click, or the timer fires and starts the drag.
 * Scrolling by bar or wheel goes through ScrollTo.
 */
#include "OpenListPanel.h"

#include "ActiveDocument.h"
#include "SideBarFrame.h"
#include "app/AppFolder.h"
#include "document/Layer.h"
#include "document/win/DemoDoc.h"
#include "document/win/DrawImage.h"
#include "document/win/LayerDragBlock.h"
#include "sidebars/BottomBarRules.h"
#include "skin/win/CachedPicture.h"
#include "skin/win/SkinScrollWnd.h"

#include <algorithm>

using namespace bottombar;

namespace {

const wchar_t kBackground[] = L"\\data\\images\\OpenList_BG0.png";
const wchar_t kCell[] = L"\\data\\images\\OpenList_BG1.png";
const wchar_t kHighlight[] = L"\\data\\images\\OpenList_BG2.png";
// COLORREF holds blue in the high byte: 0xCDC2A4 is red A4, green C2, blue CD.
constexpr COLORREF kPlainBackground = 0xCDC2A4;
constexpr COLORREF kPlainCell = 0x808080;
constexpr COLORREF kPlainHighlight = 0x999999;

// Moves a rectangle given for the first cell, kCellRect, to another cell; only x changes. If the
// first cell began at 10 and this one at 110, a span of 15 to 95 would become 115 to 195.
CRect Shifted(const RECT& r, const CRect& cell)
{
    return CRect(r.left + cell.left - kCellRect.left, r.top, r.right + cell.left - kCellRect.left, r.bottom);
}

}  // namespace

BEGIN_MESSAGE_MAP(COpenListPanel, CPaintedPanel)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void COpenListPanel::Refresh()
{
    if (!m_hWnd) return;
    CSideBarFrame* frame = GetSideBarFrame();
    if (frame) {
        CRect client;
        GetClientRect(&client);
        const int count = frame->GetDocCount();
        const CDemoDoc* active = GetActiveDemoDoc();
        // Ends equal to count when the active document is not in the list or there is none.
        int index = 0;
        while (index < count && frame->GetDocAt(index) != active) ++index;
        // The old position is not an input, so each refresh replaces wherever the user had
        // scrolled to.
        const PoolScroll scroll = PicturePoolScroll(count, index, client.Width());
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, scroll.max, UINT(scroll.page), scroll.pos, 0};
        SetScrollInfo(SB_HORZ, &info, TRUE);
        // SetScrollInfo hides a bar whose range fits the page; showing it again keeps the strip's
        // client height the same however few documents are open.
        ShowScrollBar(SB_HORZ, TRUE);
    }
    Invalidate(FALSE);
}

void COpenListPanel::PaintPanel(CDC& dc, const CRect& client)
{
    CCachedPicture background(g_strAppFolder + kBackground);
    if (background.Get())
        DrawImageStretch(dc.m_hDC, background.Get(), client);
    else
        dc.FillSolidRect(&client, kPlainBackground);
    CSideBarFrame* frame = GetSideBarFrame();
    const int count = frame ? frame->GetDocCount() : 0;
    if (count == 0) return;
    const CDemoDoc* active = GetActiveDemoDoc();
    CCachedPicture cellPicture(g_strAppFolder + kCell);
    CCachedPicture highlight(g_strAppFolder + kHighlight);
    const PoolCells cells = PicturePoolCells(count, GetScrollPos(SB_HORZ), client.Width());
    for (int i = cells.first; i <= cells.last; ++i) {
        CDemoDoc* doc = frame->GetDocAt(i);
        if (!doc) continue;
        const CRect cell = PicturePoolCellRect(cells, i);
        // The active document gets the highlight in place of the ordinary cell, in a rectangle of
        // its own.
        if (doc == active) {
            const CRect lit = Shifted(kHighlightRect, cell);
            if (highlight.Get())
                DrawImageStretch(dc.m_hDC, highlight.Get(), lit);
            else
                dc.FillSolidRect(&lit, kPlainHighlight);
        } else if (cellPicture.Get()) {
            DrawImageStretch(dc.m_hDC, cellPicture.Get(), cell);
        } else {
            dc.FillSolidRect(&cell, kPlainCell);
        }
        const CRect thumb = Shifted(kThumbRect, cell);
        const CLayer* layer = doc->m_layers.GetBackgroundLayer();
        CDibImage* picture = doc->GetBackgroundDisplayImage();
        // The layer's change tick and the thumbnail size go along with the layer, so a copy can be
        // matched to the layer's present content. Without a background layer the document's
        // display image is drawn directly.
        if (layer) picture = m_thumbnails.Get(layer, layer->GetChangeTick(), picture, thumb.Size());
        DrawImageFit(dc.m_hDC, picture, thumb);
    }
    // Must follow the loop, when the visible cells have asked for their copies.
    m_thumbnails.Sweep();
}

CDemoDoc* COpenListPanel::DocumentAt(CPoint client) const
{
    CSideBarFrame* frame = GetSideBarFrame();
    // The client x plus the scroll position gives the x within the whole pool: 30 with the bar at
    // 200 is 230. The height of the click plays no part.
    const int index = PicturePoolIndexAt(client.x + GetScrollPos(SB_HORZ));
    return frame && index >= 0 ? frame->GetDocAt(index) : nullptr;
}

CWnd* COpenListPanel::FrameOf(CDemoDoc* doc)
{
    POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
    CView* view = pos ? doc->GetNextView(pos) : nullptr;
    if (!view) return nullptr;
    CWnd* parent = view->GetParent();
    // A skinned view sits inside the skin's window, so its direct parent would be that window and
    // not the document's frame.
    if (CSkinScrollWnd* skin = CSkinScrollWnd::FromTarget(view->m_hWnd)) parent = skin->GetParent();
    return parent;
}

// KillTimer does not remove a WM_TIMER already queued; the zero serial makes OnTimer ignore such a
// late one.
void COpenListPanel::StopHold()
{
    KillTimer(kHoldTimer);
    m_pressedSerial = 0;
}

void COpenListPanel::OnLButtonDown(UINT, CPoint point)
{
    // Wheel messages go to the window with the focus, so a click lets the wheel scroll the pool.
    SetFocus();
    // Kept even when no document is hit, because Activate measures every release against it.
    m_press = point;
    if (CDemoDoc* doc = DocumentAt(point)) {
        m_pressedSerial = doc->GetSerial();
        SetTimer(kHoldTimer, kHoldMilliseconds, nullptr);
    }
}

void COpenListPanel::Activate(CPoint client)
{
    // A release too far from the press is no click, so a short sweep across the strip activates
    // nothing.
    if (!InClickBox(m_press, client)) return;
    CWnd* frame = FrameOf(DocumentAt(client));
    if (!frame) return;
    // Brought forward as it is: a maximised window stays maximised.
    if (!frame->IsWindowVisible()) frame->ShowWindow(SW_SHOW);
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame)) child->MDIActivate();
    // Restoring is limited to minimised windows; sent to a maximised one, SC_RESTORE would shrink
    // it.
    if (frame->IsIconic()) frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
}

void COpenListPanel::OnLButtonUp(UINT, CPoint point)
{
    if (m_pressedSerial) StopHold();
    Activate(point);
}

void COpenListPanel::OnLButtonDblClk(UINT, CPoint point)
{
    // The second press of a double click arrives as this message and not as a button down, so no
    // new hold starts. The first release has already activated the document, and the last one does
    // so again.
    StopHold();
    CWnd* frame = FrameOf(DocumentAt(point));
    if (!frame) return;
    if (frame->IsZoomed()) {
        if (auto* child = dynamic_cast<CMDIChildWnd*>(frame)) child->MDIActivate();
        frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    } else {
        frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    }
}

void COpenListPanel::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHoldTimer) {
        CPaintedPanel::OnTimer(nIDEvent);
        return;
    }
    // A timer repeats until killed, and the drag below runs its own message loop in which it would
    // fire again.
    KillTimer(kHoldTimer);
    // Looked up again: the document may have closed since the press.
    CSideBarFrame* frame = GetSideBarFrame();
    CDemoDoc* doc = frame && m_pressedSerial ? frame->FindDocument(m_pressedSerial) : nullptr;
    m_pressedSerial = 0;
    if (!doc) return;
    const DROPEFFECT effect = DragDocumentAsLayer(doc, m_pDropSource);
    // The window is tested because the drag's message loop may have seen this panel destroyed.
    if (effect != DROPEFFECT_NONE || !m_hWnd) return;
    // Not dropped anywhere: a release inside the strip is a click.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(cursor)) Activate(cursor);
}

void COpenListPanel::ScrollTo(int pos)
{
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(SB_HORZ, &info);
    // The last position that still fills the page: range 0 to 999 with page 300 gives 999 - 299 =
    // 700. The outer max keeps the limit at nMin or above, as std::clamp requires.
    const int last = std::max(info.nMin, info.nMax - std::max(0, int(info.nPage) - 1));
    SetScrollPos(SB_HORZ, std::clamp(pos, info.nMin, last), TRUE);
    Invalidate(FALSE);
}

void COpenListPanel::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int pos = GetScrollPos(SB_HORZ);
    switch (nSBCode) {
    case SB_LINELEFT: ScrollTo(pos - 5); break;
    case SB_LINERIGHT: ScrollTo(pos + 1); break;
    case SB_THUMBTRACK: ScrollTo(int(nPos)); break;
    // Page and end requests do nothing, nor does the thumb's release, since tracking has already
    // moved the strip.
    default: break;
    }
}

BOOL COpenListPanel::OnMouseWheel(UINT, short zDelta, CPoint)
{
    int low = 0, high = 0;
    GetScrollRange(SB_HORZ, &low, &high);
    // A tenth of the range a message, whatever the size of zDelta; turning down moves right. A
    // range of 0 to 1000 gives steps of 100.
    const int step = (high - low) / 10;
    ScrollTo(GetScrollPos(SB_HORZ) + (zDelta < 0 ? step : -step));
    return TRUE;
}

void COpenListPanel::OnDestroy()
{
    // Before the base, while the window that owns the timer still exists.
    StopHold();
    CPaintedPanel::OnDestroy();
}
