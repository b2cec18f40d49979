#include "PaintedShow.h"

#include "framework/win/AfxWnd.h"

namespace {

BOOL MakeBitmap(ShowBitmapMaker make, CBitmap& bitmap, CDC& like, int width, int height)
{
    return make ? make(bitmap, like, width, height) : bitmap.CreateCompatibleBitmap(&like, width, height);
}

// With no picture to copy, the window and its children are left to paint
// themselves, as any window shown does; false.
bool ShowPlainly(HWND wnd)
{
    ::SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return false;
}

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

// Where the windows of one tree are drawn, each first into a scratch
// bitmap with its client origin at (0, 0) and clipped to its client area,
// as a paint of its own would give it: controls that clip to their client
// rectangle in device units (the system's buttons, combo boxes, spin
// arrows) draw nothing into a context whose origin is moved. The scratch
// starts as what lies under the window already, for controls that draw
// over their parent.
class TreePrinter {
public:
    TreePrinter(HDC picture, HDC scratch, POINT top) : m_picture(picture), m_scratch(scratch), m_top(top) {}

    // `wnd` and its descendants, nothing outside `clip` (picture
    // coordinates).
    void Print(HWND wnd, const RECT& clip)
    {
        const POINT origin = ClientOrigin(wnd);
        const int x = origin.x - m_top.x, y = origin.y - m_top.y;
        RECT client = {};
        ::GetClientRect(wnd, &client);
        const int width = client.right, height = client.bottom;
        ::BitBlt(m_scratch, 0, 0, width, height, m_picture, x, y, SRCCOPY);
        const int saved = ::SaveDC(m_scratch);
        ::IntersectClipRect(m_scratch, 0, 0, width, height);
        ::SendMessageW(wnd, WM_ERASEBKGND, WPARAM(m_scratch), 0);
        ::SendMessageW(wnd, WM_PRINTCLIENT, WPARAM(m_scratch), PRF_CLIENT);
        ::RestoreDC(m_scratch, saved);
        const int kept = ::SaveDC(m_picture);
        ::IntersectClipRect(m_picture, clip.left, clip.top, clip.right, clip.bottom);
        ::BitBlt(m_picture, x, y, width, height, m_scratch, 0, 0, SRCCOPY);
        ::RestoreDC(m_picture, kept);
        // In the order the system paints them: where siblings overlap, the
        // lower one in the z-order paints last and shows.
        for (HWND child = ::GetWindow(wnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!(::GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE)) continue;
            RECT outer = {};
            ::GetWindowRect(child, &outer);
            ::OffsetRect(&outer, -m_top.x, -m_top.y);
            RECT inner = {};
            ::GetClientRect(child, &inner);
            const POINT at = ClientOrigin(child);
            ::OffsetRect(&inner, at.x - m_top.x, at.y - m_top.y);
            RECT within = {};
            if (!::IntersectRect(&within, &outer, &clip)) continue;
            const int border = ::SaveDC(m_picture);
            ::IntersectClipRect(m_picture, within.left, within.top, within.right, within.bottom);
            DrawBorder(child, m_picture, outer);
            ::RestoreDC(m_picture, border);
            if (::IntersectRect(&within, &inner, &clip)) Print(child, within);
        }
    }

private:
    HDC m_picture;
    HDC m_scratch;
    POINT m_top;
};

}  // namespace

bool PrintWindowTree(CWnd& window, CDC& dc, ShowBitmapMaker make)
{
    if (!window.m_hWnd) return false;
    RECT client = {};
    ::GetClientRect(window.m_hWnd, &client);
    // Every descendant lies within the window's client area: one scratch
    // of its size serves them all.
    CBitmap scratch;
    CDC scratchDC;
    if (client.right <= 0 || client.bottom <= 0 || !MakeBitmap(make, scratch, dc, client.right, client.bottom) ||
        !scratchDC.CreateCompatibleDC(&dc))
        return false;
    CDCSelect keep(scratchDC, scratch);
    TreePrinter(dc.m_hDC, scratchDC.m_hDC, ClientOrigin(window.m_hWnd)).Print(window.m_hWnd, client);
    return true;
}

bool ShowPainted(CWnd& window, ShowBitmapMaker make)
{
    if (!window.m_hWnd) return false;
    const HWND wnd = window.m_hWnd;
    CRect client;
    ::GetClientRect(wnd, &client);
    CBitmap picture;
    CDC memory;
    {
        CClientDC screen(nullptr);
        if (client.IsRectEmpty() || !MakeBitmap(make, picture, screen, client.Width(), client.Height()) ||
            !memory.CreateCompatibleDC(&screen))
            return ShowPlainly(wnd);
    }
    CDCSelect keep(memory, picture);
    if (!PrintWindowTree(window, memory, make)) return ShowPlainly(wnd);
    // No erase on showing: the copy covers the window and its children.
    ::SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_DEFERERASE);
    if (HDC dc = ::GetDCEx(wnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS)) {
        ::BitBlt(dc, 0, 0, client.Width(), client.Height(), memory.m_hDC, 0, 0, SRCCOPY);
        ::ReleaseDC(wnd, dc);
    }
    // What they would paint now is on the screen: only the borders are left,
    // and the system's combo boxes, whose printed look lacks the text of a
    // list drawn by its owner: they paint again over a look that already
    // holds their place.
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_VALIDATE | RDW_NOERASE | RDW_NOINTERNALPAINT | RDW_ALLCHILDREN);
    ::EnumChildWindows(
        wnd,
        [](HWND child, LPARAM) -> BOOL {
            wchar_t name[16] = {};
            ::GetClassNameW(child, name, 16);
            if (::lstrcmpiW(name, L"ComboBox") == 0)
                ::RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN);
            return TRUE;
        },
        0);
    return true;
}
