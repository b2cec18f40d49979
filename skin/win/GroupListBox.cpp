/*
 * Keeps the strings of a list box in step with m_model, which knows what each row is. The mouse
 * and key handlers find a row, then toggle its group or its check. The model changes first and
 * ToggleGroup repeats its answer in the box, so both share the same row numbers; a string added or
 * removed without the model would break that.
 */
#include "GroupListBox.h"

BEGIN_MESSAGE_MAP(CGroupListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {
// Children are set in under their header.
constexpr const wchar_t* kChildIndent = L"    ";
}  // namespace

bool CGroupListBox::AddGroup(const CString& name, const std::vector<CString>& children)
{
    // The model goes first, so a refused name leaves the box untouched.
    if (!m_model.AddGroup(name, children)) return false;
    InsertString(-1, name);
    return true;
}

bool CGroupListBox::GetChildCheck(const CString& group, int child, int& check) const
{
    return m_model.GetCheck(group, child, check);
}

bool CGroupListBox::SetChildCheck(const CString& group, int child, int check)
{
    if (!m_model.SetCheck(group, child, check)) return false;
    // Outside check mode the value is stored without a repaint.
    if (m_bCheckMode) Invalidate();
    return true;
}

void CGroupListBox::ToggleGroup(int headerRow)
{
    const GroupListModel::RowChange change = m_model.Toggle(headerRow);
    SetRedraw(FALSE);
    // Inserted rows go to consecutive places, but deletions all hit change.first, since each one
    // moves the next row up into it. With first 3 and count 2, expanding inserts at 3 and 4, and
    // collapsing deletes row 3 twice.
    for (int i = 0; i < change.count; ++i) {
        if (change.insert)
            InsertString(change.first + i, kChildIndent + change.texts[size_t(i)]);
        else
            DeleteString(UINT(change.first));
    }
    SetRedraw(TRUE);
    Invalidate();
}

void CGroupListBox::Activate(int row)
{
    const GroupListModel::Row* r = m_model.RowAt(row);
    if (!r) return;
    if (r->child < 0) {
        ToggleGroup(row);
    } else if (m_bCheckMode && m_model.ToggleCheck(row)) {
        Invalidate();
    }
}

void CGroupListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    for (int row = GetTopIndex(); row >= 0 && row < GetCount(); ++row) {
        CRect item;
        if (GetItemRect(row, &item) == LB_ERR || item.top > client.Height()) break;
        if (!GroupRowHotSquare(item).PtInRect(point)) continue;
        SetCurSel(row);
        Activate(row);
        break;
    }
    CListBox::OnLButtonDown(nFlags, point);
}

void CGroupListBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The row under the point; the high word is set below the last row.
    const DWORD hit = DWORD(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
    const int row = int(LOWORD(hit));
    const GroupListModel::Row* r = HIWORD(hit) ? nullptr : m_model.RowAt(row);
    if (r && r->child < 0) {
        SetCurSel(row);
        ToggleGroup(row);
    }
    CListBox::OnLButtonDblClk(nFlags, point);
}

void CGroupListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE) Activate(GetCurSel());
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}
