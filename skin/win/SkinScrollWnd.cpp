/*
 * Builds a frame, a clip and two skinned bars around an existing window and keeps them in step
 * with it. SkinWndScroll moves the target into the clip and replaces its window procedure by
 * SkinScrollHook, which finds the frame through the target's user data. State then flows both
 * ways: Mirror copies the target's scroll info to a bar, and Relay sends a bar's request to the
 * target. m_relaying keeps the hook from reacting to messages the frame itself causes. The
 * target's code can end the frame during such a call, so the frame is looked up again afterwards.
 */
#include "SkinScrollWnd.h"

#include "ScrollSkinPaint.h"

#include <set>

IMPLEMENT_DYNCREATE(CSkinScrollWnd, CWnd)

BEGIN_MESSAGE_MAP(CSkinScrollWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_DESTROY()
    ON_MESSAGE(CSkinScrollWnd::WM_SKIN_RELAYOUT, OnRelayout)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kFrameStyle = WS_CHILD | 0x0100;
constexpr DWORD kToolFrameExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

// Frames alive now: a target's user data is trusted only when it names one.
std::set<const CSkinScrollWnd*>& LiveFrames()
{
    // Made at first use, so the set is ready for the first frame whatever the order of static
    // initialisation.
    static std::set<const CSkinScrollWnd*> frames;
    return frames;
}

bool IsLive(const CSkinScrollWnd* frame) { return LiveFrames().count(frame) != 0; }

SCROLLINFO ReadScrollInfo(HWND target, int bar)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    // The call fails for a window without scroll information; the zeros then stand for an empty
    // range.
    if (!::GetScrollInfo(target, bar, &si)) si.nMin = si.nMax = si.nPos = 0, si.nPage = 0;
    return si;
}

ScrollState StateOf(const SCROLLINFO& si)
{
    ScrollState st;
    st.min = si.nMin, st.max = si.nMax, st.page = si.nPage, st.pos = si.nPos;
    return st;
}

void GiveToBar(CSkinScrollBar& skin, SCROLLINFO si)
{
    si.fMask = SIF_PAGE | SIF_POS | SIF_RANGE;
    skin.SendMessage(SBM_SETSCROLLINFO, TRUE, (LPARAM)&si);
}

}  // namespace

LRESULT CALLBACK SkinScrollHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT CSkinScrollClip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool notification = message == WM_COMMAND || message == WM_NOTIFY || message == WM_DRAWITEM ||
                              message == WM_MEASUREITEM ||
                              (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
    // The clip's parent is the frame, and the frame's parent is the window the target came from.
    // Its result is returned as it is, since the colour messages, for one, answer with a brush.
    HWND frame = ::GetParent(m_hWnd);
    HWND owner = frame ? ::GetParent(frame) : nullptr;
    if (notification && owner) return ::SendMessageW(owner, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

CSkinScrollWnd::CSkinScrollWnd() { LiveFrames().insert(this); }

CSkinScrollWnd::~CSkinScrollWnd() { LiveFrames().erase(this); }

CSkinScrollWnd* CSkinScrollWnd::FromTarget(HWND target)
{
    if (!target || !::IsWindow(target)) return nullptr;
    // The slot may hold a value of the target's own, so the pointer is looked up among the live
    // frames before anything is read through it. A null m_savedProc means that the hook is not in
    // place yet or is already coming off.
    auto* frame = (CSkinScrollWnd*)::GetWindowLongPtrW(target, GWLP_USERDATA);
    return frame && IsLive(frame) && frame->m_savedProc ? frame : nullptr;
}

HWND CSkinScrollWnd::Target() const { return m_clip.m_hWnd ? ::GetWindow(m_clip.m_hWnd, GW_CHILD) : nullptr; }

BOOL CSkinScrollWnd::SkinWndScroll(CWnd* target, HBITMAP bitmap)
{
    // A window that is already skinned is refused: a second hook would save the first one as the
    // procedure to go back to.
    if (!target || !target->m_hWnd || FromTarget(target->m_hWnd)) return FALSE;
    HWND hTarget = target->m_hWnd, hParent = ::GetParent(hTarget);
    m_bitmap = bitmap;
    BITMAP bm = {};
    m_thickness = bitmap && ::GetObjectW(bitmap, sizeof(bm), &bm) ? bm.bmWidth / 9 : 0;

    CRect rect;
    ::GetWindowRect(hTarget, &rect);
    ::MapWindowPoints(nullptr, hParent, (LPPOINT)&rect, 2);
    CRect inner(0, 0, rect.Width(), rect.Height());

    LONG_PTR targetStyle = ::GetWindowLongPtrW(hTarget, GWL_STYLE);
    // The target's own visibility, not its parent's: a dialog skins its
    // controls before it is shown.
    DWORD style = kFrameStyle | (targetStyle & WS_VISIBLE ? WS_VISIBLE : 0);
    LONG_PTR targetEx = ::GetWindowLongPtrW(hTarget, GWL_EXSTYLE);
    DWORD exStyle = (targetEx & WS_EX_TOOLWINDOW) ? kToolFrameExStyle : 0;
    // Border styles move to the frame, each taking its width off the inside.
    const int border = 2 * ::GetSystemMetrics(SM_CXBORDER);
    // One allowance comes off even when the target has no border. With system borders 1 pixel
    // wide, a 200 by 100 target that has only a client edge loses 2 for the missing border and 2
    // for the edge, which leaves 196 by 96.
    auto shrink = [&] { inner.right -= border, inner.bottom -= border; };
    const bool staticEdge = (targetEx & WS_EX_STATICEDGE) != 0, plainBorder = (targetStyle & WS_BORDER) != 0;
    if (staticEdge) targetEx &= ~WS_EX_STATICEDGE, exStyle |= WS_EX_STATICEDGE, shrink();
    if (plainBorder) targetStyle &= ~WS_BORDER, style |= WS_BORDER, shrink();
    if (!staticEdge && !plainBorder) shrink();
    if (targetEx & WS_EX_CLIENTEDGE) targetEx &= ~WS_EX_CLIENTEDGE, exStyle |= WS_EX_CLIENTEDGE, shrink();

    // On failure the framework has already ended this object.
    if (!CreateEx(exStyle, AfxRegisterWndClass(0), L"SkinScrollBarFrame", style, rect.left, rect.top, rect.Width(),
                  rect.Height(), hParent, (HMENU)(INT_PTR)::GetDlgCtrlID(hTarget)))
        return FALSE;
    ::SetWindowLongPtrW(hTarget, GWL_STYLE, targetStyle);
    ::SetWindowLongPtrW(hTarget, GWL_EXSTYLE, targetEx);
    // The frame now has the target's place and control ID, so a lookup by ID in the old parent can
    // find the frame. The clip starts without a size; OnRelayout gives it one.
    m_clip.Create(AfxRegisterWndClass(0), L"LIMIT", WS_CHILD | WS_VISIBLE, CRect(), this, kClipId);
    // Both bars start hidden. SetBitmap gives them their thickness, and PlaceBars shows those the
    // target's styles ask for.
    m_horz.Create(WS_CHILD, CRect(), this, kBarHorzId);
    m_vert.Create(WS_CHILD | SBS_VERT, CRect(), this, kBarVertId);
    m_horz.SetBitmap(bitmap);
    m_vert.SetBitmap(bitmap);

    ::SetParent(hTarget, m_clip.m_hWnd);
    ::SetWindowLongPtrW(hTarget, GWLP_USERDATA, (LONG_PTR)this);
    // The user data must be set before this, as the hook finds the frame through it. Storing the
    // old procedure completes the link, so the resize that follows already passes through the hook
    // and places the bars.
    m_savedProc = (WNDPROC)::SetWindowLongPtrW(hTarget, GWLP_WNDPROC, (LONG_PTR)SkinScrollHook);
    ::MoveWindow(hTarget, inner.left, inner.top, inner.Width(), inner.Height(), TRUE);
    return TRUE;
}

void CSkinScrollWnd::Release(HWND target, bool targetDying)
{
    ::SetWindowLongPtrW(target, GWLP_WNDPROC, (LONG_PTR)m_savedProc);
    ::SetWindowLongPtrW(target, GWLP_USERDATA, 0);
    // From here on FromTarget no longer finds this frame, so the window moves below cannot lead
    // the target's messages back into it.
    m_savedProc = nullptr;
    // In an ancestor's destruction the frame goes with it and ends itself
    // after its last message; moving windows then would fight the cascade.
    if (m_destroying) return;
    // The frame's present place is used, as it may have moved since the skin was put on. The
    // target must leave the clip before the frame is destroyed, or it would be destroyed along
    // with it.
    HWND parent = ::GetParent(m_hWnd);
    CRect rect;
    GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, parent, (LPPOINT)&rect, 2);
    ::SetParent(target, parent);
    if (!targetDying) ::MoveWindow(target, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    // This deletes the object through PostNcDestroy, so nothing may follow it.
    DestroyWindow();
}

BOOL UnskinWndScroll(CWnd* target)
{
    CSkinScrollWnd* frame = target ? CSkinScrollWnd::FromTarget(target->m_hWnd) : nullptr;
    if (frame) frame->Release(target->m_hWnd, false);
    return TRUE;
}

void CSkinScrollWnd::PlaceBars(HWND target, RECT& c)
{
    const int sw = ::GetSystemMetrics(SM_CXVSCROLL), t = m_thickness;
    const LONG_PTR style = ::GetWindowLongPtrW(target, GWL_STYLE), ex = ::GetWindowLongPtrW(target, GWL_EXSTYLE);
    const bool v = (style & WS_VSCROLL) != 0, h = (style & WS_HSCROLL) != 0, left = (ex & WS_EX_LEFTSCROLLBAR) != 0;
    // The platform left room for a bar of its own width, and the difference goes to the client
    // area. With a system width of 17 and a skin of 16, a borderless target 200 wide has its
    // client end moved from 183 to 184, and the bar covers 184 to 200.
    if (v) (left ? c.left -= sw - t : c.right += sw - t);
    if (h) c.bottom += sw - t;
    m_corner = v && h ? (left ? kCornerLeft : kCornerRight) : kNoCorner;
    const UINT show = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
    if (v)
        m_vert.SetWindowPos(nullptr, left ? c.left - t : c.right, 0, t, c.bottom, show);
    else
        m_vert.ShowWindow(SW_HIDE);
    if (h) {
        int x = left ? c.left : 0;
        m_horz.SetWindowPos(nullptr, x, c.bottom, c.right - x, t, show);
    } else {
        m_horz.ShowWindow(SW_HIDE);
    }
    // Posted, because the target is still in the middle of its size calculation and must not be
    // moved now. OnRelayout reads both values only as yes or no.
    PostMessage(WM_SKIN_RELAYOUT, style & WS_VSCROLL, ex & WS_EX_LEFTSCROLLBAR);
}

LRESULT CALLBACK SkinScrollHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CSkinScrollWnd* frame = CSkinScrollWnd::FromTarget(hwnd);
    if (!frame) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    // Kept in a local, because Release clears the member and can delete the frame before the old
    // procedure is called.
    WNDPROC saved = frame->m_savedProc;
    if (message == WM_DESTROY) {
        frame->Release(hwnd, true);
        return ::CallWindowProcW(saved, hwnd, message, wParam, lParam);
    }
    LRESULT result = ::CallWindowProcW(saved, hwnd, message, wParam, lParam);
    // The target's own handling may have taken the skin off.
    frame = CSkinScrollWnd::FromTarget(hwnd);
    if (!frame || frame->m_relaying) return result;
    const LONG_PTR style = ::GetWindowLongPtrW(hwnd, GWL_STYLE);
    if (message == WM_ERASEBKGND) {
        if (style & WS_VSCROLL) frame->Mirror(SB_VERT, frame->m_vert, true);
        if (style & WS_HSCROLL) frame->Mirror(SB_HORZ, frame->m_horz, true);
    } else if (message == WM_NCCALCSIZE && wParam) {
        // The rectangle holds the new client area only after the target's own procedure has run,
        // so the bars are placed after that call.
        frame->PlaceBars(hwnd, ((NCCALCSIZE_PARAMS*)lParam)->rgrc[0]);
    } else {
        frame->Follow();
    }
    return result;
}

void CSkinScrollWnd::Mirror(int bar, CSkinScrollBar& skin, bool enable)
{
    SCROLLINFO si = ReadScrollInfo(Target(), bar);
    // Compared first, since the hook leads here after most messages and handing over a state
    // repaints the bar.
    if (ScrollStateDiffers(StateOf(si), skin.GetState())) GiveToBar(skin, si);
    // For a range that starts at 0, a maximum of 9 with a page of 10 fits and disables the bar; a
    // maximum of 10 enables it.
    if (enable) skin.EnableWindow((UINT)si.nMax >= si.nPage);
}

void CSkinScrollWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    HWND target = Target();
    // Puts the target back at 0, 0 in the full client size, the position from which PlaceBars
    // reckons; OnRelayout shifts it again later. A size with a zero side is ignored.
    if (cx && cy && target) ::MoveWindow(target, 0, 0, cx, cy, TRUE);
}

LRESULT CSkinScrollWnd::OnRelayout(WPARAM wParam, LPARAM lParam)
{
    HWND target = Target();
    if (!target) return 0;
    // While this is set the hook passes messages through without mirroring or placing bars, so
    // shifting the target does not start another layout.
    m_relaying = true;
    CRect clip;
    GetClientRect(&clip);
    int offset = 0;
    if (m_horz.IsWindowVisible()) clip.bottom -= m_thickness;
    if (wParam) {
        // With a left bar the clip starts beside it and the target shifts back by the same width,
        // so its own bar lies outside the clip's left edge. A right bar needs no shift: the clip
        // ends before it.
        if (lParam) clip.left += m_thickness, offset = -m_thickness;
        else clip.right -= m_thickness;
    }
    m_clip.MoveWindow(&clip, TRUE);
    ::SetWindowPos(target, nullptr, offset, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_relaying = false;
    return 0;
}

void CSkinScrollWnd::Relay(UINT message, UINT code, UINT pos, int bar, CSkinScrollBar& skin)
{
    HWND target = Target();
    if (!target) return;
    m_relaying = true;
    ::SendMessageW(target, message, MAKEWPARAM(code, pos), 0);
    // The target's handler may have taken the skin off: the frame is gone.
    if (!IsLive(this)) return;
    m_relaying = false;
    // During thumb tracking the bar keeps its own state, so the target's position does not pull at
    // the thumb. The message that ends the drag brings the two together again.
    if (code != SB_THUMBTRACK && Target()) GiveToBar(skin, ReadScrollInfo(target, bar));
}

void CSkinScrollWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == &m_vert) Relay(WM_VSCROLL, nSBCode, nPos, SB_VERT, m_vert);
}

void CSkinScrollWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == &m_horz) Relay(WM_HSCROLL, nSBCode, nPos, SB_HORZ, m_horz);
}

void CSkinScrollWnd::Follow()
{
    if (!Target()) return;
    for (CSkinScrollBar* skin : {&m_vert, &m_horz})
        if (skin->IsWindowVisible() && !skin->IsDragging()) Mirror(skin == &m_vert ? SB_VERT : SB_HORZ, *skin, false);
}

LRESULT CSkinScrollWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    Follow();
    return 0;
}

void CSkinScrollWnd::OnPaint()
{
    CPaintDC dc(this);
    if (m_corner == kNoCorner || !m_bitmap) return;
    CRect client;
    GetClientRect(&client);
    const int t = m_thickness;
    CRect box = m_corner == kCornerRight ? CRect(client.right - t, client.bottom - t, client.right, client.bottom)
                                         : CRect(client.left, client.bottom - t, client.left + t, client.bottom);
    ScrollSkinSource skin(dc, m_bitmap);
    // The corner column of the skin holds the right-hand corner in row 0 and the left-hand one in
    // row 1.
    DrawScrollCell(dc.m_hDC, skin.Get(), t, kSkinCorner, m_corner == kCornerRight ? 0 : 1, box);
}

void CSkinScrollWnd::OnDestroy()
{
    // A window gets WM_DESTROY before its children do, so the flag is already set when the
    // target's own WM_DESTROY calls Release.
    m_destroying = true;
    CWnd::OnDestroy();
}

void CSkinScrollWnd::PostNcDestroy() { delete this; }
