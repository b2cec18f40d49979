/*
 * Lays out, paints and drives a modeless colour grid. Mouse and keys both go through SetHot, which
 * moves the highlight and tells the owner at once; End is the single way out, and it reports the
 * result before the window goes. Entries from 0 up are colours, while the two boxes have values
 * below zero, which is why the code tests entry >= 0 before it reads kGridColors. The layout is
 * fixed in the constructor and shared by painting and hit testing through EntryRect.
 */
#include "ColorGridPopup.h"

#include "framework/win/AfxDlgs.h"
#include "framework/win/AfxGdi.h"

BEGIN_MESSAGE_MAP(CColorGridPopup, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

namespace {

constexpr int kColumns = 8, kCell = 18, kMargin = 2, kBoxHeight = 22;

}  // namespace

CColorGridPopup::CColorGridPopup(COLORREF initial, CWnd* owner, const CString& defaultText, const CString& customText)
    : m_model(kGridColorCount, kColumns, !defaultText.IsEmpty(), !customText.IsEmpty()),
      m_defaultText(defaultText),
      m_customText(customText),
      m_initial(initial),
      m_chosen(initial),
      m_owner(owner)
{
    // With both boxes and five rows: width 8 * 18 + 4 = 148, default box from y 2 to 24, grid from
    // 26 to 116, custom box from 120 to 142.
    const int width = kColumns * kCell + 2 * kMargin;
    int top = kMargin;
    if (!m_defaultText.IsEmpty()) {
        m_defaultRect = CRect(kMargin, top, width - kMargin, top + kBoxHeight);
        top += kBoxHeight + kMargin;
    }
    top += m_model.Rows() * kCell + kMargin;
    if (!m_customText.IsEmpty()) m_customRect = CRect(kMargin, top + kMargin, width - kMargin, top + kMargin + kBoxHeight);
    // There is no break, so of equal colours the last one is marked. A colour that is not in the
    // table leaves kGridNone.
    for (int i = 0; i < kGridColorCount; ++i)
        if (kGridColors[i].color == initial) m_atOpening = i;
    // The default value has its top byte set, which no plain RGB colour has; with a default box on
    // show it takes the mark from any cell.
    if (initial == kGridDefaultColor && !m_defaultText.IsEmpty()) m_atOpening = kGridDefaultBox;
    // Set directly and not through SetHot, so opening the pop-up sends the owner nothing.
    m_hot = m_atOpening;
}

CColorGridPopup* CColorGridPopup::Open(CPoint at, COLORREF initial, CWnd* owner, const CString& defaultText,
                                       const CString& customText)
{
    // Must be on the heap: PostNcDestroy deletes the object together with its window.
    auto* popup = new CColorGridPopup(initial, owner, defaultText, customText);
    const int width = kColumns * kCell + 2 * kMargin + 4;
    const int bottom = popup->m_customText.IsEmpty() ? popup->EntryRect(kGridColorCount - 1).bottom + kMargin
                                                     : popup->m_customRect.bottom + kMargin;
    LPCTSTR cls = AfxRegisterWndClass(CS_CLASSDC, ::LoadCursorW(nullptr, IDC_ARROW), HBRUSH(COLOR_BTNFACE + 1));
    if (!popup->CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, cls, L"", WS_POPUP | WS_VISIBLE, at.x, at.y, width,
                         bottom + 4, owner ? owner->m_hWnd : nullptr, nullptr)) {
        delete popup;
        return nullptr;
    }
    // With the capture, moves and the release outside the window arrive here too; OnLButtonUp
    // needs that to notice a click elsewhere.
    popup->SetCapture();
    return popup;
}

CRect CColorGridPopup::EntryRect(int entry) const
{
    if (entry == kGridDefaultBox) return m_defaultRect;
    if (entry == kGridCustomBox) return m_customRect;
    return m_model.CellRect(entry, kCell, kMargin, kBoxHeight);
}

int CColorGridPopup::EntryAtPoint(CPoint point) const
{
    // The boxes are asked first, because a point in the custom box lies below the grid and would
    // otherwise be divided into a row number.
    if (!m_customText.IsEmpty() && m_customRect.PtInRect(point)) return kGridCustomBox;
    if (!m_defaultText.IsEmpty() && m_defaultRect.PtInRect(point)) return kGridDefaultBox;
    const CRect first = EntryRect(0);
    // Needed before the division, which rounds towards zero: with first.left at 2, x = 1 gives -1
    // / 18 = 0 and would count as column 0.
    if (point.x < first.left || point.y < first.top) return kGridNone;
    return m_model.EntryAt((point.y - first.top) / kCell, (point.x - first.left) / kCell);
}

void CColorGridPopup::SetHot(int entry)
{
    // An index past the colours stands for the custom box. It is mapped before the comparison, so
    // that staying on that box sends no second message.
    if (entry >= m_model.Count()) entry = kGridCustomBox;
    if (entry == m_hot) return;
    const int old = m_hot;
    m_hot = entry;
    // Both the old and the new entry are redrawn. No erase is needed, as DrawEntry fills the whole
    // rectangle.
    for (int e : {old, entry})
        if (e != kGridNone) {
            const CRect r = EntryRect(e);
            InvalidateRect(&r, FALSE);
        }
    // The custom box leaves m_chosen at the entry before, while the owner is told the first
    // colour. The leftover does not get out as a choice: End replaces it with the dialog's colour
    // or with m_initial.
    if (entry >= 0)
        m_chosen = kGridColors[entry].color;
    else if (entry == kGridDefaultBox)
        m_chosen = kGridDefaultColor;
    const COLORREF reported = entry >= 0 ? kGridColors[entry].color : entry == kGridDefaultBox ? kGridDefaultColor : m_initial;
    if (m_owner) m_owner->SendMessage(WM_COLORGRID_HOT, reported, 0);
}

void CColorGridPopup::OnMouseMove(UINT, CPoint point)
{
    const int entry = EntryAtPoint(point);
    // Over a margin or outside, the last hot entry stays hot.
    if (entry != kGridNone) SetHot(entry);
}

void CColorGridPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_DOWN: SetHot(m_model.Move(m_hot, GridKey::Down)); return;
    case VK_UP: SetHot(m_model.Move(m_hot, GridKey::Up)); return;
    case VK_RIGHT: SetHot(m_model.Move(m_hot, GridKey::Right)); return;
    case VK_LEFT: SetHot(m_model.Move(m_hot, GridKey::Left)); return;
    case VK_RETURN:
    case VK_SPACE: End(true); return;
    case VK_ESCAPE:
        m_chosen = m_initial;
        End(false);
        return;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CColorGridPopup::OnLButtonUp(UINT, CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    CPoint screen = point;
    ClientToScreen(&screen);
    // A release inside takes the hot entry; one outside ends without a choice.
    End(window.PtInRect(screen) != FALSE);
}

void CColorGridPopup::OnActivateApp(BOOL bActive, DWORD)
{
    if (!bActive && !m_inDialog) End(false);
}

// The last step deletes this object through PostNcDestroy, so neither this method nor its callers
// may touch a member afterwards.
void CColorGridPopup::End(bool choice)
{
    if (m_ended) return;
    // Set before anything else, since releasing the capture, the dialog and the owner's handler
    // can all lead back here.
    m_ended = true;
    ::ReleaseCapture();
    if (choice && m_hot == kGridCustomBox) {
        CColorDialog dialog(m_initial, CC_FULLOPEN | CC_ANYCOLOR, this);
        m_inDialog = true;
        // Cancel in the dialog turns the choice into a plain end, so the owner gets
        // WM_COLORGRID_ENDED with the first colour.
        choice = dialog.DoModal() == IDOK;
        m_inDialog = false;
        if (choice) m_chosen = dialog.GetColor();
    }
    if (!choice) m_chosen = m_initial;
    // Sent, not posted: the owner has finished with the message while the pop-up still exists.
    if (m_owner) m_owner->SendMessage(choice ? WM_COLORGRID_CHOSEN : WM_COLORGRID_ENDED, m_chosen, 0);
    DestroyWindow();
}

void CColorGridPopup::DrawEntry(CDC& dc, int entry)
{
    CRect r = EntryRect(entry);
    const bool hot = entry == m_hot, current = entry == m_atOpening;
    // Hot wins over current: the entry marked at opening loses its lighter ground and sunken edge
    // while it is hot.
    const COLORREF back = current && !hot ? ::GetSysColor(entry >= 0 ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT)
                                          : ::GetSysColor(COLOR_BTNFACE);
    dc.FillSolidRect(&r, back);
    if (hot)
        dc.DrawEdge(&r, BDR_RAISEDINNER, BF_RECT);
    else if (current)
        dc.DrawEdge(&r, BDR_SUNKENOUTER, BF_RECT);
    if (entry >= 0) {
        CRect swatch = r;
        // An 18-pixel cell loses 3 on each side, leaving a 12-pixel frame with 10 pixels of colour
        // inside.
        swatch.DeflateRect(kMargin + 1, kMargin + 1);
        const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
        dc.Draw3dRect(&swatch, shadow, shadow);
        swatch.DeflateRect(1, 1);
        dc.FillSolidRect(&swatch, kGridColors[entry].color);
        return;
    }
    dc.SetBkMode(TRANSPARENT);
    ::SelectObject(dc.m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    dc.DrawText(entry == kGridDefaultBox ? m_defaultText : m_customText, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (entry == kGridDefaultBox) {
        CRect frame = r;
        frame.DeflateRect(2 * kMargin, 2 * kMargin);
        const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
        dc.Draw3dRect(&frame, shadow, shadow);
    }
}

void CColorGridPopup::OnPaint()
{
    CPaintDC dc(this);
    if (!m_defaultText.IsEmpty()) DrawEntry(dc, kGridDefaultBox);
    for (int i = 0; i < m_model.Count(); ++i) DrawEntry(dc, i);
    if (!m_customText.IsEmpty()) {
        // Two lines make an etched separator: with the custom box at y 120, the shadow is at 117
        // and the highlight at 118.
        const int y = m_customRect.top - kMargin;
        dc.FillSolidRect(2 * kMargin, y - 1, m_customRect.Width() - 2 * kMargin, 1, ::GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(2 * kMargin, y, m_customRect.Width() - 2 * kMargin, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawEntry(dc, kGridCustomBox);
    }
    CRect client;
    GetClientRect(&client);
    // Drawn last, so that the raised border lies over whatever the entries painted at the rim.
    dc.DrawEdge(&client, EDGE_RAISED, BF_RECT);
}
