/*
 * Paints a scroll bar from a skin bitmap and handles its mouse input itself. The scroll state
 * lives in m_state: Geometry() lays the parts out from it, and painting and hit testing share that
 * layout, so they agree. A press either starts a thumb drag or holds one part, which timers
 * repeat. A step does not change the position here: the parent is notified, and the position
 * changes when SBM_SETSCROLLINFO arrives. The parent may destroy the bar inside that call, so
 * members may be touched afterwards only if Notify returns true.
 */
#include "SkinScrollBar.h"

#include "ScrollSkinPaint.h"

IMPLEMENT_DYNAMIC(CSkinScrollBar, CScrollBar)

BEGIN_MESSAGE_MAP(CSkinScrollBar, CScrollBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

namespace {

// The first repeat waits longer than the later ones, so a short click scrolls once: released
// within 500 ms, it sends only the message of the press itself.
constexpr UINT kFirstRepeatMs = 500, kRepeatMs = 100;

bool IsArrow(int part) { return part == kScrollLineUp || part == kScrollLineDown; }
bool HasHoverLook(int part) { return IsArrow(part) || part == kScrollThumb; }

}  // namespace

CSkinScrollBar::CSkinScrollBar() = default;
CSkinScrollBar::~CSkinScrollBar() = default;

void CSkinScrollBar::SetBitmap(HBITMAP bitmap)
{
    m_bitmap = bitmap;
    BITMAP bm = {};
    if (bitmap && ::GetObjectW(bitmap, sizeof(bm), &bm)) {
        // The skin is a grid of nine columns and three rows: a bitmap 144 pixels wide and 48 high
        // gives cells of 16 by 16. A null or unreadable bitmap leaves both sizes 0.
        m_cell = bm.bmWidth / 9;
        m_cellHeight = bm.bmHeight / 3;
    } else {
        m_cell = m_cellHeight = 0;
    }
    if (!m_hWnd) return;
    CRect r;
    GetWindowRect(&r);
    if (IsVertical())
        SetWindowPos(nullptr, 0, 0, m_cell, r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(nullptr, 0, 0, r.Width(), m_cell, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CSkinScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Both scroll-info messages are answered from m_state and do not reach the platform control.
    // Only the fields named in fMask are touched. The arrows look the same in every state, so a
    // redraw leaves them out.
    case SBM_SETSCROLLINFO: {
        const SCROLLINFO* si = (const SCROLLINFO*)lParam;
        if (!si) return 0;
        if (si->fMask & SIF_PAGE) m_state.page = si->nPage;
        if (si->fMask & SIF_POS) m_state.pos = si->nPos;
        if (si->fMask & SIF_RANGE) m_state.min = si->nMin, m_state.max = si->nMax;
        if (wParam) Redraw({kScrollPageUp, kScrollThumb, kScrollPageDown}, kSkinRowNormal);
        return 1;
    }
    case SBM_GETSCROLLINFO: {
        SCROLLINFO* si = (SCROLLINFO*)lParam;
        if (!si) return 0;
        if (si->fMask & SIF_PAGE) si->nPage = m_state.page;
        if (si->fMask & SIF_POS) si->nPos = m_state.pos;
        if (si->fMask & SIF_TRACKPOS) si->nTrackPos = m_state.track;
        if (si->fMask & SIF_RANGE) si->nMin = m_state.min, si->nMax = m_state.max;
        return 1;
    }
    // Swallowed, so that the platform control does not start its own mouse tracking on the second
    // click.
    case WM_LBUTTONDBLCLK: return 1;
    default: return CScrollBar::WindowProc(message, wParam, lParam);
    }
}

CRect CSkinScrollBar::PartRect(const ScrollBarGeometry& g, int part) const
{
    int b, e;
    g.Span(part, b, e);
    // A span whose end lies before its start becomes an empty rectangle, which no point hits.
    if (e < b) e = b;
    return IsVertical() ? CRect(0, b, m_cell, e) : CRect(b, 0, e, m_cell);
}

void CSkinScrollBar::DrawPart(CDC& dc, HDC skin, const ScrollBarGeometry& g, int part, int row)
{
    const bool v = IsVertical();
    CRect r = PartRect(g, part);
    switch (part) {
    case kScrollLineUp: DrawScrollCell(dc.m_hDC, skin, m_cell, v ? kSkinUpArrow : kSkinLeftArrow, row, r); break;
    case kScrollLineDown: DrawScrollCell(dc.m_hDC, skin, m_cell, v ? kSkinDownArrow : kSkinRightArrow, row, r); break;
    case kScrollThumb: DrawScrollThumb(dc.m_hDC, skin, m_cell, v ? kSkinVertThumb : kSkinHorzThumb, row, r, v); break;
    case kScrollPageUp:
    case kScrollPageDown:
        TileScrollCell(dc.m_hDC, skin, m_cell, v ? kSkinVertTrack : kSkinHorzTrack, kSkinRowNormal, r);
        break;
    default: break;
    }
}

void CSkinScrollBar::Redraw(std::initializer_list<int> parts, int row)
{
    if (!m_hWnd || !m_bitmap) return;
    CClientDC dc(this);
    ScrollSkinSource skin(dc, m_bitmap);
    ScrollBarGeometry g = Geometry();
    // Track parts ignore the requested row, so one call can mix them with arrows or the thumb.
    for (int part : parts) DrawPart(dc, skin.Get(), g, part, HasHoverLook(part) ? row : kSkinRowNormal);
}

void CSkinScrollBar::OnPaint()
{
    CPaintDC dc(this);
    if (!m_bitmap) return;
    ScrollSkinSource skin(dc, m_bitmap);
    ScrollBarGeometry g = Geometry();
    for (int part : {kScrollLineUp, kScrollLineDown, kScrollThumb, kScrollPageUp, kScrollPageDown})
        DrawPart(dc, skin.Get(), g, part, kSkinRowNormal);
}

void CSkinScrollBar::OnSize(UINT nType, int cx, int cy)
{
    CScrollBar::OnSize(nType, cx, cy);
    m_length = IsVertical() ? cy : cx;
}

// Sends rather than posts, so a state the parent sets in its handler is already in m_state on
// return. The handle is copied to a local first, because m_hWnd may no longer be readable after
// the call. The handle map then tells whether the window still belongs to this object.
bool CSkinScrollBar::Notify(int code, int pos)
{
    HWND self = m_hWnd, parent = ::GetParent(self);
    if (!parent) return true;
    ::SendMessageW(parent, IsVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), (LPARAM)self);
    // The parent may have taken the skin off, which destroys this bar with
    // its frame: then nothing of it may be touched any more.
    return ::IsWindow(self) && CWnd::FromHandlePermanent(self) == this;
}

void CSkinScrollBar::OnLButtonDown(UINT, CPoint point)
{
    // With the capture, moves and the release still arrive when the pointer leaves the bar.
    SetCapture();
    int part = Geometry().HitTest(Along(point));
    if (part == kScrollThumb) {
        m_dragging = true;
        m_dragStart = point;
        // The drag moves only the track position; m_dragStartPos stays fixed, so each move is
        // measured from the start and rounding does not add up.
        m_state.track = m_dragStartPos = m_state.pos;
        return;
    }
    if (part == kScrollNoPart) return;
    m_held = part;
    // The part number doubles as the scroll code. The first step goes out at once, and the timer
    // starts only if the bar survived it.
    if (!Notify(part)) return;
    SetTimer(kTimerFirstRepeat, kFirstRepeatMs, nullptr);
    m_paused = false;
    if (IsArrow(part)) Redraw({part}, kSkinRowPressed);
}

void CSkinScrollBar::OnMouseMove(UINT, CPoint point)
{
    if (!m_tracking) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        // Windows reports one leave per request, so tracking is requested again on the first move
        // after OnMouseLeave has cleared the flag.
        m_tracking = ::TrackMouseEvent(&tme) != FALSE;
    }
    TrackMove(point);
}

void CSkinScrollBar::TrackMove(CPoint point)
{
    if (m_dragging) {
        int moved = Along(point) - Along(m_dragStart);
        int next = ThumbDragPosition(m_length, m_cell, m_state, m_dragStartPos, moved);
        if (next == m_state.track) return;
        // The layout depends on the track position, so one is taken before it changes and one
        // after.
        ScrollBarGeometry before = Geometry();
        CRect oldThumb = PartRect(before, kScrollThumb);
        m_state.track = next;
        ScrollBarGeometry after = Geometry();
        CRect newThumb = PartRect(after, kScrollThumb);
        if (!m_bitmap) return;
        CClientDC dc(this);
        ScrollSkinSource skin(dc, m_bitmap);
        // Only the strip the thumb uncovered needs the track again.
        CRect uncovered = oldThumb;
        // A vertical thumb going from 40..60 to 45..65 uncovers 40..45. After a jump to 80..100
        // the strip is 40..80, which also takes in the track between the two places.
        const bool v = IsVertical();
        if (after.offset > before.offset)
            (v ? uncovered.bottom : uncovered.right) = v ? newThumb.top : newThumb.left;
        else
            (v ? uncovered.top : uncovered.left) = v ? newThumb.bottom : newThumb.right;
        TileScrollCell(dc.m_hDC, skin.Get(), m_cell, v ? kSkinVertTrack : kSkinHorzTrack, kSkinRowNormal, uncovered);
        DrawPart(dc, skin.Get(), after, kScrollThumb, kSkinRowPressed);
        // Sent last, as the parent may destroy the bar in its handler; no member is read
        // afterwards.
        Notify(SB_THUMBTRACK, m_state.track);
        return;
    }
    ScrollBarGeometry g = Geometry();
    if (m_held == kScrollNoPart) {
        int part = g.HitTest(Along(point));
        if (part == m_hover) return;
        int previous = m_hover;
        m_hover = part;
        if (HasHoverLook(previous)) Redraw({previous}, kSkinRowNormal);
        if (HasHoverLook(part)) Redraw({part}, kSkinRowHover);
        return;
    }
    // Off the held part the repeat only pauses: the timer runs on, so coming back resumes the
    // steps without a new press.
    m_paused = !PartRect(g, m_held).PtInRect(point);
    if (IsArrow(m_held)) Redraw({m_held}, m_paused ? kSkinRowNormal : kSkinRowPressed);
}

void CSkinScrollBar::OnLButtonUp(UINT, CPoint point)
{
    ::ReleaseCapture();
    if (!m_dragging) {
        if (m_held == kScrollNoPart) return;
        StopRepeat();
        int held = m_held;
        m_held = kScrollNoPart;
        if (IsArrow(held)) Redraw({held}, kSkinRowNormal);
        return;
    }
    m_dragging = false;
    if (!Notify(SB_THUMBPOSITION, m_state.track)) return;
    if (m_state.track != m_state.pos) Redraw({kScrollPageUp, kScrollPageDown}, kSkinRowNormal);
    // Cleared before the layout is taken, so the final thumb is placed without the drag position.
    m_state.track = -1;
    ScrollBarGeometry g = Geometry();
    Redraw({kScrollThumb}, PartRect(g, kScrollThumb).PtInRect(point) ? kSkinRowHover : kSkinRowNormal);
}

void CSkinScrollBar::StopRepeat()
{
    // OnTimer sets m_repeating when it swaps the first timer for the steady one, so the flag tells
    // which of the two to kill.
    if (m_repeating) {
        KillTimer(kTimerRepeat);
        m_repeating = false;
    } else {
        KillTimer(kTimerFirstRepeat);
    }
}

void CSkinScrollBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerFirstRepeat) {
        m_repeating = true;
        KillTimer(kTimerFirstRepeat);
        SetTimer(kTimerRepeat, kRepeatMs, nullptr);
        RepeatStep();
    } else if (nIDEvent == kTimerRepeat) {
        RepeatStep();
    }
}

void CSkinScrollBar::RepeatStep()
{
    if (m_paused) return;
    switch (m_held) {
    case kScrollLineUp:
        // At the end of the range only the timer stops; m_held stays set until the button is
        // released.
        if (m_state.pos == m_state.min) KillTimer(kTimerRepeat);
        else Notify(SB_LINEUP);
        break;
    case kScrollLineDown:
        // The last position a page allows, not the range's end, which a
        // page larger than one line never reaches.
        if (m_state.pos >= LastScrollPosition(m_state)) KillTimer(kTimerRepeat);
        else Notify(SB_LINEDOWN);
        break;
    case kScrollPageUp:
    case kScrollPageDown: {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        // Paging goes on until the thumb lies under the pointer. The pointer is read afresh at
        // each step, since it may have moved along the track after the press.
        if (PartRect(Geometry(), kScrollThumb).PtInRect(cursor)) KillTimer(kTimerRepeat);
        else Notify(m_held);
        break;
    }
    default: break;
    }
}

void CSkinScrollBar::OnMouseLeave()
{
    // The point (-1, -1) passed below lies outside every part's rectangle, so a held part pauses
    // its repeat.
    m_tracking = false;
    // A drag keeps the capture and follows the moves; the leave point is no
    // place to drag the thumb to.
    if (!m_dragging) TrackMove(CPoint(-1, -1));
}
