/*
 * Paints a list header from bitmaps and follows the mouse to pick the look of each title.
 * OnMouseMove finds the hot title, the button and capture handlers keep m_pressed, and OnPaint
 * hands both, with the enabled state, to HeaderCellsFor to get the bitmaps. The mouse capture is
 * held while a title is hot, so that a move outside the window still arrives and ends the hot
 * look.
 */
#include "HeaderCtrlZT.h"

#include "BufferDC.h"

#include "skin/ListHeaderLogic.h"

#include <vector>

BEGIN_MESSAGE_MAP(CHeaderCtrlZT, CHeaderCtrl)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Width of the left and right cells: a title 100 pixels wide is drawn as 4 + 92 + 4.
constexpr int kEdge = 4;
constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr COLORREF kDisabledTitle = 0x808080;
constexpr UINT kTitleFormat = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// A cell bitmap stretched into a rectangle, 0xFF00FF left out.
void DrawCell(CDC& dc, CDC& source, CBitmap& cell, const CRect& dest)
{
    BITMAP info = {};
    // A title narrower than both edges has no middle: at 6 pixels it would run from left + 4 to
    // left + 2, which counts as empty. A bitmap that did not load is skipped too.
    if (dest.IsRectEmpty() || !cell.m_hObject || !cell.GetBitmap(&info)) return;
    CDCSelect keep(source, cell);
    ::TransparentBlt(dc.m_hDC, dest.left, dest.top, dest.Width(), dest.Height(), source.m_hDC, 0, 0, info.bmWidth,
                     info.bmHeight, kTransparent);
}

}  // namespace

CHeaderCtrlZT::CHeaderCtrlZT() = default;

void CHeaderCtrlZT::OnMouseMove(UINT nFlags, CPoint point)
{
    CHeaderCtrl::OnMouseMove(nFlags, point);
    m_hotItem = -1;
    if (m_pressed) return;
    // Taken before the test and given back below when no title is hot.
    SetCapture();
    const int count = GetItemCount();
    // GetItemCount gives -1 on failure, which must not turn into a huge vector size.
    std::vector<CRect> columns(size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) GetItemRect(i, &columns[size_t(i)]);
    m_hotItem = HeaderHotColumn(columns.data(), count, point);
    if (m_hotItem < 0) ::ReleaseCapture();
    Invalidate(FALSE);
}

void CHeaderCtrlZT::OnLButtonDown(UINT nFlags, CPoint point)
{
    CHeaderCtrl::OnLButtonDown(nFlags, point);
    // Set after the base call, so a capture change during that call cannot clear it.
    m_pressed = true;
}

void CHeaderCtrlZT::OnLButtonUp(UINT nFlags, CPoint point)
{
    CHeaderCtrl::OnLButtonUp(nFlags, point);
    m_pressed = false;
}

// A press whose capture is taken away (another window, a menu) is over.
void CHeaderCtrlZT::OnCaptureChanged(CWnd* pWnd)
{
    // A change that names this very window as the new holder leaves the press standing.
    if (!pWnd || pWnd->m_hWnd != m_hWnd) m_pressed = false;
    CHeaderCtrl::OnCaptureChanged(pWnd);
}

BOOL CHeaderCtrlZT::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client, background first, so nothing is erased here.
    Invalidate(FALSE);
    return FALSE;
}

void CHeaderCtrlZT::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CBufferDC dc(&paint, client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    const bool enabled = IsWindowEnabled() != FALSE;

    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap background;
    background.LoadBitmap(HeaderBackgroundCell(enabled));
    // Without the bitmap the white fill above stays as the background.
    if (background.m_hObject) {
        BITMAP info = {};
        background.GetBitmap(&info);
        CDCSelect keep(source, background);
        dc.StretchBlt(client.left, client.top, client.Width(), client.Height(), &source, 0, 0, info.bmWidth,
                      info.bmHeight, SRCCOPY);
    }

    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        wchar_t title[256] = {};
        HDITEM item = {};
        item.mask = HDI_TEXT | HDI_FORMAT | HDI_ORDER;
        item.pszText = title;
        // One less than the zeroed buffer holds, so the last character stays a terminator even for
        // a long title.
        item.cchTextMax = 255;
        GetItem(i, &item);
        CRect r;
        GetItemRect(i, &r);

        const bool hot = i == m_hotItem;
        // The pressed look goes to the hot title alone; the others ignore m_pressed.
        const HeaderCells cells = HeaderCellsFor(enabled, hot, hot && m_pressed);
        CBitmap left, middle, right;
        left.LoadBitmap(cells.left);
        middle.LoadBitmap(cells.middle);
        right.LoadBitmap(cells.right);
        DrawCell(dc, source, left, CRect(r.left, r.top, r.left + kEdge, r.bottom));
        DrawCell(dc, source, middle, CRect(r.left + kEdge, r.top, r.right - kEdge, r.bottom));
        DrawCell(dc, source, right, CRect(r.right - kEdge, r.top, r.right, r.bottom));

        CFont font;
        // A positive height asks for a 12-pixel character cell, internal leading included.
        font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"宋体");
        CDCSelect keepFont(dc, font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(enabled ? ::GetSysColor(COLOR_WINDOWTEXT) : kDisabledTitle);
        CRect text = r;
        text.DeflateRect(2, 2);
        dc.DrawText(title, -1, &text, kTitleFormat);
    }
}
