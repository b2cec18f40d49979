/*
 * Binds the skinned header to the list view's own header window, whether the list was created or
 * attached to an existing window, and passes the list's enabled state on to it. Dragging a
 * scroll-bar thumb is handled in WindowProc ahead of the base class; other messages reach it
 * unchanged.
 */
#include "ListCtrlZT.h"

#include "skin/ListHeaderLogic.h"

IMPLEMENT_DYNCREATE(CListCtrlZT, CListCtrl)

BEGIN_MESSAGE_MAP(CListCtrlZT, CListCtrl)
    ON_WM_CREATE()
    ON_WM_ENABLE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CListCtrlZT::CListCtrlZT() = default;

CListCtrlZT::~CListCtrlZT() = default;

void CListCtrlZT::SkinHeader()
{
    // PreSubclassWindow and OnCreate both come here, so a header bound earlier is kept. While the
    // list has no header yet, LVM_GETHEADER gives null and nothing is bound.
    if (m_header.m_hWnd) return;
    if (HWND header = (HWND)SendMessage(LVM_GETHEADER)) m_header.SubclassWindow(header);
}

void CListCtrlZT::PreSubclassWindow()
{
    SkinHeader();
    CListCtrl::PreSubclassWindow();
}

// A list created rather than bound gets its header once the list exists.
int CListCtrlZT::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListCtrl::OnCreate(lpCreateStruct) == -1) return -1;
    SkinHeader();
    return 0;
}

void CListCtrlZT::OnEnable(BOOL bEnable)
{
    CListCtrl::OnEnable(bEnable);
    if (m_header.m_hWnd) m_header.EnableWindow(bEnable);
}

BOOL CListCtrlZT::OnEraseBkgnd(CDC* pDC)
{
    Invalidate(FALSE);
    return CListCtrl::OnEraseBkgnd(pDC);
}

// The thumb's position is the bar's track position, which keeps all 32
// bits (the message's high word holds only 16).
bool CListCtrlZT::ScrollToThumb(UINT message)
{
    const bool vertical = message == WM_VSCROLL;
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS};
    if (!::GetScrollInfo(m_hWnd, vertical ? SB_VERT : SB_HORZ, &si)) return false;
    ListScrollInfo bar;
    bar.max = si.nMax, bar.page = si.nPage, bar.pos = si.nPos;
    CRect client;
    GetClientRect(&client);
    // LVM_SCROLL moves by an amount, not to a place, so the track position must first become a
    // distance in pixels.
    const int pixels = ListThumbScrollPixels(bar, si.nTrackPos, vertical ? client.bottom : client.right);
    SendMessage(LVM_SCROLL, vertical ? 0 : pixels, vertical ? pixels : 0);
    return true;
}

LRESULT CListCtrlZT::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_VSCROLL || message == WM_HSCROLL) &&
        (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_THUMBPOSITION) && ScrollToThumb(message))
        return 1;
    return CListCtrl::WindowProc(message, wParam, lParam);
}
