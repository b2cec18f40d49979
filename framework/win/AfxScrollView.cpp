/*
 * Scrolls a view whose content is larger than its window. SetScrollSizes stores the content, page
 * and line sizes in device pixels, and UpdateBars combines them with the client size to set the
 * bars' visibility, range and position. Bar messages and the mouse wheel become pixel offsets for
 * OnScrollBy, which limits them, shifts the window's pixels and moves the bars. The bars
 * themselves hold the current position, and OnPrepareDC reads it back to place the drawing origin.
 */
#include "win/AfxWin.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNAMIC(CScrollView, CView)

// ----------------------------------------------------------- CScrollView ---

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CScrollView::CScrollView() {}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    auto toDevice = [&](SIZE s) {
        // In MM_TEXT a logical unit is a pixel, so no conversion is needed.
        if (nMapMode == MM_TEXT) return CSize(s);
        HDC hdc = ::GetDC(nullptr);
        ::SetMapMode(hdc, nMapMode);
        POINT p = {s.cx, s.cy};
        ::LPtoDP(hdc, &p, 1);
        ::ReleaseDC(nullptr, hdc);
        // The metric and English modes have y pointing up, so a positive height converts to a
        // negative one; sizes are kept positive.
        return CSize(abs(p.x), abs(p.y));
    };
    m_totalDev = toDevice(sizeTotal);
    m_pageDev = toDevice(sizePage);
    m_lineDev = toDevice(sizeLine);
    // A zero size, as in sizeDefault, selects a default: content 1000 wide gives a page of 100 and
    // a line of 10.
    if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
    // Sizes may be set before the window exists; OnSize updates the bars later.
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

CPoint CScrollView::GetDeviceScrollPosition() const {
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const {
    CPoint pt = GetDeviceScrollPosition();
    // In modes with y pointing up the resulting y is zero or negative, as drawing coordinates are
    // there.
    if (m_nMapMode != MM_TEXT) {
        HDC hdc = ::GetDC(nullptr);
        ::SetMapMode(hdc, m_nMapMode);
        ::DPtoLP(hdc, &pt, 1);
        ::ReleaseDC(nullptr, hdc);
    }
    return pt;
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const {
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

void CScrollView::UpdateBars() {
    // Showing or hiding a bar changes the client area and sends WM_SIZE, which leads back here
    // through OnSize; the flag stops that recursion.
    if (m_bInsideUpdate || !m_hWnd) return;
    m_bInsideUpdate = TRUE;
    CRect rc;
    GetClientRect(&rc);
    CSize client = rc.Size();
    DWORD style = GetStyle();
    CSize sb(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
    // Visible bars are added back, so the decision starts from the area without bars and does not
    // depend on their present state.
    if (style & WS_VSCROLL) client.cx += sb.cx;
    if (style & WS_HSCROLL) client.cy += sb.cy;
    bool needH = m_totalDev.cx > client.cx, needV = m_totalDev.cy > client.cy;
    // One bar takes room from the other direction and can make the second necessary. With 17-pixel
    // bars, an area of 300 x 200 and content of 300 x 250, the height needs a vertical bar, which
    // leaves 283 of width, so a horizontal bar is needed too.
    if (needH && !needV) needV = m_totalDev.cy > client.cy - sb.cy;
    if (needV && !needH) needH = m_totalDev.cx > client.cx - sb.cx;
    CSize avail = client;
    if (needV) avail.cx -= sb.cx;
    if (needH) avail.cy -= sb.cy;
    CPoint old = GetDeviceScrollPosition();
    CPoint pos = old;
    // A window that has grown may leave the old position past the end, so it is pulled back. In
    // the example above the largest x is 300 - 283 = 17.
    pos.x = needH ? std::max(0, std::min((int)pos.x, (int)(m_totalDev.cx - avail.cx))) : 0;
    pos.y = needV ? std::max(0, std::min((int)pos.y, (int)(m_totalDev.cy - avail.cy))) : 0;
    SCROLLINFO si = {};
    si.fMask = SIF_PAGE | SIF_RANGE | SIF_POS;
    si.nMin = 0;
    // Windows limits the position to nMax - nPage + 1, so a range ending at total - 1 gives total
    // minus visible: 299 - 283 + 1 = 17.
    si.nMax = needH ? m_totalDev.cx - 1 : 0;
    si.nPage = needH ? (UINT)avail.cx : 0;
    si.nPos = pos.x;
    SetScrollInfo(SB_HORZ, &si, TRUE);
    si.nMax = needV ? m_totalDev.cy - 1 : 0;
    si.nPage = needV ? (UINT)avail.cy : 0;
    si.nPos = pos.y;
    SetScrollInfo(SB_VERT, &si, TRUE);
    ShowScrollBar(SB_HORZ, needH);
    ShowScrollBar(SB_VERT, needV);
    // The pixels move against the position: going from 100 to 70 shifts them by +30.
    if (pos != old) ScrollWindow(old.x - pos.x, old.y - pos.y);
    m_bInsideUpdate = FALSE;
}

void CScrollView::ScrollToPosition(POINT pt) {
    if (m_nMapMode != MM_TEXT) {
        HDC hdc = ::GetDC(nullptr);
        ::SetMapMode(hdc, m_nMapMode);
        ::LPtoDP(hdc, &pt, 1);
        ::ReleaseDC(nullptr, hdc);
        // Undoes the sign that GetScrollPosition gives y in modes with y pointing up, so its
        // result can be passed back here.
        pt.y = abs(pt.y);
    }
    int xMax = GetScrollLimit(SB_HORZ), yMax = GetScrollLimit(SB_VERT);
    pt.x = std::max(0, std::min((int)pt.x, xMax));
    pt.y = std::max(0, std::min((int)pt.y, yMax));
    CPoint old = GetDeviceScrollPosition();
    SetScrollPos(SB_HORZ, pt.x);
    SetScrollPos(SB_VERT, pt.y);
    ScrollWindow(old.x - pt.x, old.y - pt.y);
}

void CScrollView::SetScaleToFitSize(SIZE sizeTotal) {
    m_totalLog = sizeTotal;
    m_nMapMode = MM_TEXT;
    m_totalDev = m_pageDev = m_lineDev = CSize(0, 0);
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush) {
    CRect rc;
    GetClientRect(&rc);
    CPoint pos = GetDeviceScrollPosition();
    // The content's rectangle in client pixels. The fills use the same units, so pDC must map
    // logical units to client pixels without the shifted origin that OnPrepareDC sets.
    CRect inside(CPoint(-pos.x, -pos.y), m_totalDev);
    if (inside.right < rc.right) {
        CRect r(std::max(inside.right, rc.left), rc.top, rc.right, rc.bottom);
        ::FillRect(pDC->m_hDC, &r, (HBRUSH)pBrush->m_hObject);
    }
    if (inside.bottom < rc.bottom) {
        // The bottom strip stops where the right one begins. Content of 250 x 200 in a 400 x 300
        // client fills x 250 to 400 at full height, then x 0 to 250 from y 200 down.
        CRect r(rc.left, std::max(inside.bottom, rc.top), std::min(inside.right, rc.right), rc.bottom);
        ::FillRect(pDC->m_hDC, &r, (HBRUSH)pBrush->m_hObject);
    }
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly) {
    CFrameWnd* pFrame = GetParentFrame();
    if (!pFrame) return;
    // The window size that would show all content without bars, borders included; the frame
    // changes by its difference from the frame's client area.
    CRect rcView(CPoint(0, 0), m_totalDev);
    ::AdjustWindowRectEx(&rcView, GetStyle() & ~(WS_HSCROLL | WS_VSCROLL), FALSE, GetExStyle());
    CRect rcFrameClient;
    pFrame->GetClientRect(&rcFrameClient);
    CSize grow(rcView.Width() - rcFrameClient.Width(), rcView.Height() - rcFrameClient.Height());
    if (bShrinkOnly) {
        // Growth is cut to zero for each direction on its own: a difference of -100 x 50 becomes
        // -100 x 0.
        grow.cx = std::min((int)grow.cx, 0);
        grow.cy = std::min((int)grow.cy, 0);
    }
    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.Width() + grow.cx, rcFrame.Height() + grow.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    pDC->SetMapMode(m_nMapMode);
    CPoint org(0, 0);
    // A printed page starts at the device origin, wherever the window is scrolled to.
    if (!pDC->IsPrinting()) {
        // At position 50 the origin is -50, which puts content pixel 50 at the client's edge.
        org = -GetDeviceScrollPosition();
        if (m_bCenter) {
            CRect rc;
            GetClientRect(&rc);
            // Content smaller than the client has no scroll offset in that direction, so centring
            // replaces the origin: 200 in 500 starts at 150.
            if (m_totalDev.cx < rc.Width()) org.x = (rc.Width() - m_totalDev.cx) / 2;
            if (m_totalDev.cy < rc.Height()) org.y = (rc.Height() - m_totalDev.cy) / 2;
        }
    }
    pDC->SetViewportOrg(org);
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
    int x = GetScrollPos(SB_HORZ), xOrig = x;
    int y = GetScrollPos(SB_VERT), yOrig = y;
    // The message carries 16 bits of position, so 70000 would arrive as 4464; the track position
    // from GetScrollInfo is 32 bits wide. nPos is the fallback.
    auto track = [&](int bar) {
        SCROLLINFO si = {};
        return GetScrollInfo(bar, &si, SIF_TRACKPOS) ? si.nTrackPos : (int)nPos;
    };
    // The low byte holds the horizontal code and the high byte the vertical one; 0xFF falls to
    // default and leaves that direction still.
    switch (LOBYTE(nScrollCode)) {
    case SB_TOP: x = 0; break;
    case SB_BOTTOM: x = INT_MAX; break;
    case SB_LINEUP: x -= m_lineDev.cx; break;
    case SB_LINEDOWN: x += m_lineDev.cx; break;
    case SB_PAGEUP: x -= m_pageDev.cx; break;
    case SB_PAGEDOWN: x += m_pageDev.cx; break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: x = track(SB_HORZ); break;
    default: break;
    }
    switch (HIBYTE(nScrollCode)) {
    case SB_TOP: y = 0; break;
    case SB_BOTTOM: y = INT_MAX; break;
    case SB_LINEUP: y -= m_lineDev.cy; break;
    case SB_LINEDOWN: y += m_lineDev.cy; break;
    case SB_PAGEUP: y -= m_pageDev.cy; break;
    case SB_PAGEDOWN: y += m_pageDev.cy; break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: y = track(SB_VERT); break;
    default: break;
    }
    // SB_BOTTOM sets INT_MAX as a target, so the difference is taken in 64 bits and cut to half
    // the int range, leaving room for OnScrollBy to add the position.
    long long dx = (long long)x - xOrig, dy = (long long)y - yOrig;
    CSize by((int)std::max<long long>(std::min<long long>(dx, INT_MAX / 2), -INT_MAX / 2),
             (int)std::max<long long>(std::min<long long>(dy, INT_MAX / 2), -INT_MAX / 2));
    BOOL bResult = OnScrollBy(by, bDoScroll);
    if (bResult && bDoScroll) UpdateWindow();
    return bResult;
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    DWORD style = GetStyle();
    // A direction without a visible bar does not scroll.
    if (!(style & WS_VSCROLL)) sizeScroll.cy = 0;
    if (!(style & WS_HSCROLL)) sizeScroll.cx = 0;
    int xOrig = GetScrollPos(SB_HORZ), yOrig = GetScrollPos(SB_VERT);
    // At position 90 with a limit of 100, a request for 30 ends at 100 and moves 10.
    int x = std::max(0, std::min(xOrig + (int)sizeScroll.cx, GetScrollLimit(SB_HORZ)));
    int y = std::max(0, std::min(yOrig + (int)sizeScroll.cy, GetScrollLimit(SB_VERT)));
    // FALSE tells callers that nothing would move; with bDoScroll off, the result is a test that
    // changes nothing.
    if (x == xOrig && y == yOrig) return FALSE;
    if (bDoScroll) {
        ScrollWindow(xOrig - x, yOrig - y);
        if (x != xOrig) SetScrollPos(SB_HORZ, x);
        if (y != yOrig) SetScrollPos(SB_VERT, y);
    }
    return TRUE;
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // A non-null pScrollBar is a scroll bar control, not the window's own bar, and goes to the
    // base class.
    if (pScrollBar) {
        CView::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar) {
        CView::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint) {
    if (nFlags & (MK_SHIFT | MK_CONTROL)) return FALSE;
    DWORD style = GetStyle();
    // The wheel prefers the vertical bar and turns to the horizontal one when there is no other.
    bool vert = (style & WS_VSCROLL) != 0;
    if (!vert && !(style & WS_HSCROLL)) return FALSE;
    // Stays at 3 if the system setting cannot be read.
    UINT lines = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    int page = vert ? m_pageDev.cy : m_pageDev.cx;
    int line = vert ? m_lineDev.cy : m_lineDev.cx;
    int disp;
    if (lines == WHEEL_PAGESCROLL) disp = zDelta > 0 ? -page : page;
    else {
        // A positive delta moves towards the start. One notch of 120 at 3 lines of 20 pixels gives
        // -60, and a delta of 30 gives -15.
        disp = ::MulDiv(-zDelta, (int)lines * line, WHEEL_DELTA);
        // One message moves at most a page, so fast turning does not skip content: 120 pixels with
        // a page of 100 becomes 100.
        disp = std::max(-page, std::min(disp, page));
    }
    BOOL moved = OnScrollBy(vert ? CSize(0, disp) : CSize(disp, 0), TRUE);
    if (moved) UpdateWindow();
    return moved;
}
