/*
 * Drives a popup balloon with two timers. RelayEvent finds the registered control under the cursor
 * and passes its text and anchor to Show, which stores them and starts the show timer. That
 * timer's tick shapes, places and shows the window without activating it and starts the hide
 * check, which compares the cursor with m_anchor. The shape is measured from the current text,
 * font and icon both for the window region and for painting, so the two agree. Create has to come
 * first for a tip to appear.
 */
#include "BalloonTip.h"

BEGIN_MESSAGE_MAP(CBalloonTip, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kFill = 0xDDFFFF;
// Stored as the anchor while no tip is wanted, so that a later Show at the old place does not pass
// for a repeat.
const CPoint kHidden(-1, -1);

}  // namespace

CBalloonTip::CBalloonTip() : m_className(AfxRegisterWndClass(0)) {}

CBalloonTip::~CBalloonTip()
{
    // Done here, while the object is still a CBalloonTip, so that WM_DESTROY reaches OnDestroy.
    if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CBalloonTip::Create(CWnd* parent)
{
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, m_className, nullptr, WS_POPUP, 0, 0, 0, 0,
                  parent ? parent->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    m_font.DeleteObject();
    m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"宋体");
    return TRUE;
}

int CBalloonTip::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CBalloonTip::OnDestroy()
{
    if (m_timer) KillTimer(m_timer);
    CWnd::OnDestroy();
}

CPoint CBalloonTip::CursorPos() const
{
    POINT p = {};
    ::GetCursorPos(&p);
    return p;
}

void CBalloonTip::AddTool(CWnd* control, LPCTSTR text, HICON icon)
{
    if (!control || !control->GetSafeHwnd()) return;
    // Keyed by window handle because RelayEvent looks tools up by the window under the cursor; the
    // control must therefore have its window already. A null text is kept as an empty one.
    m_tools[control->GetSafeHwnd()] = Tool{text ? CString(text) : CString(), icon};
}

void CBalloonTip::StopTimers()
{
    if (!::IsWindow(m_hWnd)) return;
    KillTimer(kShowTimer);
    KillTimer(kHideTimer);
}

void CBalloonTip::Show(const CString& text, const POINT* anchor)
{
    if (anchor) {
        // Moves within one control give the same anchor each time. Returning here leaves the
        // running delay alone; restarting it at each move would hold the tip back until the mouse
        // rested.
        if (CPoint(*anchor) == m_anchor && text == m_text) return;
        m_anchor = *anchor;
    } else {
        m_anchor = CursorPos();
    }
    StopTimers();
    // The old balloon's size and region fit the old text, so it is hidden until the show timer has
    // shaped the new one.
    if (m_text != text && ::IsWindow(m_hWnd) && IsWindowVisible()) ShowWindow(SW_HIDE);
    m_text = text;
    if (::IsWindow(m_hWnd)) m_timer = SetTimer(kShowTimer, UINT(m_nShowDelay));
}

void CBalloonTip::Hide()
{
    m_anchor = kHidden;
    m_text.Empty();
    StopTimers();
    if (::IsWindow(m_hWnd)) ShowWindow(SW_HIDE);
}

void CBalloonTip::SetIcon(HICON icon)
{
    m_icon = icon;
    // Cleared first, so that without an icon, or when its data cannot be read, the shape reserves
    // no room for one.
    m_iconSize = CSize(0, 0);
    if (!icon) return;
    ICONINFO info = {};
    if (::GetIconInfo(icon, &info)) {
        // The hot spot of an icon is its centre.
        m_iconSize = CSize(int(info.xHotspot) * 2, int(info.yHotspot) * 2);
        // GetIconInfo hands out new bitmaps that the caller must delete, or each call would leak
        // them. The icon itself is not destroyed here and stays with its owner.
        if (info.hbmMask) ::DeleteObject(info.hbmMask);
        if (info.hbmColor) ::DeleteObject(info.hbmColor);
    }
    if (::IsWindow(m_hWnd)) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CBalloonTip::RelayEvent(const MSG* message)
{
    if (!message || message->message != WM_MOUSEMOVE) return;
    const CPoint cursor = CursorPos();
    if (cursor == m_anchor) return;
    HWND under = ::WindowFromPoint(cursor);
    const auto tool = under ? m_tools.find(under) : m_tools.end();
    if (tool == m_tools.end()) {
        Hide();
        return;
    }
    CRect rect;
    ::GetWindowRect(under, &rect);
    // A control from x = 100 to 180 gets its anchor at 140, on its top edge.
    const POINT anchor = m_anchorOffset ? POINT{rect.left + m_anchorOffset->x, rect.top + m_anchorOffset->y}
                                        : POINT{rect.left + rect.Width() / 2, rect.top};
    SetIcon(tool->second.icon);
    Show(tool->second.text, &anchor);
}

BalloonShape CBalloonTip::MeasureShape(CDC& dc)
{
    // DT_CALCRECT measures with the selected font, so this must be the one OnPaint draws with.
    CDCSelect font(dc, m_font);
    CRect extent(0, 0, 0, 0);
    dc.DrawText(m_text, &extent, DT_CALCRECT);
    return ShapeBalloon(extent.Size(), m_iconSize);
}

void CBalloonTip::MakeRegion(const BalloonShape& shape, CRgn& region) const
{
    CRgn tail;
    region.CreateRoundRectRgn(0, 0, shape.width, shape.height, kBalloonCorner, kBalloonCorner);
    tail.CreatePolygonRgn(shape.tail, 3, ALTERNATE);
    // Joined into one region, so that FrameRgn outlines balloon and tail together with no line
    // between them.
    region.CombineRgn(&region, &tail, RGN_OR);
}

void CBalloonTip::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kShowTimer) {
        // Windows timers repeat until killed; the show timer must fire only once.
        StopTimers();
        CClientDC dc(this);
        const BalloonShape shape = MeasureShape(dc);
        CRgn region;
        MakeRegion(shape, region);
        // The window owns the region from here on.
        SetWindowRgn((HRGN)region.Detach(), TRUE);
        const CPoint at = shape.PlaceAt(m_anchor);
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, at.x, at.y, shape.window.cx, shape.window.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        Invalidate(FALSE);
        if (m_nHideCheck > 0) m_timer = SetTimer(kHideTimer, UINT(m_nHideCheck));
    } else if (nIDEvent == kHideTimer) {
        KillTimer(kShowTimer);
        if (CursorPos() != m_anchor) {
            // Anchor and text are kept, so further moves over the same control count as a repeat
            // and do not bring the tip back until Hide or another tip replaces them.
            KillTimer(kHideTimer);
            ShowWindow(SW_HIDE);
        }
    }
    CWnd::OnTimer(nIDEvent);
}

void CBalloonTip::OnPaint()
{
    CPaintDC dc(this);
    const BalloonShape shape = MeasureShape(dc);
    CRgn region;
    // A second region for painting, since the one given to the window no longer belongs to this
    // code.
    MakeRegion(shape, region);
    CBrush fill, frame;
    fill.CreateSolidBrush(kFill);
    frame.CreateSolidBrush(::GetSysColor(COLOR_WINDOWTEXT));
    dc.FillRgn(&region, &fill);
    dc.FrameRgn(&region, &frame, 1, 1);
    CDCSelect font(dc, m_font);
    dc.SetBkMode(TRANSPARENT);
    CRect text = shape.text;
    dc.DrawText(m_text, &text, 0);
    if (m_icon)
        ::DrawIconEx(dc.m_hDC, shape.icon.x, shape.icon.y, m_icon, m_iconSize.cx, m_iconSize.cy, 0, nullptr, DI_NORMAL);
}
