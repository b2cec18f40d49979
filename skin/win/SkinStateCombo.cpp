/*
 * Lets the platform's combo box paint itself first and then draws the state-image arrow box over
 * the result, so both WM_PAINT and the hover timer go through PaintSequence. Mouse movement starts
 * the poll, and a tick for which Poll returns true repaints at once, without waiting for WM_PAINT.
 * Item text and item heights are handled by free functions, so a combo box with the same look can
 * use them without deriving from this class.
 */
#include "SkinStateCombo.h"

IMPLEMENT_DYNAMIC(CSkinStateCombo, CComboBox)

BEGIN_MESSAGE_MAP(CSkinStateCombo, CComboBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kSelectedFill = 0xC2A055, kDisabledFill = 0xE6E6E6, kDisabledText = 0x999999;
constexpr StateBoxColors kColors = {0xCDCDCD, 0x8F8F8F, false, 0xCDCDCD};

}  // namespace

void SetStateComboItemHeights(CComboBox& combo)
{
    // Index -1 addresses the selection field rather than a list item.
    combo.SetItemHeight(-1, 14);
    combo.SetItemHeight(1, 16);
}

CSkinStateCombo::CSkinStateCombo() = default;
CSkinStateCombo::~CSkinStateCombo() = default;

void CSkinStateCombo::PreSubclassWindow()
{
    SetStateComboItemHeights(*this);
    CComboBox::PreSubclassWindow();
}

void CSkinStateCombo::OnLButtonDown(UINT nFlags, CPoint point)
{
    Invalidate(TRUE);
    CComboBox::OnLButtonDown(nFlags, point);
}

void CSkinStateCombo::OnLButtonUp(UINT nFlags, CPoint point)
{
    Invalidate(TRUE);
    CComboBox::OnLButtonUp(nFlags, point);
}

void CSkinStateCombo::OnMouseMove(UINT nFlags, CPoint point)
{
    m_poll.Start(*this);
    CComboBox::OnMouseMove(nFlags, point);
}

void CSkinStateCombo::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == m_poll.Timer() && m_poll.Poll(*this, m_hover)) {
        PaintSequence();
        return;
    }
    CComboBox::OnTimer(nIDEvent);
}

void CSkinStateCombo::OnPaint() { PaintSequence(); }

void CSkinStateCombo::PaintSequence()
{
    // Default() passes on whichever message is current. During WM_PAINT that is the platform's own
    // painting, which would cover the frame if it came later; on a tick it is WM_TIMER, so OnTimer
    // returns without calling the base class.
    Default();
    DrawFrame(m_hover.State(GetDroppedState() != FALSE));
}

void CSkinStateCombo::DrawFrame(int state) { DrawStateArrowBox(*this, m_images, state, kColors); }

void CSkinStateCombo::DrawItem(LPDRAWITEMSTRUCT dis) { DrawComboTextItem(*this, dis, !IsWindowEnabled(), m_bLeftAlign); }

void DrawComboTextItem(CComboBox& combo, LPDRAWITEMSTRUCT dis, bool dimmed, bool leftAlign)
{
    CDC* dc = CDC::FromHandle(dis->hDC);
    CString text;
    // itemID is -1 when there is no item to draw; the text then stays empty and the background is
    // still filled.
    if (int(dis->itemID) >= 0) combo.GetLBText(int(dis->itemID), text);
    CRect r = dis->rcItem;
    COLORREF textColor;
    if (dis->itemState & ODS_SELECTED) {
        dc->FillSolidRect(&r, kSelectedFill);
        dc->DrawFocusRect(&r);
        textColor = 0xFFFFFF;
    } else if (!dimmed) {
        dc->FillSolidRect(&r, 0xFFFFFF);
        textColor = 0;
    } else {
        dc->FillSolidRect(&r, kDisabledFill);
        textColor = kDisabledText;
    }
    const int saved = dc->SaveDC();
    if (CFont* font = combo.GetFont()) ::SelectObject(dis->hDC, font->m_hObject);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(textColor);
    UINT format = DT_VCENTER | DT_SINGLELINE;
    if (leftAlign)
        r.left += 3;
    else
        format |= DT_CENTER;
    dc->DrawText(text, &r, format);
    dc->RestoreDC(saved);
}
