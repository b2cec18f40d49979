/*
 * Paints a scrolling grid of thumbnails, decodes missing ones outside the paint, and turns mouse
 * and keys into selection and scrolling. A paint lays the grid out when it is marked stale, draws
 * what the cache holds and posts a decode request for what it lacks. The handler decodes a batch
 * of visible files and invalidates, so painting and decoding take turns while a visible file is
 * neither cached nor known to have failed. The selection object works in content coordinates, so
 * mouse points get the scroll position added and its band has it subtracted for drawing.
 */
#include "ThumbnailGrid.h"

#include "CellOutline.h"
#include "ControlNotify.h"
#include "imagectrls/ThumbnailCache.h"
#include "imagelib/WorkerPool.h"
#include "document/win/DrawImage.h"

BEGIN_MESSAGE_MAP(CThumbnailGrid, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(WM_DECODE_NEXT, OnDecodeNext)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kBackground = 0x808080;
constexpr COLORREF kSelectedColour = 0x33CC99;
constexpr COLORREF kFrameColour = 0xDDDDDD;
constexpr int kStep = 5;
constexpr int kEdge = 10;

// Where a picture goes in the inner cell: shrunk to fit keeping its
// proportions when larger, else centred at its natural size.
CRect FitInto(const CRect& inner, int w, int h)
{
    int dw = w, dh = h;
    if (w > inner.Width() || h > inner.Height()) {
        // The smaller ratio decides, so both sides fit. A 400 by 200 picture in a cell of 100 by
        // 80 has ratios 0.4 for height and 0.25 for width: it becomes 100 by 50 and sits 15 below
        // the top.
        const double rh = double(inner.Height()) / h, rw = double(inner.Width()) / w;
        if (rw > rh)
            dw = int(w * rh), dh = inner.Height();
        else
            dh = int(rw * h), dw = inner.Width();
    }
    const int x = inner.left + ((inner.Width() - dw) >> 1), y = inner.top + ((inner.Height() - dh) >> 1);
    return CRect(x, y, x + dw, y + dh);
}

}  // namespace

CThumbnailGrid::~CThumbnailGrid() { g_thumbnailCache.Trim(); }

void CThumbnailGrid::SetRedraw(BOOL on)
{
    m_redraw = on;
    if (on) {
        // Files added since the last layout may have no cell yet, so the next paint must lay the
        // grid out again.
        m_laidOut = false;
        if (IsWindow()) Invalidate(FALSE);
    }
}

void CThumbnailGrid::AddFile(const CString& path)
{
    m_paths.push_back(path);
    // While redraw is off a long run of additions asks for no paints; SetRedraw(TRUE) then asks
    // once.
    if (m_redraw && IsWindow()) Invalidate(FALSE);
}

BOOL CThumbnailGrid::IsSelected(int index)
{
    // Files may have been added since the last layout, so the selection is first brought to the
    // current count.
    m_selection.Fit(GetCount());
    return m_selection.IsSelected(index);
}

// Claims the erase as done, so the system does not fill the window and make it flicker before the
// canvas is copied over.
BOOL CThumbnailGrid::OnEraseBkgnd(CDC*) { return TRUE; }

void CThumbnailGrid::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_laidOut = false;
}

void CThumbnailGrid::LayOut(CDC& paintDC, const CRect& client)
{
    m_selection.Fit(GetCount());
    m_layout.Lay(client.Width(), client.Height(), GetCount());
    // The zero range, page and position hide the bar and return to the top when everything fits.
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    if (GetCount() > 0 && client.Height() < m_layout.contentHeight) {
        // Without SIF_POS a taller grid keeps its place. Content of 900 in a client of 300 can
        // scroll to 900 - 300 + 1 = 601.
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMax = m_layout.contentHeight;
        info.nPage = UINT(client.Height());
    }
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    m_canvas.Drop();
    m_canvas.Prepare(paintDC, client.Size());
    m_laidOut = true;
}

void CThumbnailGrid::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    if (!m_laidOut) LayOut(paint, client);
    if (GetCount() == 0) return;
    CDC* dc = m_canvas.Prepare(paint, client.Size());
    if (!dc) return;
    dc->FillSolidRect(&client, kBackground);
    dc->SetBkMode(TRANSPARENT);
    const int p = ScrollPos();
    int first = 0, count = 0;
    m_layout.VisibleRange(p, first, count);
    for (int i = first; i < first + count && i < GetCount(); i++) {
        const CString& path = m_paths[size_t(i)];
        CDibImage* picture = g_thumbnailCache.Find(path);
        if (!picture) {
            // A failed file is not asked for again, or paint and decode would call each other
            // without end.
            if (!Failed(path)) RequestDecode();
            continue;
        }
        CRect cell = m_layout.Cell(i);
        cell.OffsetRect(0, -p);
        if (m_selection.IsSelected(i))
            OutlineCell(*dc, cell, 2, kSelectedColour);
        else
            OutlineCell(*dc, cell, 1, kFrameColour);
        // Both outlines get the inset of the thicker one, so a picture does not shift or change
        // size when it is selected.
        cell.DeflateRect(2, 2);
        DrawImageStretch(dc->m_hDC, picture, FitInto(cell, int(picture->GetWidth()), int(picture->GetHeight())));
        // Gives back the thumbnail found above once it is drawn; the branch for a missing one has
        // nothing to give back.
        g_thumbnailCache.ReleaseThumbnail(path, FALSE);
    }
    if (m_selection.State() == ThumbnailSelection::kBand) {
        CRect band = m_selection.BandRect();
        band.OffsetRect(0, -p);
        OutlineCell(*dc, band, 1, kSelectedColour);
    }
    m_canvas.Present(paint);
}

void CThumbnailGrid::RequestDecode()
{
    // Keeps one request in the queue however many thumbnails are missing. If posting fails the
    // flag stays false, and a later paint tries again.
    if (!m_decodePosted) m_decodePosted = PostMessage(WM_DECODE_NEXT) != FALSE;
}

LRESULT CThumbnailGrid::OnDecodeNext(WPARAM, LPARAM)
{
    // Cleared first, so the paint that follows this batch can ask for the next one.
    m_decodePosted = false;
    // As many files at once as the pool has threads: a screen of photos
    // fills several times faster, and each message still ends soon.
    const size_t batch = size_t(workerpool::Threads());
    std::vector<CString> missing;
    int first = 0, count = 0;
    // Read now, not when the message was posted, so after a scroll the files on screen are the
    // ones decoded.
    m_layout.VisibleRange(ScrollPos(), first, count);
    for (int i = first; i < first + count && i < GetCount() && missing.size() < batch; i++) {
        const CString& path = m_paths[size_t(i)];
        if (!Failed(path) && g_thumbnailCache.Holders(path) < 0) missing.push_back(path);
    }
    // Returns without invalidating, which ends the turns of paint and decode.
    if (missing.empty()) return 0;
    // The paths returned are those that could not be decoded; remembering them keeps them out of
    // later batches.
    for (const CString& path : g_thumbnailCache.DecodeMissing(missing)) m_failed.insert(path.ToUtf8());
    Invalidate(FALSE);
    return 0;
}

void CThumbnailGrid::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    if (GetCount() == 0) return;
    m_selection.Fit(GetCount());
    const bool ctrl = (nFlags & MK_CONTROL) != 0, shift = (nFlags & MK_SHIFT) != 0;
    const ThumbnailSelection::Press press = m_selection.Down(m_layout, Content(point), ctrl, shift);
    Invalidate(FALSE);
    if (press == ThumbnailSelection::kPressNothing) {
        Default();
        return;
    }
    if (press == ThumbnailSelection::kPressStartsSelection) {
        if (HWND parent = ::GetParent(m_hWnd)) ::PostMessageW(parent, WM_SELECTION_STARTED, WPARAM(GetDlgCtrlID()), 0);
    }
    // A band drag must go on outside the window, and its release must arrive here.
    SetCapture();
}

void CThumbnailGrid::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (GetCount() == 0) return;
    if (m_selection.Up(m_layout, Content(point), (nFlags & MK_CONTROL) != 0)) ::ReleaseCapture();
    Invalidate(FALSE);
    Default();
}

void CThumbnailGrid::OnMouseMove(UINT, CPoint point)
{
    if (m_selection.State() != ThumbnailSelection::kBand) return;
    CRect client;
    GetClientRect(&client);
    const int p = ScrollPos();
    // Scrolls one step for each move, not by a timer: in a client 300 high, a move at y 291
    // scrolls down by 5, and a still pointer does not scroll.
    if (point.y > client.bottom - kEdge)
        ScrollTo(p + kStep);
    else if (point.y < client.top + kEdge)
        ScrollTo(p - kStep);
    m_selection.Move(m_layout, CPoint(point.x, point.y + p));
    Invalidate(FALSE);
}

void CThumbnailGrid::ScrollTo(int pos)
{
    SetVScrollClamped(m_hWnd, pos);
    Invalidate(FALSE);
}

void CThumbnailGrid::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    SCROLLINFO info;
    if (ReadVScroll(m_hWnd, info)) {
        switch (nChar) {
        case VK_HOME: ScrollTo(info.nMin); break;
        // The end of the range lies past the last reachable position when there is a page size, so
        // this relies on the clamp in ScrollTo.
        case VK_END: ScrollTo(info.nMax); break;
        case VK_UP: ScrollTo(info.nPos - kStep); break;
        case VK_DOWN: ScrollTo(info.nPos + kStep); break;
        case 'A':
            // A negative state means that Ctrl is down; A alone selects nothing.
            if (::GetKeyState(VK_CONTROL) < 0) {
                m_selection.Fit(GetCount());
                m_selection.SelectAll();
                ScrollTo(info.nMax);
            }
            break;
        default: break;
        }
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CThumbnailGrid::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int p = ScrollPos();
    switch (nSBCode) {
    case SB_LINEUP:
    case SB_PAGEUP: ScrollTo(p - kStep); break;
    case SB_LINEDOWN: ScrollTo(p + 1); break;
    case SB_PAGEDOWN: ScrollTo(p + kStep); break;
    case SB_THUMBTRACK: ScrollTo(int(nPos)); break;
    default: break;
    }
    Default();
}

BOOL CThumbnailGrid::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // A negative delta, the wheel turned towards the user, moves on through the grid; its size is
    // ignored.
    ScrollTo(ScrollPos() + (zDelta < 0 ? kStep : -kStep));
    Default();
    return TRUE;
}
