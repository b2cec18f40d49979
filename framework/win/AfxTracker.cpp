/*
 * Draws a selection rectangle with its handles, tells which part of it a point hits, and runs a
 * modal mouse loop that moves or resizes it. Drawing and hit testing share GetHandleMask and
 * GetHandleRect, so a handle that is not shown cannot be hit. MoversOf turns a hit code into the
 * sides that move, and TrackHandle adds the mouse distance to those sides. m_rect may be inverted
 * during a drag, so the geometry works on normalized copies.
 */
#include "win/AfxWin.h"

#include <algorithm>

namespace {

// Which sides a hit moves: left, top, right, bottom.
struct Movers {
    bool l, t, r, b;
};

Movers MoversOf(int nHandle) {
    switch (nHandle) {
    case CRectTracker::hitTopLeft: return {true, true, false, false};
    case CRectTracker::hitTopRight: return {false, true, true, false};
    case CRectTracker::hitBottomRight: return {false, false, true, true};
    case CRectTracker::hitBottomLeft: return {true, false, false, true};
    case CRectTracker::hitTop: return {false, true, false, false};
    case CRectTracker::hitRight: return {false, false, true, false};
    case CRectTracker::hitBottom: return {false, false, false, true};
    case CRectTracker::hitLeft: return {true, false, false, false};
    default: return {true, true, true, true};  // the middle moves everything
    }
}

LPCWSTR CursorOf(int nHit) {
    switch (nHit) {
    case CRectTracker::hitTopLeft: case CRectTracker::hitBottomRight: return IDC_SIZENWSE;
    case CRectTracker::hitTopRight: case CRectTracker::hitBottomLeft: return IDC_SIZENESW;
    case CRectTracker::hitTop: case CRectTracker::hitBottom: return IDC_SIZENS;
    case CRectTracker::hitLeft: case CRectTracker::hitRight: return IDC_SIZEWE;
    default: return IDC_SIZEALL;
    }
}

}  // namespace

UINT CRectTracker::GetHandleMask() const {
    CRect r(m_rect);
    r.NormalizeRect();
    int size = GetHandleSize(&r) * 3;
    UINT mask = 0x0F;  // the corners always
    // Top and bottom handles sit midway along the width, so the width decides them, and the height
    // decides left and right. With a handle size of 5 the limit is 15: a width of 16 shows them,
    // 15 does not.
    if (r.Width() > size) mask |= (1 << hitTop) | (1 << hitBottom);
    if (r.Height() > size) mask |= (1 << hitLeft) | (1 << hitRight);
    return mask;
}

void CRectTracker::GetHandleRect(int nHandle, CRect* pHandleRect) const {
    CRect r(m_rect);
    r.NormalizeRect();
    int size = GetHandleSize(&r);
    // Outside handles sit just outside the lines (the right and bottom lines
    // are on right and bottom), inside ones just inside, over the lines.
    bool outside = (m_nStyle & resizeOutside) != 0;
    int x = 0, y = 0;
    Movers m = MoversOf(nHandle);
    // For left 10, right 50 and size 5, inside handles span 10 to 15 and 46 to 51, and a centred
    // one starts at (10 + 50 - 5) / 2 = 27; outside ones span 5 to 10 and 51 to 56.
    if (m.l) x = outside ? r.left - size : r.left;
    else if (m.r) x = outside ? r.right + 1 : r.right + 1 - size;
    else x = (r.left + r.right - size) / 2;
    if (m.t) y = outside ? r.top - size : r.top;
    else if (m.b) y = outside ? r.bottom + 1 : r.bottom + 1 - size;
    else y = (r.top + r.bottom - size) / 2;
    pHandleRect->SetRect(x, y, x + size, y + size);
}

void CRectTracker::GetTrueRect(LPRECT lpTrueRect) const {
    CRect r(m_rect);
    r.NormalizeRect();
    // Outside handles and the hatched ring both reach one handle size beyond the rectangle: 10 to
    // 50 with size 5 gives 5 to 56 once the last pixel is added.
    int grow = (m_nStyle & (resizeOutside | hatchedBorder)) ? GetHandleSize(&r) : 0;
    r.InflateRect(grow, grow);
    r.right += 1;  // the lines' last pixel
    r.bottom += 1;
    *lpTrueRect = r;
}

void CRectTracker::Draw(CDC* pDC) const {
    CRect r(m_rect);
    r.NormalizeRect();
    HDC hdc = pDC->m_hDC;
    int saved = ::SaveDC(hdc);
    if (m_nStyle & (solidLine | dottedLine)) {
        // Dotted wins when both line styles are set. Rectangle stops one pixel short of its right
        // and bottom arguments, hence the + 1 in the call.
        CPen pen((m_nStyle & dottedLine) ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
        ::SelectObject(hdc, pen.m_hObject);
        ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
        ::SetBkColor(hdc, RGB(255, 255, 255));
        ::Rectangle(hdc, r.left, r.top, r.right + 1, r.bottom + 1);
        ::RestoreDC(hdc, saved);
        // The restore just done took the pen out of the context before the CPen leaves scope; a
        // new save is needed to pair with the last RestoreDC.
        saved = ::SaveDC(hdc);
    }
    if (m_nStyle & (hatchInside | hatchedBorder)) {
        CBrush hatch(HS_BDIAGONAL, RGB(0, 0, 0));
        ::SetBkMode(hdc, TRANSPARENT);
        if (m_nStyle & hatchInside) ::FillRect(hdc, &r, (HBRUSH)hatch.m_hObject);
        if (m_nStyle & hatchedBorder) {
            int size = GetHandleSize(&r);
            CRect outer(r);
            outer.InflateRect(size, size);
            CRgn ring, inner;
            ring.CreateRectRgnIndirect(&outer);
            inner.CreateRectRgnIndirect(&r);
            ring.CombineRgn(&ring, &inner, RGN_DIFF);
            ::FillRgn(hdc, (HRGN)ring.m_hObject, (HBRUSH)hatch.m_hObject);
        }
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i))) continue;
            CRect h;
            GetHandleRect(i, &h);
            ::FillRect(hdc, &h, (HBRUSH)::GetStockObject(BLACK_BRUSH));
        }
    }
    ::RestoreDC(hdc, saved);
}

int CRectTracker::HitTest(CPoint point) const {
    if (m_nStyle & (resizeInside | resizeOutside)) {
        UINT mask = GetHandleMask();
        // Handles come before the inside, because inside handles lie over it. Corners have the
        // lower numbers, so they win where handles overlap.
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i))) continue;
            CRect h;
            GetHandleRect(i, &h);
            if (h.PtInRect(point)) return NormalizeHit(i);
        }
    }
    CRect r(m_rect);
    r.NormalizeRect();
    // The lines are part of the inside.
    r.right += 1;
    r.bottom += 1;
    return r.PtInRect(point) ? hitMiddle : hitNothing;
}

// Handles are placed on the normalized rectangle, but dragging changes m_rect's own sides. With
// right < left, hitTopLeft {l, t} becomes {r, t} and returns hitTopRight, since the visible left
// side is then m_rect.right.
int CRectTracker::NormalizeHit(int nHandle) const {
    if (nHandle < 0 || nHandle == hitMiddle) return nHandle;
    Movers m = MoversOf(nHandle);
    if (m_rect.right < m_rect.left) std::swap(m.l, m.r);
    if (m_rect.bottom < m_rect.top) std::swap(m.t, m.b);
    for (int i = 0; i < 8; ++i) {
        Movers k = MoversOf(i);
        if (k.l == m.l && k.t == m.t && k.r == m.r && k.b == m.b) return i;
    }
    return nHandle;
}

BOOL CRectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) const {
    if (nHitTest != HTCLIENT || !pWnd) return FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    pWnd->ScreenToClient(&pt);
    int hit = HitTest(pt);
    if (hit < 0) return FALSE;
    ::SetCursor(::LoadCursorW(nullptr, CursorOf(hit)));
    return TRUE;
}

void CRectTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd*) {
    CRect r(*lpRect);
    r.NormalizeRect();
    if (pWndClipTo) {
        CRect clip;
        pWndClipTo->GetClientRect(&clip);
        r.IntersectRect(&r, &clip);
    }
    ::DrawFocusRect(pDC->m_hDC, &r);
}

BOOL CRectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo) {
    int hit = HitTest(point);
    if (hit < 0) return FALSE;
    return TrackHandle(hit, pWnd, point, pWndClipTo, bAllowInvert);
}

BOOL CRectTracker::TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert) {
    // An empty rectangle whose bottom-right corner follows the mouse, so point stays as the fixed
    // corner. This is also what a cancelled run leaves in m_rect.
    m_rect.SetRect(point.x, point.y, point.x, point.y);
    if (!TrackHandle(hitBottomRight, pWnd, point, nullptr, bAllowInvert)) return FALSE;
    CRect r(m_rect);
    // IsRectEmpty counts an inverted rectangle as empty, so a drag up or to the left must be
    // normalized first.
    r.NormalizeRect();
    return !r.IsRectEmpty();
}

BOOL CRectTracker::TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo, BOOL bAllowInvert) {
    if (!pWnd || !pWnd->m_hWnd || ::GetCapture()) return FALSE;
    // Pending paints must land before the first XOR outline; painted later they would wipe parts
    // of it, and the erasing draw would then leave marks.
    pWnd->UpdateWindow();
    pWnd->SetCapture();
    const CRect rectSave(m_rect);
    const Movers m = MoversOf(nHandle);
    CClientDC dc(pWndClipTo ? pWndClipTo : pWnd);
    CRect drawn(m_rect);
    DrawTrackerRect(&drawn, pWndClipTo, &dc, pWnd);
    BOOL bCommitted = FALSE;
    for (;;) {
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage((int)msg.wParam);  // for the loop above
            break;
        }
        if (::GetCapture() != pWnd->m_hWnd) break;
        bool ends = false, cancels = false;
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            // The casts keep the sign: with the mouse captured, a position left of or above the
            // client area is negative.
            CPoint pt((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
            if (msg.hwnd != pWnd->m_hWnd) ::MapWindowPoints(msg.hwnd, pWnd->m_hWnd, &pt, 1);
            CSize d = pt - point;
            // Each step starts from the saved rectangle and the whole distance from point, so
            // clamping in one step does not add up in the next.
            CRect r(rectSave);
            if (m.l) r.left += d.cx;
            if (m.t) r.top += d.cy;
            if (m.r) r.right += d.cx;
            if (m.b) r.bottom += d.cy;
            if (nHandle != hitMiddle) {
                // The moving sides stop at the minimum size.
                if (m.r && r.right - r.left < m_sizeMin.cx && r.right >= r.left) r.right = r.left + m_sizeMin.cx;
                // With a minimum of 20 and the right side at 100, a left side dragged to 90 goes
                // back to 80. Once the sides have crossed, the test no longer applies.
                if (m.l && r.right - r.left < m_sizeMin.cx && r.right >= r.left) r.left = r.right - m_sizeMin.cx;
                if (m.b && r.bottom - r.top < m_sizeMin.cy && r.bottom >= r.top) r.bottom = r.top + m_sizeMin.cy;
                if (m.t && r.bottom - r.top < m_sizeMin.cy && r.bottom >= r.top) r.top = r.bottom - m_sizeMin.cy;
            }
            AdjustRect(nHandle, &r);
            if (r != m_rect) {
                // The old outline is erased before OnChangedRect runs, and drawn is read back from
                // m_rect afterwards, so an override that changes m_rect still gets a matching
                // outline.
                DrawTrackerRect(&drawn, pWndClipTo, &dc, pWnd);
                CRect old(m_rect);
                m_rect = r;
                OnChangedRect(old);
                drawn = m_rect;
                DrawTrackerRect(&drawn, pWndClipTo, &dc, pWnd);
            }
            ends = msg.message == WM_LBUTTONUP;
            break;
        }
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) cancels = true;
            break;
        case WM_RBUTTONDOWN:
            cancels = true;
            break;
        default:
            ::DispatchMessageW(&msg);
            break;
        }
        if (cancels) break;
        if (ends) {
            bCommitted = TRUE;
            break;
        }
    }
    DrawTrackerRect(&drawn, pWndClipTo, &dc, pWnd);
    if (::GetCapture() == pWnd->m_hWnd) ::ReleaseCapture();
    if (!bCommitted) {
        if (m_rect != rectSave) {
            CRect old(m_rect);
            m_rect = rectSave;
            OnChangedRect(old);
        }
        return FALSE;
    }
    if (!bAllowInvert) m_rect.NormalizeRect();
    return TRUE;
}
