/*
 * Tracks whether the cursor is inside a combo-like control and computes where its arrow box is
 * taken from and drawn. Update is fed each polled position, and State turns the result into a
 * paint state.
 */
#include "ComboLooks.h"

bool CComboHover::Update(bool inside)
{
    // Both flags start false, so the first call reports a change either way.
    if (inside && !m_in) {
        m_out = false, m_in = true;
        return true;
    }
    if (!inside && !m_out) {
        m_out = true, m_in = false;
        return true;
    }
    return false;
}

int CComboHover::State(bool dropped) const
{
    if (dropped) return kComboDropped;
    return m_in && !m_out ? kComboHover : kComboNormal;
}

ArrowCells ArrowCellsOf(ArrowLook look)
{
    // Strip cells: 0 normal, 1 pressed, 2 focused (unused), 3 hover, 4 disabled.
    const int cells[] = {0, 1, 3, 4};
    const int cell = cells[int(look)];
    // Hover takes cell 3: background x 54..72, arrow x 27..36.
    return ArrowCells{CRect(18 * cell, 0, 18 * cell + 18, 18), CRect(9 * cell, 0, 9 * cell + 9, 7),
                      look == ArrowLook::Pressed ? 1 : 0};
}

CRect CentredArrow(const CRect& box)
{
    const int left = box.left + int((box.Width() - 9 + 1) * 0.5);
    const int top = box.top + int((box.Height() - 7 + 1) * 0.5);
    return CRect(left, top, left + 9, top + 7);
}
