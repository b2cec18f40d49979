/*
 * Lays out, paints and scrolls a grid of captioned icons and posts the command id of the one
 * clicked. Paths and names sit in parallel vectors, so one index serves both of them and the
 * layout, while a map keyed by path finds duplicates and command ids. Adding an item marks the
 * layout stale for the next paint, but a resize lays the grid out at once. Mouse moves drive the
 * hover frame, the tip, the capture and the two edge timers. The window's scroll bar holds the
 * scroll position, which painting and hit tests both read.
 */
#include "ThumbListPanel.h"

#include "ControlNotify.h"
#include "skin/win/CachedPicture.h"
#include "document/win/DrawImage.h"

#include <iterator>

BEGIN_MESSAGE_MAP(CThumbListPanel, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_TIMER()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kBackground = 0xF3F3F3;
constexpr int kEdgeStep = 2;
constexpr int kScrollStep = 5;
// With kEdgeStep this makes edge scrolling at most 200 pixels a second: 2 pixels every 10 ms.
constexpr UINT kTimerMs = 10;
constexpr COLORREF kCaptionInk = 0x333333;
constexpr UINT_PTR kTipTool = 1;
constexpr int kCaptionMargin = 2;
// The tip covers the grid at any size.
const RECT kTipArea = {0, 0, 32767, 32767};

}  // namespace

CThumbListPanel::~CThumbListPanel()
{
    // The tip window is made on the first hover over a named icon, so it may not exist.
    if (::IsWindow(m_tips.m_hWnd)) m_tips.DestroyWindow();
    g_imageCache.Trim();
}

void CThumbListPanel::AddItem(int commandId, const CString& iconPath, const CString& name)
{
    // The first entry for a path wins; a later command id or name for it is dropped.
    if (m_entries.count(iconPath)) return;
    // The index is taken before the push, so the first item gets 0 and matches its place in both
    // vectors.
    m_entries[iconPath] = Entry{commandId, int(m_paths.size())};
    m_paths.push_back(iconPath);
    m_names.push_back(name);
    m_laidOut = false;
}

HFONT CThumbListPanel::CaptionFont()
{
    // A window may have no font of its own and answer null. The stock font used instead needs no
    // deleting.
    const HFONT font = HFONT(SendMessage(WM_GETFONT));
    return font ? font : HFONT(::GetStockObject(DEFAULT_GUI_FONT));
}

std::vector<CString> CThumbListPanel::GetCaptionLines(int i)
{
    // Chinese names have no spaces to break at: a line ends before the
    // character that would run past the cell.
    CClientDC dc(this);
    // The same font as in DrawCaption, or the breaks measured here would not fit the text drawn
    // there.
    CDCSelect select(dc, CaptionFont());
    // A cell 90 wide leaves 90 - 2 - 4 = 84 for the text.
    const int width = IconGridLayout::kAcross.cell - 2 - 2 * kCaptionMargin;  // the tile is inside the cell
    std::vector<CString> lines;
    CString line;
    const CString& name = m_names[size_t(i)];
    for (int k = 0; k < name.GetLength(); k++) {
        const CString longer = line + name[k];
        SIZE extent = {};
        ::GetTextExtentPoint32W(dc.m_hDC, longer, longer.GetLength(), &extent);
        // With characters 30 wide and a width of 84, the third would reach 90, so four characters
        // give two lines of two. The test for an empty line lets a character wider than the cell
        // stand alone instead of adding a blank line before it.
        if (extent.cx > width && !line.IsEmpty()) {
            lines.push_back(line);
            line = CString(name[k]);
        } else {
            line = longer;
        }
    }
    if (!line.IsEmpty()) lines.push_back(line);
    return lines;
}

CString CThumbListPanel::GetTipText()
{
    if (!::IsWindow(m_tips.m_hWnd)) return CString();
    wchar_t text[256] = {};
    TOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.hwnd = m_hWnd;
    info.uId = kTipTool;
    info.lpszText = text;
    // The tool is found by window and id, the pair given when it was added. The size includes the
    // ending null, so at most 255 characters come back.
    m_tips.SendMessage(TTM_GETTEXTW, WPARAM(std::size(text)), LPARAM(&info));
    return CString(text);
}

void CThumbListPanel::DrawCaption(CDC& dc, int i, const CRect& cell)
{
    const std::vector<CString> lines = GetCaptionLines(i);
    if (lines.empty()) return;
    CDCSelect select(dc, CaptionFont());
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc.m_hDC, &metrics);
    const int lineHeight = metrics.tmHeight;
    // The lines centred in the band below the picture.
    const int bandTop = cell.top + IconGridLayout::kPreviewHeight;
    // A band 40 high with two lines of 14 leaves 12 over, so the text starts 6 below the picture.
    int y = bandTop + (cell.bottom - bandTop - lineHeight * int(lines.size())) / 2;
    dc.SetTextColor(kCaptionInk);
    dc.SetBkMode(TRANSPARENT);
    for (const CString& line : lines) {
        CRect text(cell.left + kCaptionMargin, y, cell.right - kCaptionMargin, y + lineHeight);
        ::DrawTextW(dc.m_hDC, line, line.GetLength(), &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        y += lineHeight;
    }
}

void CThumbListPanel::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_canvas.Drop();
    // At once, not at the next paint: a click that comes first finds the
    // icons where the new size puts them.
    LayOut(CRect(0, 0, cx, cy));
}

void CThumbListPanel::LayOut(const CRect& client)
{
    m_layout.Lay(client.Width(), client.Height(), GetItemCount());
    if (GetItemCount() > 0) {
        // The position is not in the mask, so the grid stays where it was scrolled if the new
        // range allows it. Showing or hiding the bar can change the client width, which sends
        // WM_SIZE and runs this method again from inside the call.
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, m_layout.contentHeight, UINT(client.Height()), 0, 0};
        ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
        ::SetScrollRange(m_hWnd, SB_VERT, 0, m_layout.contentHeight + 2, TRUE);
    }
    m_laidOut = true;
}

void CThumbListPanel::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    if (!m_laidOut) LayOut(client);
    CDC* dc = m_canvas.Prepare(paint, client.Size());
    if (!dc) return;
    dc->FillSolidRect(&client, kBackground);
    const int p = ::GetScrollPos(m_hWnd, SB_VERT);
    int first = 0, count = 0;
    m_layout.VisibleRange(p, first, count);
    // The second test stops at the last item if the visible range reaches past it.
    for (int i = first; i < first + count && i < GetItemCount(); i++) {
        CCachedPicture icon(m_paths[size_t(i)]);
        CDibImage* picture = icon.Get();
        // An icon that does not load leaves its cell empty, caption included.
        if (!picture) continue;
        CRect cell = m_layout.Cell(i);
        cell.OffsetRect(0, -p);
        // One pixel off each side is the 2 that GetCaptionLines takes from the cell width.
        cell.DeflateRect(1, 1);
        const int half = int(picture->GetWidth()) / 2;
        const bool hovered = m_paths[size_t(i)] == m_hovered;
        // The source is given by its edges: in a picture 160 wide the normal frame runs from 0 to
        // 80 and the hovered one from 80 to 160.
        DrawImagePart(dc->m_hDC, picture, hovered ? half : 0, 0, hovered ? int(picture->GetWidth()) : half,
                      int(picture->GetHeight()), cell);
        DrawCaption(*dc, i, cell);
    }
    m_canvas.Present(paint);
}

int CThumbListPanel::IndexAt(CPoint client) const
{
    // The layout counts from the top of the content: a click at y 30 with the grid scrolled by 100
    // is looked up at 130.
    return m_layout.IndexAt(client.x, client.y + ::GetScrollPos(m_hWnd, SB_VERT), GetItemCount());
}

void CThumbListPanel::OnLButtonDown(UINT, CPoint point)
{
    if (GetItemCount() > 0) {
        m_pressed = IndexAt(point);
        m_pressFlag = m_pressed >= 0;
    }
    SetFocus();
    Default();
}

void CThumbListPanel::OnLButtonUp(UINT, CPoint point)
{
    // Chosen only when released over the icon pressed: the grid may have
    // scrolled another one under a still pointer meanwhile.
    if (GetItemCount() > 0 && m_pressFlag) {
        if (m_pressed >= 0 && IndexAt(point) == m_pressed) {
            const Entry& e = m_entries[m_paths[size_t(m_pressed)]];
            PostNotify(m_hWnd, WM_ICON_CHOSEN, WPARAM(GetDlgCtrlID()), LPARAM(e.commandId));
        }
        Invalidate(FALSE);
    }
    m_pressFlag = false;
    Default();
}

void CThumbListPanel::OnMouseMove(UINT, CPoint point)
{
    if (GetItemCount() > 0) {
        const int index = IndexAt(point);
        // Leaving the pressed icon cancels the click for good, as coming back does not set the
        // flag again.
        if (index != m_pressed) m_pressFlag = false;
        const CString hovered = index >= 0 ? m_paths[size_t(index)] : CString();
        if (hovered != m_hovered) {
            m_hovered = hovered;
            // The tip window is made for the first name shown; without it the
            // grid still works and the names stay written.
            if (index >= 0 && !m_names[size_t(index)].IsEmpty() && !::IsWindow(m_tips.m_hWnd) && m_tips.Create(this))
                m_tips.AddTool(this, L"", &kTipArea, kTipTool);
            if (::IsWindow(m_tips.m_hWnd)) {
                // Hides the tip of the icon just left, so the new name gets a tip of its own.
                // Between icons the text is empty and no tip shows.
                m_tips.Pop();
                m_tips.UpdateTipText(index >= 0 ? m_names[size_t(index)] : CString(), this, kTipTool);
            }
            Invalidate(FALSE);
        }
    }
    CRect client;
    GetClientRect(&client);
    // The capture is held while the pointer is inside, so the first move outside still arrives
    // here to release it and stop the scrolling.
    if (client.PtInRect(point))
        SetCapture();
    else
        ::ReleaseCapture();
    if (point.y < client.top + IconGridLayout::kEdgeZone && client.PtInRect(point)) {
        // Setting a timer whose id is in use replaces it, so repeated moves in the zone do not
        // pile up timers.
        SetTimer(kTimerUp, kTimerMs, nullptr);
    } else if (point.y >= client.bottom - IconGridLayout::kEdgeZone && client.PtInRect(point)) {
        SetTimer(kTimerDown, kTimerMs, nullptr);
    } else {
        StopEdgeScroll();
        Invalidate(FALSE);
    }
    Default();
}

void CThumbListPanel::OnCaptureChanged(CWnd* pWnd)
{
    // The pointer's moves no longer come here, so its leaving the edge zone
    // would never stop the scrolling.
    if (pWnd != this) StopEdgeScroll();
    CWnd::OnCaptureChanged(pWnd);
}

void CThumbListPanel::StopEdgeScroll()
{
    // Killing a timer that is not running does nothing, so callers need not know which one was
    // set.
    KillTimer(kTimerUp);
    KillTimer(kTimerDown);
}

void CThumbListPanel::ScrollBy(int delta)
{
    // The sum may lie below 0 or past the end, so it goes through the clamping helper.
    SetVScrollClamped(m_hWnd, ::GetScrollPos(m_hWnd, SB_VERT) + delta);
    Invalidate(FALSE);
}

void CThumbListPanel::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerUp)
        ScrollBy(-kEdgeStep);
    else if (nIDEvent == kTimerDown)
        ScrollBy(kEdgeStep);
    else
        CWnd::OnTimer(nIDEvent);
}

void CThumbListPanel::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    SCROLLINFO info;
    // The structure is not initialised here, so it is read only after this call succeeds.
    if (ReadVScroll(m_hWnd, info)) {
        int pos = info.nPos;
        switch (nSBCode) {
        case SB_LINEUP:
        case SB_PAGEUP: pos -= kScrollStep; break;
        case SB_LINEDOWN:
        case SB_PAGEDOWN: pos += kScrollStep; break;
        case SB_THUMBTRACK: pos = int(nPos); break;
        default: break;
        }
        SetVScrollClamped(m_hWnd, pos);
        Invalidate(FALSE);
    }
    Default();
}

BOOL CThumbListPanel::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // The sign of the wheel delta decides, not its size: 120 and 240 both scroll up by 5 pixels.
    ScrollBy(zDelta < 0 ? kScrollStep : -kScrollStep);
    Default();
    return TRUE;
}
