/*
 * Tracks the pointer over a colour table and reports to the button that owns it. Moves set
 * m_current and m_hot, painting shows them, and a release decides between EndPick, which posts
 * m_current, and Leave, which posts that nothing was picked. The pop-up does not close itself on
 * either: the messages are posted, so the button acts on them after the handler here has returned.
 * m_press, m_moved and m_openingHeld carry the state of the press from one mouse message to the
 * next.
 */
#include "ColorPalettePopup.h"

#include "skin/ColorPaletteLayout.h"

BEGIN_MESSAGE_MAP(CColorPalettePopup, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_ACTIVATE()
    ON_WM_DRAWITEM()
    ON_COMMAND(100, OnMoreColors)
    ON_MESSAGE(WM_PALETTE_SETCOLOR, OnSetColor)
    ON_MESSAGE(WM_PALETTE_OPENINGPRESS, OnOpeningPress)
END_MESSAGE_MAP()

namespace {

// The message map has the same 100 as a literal; the two must change together.
constexpr int kMoreId = 100;
// The repaint area ends at x 150, short of the more-colours button at 167, so following the
// pointer does not redraw the button.
const CRect kSwatch(5, 5, 40, 20), kSwatchFrame(4, 4, 41, 21), kHeaderRepaint(0, 0, 150, 30);
// Right of the swatch's frame: where the colour text is written.
const CRect kTextBand(kSwatchFrame.right, 0, kHeaderRepaint.right, kHeaderRepaint.bottom);

void Line(CDC& dc, int x0, int y0, int x1, int y1)
{
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}

}  // namespace

BOOL CColorPalettePopup::Open(CWnd* button, CPoint topLeft, const wchar_t* className, Outside outside)
{
    WNDCLASSW wc = {};
    // The class outlives the window, so it is registered at the first opening only and found by
    // name later.
    if (!::GetClassInfoW(::GetModuleHandleW(nullptr), className, &wc)) {
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = HBRUSH(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = className;
        if (!::RegisterClassW(&wc)) return FALSE;
    }
    m_outside = outside;
    return CreateEx(WS_EX_TOPMOST, className, L"Palatte", WS_POPUP | WS_VISIBLE | WS_BORDER, topLeft.x, topLeft.y,
                    palette::kWidth, palette::kHeight, button->m_hWnd, nullptr);
}

int CColorPalettePopup::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1) return -1;
    // Open passes the button as the parent, and this is where it becomes the receiver of every
    // message posted below.
    m_owner = CWnd::FromHandle(cs->hwndParent);
    // Stands in until the button sends WM_PALETTE_SETCOLOR.
    m_current = ::GetSysColor(COLOR_BTNFACE);
    m_font.CreateFont(-12, 0, 0, 0, 400, FALSE, FALSE, FALSE, GB2312_CHARSET, 3, 2, 1, 2, L"宋体");
    m_more.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(167, 5, 183, 21), this, kMoreId);
    return 0;
}

void CColorPalettePopup::OnDestroy()
{
    // OnCreate makes the font again at each opening, so it has to be freed with the window for the
    // same object to be opened again.
    m_font.DeleteObject();
    CWnd::OnDestroy();
}

LRESULT CColorPalettePopup::OnSetColor(WPARAM wParam, LPARAM)
{
    // Both are set: m_current is what is shown and picked, m_initial what the pointer goes back to
    // over the header.
    m_initial = m_current = COLORREF(wParam);
    InvalidateHeader();
    return 0;
}

BOOL CColorPalettePopup::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, 0xFFFFFF);
    CPen black(PS_SOLID, 1, 0x000000);
    CDCSelect keep(*pDC, black);
    // Lines every 10 pixels: the 18 verticals at 9, 19 ... 179 part the 189-pixel width into 19
    // columns of 9 pixels, 0 to 8, 10 to 18 and so on.
    for (int x = 9; x <= 179; x += 10) Line(*pDC, x, 30, x, 149);
    for (int y = 39; y <= 149; y += 10) Line(*pDC, 0, y, 189, y);
    pDC->FillSolidRect(0, 0, 191, 30, ::GetSysColor(COLOR_BTNFACE));
    pDC->Draw3dRect(&kSwatchFrame, 0x000000, 0x000000);
    return TRUE;
}

void CColorPalettePopup::OnPaint()
{
    CPaintDC dc(this);
    for (int row = 0; row < palette::kRows; ++row)
        for (int column = 0; column < palette::kColumns; ++column) {
            // Indices count from the top of the window, rows under the header included, so the
            // first visible cell is kColumns * kFirstRow.
            const int index = column + palette::kColumns * (palette::kFirstRow + row);
            const CRect cell = palette::CellRect(index);
            dc.FillSolidRect(&cell, palette::CellColor(index));
        }
    if (m_hot >= 0) {
        const CRect focus = palette::FocusRect(m_hot);
        // DrawFocusRect inverts the pixels, so a second call on the same ground would wipe it out;
        // InvalidateCell therefore asks for an erase.
        dc.DrawFocusRect(&focus);
    }
    dc.FillSolidRect(&kSwatch, m_current);
    // The header is repainted without erasing: the text before goes first.
    dc.FillSolidRect(&kTextBand, ::GetSysColor(COLOR_BTNFACE));
    dc.SetBkMode(TRANSPARENT);
    CDCSelect keep(dc, m_font);
    dc.TextOut(80, 5, palette::ColorText(m_current));
}

void CColorPalettePopup::InvalidateHeader()
{
    if (IsOpen()) InvalidateRect(&kHeaderRepaint, FALSE);
}

void CColorPalettePopup::InvalidateCell(int index)
{
    // Erased: the grid lines under the focus rectangle are drawn there.
    const CRect focus = palette::FocusRect(index);
    InvalidateRect(&focus, TRUE);
}

void CColorPalettePopup::PostCursor(int hit)
{
    // Windows sends no WM_SETCURSOR while the mouse is captured, so the button gets one by hand,
    // with the hit code in lParam: HTCLIENT where OnMouseMove wants the arrow, HTNOWHERE
    // elsewhere.
    if (m_owner) m_owner->PostMessage(WM_SETCURSOR, 0, hit);
}

void CColorPalettePopup::OnMouseMove(UINT, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    // A move message can come without any movement, for instance when a window appears under the
    // pointer. At the point of the opening press it must not set m_moved, or the plain click that
    // opened the pop-up could count as a pick.
    if (MAKELPARAM(screen.x, screen.y) == m_press) {
        PostCursor(HTNOWHERE);
        return;
    }
    m_moved = true;
    const HWND under = ::WindowFromPoint(screen);
    if (!under) {
        PostCursor(HTNOWHERE);
        return;
    }
    CRect window;
    GetWindowRect(&window);
    int index = palette::kNone;
    // HitTest takes window coordinates, counted from the outer corner with the border, not client
    // ones.
    const palette::Spot spot = palette::HitTest(CPoint(screen.x - window.left, screen.y - window.top), index);
    if (spot == palette::Spot::Outside) {
        // The eyedropper only while the opening press is held: a click
        // outside afterwards leaves the pop-up with the colour as it was.
        if (m_outside == Outside::Initial || !m_openingHeld) {
            m_current = m_initial;
            PostCursor(HTCLIENT);
        } else {
            // The pixel as the window under the pointer shows it; an unreadable
            // pixel keeps the colour before.
            POINT local = screen;
            ::ScreenToClient(under, &local);
            // This context starts at the client corner, hence the conversion above. A point on a
            // title bar lies outside it, and GetPixel then gives CLR_INVALID.
            HDC underDC = ::GetDC(under);
            const COLORREF pixel = underDC ? ::GetPixel(underDC, local.x, local.y) : CLR_INVALID;
            if (underDC) ::ReleaseDC(under, underDC);
            if (pixel != CLR_INVALID) m_current = pixel;
            InvalidateHeader();
            PostCursor(HTNOWHERE);
        }
        return;
    }
    bool arrow = false;
    if (spot == palette::Spot::Header) {
        m_current = m_initial;
        CRect more;
        m_more.GetWindowRect(&more);
        // Over the more-colours button the capture is let go, so that the button gets the mouse
        // messages and can be clicked.
        if (more.PtInRect(screen))
            ::ReleaseCapture();
        else
            arrow = true;
    }
    // Entering another cell or leaving for the header: the old cell is redrawn to remove its focus
    // rectangle, and only a real cell changes the colour.
    if (index != m_hot) {
        if (m_hot >= 0) InvalidateCell(m_hot);
        if (index >= 0) {
            m_current = palette::CellColor(index);
            InvalidateCell(index);
        }
        InvalidateHeader();
        m_hot = index;
    } else if (spot == palette::Spot::Header) {
        // No cell was hot, but the colour may still have changed, from a screen pixel back to the
        // initial one.
        InvalidateHeader();
    }
    PostCursor(arrow ? HTCLIENT : HTNOWHERE);
}

void CColorPalettePopup::Press(LPARAM at, bool opening)
{
    m_press = at;
    m_moved = false;
    m_openingHeld = opening;
    InvalidateHeader();
}

// A press inside is kept in client coordinates, the form in which OnLButtonUp passes the release
// to EndPick.
void CColorPalettePopup::OnLButtonDown(UINT, CPoint point) { Press(MAKELPARAM(point.x, point.y), false); }

LRESULT CColorPalettePopup::OnOpeningPress(WPARAM, LPARAM lParam)
{
    Press(lParam, true);
    return 0;
}

void CColorPalettePopup::EndPick(LPARAM lParam)
{
    // A pick needs a move since the press or a release at the very same point: pressing and
    // releasing at client (50, 40) passes without a move.
    if ((m_moved || lParam == m_press) && m_owner) m_owner->PostMessage(WM_LBUTTONUP, m_current, lParam);
}

void CColorPalettePopup::Leave()
{
    // The window names which pop-up was left: one gone meanwhile closes no other.
    if (m_owner) m_owner->PostMessage(WM_PALETTE_LEFT, 0, LPARAM(m_hWnd));
}

void CColorPalettePopup::OnLButtonUp(UINT, CPoint point)
{
    // Read before it is cleared. The release of the opening press goes to EndPick wherever it
    // happens, so dragging from the button to a cell or a screen pixel picks in one gesture; later
    // releases outside leave.
    const bool opening = m_openingHeld;
    m_openingHeld = false;
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect window;
    GetWindowRect(&window);
    if (!opening && !window.PtInRect(screen)) Leave();
    else EndPick(MAKELPARAM(point.x, point.y));
}

void CColorPalettePopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE) Leave();
    else CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CColorPalettePopup::PreTranslateMessage(MSG* pMsg)
{
    // Esc is the pop-up's, before any window that owns it takes it for its own.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        Leave();
        // TRUE stops the message here, so OnKeyDown does not see the same Esc and Leave posts
        // once.
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CColorPalettePopup::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    // Losing the activation counts as a pick of the current colour when the pointer has moved
    // since the last press.
    if (nState == WA_INACTIVE) EndPick(0);
}

void CColorPalettePopup::OnMoreColors()
{
    if (m_owner) m_owner->PostMessage(WM_PALETTE_MORECOLORS, 0, 0);
}

void CColorPalettePopup::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis)
{
    if (nIDCtl != kMoreId) return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect r = dis->rcItem;
    ::FillRect(dis->hDC, &r, HBRUSH(::GetStockObject(LTGRAY_BRUSH)));
    const bool pressed = dis->itemState == (ODS_SELECTED | ODS_FOCUS);
    dc->Draw3dRect(&r, pressed ? 0x000000 : 0xFFFFFF, pressed ? 0xFFFFFF : 0x000000);
    // A pressed button shows its picture one pixel right and down.
    const int shift = pressed ? 1 : 0;
    const COLORREF edge = ::GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF squares[] = {0x0000FF, 0x00FF00, 0x00FFFF};
    for (int i = 0; i < 3; ++i) {
        // Three overlapping 5-pixel squares, red, green and yellow, at 3, 5 and 7; the later ones
        // cover the earlier.
        const CRect square(3 + 2 * i + shift, 3 + 2 * i + shift, 8 + 2 * i + shift, 8 + 2 * i + shift);
        CRect framed = square;
        framed.InflateRect(1, 1);
        dc->Draw3dRect(&framed, edge, edge);
        dc->FillSolidRect(&square, squares[i]);
    }
}
