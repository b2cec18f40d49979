/*
 * Paints a text combo box with the shared state-image arrow box and shows a preview of the current
 * item while the list is open. The hover poll's timer drives both: its ticks refresh the preview
 * and, when Poll returns true, repaint the box. The preview window is made on first use, kept for
 * later and hidden when the list closes.
 */
#include "StarShapeCombo.h"

#include "app/AppFolder.h"

IMPLEMENT_DYNAMIC(CStarShapeCombo, CComboBox)

BEGIN_MESSAGE_MAP(CStarShapeCombo, CComboBox)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

namespace {

constexpr int kPreviewSize = 100;
constexpr StateBoxColors kColors = {0xCDCDCD, 0x8F8F8F, false, 0x8F8F8F};

}  // namespace

CString StarShapePath(int item)
{
    CString path;
    path.Format(L"%s%d%s", g_strAppFolder + L"\\data\\Effect\\star", item + 1, L".dct");
    return path;
}

CStarShapeCombo::CStarShapeCombo() = default;
CStarShapeCombo::~CStarShapeCombo() = default;

BOOL CStarShapeCombo::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CComboBox::Create(style, rect, parent, id);
}

void CStarShapeCombo::PreSubclassWindow()
{
    SetStateComboItemHeights(*this);
    CComboBox::PreSubclassWindow();
}

void CStarShapeCombo::OnMouseMove(UINT nFlags, CPoint point)
{
    m_poll.Start(*this);
    CComboBox::OnMouseMove(nFlags, point);
}

void CStarShapeCombo::OnLButtonDown(UINT nFlags, CPoint point)
{
    Invalidate(FALSE);
    // A click can open the list without a mouse move before it, and the preview depends on the
    // poll's ticks.
    m_poll.Start(*this);
    CComboBox::OnLButtonDown(nFlags, point);
}

void CStarShapeCombo::OnLButtonUp(UINT nFlags, CPoint point)
{
    Invalidate(FALSE);
    CComboBox::OnLButtonUp(nFlags, point);
}

void CStarShapeCombo::Preview()
{
    const int item = GetCurSel();
    // Without a selection GetCurSel gives -1, which StarShapePath would turn into star0.
    if (!GetDroppedState() || item < 0) return;
    CRect list;
    GetDroppedControlRect(&list);
    if (!m_preview.Exists()) {
        m_preview.CreatePopup(this);
        m_preview.SetSize(kPreviewSize, kPreviewSize);
    }
    m_preview.ShowAt(list.right + 5, list.top + 30, StarShapePath(item));
}

void CStarShapeCombo::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != m_poll.Timer()) {
        CComboBox::OnTimer(nIDEvent);
        return;
    }
    // Runs on each tick of the poll, whatever Poll returns, so the preview can follow the list
    // while the arrow box stays the same.
    Preview();
    // PaintSequence already hands the current WM_TIMER on through Default(), so the base class is
    // called only in the other case.
    if (m_poll.Poll(*this, m_hover))
        PaintSequence();
    else
        CComboBox::OnTimer(nIDEvent);
}

void CStarShapeCombo::OnPaint() { PaintSequence(); }

void CStarShapeCombo::PaintSequence()
{
    Default();
    DrawStateArrowBox(*this, m_images, m_hover.State(GetDroppedState() != FALSE), kColors);
}

void CStarShapeCombo::OnCloseUp()
{
    if (m_preview.Exists() && m_preview.IsWindowVisible()) m_preview.Hide();
}

void CStarShapeCombo::DrawItem(LPDRAWITEMSTRUCT dis) { DrawComboTextItem(*this, dis, false, false); }
