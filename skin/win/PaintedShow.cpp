#include "PaintedShow.h"

#include "framework/win/AfxWnd.h"

namespace {

POINT ClientOrigin(HWND wnd)
{
    POINT origin = {0, 0};
    ::ClientToScreen(wnd, &origin);
    return origin;
}

// The frame a child's border styles give its non-client area, which no
// WM_PRINTCLIENT draws.
void DrawBorder(HWND wnd, HDC dc, RECT outer)
{
    const LONG_PTR style = ::GetWindowLongPtrW(wnd, GWL_STYLE);
    const LONG_PTR exStyle = ::GetWindowLongPtrW(wnd, GWL_EXSTYLE);
    if (exStyle & WS_EX_CLIENTEDGE) {
        ::DrawEdge(dc, &outer, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    } else if (exStyle & WS_EX_STATICEDGE) {
        ::DrawEdge(dc, &outer, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    if (style & WS_BORDER) ::FrameRect(dc, &outer, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}

// `wnd` and its descendants into dc, where the top window's client origin
// is `top` on the screen; nothing outside `clip` (dc coordinates).
void PrintTree(HWND wnd, HDC dc, POINT top, const RECT& clip)
{
    const POINT origin = ClientOrigin(wnd);
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    ::SetViewportOrgEx(dc, origin.x - top.x, origin.y - top.y, nullptr);
    ::SendMessageW(wnd, WM_ERASEBKGND, WPARAM(dc), 0);
    ::SendMessageW(wnd, WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT);
    ::RestoreDC(dc, saved);
    for (HWND child = ::GetWindow(::GetWindow(wnd, GW_CHILD), GW_HWNDLAST); child;
         child = ::GetWindow(child, GW_HWNDPREV)) {
        if (!(::GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE)) continue;
        RECT outer = {};
        ::GetWindowRect(child, &outer);
        ::OffsetRect(&outer, -top.x, -top.y);
        RECT inner = {};
        ::GetClientRect(child, &inner);
        const POINT at = ClientOrigin(child);
        ::OffsetRect(&inner, at.x - top.x, at.y - top.y);
        RECT within = {};
        if (!::IntersectRect(&within, &outer, &clip)) continue;
        const int kept = ::SaveDC(dc);
        ::IntersectClipRect(dc, within.left, within.top, within.right, within.bottom);
        DrawBorder(child, dc, outer);
        ::RestoreDC(dc, kept);
        if (::IntersectRect(&within, &inner, &clip)) PrintTree(child, dc, top, within);
    }
}

}  // namespace

void PrintWindowTree(CWnd& window, CDC& dc)
{
    if (!window.m_hWnd) return;
    RECT client = {};
    ::GetClientRect(window.m_hWnd, &client);
    PrintTree(window.m_hWnd, dc.m_hDC, ClientOrigin(window.m_hWnd), client);
}

bool ShowPainted(CWnd& window)
{
    if (!window.m_hWnd) return false;
    const HWND wnd = window.m_hWnd;
    const UINT show = SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW;
    CRect client;
    ::GetClientRect(wnd, &client);
    CBitmap picture;
    CDC memory;
    {
        CClientDC screen(nullptr);
        if (client.IsRectEmpty() || !picture.CreateCompatibleBitmap(&screen, client.Width(), client.Height()) ||
            !memory.CreateCompatibleDC(&screen)) {
            ::SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, show);
            return false;
        }
    }
    CDCSelect keep(memory, picture);
    PrintWindowTree(window, memory);
    // No erase on showing: the copy covers the window and its children.
    ::SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, show | SWP_DEFERERASE);
    if (HDC dc = ::GetDCEx(wnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS)) {
        ::BitBlt(dc, 0, 0, client.Width(), client.Height(), memory.m_hDC, 0, 0, SRCCOPY);
        ::ReleaseDC(wnd, dc);
    }
    // What they would paint now is on the screen: only the borders are left.
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_VALIDATE | RDW_NOERASE | RDW_NOINTERNALPAINT | RDW_ALLCHILDREN);
    return true;
}
