/*
 * Shows the document's undo records as a scrolling list under a title strip and steps through the
 * history when a row is clicked or an arrow key pressed. The list keeps no copy of the records:
 * painting and clicks read the layer stack directly, and the scroll bar's position, in pixels,
 * ties rows to points. The bar's range is worked out only in SetDocument, so that must be called
 * again when the number of records changes. The outer panel creates the list, skins its scroll bar
 * and hands the document on.
 */
#include "HistoryPanel.h"

#include "SideBarDlg.h"
#include "app/win/LangText.h"
#include "document/LayerUndoRecord.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "res/resource.h"
#include "sidebars/InfoPageRules.h"
#include "sidebars/LayerPageRules.h"
#include "skin/win/SkinScrollWnd.h"

#include <algorithm>

using namespace historylist;

namespace {

constexpr COLORREF kBackground = 0xF3F3F3;
// A COLORREF holds blue in its high byte and red in its low one, so this is red 0x41, green 0x8E,
// blue 0xDA: a blue.
constexpr COLORREF kCurrentRow = 0xDA8E41;
constexpr COLORREF kLaterText = 0x999999;
constexpr UINT kListId = 1534;

}  // namespace

BEGIN_MESSAGE_MAP(CHistoryList, CPaintedPanel)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

void CHistoryList::SetDocument(CDemoDoc* doc)
{
    m_pDoc = doc;
    if (!m_hWnd) return;
    const int count = doc ? doc->m_layers.GetHistoryCount() : 0;
    if (!doc) {
        HideScrollBar();
    } else if (count > 0) {
        CRect client;
        GetClientRect(&client);
        // The position follows from the current history index, so each call, even with the same
        // document, drops the place the user had scrolled to.
        const ListScroll scroll =
            CenteredListScroll(count, kRowPitch, doc->m_layers.GetHistoryIndex(), client.Height());
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, scroll.max, UINT(scroll.page), scroll.pos, 0};
        SetScrollInfo(SB_VERT, &info, TRUE);
        ShowScrollBar(SB_VERT, TRUE);
    }
    Invalidate(FALSE);
}

void CHistoryList::HideScrollBar()
{
    // Hiding a bar does not reset its position, which painting and RowAt still read, so it is set
    // to 0 as well.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 1, 1, 0, 0};
    SetScrollInfo(SB_VERT, &info, TRUE);
    ShowScrollBar(SB_VERT, FALSE);
}

int CHistoryList::RowAt(CPoint client) const
{
    const int y = client.y + GetScrollPos(SB_VERT);
    // Negative values are caught first because integer division rounds towards zero and would give
    // row 0. The row has no upper limit here; a click below the last record is left to
    // PlanHistoryClick, which gets the count.
    return y < 0 ? -1 : y / kRowPitch;
}

void CHistoryList::PaintPanel(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, kBackground);
    const int count = m_pDoc ? m_pDoc->m_layers.GetHistoryCount() : 0;
    if (count == 0) {
        HideScrollBar();
        return;
    }
    const int current = m_pDoc->m_layers.GetHistoryIndex();
    const int scroll = GetScrollPos(SB_VERT);
    int record = scroll / kRowPitch;
    // The first row may be partly scrolled out: if the pitch were 20, a scroll of 50 would start
    // at record 2 with its top at -10 and its bottom at 10.
    CRect row(0, -(scroll % kRowPitch), client.Width(), kRowPitch - scroll % kRowPitch);
    POSITION pos = m_pDoc->m_layers.GetHistoryPosition(record);
    while (pos && row.top < client.bottom) {
        const CLayerUndoRecord* step = m_pDoc->m_layers.GetNextHistoryRecord(pos);
        COLORREF ink = record < current ? RGB(0, 0, 0) : kLaterText;
        if (record == current) {
            dc.FillSolidRect(&row, kCurrentRow);
            ink = RGB(255, 255, 255);
        }
        CRect text(row.left + kTextLeft, row.top, row.right, row.bottom);
        dc.SetTextColor(ink);
        dc.DrawText(step->m_strCaption, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        row.OffsetRect(0, kRowPitch);
        ++record;
    }
}

void CHistoryList::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    if (!m_pDoc) return;
    m_pressed = true;
    m_pressedRow = RowAt(point);
}

void CHistoryList::OnLButtonUp(UINT, CPoint point)
{
    if (!m_pressed) return;
    m_pressed = false;
    if (!m_pDoc) return;
    const int row = RowAt(point);
    const int pressed = m_pressedRow;
    m_pressedRow = -1;
    // A click counts only when press and release fall on the same row, so sliding off a row before
    // letting go cancels it.
    if (row != pressed) return;
    CLayerStack& layers = m_pDoc->m_layers;
    const HistoryClickPlan plan = PlanHistoryClick(layers.GetHistoryIndex(), row, layers.GetHistoryCount());
    // An empty plan leaves here, before the effect panel and the tool are closed for nothing.
    if (plan.noChain.empty()) return;
    m_pDoc->CloseEffectPanel();
    m_pDoc->ClearTool();
    RECT canvas;
    // Read before the steps, since they can change the canvas and the view update after them is
    // given the former rectangle.
    layers.GetCanvasRect(&canvas);
    for (int noChain : plan.noChain) {
        if (plan.undo)
            layers.Undo(noChain);
        else
            layers.Redo(noChain);
    }
    m_pDoc->UpdateViewsAfterHistorySteps(canvas);
    // With the history bit, so that every page follows (this list too).
    m_pDoc->NotifyFrame(kChangeImage);
    Invalidate(FALSE);
}

BOOL CHistoryList::PreTranslateMessage(MSG* pMsg)
{
    // Only keys meant for the list itself are taken, which is why a click gives it the focus; TRUE
    // keeps the key from being dispatched as well.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN)) {
        ForwardCommand(pMsg->wParam == VK_UP ? ID_EDIT_UNDO_STEP : ID_EDIT_REDO_STEP);
        return TRUE;
    }
    return CPaintedPanel::PreTranslateMessage(pMsg);
}

void CHistoryList::ScrollTo(int pos)
{
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(SB_VERT, &info);
    // The last position still fills the page: a range of 0 to 199 with a page of 50 ends at 150. A
    // page larger than the range gives nMin, which keeps the clamp's limits in order.
    const int last = std::max(info.nMin, info.nMax - std::max(0, int(info.nPage) - 1));
    SetScrollPos(SB_VERT, std::clamp(pos, info.nMin, last), TRUE);
    Invalidate(FALSE);
}

void CHistoryList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int pos = GetScrollPos(SB_VERT);
    switch (nSBCode) {
    case SB_LINEUP: ScrollTo(pos - 5); break;
    case SB_LINEDOWN: ScrollTo(pos + 1); break;
    case SB_THUMBTRACK: ScrollTo(int(nPos)); break;
    default: break;
    }
}

BOOL CHistoryList::OnMouseWheel(UINT, short zDelta, CPoint)
{
    int low = 0, high = 0;
    GetScrollRange(SB_VERT, &low, &high);
    // One wheel message moves a tenth of the range however large its delta: 40 pixels for a range
    // of 400.
    const int step = (high - low) / 10;
    ScrollTo(GetScrollPos(SB_VERT) + (zDelta < 0 ? step : -step));
    return TRUE;
}

BEGIN_MESSAGE_MAP(CHistoryPanel, CPaintedPanel)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CHistoryPanel::~CHistoryPanel() = default;

int CHistoryPanel::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPaintedPanel::OnCreate(lpCreateStruct) == -1) return -1;
    const CRect below(0, infopage::kStripHeight, std::max(1, int(lpCreateStruct->cx)),
                      std::max(infopage::kStripHeight + 1, int(lpCreateStruct->cy)));
    if (!m_list.CreatePanel(below, this, kListId, WS_VSCROLL)) return -1;
    if (m_scrollBitmap.LoadBitmap(IDB_SCROLLSKIN)) {
        auto* frame = new CSkinScrollWnd;
        // Once skinned, the list sits inside the frame, so OnSize moves the frame in its place;
        // without the bitmap the list keeps its plain scroll bar.
        if (frame->SkinWndScroll(&m_list, m_scrollBitmap)) m_pScrollFrame = frame;
    }
    return 0;
}

void CHistoryPanel::OnDestroy()
{
    // A parent gets WM_DESTROY before its children are destroyed, so the list still exists here to
    // have its skin removed.
    if (m_pScrollFrame) UnskinWndScroll(&m_list);
    m_pScrollFrame = nullptr;
    CPaintedPanel::OnDestroy();
}

void CHistoryPanel::OnSize(UINT nType, int cx, int cy)
{
    CPaintedPanel::OnSize(nType, cx, cy);
    const int height = std::max(0, cy - infopage::kStripHeight);
    if (m_pScrollFrame)
        m_pScrollFrame->MoveWindow(0, infopage::kStripHeight, cx, height, TRUE);
    else if (m_list.m_hWnd)
        m_list.MoveWindow(0, infopage::kStripHeight, cx, height, TRUE);
}

void CHistoryPanel::SetDocument(CDemoDoc* doc)
{
    m_pDoc = doc;
    m_list.SetDocument(doc);
    if (m_hWnd) Invalidate(FALSE);
}

void CHistoryPanel::PaintPanel(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    CString title = g_messageText.GetText(L"InfoBar8");
    // The text serves as the format string and must take exactly one integer, the number of
    // records.
    if (m_pDoc) title.Format(g_messageText.GetText(L"InfoBar9"), m_pDoc->m_layers.GetHistoryCount());
    // The history has no close box.
    PaintTitleStrip(dc, client.Width(), title, -1);
}
