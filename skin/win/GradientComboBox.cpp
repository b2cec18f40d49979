/*
 * Keeps the gradients in m_entries, index for index with the combo's items, whose strings are
 * empty; the last item is the placeholder that opens the custom gradient dialog. OnSelEndOk puts
 * the dialog's result just before the placeholder and selects it. m_remembered holds the last real
 * choice, which seeds the dialog, is restored on Cancel and is previewed while the placeholder is
 * current. The closed box is painted entirely by OnPaint, the list rows by DrawItem.
 */
#include "GradientComboBox.h"

#include "ArrowBoxPaint.h"
#include "CustomGradientDlg.h"
#include "SkinStateCombo.h"

#include "app/win/LangText.h"
#include "document/win/GradientRect.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGradientComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CGradientComboBox, CComboBox)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(CBN_SELENDOK, OnSelEndOk)
    ON_CONTROL_REFLECT(CBN_SELENDCANCEL, OnSelEndCancel)
END_MESSAGE_MAP()

namespace {

// The preset gradients, all left to right; the custom entry's placeholder last.
const GradientPreset kPresets[] = {
    {0x00CC99, 0x1C7841, 2}, {0x00FFFF, 0x0066FF, 2}, {0xC000FF, 0xA80BBD, 2}, {0xFF9900, 0x663300, 2},
    {0x7D7D7D, 0x0E0E0E, 2}, {0xFF9900, 0xFFFF66, 2}, {0x000099, 0x0066FF, 2}, {0xCCFF66, 0xFFFF99, 2},
};
const GradientPreset kCustomPlaceholder = {0xDCDCDC, 0xDCDCDC, 2};
// Numbers of entries taken from the front of kPresets; neither may exceed the table's eight.
constexpr int kTemplatePresets = 8, kCreatedPresets = 5;
constexpr int kReplaceAbove = 9;  // from this many items on, a new custom gradient replaces the last one
constexpr COLORREF kLit = 0xFFBC28, kDisabled = 0xC8C8C8, kGrey = 0x7C7C7C, kEmpty = 0xDCDCDC;

}  // namespace

CGradientComboBox::CGradientComboBox() = default;
CGradientComboBox::~CGradientComboBox() = default;

void CGradientComboBox::Fill(int presets)
{
    for (int i = 0; i < presets; ++i) AddGradient(kPresets[i].start, kPresets[i].end, kPresets[i].direction);
    AddGradient(kCustomPlaceholder.start, kCustomPlaceholder.end, kCustomPlaceholder.direction);
    SetStateComboItemHeights(*this);
}

void CGradientComboBox::PreSubclassWindow()
{
    // A box attached to a template control is filled here with eight presets. During Create the
    // flag holds this back, and Create does its own fill with five once the window exists.
    if (!m_creating) Fill(kTemplatePresets);
    CComboBox::PreSubclassWindow();
}

BOOL CGradientComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    m_creating = true;
    const BOOL created = CComboBox::Create(style, rect, parent, id);
    m_creating = false;
    if (m_hWnd) {
        Fill(kCreatedPresets);
        SetCurSel(0);
    }
    return created;
}

// Appends to m_entries and to the list together, since drawing and selection rely on equal
// indexes. Without a window neither changes and the result is 0.
int CGradientComboBox::AddGradient(COLORREF start, COLORREF end, int direction)
{
    if (!m_hWnd) return 0;
    m_entries.push_back(GradientPreset{start, end, direction});
    return AddString(L"");
}

void CGradientComboBox::InsertGradient(int index, COLORREF start, COLORREF end, int direction)
{
    if (!m_hWnd) return;
    if (m_entries.empty()) {
        AddGradient(start, end, direction);
        return;
    }
    // The upper limit is the placeholder's own index, so an insertion pushes it down and it stays
    // last: with nine entries, index 20 becomes 8 and the placeholder moves to 9. A negative index
    // becomes 0.
    index = std::clamp(index, 0, int(m_entries.size()) - 1);
    m_entries.insert(m_entries.begin() + index, GradientPreset{start, end, direction});
    InsertString(index, L"");
}

void CGradientComboBox::SetGradient(int index, COLORREF start, COLORREF end, int direction)
{
    if (m_hWnd && IsEntry(index)) m_entries[size_t(index)] = GradientPreset{start, end, direction};
}

// Refuses the placeholder, so code cannot select it: with nine items, 0 to 7 are accepted and 8
// gives CB_ERR. A negative index clears the selection but keeps m_remembered.
int CGradientComboBox::SetCurSel(int index)
{
    if (index < 0) return CComboBox::SetCurSel(-1);
    if (index >= GetCount() - 1) return CB_ERR;
    m_remembered = index;
    return CComboBox::SetCurSel(index);
}

GradientPreset CGradientComboBox::SelectedEntry() const
{
    const int sel = GetCurSel();
    if (IsEntry(sel)) return m_entries[size_t(sel)];
    return IsEntry(m_remembered) ? m_entries[size_t(m_remembered)] : kPresets[0];
}

// The result is the earlier state, nonzero if the box was disabled before, and does not tell
// whether the call succeeded.
BOOL CGradientComboBox::EnableCombo(BOOL enable)
{
    const BOOL wasDisabled = EnableWindow(enable);
    Invalidate(FALSE);
    return wasDisabled;
}

void CGradientComboBox::OnSelEndOk()
{
    const int sel = GetCurSel();
    if (sel >= 0 && sel == GetCount() - 1) {
        // Taken by value before the dialog runs; if nothing usable is remembered, the first preset
        // is the starting point.
        const GradientPreset from = IsEntry(m_remembered) ? m_entries[size_t(m_remembered)] : kPresets[0];
        CCustomGradientDlg dialog(GetTopLevelParent());
        dialog.m_start = from.start;
        dialog.m_end = from.end;
        dialog.m_direction = from.direction;
        if (dialog.DoModal() == IDOK) {
            // A box with eight presets has nine items, so its first custom gradient is inserted,
            // making ten, and later ones overwrite index 8. A box created with five presets starts
            // at six items and takes four custom gradients before the newest is overwritten.
            if (GetCount() > kReplaceAbove)
                SetGradient(GetCount() - 2, dialog.m_start, dialog.m_end, dialog.m_direction);
            else
                InsertGradient(GetCount() - 1, dialog.m_start, dialog.m_end, dialog.m_direction);
            // In both cases the new gradient stands just before the placeholder. SetCurSel also
            // remembers it, so the next custom edit starts from it.
            SetCurSel(GetCount() - 2);
        } else {
            SetCurSel(m_remembered);
        }
    } else if (sel >= 0) {
        m_remembered = sel;
    }
    Invalidate(FALSE);
}

void CGradientComboBox::OnMouseMove(UINT nFlags, CPoint point)
{
    CComboBox::OnMouseMove(nFlags, point);
    // Windows ends hover tracking once it has reported, so each move asks for it again.
    TrackHoverAndLeave(*this);
}

void CGradientComboBox::OnMouseHover(UINT, CPoint)
{
    // Set by the hover message rather than by entering, so the frame lights up after the pointer
    // has rested on the box.
    m_hover = true;
    Invalidate(FALSE);
}

void CGradientComboBox::OnMouseLeave()
{
    m_hover = false;
    Invalidate(FALSE);
}

void CGradientComboBox::OnSetFocus(CWnd* pOldWnd)
{
    CComboBox::OnSetFocus(pOldWnd);
    Invalidate(FALSE);
}

void CGradientComboBox::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    Invalidate(FALSE);
}

void CGradientComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = 16; }

void CGradientComboBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    const int index = int(dis->itemID);
    if (!IsEntry(index)) return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect r = dis->rcItem;
    r.DeflateRect(1, 1);
    // The last row is the placeholder and shows a caption instead of its grey gradient.
    if (index == int(m_entries.size()) - 1) {
        dc->FillSolidRect(&r, kEmpty);
        const int saved = dc->SaveDC();
        if (CFont* font = GetFont()) ::SelectObject(dis->hDC, font->m_hObject);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(0x000000);
        dc->DrawText(g_messageText.GetText(L"ComboCustom"), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc->RestoreDC(saved);
    } else {
        const GradientPreset& e = m_entries[size_t(index)];
        // Rows are drawn left to right whatever the entry's own direction, so they show its
        // colours but not its direction.
        DrawGradientRect(dc, e.start, e.end, r, 2);
    }
    if (dis->itemState & ODS_SELECTED) dc->DrawFocusRect(&r);
}

// Composes the whole box in an off-screen bitmap and copies it in one step, which avoids flicker.
void CGradientComboBox::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC* dc = m_memory.Prepare(paint, client.Size());
    if (!dc) return;
    const int w = client.Width(), h = client.Height();
    const bool disabled = !IsWindowEnabled(), dropped = GetDroppedState() != FALSE;
    const bool lit = dropped || m_hover || ::GetFocus() == m_hWnd;
    const COLORREF frame = disabled ? kDisabled : lit ? kLit : kGrey;
    // Filling everything with the frame colour and then the inside with white leaves a one-pixel
    // frame.
    dc->FillSolidRect(&client, frame);
    dc->FillSolidRect(1, 1, w - 2, h - 2, 0xFFFFFF);
    const CRect box(w - 18, 0, w, h);
    dc->Draw3dRect(&box, frame, frame);
    // Disabled wins over an open list, and that over hovering. Focus lights the frame but does not
    // change the arrow.
    const ArrowLook look = disabled ? ArrowLook::Disabled
                           : dropped ? ArrowLook::Pressed
                           : m_hover ? ArrowLook::Hover
                                     : ArrowLook::Normal;
    DrawArrowStrips(*dc, CRect(w - 16, 0, w, h), look);

    // In a box 120 wide the preview ends at 100 and the arrow box starts at 102, leaving two white
    // pixels between them.
    const CRect preview(3, 3, w - 20, h - 3);
    const int sel = GetCurSel();
    if (disabled || m_entries.empty()) {
        dc->FillSolidRect(&preview, kEmpty);
    } else if (IsEntry(sel)) {
        const bool custom = sel == int(m_entries.size()) - 1;
        // While the placeholder is current, for instance behind the open dialog, the remembered
        // gradient is shown instead of plain grey.
        const GradientPreset e = custom && IsEntry(m_remembered) ? m_entries[size_t(m_remembered)] : m_entries[size_t(sel)];
        DrawGradientRect(dc, e.start, e.end, preview, 2);
    }
    m_memory.CopyTo(paint);
}
