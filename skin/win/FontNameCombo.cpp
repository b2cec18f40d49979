/*
 * Fills an editable combo box from m_faces when its window is created, then keeps a section of
 * recent faces above the full list. A recent entry is a second copy of the face with item data 1,
 * while the face's ordinary entry stays below with item data 0; the flag in m_faces must agree
 * with that. Closing the list moves the chosen face to the top, and losing the focus checks typed
 * text. A timer that runs while the box has the focus drives the preview.
 */
#include "FontNameCombo.h"

#include "ArrowBoxPaint.h"
#include "FontPreviewCombo.h"

IMPLEMENT_DYNAMIC(CFontNameCombo, CComboBox)

BEGIN_MESSAGE_MAP(CFontNameCombo, CComboBox)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_CONTROL_REFLECT(CBN_SETFOCUS, OnSetFocusReflect)
    ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillFocusReflect)
    ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kPreviewTimer = 1;
constexpr UINT kPreviewPeriod = 100;

}  // namespace

bool CFontNameCombo::IsRecent(const CString& face) const
{
    const auto it = m_faces.find(face.str());
    return it != m_faces.end() && it->second;
}

int CFontNameCombo::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1) return -1;
    Fill();
    SetItemHeight(-1, 14);
    return 0;
}

void CFontNameCombo::OnDestroy()
{
    // The names go with the window, so AddFace must be called again before another window is
    // created on this object.
    m_faces.clear();
    CComboBox::OnDestroy();
}

void CFontNameCombo::Fill()
{
    if (GetCount() > 0) return;
    if (!m_preview.Exists()) m_preview.Create(this);
    ResetContent();
    for (const auto& face : m_faces) AddString(face.first.c_str());
}

void CFontNameCombo::OnLButtonDown(UINT nFlags, CPoint point)
{
    Invalidate(FALSE);
    CComboBox::OnLButtonDown(nFlags, point);
}

void CFontNameCombo::OnTimer(UINT_PTR nIDEvent)
{
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    PreviewBesideList(*this, m_preview, cursor.y);
    CComboBox::OnTimer(nIDEvent);
}

void CFontNameCombo::OnPaint()
{
    // The control paints itself first and the frame goes over it. A paint DC opened here
    // beforehand would use up the update region and leave the control nothing to draw.
    Default();
    DrawStripComboFrame(*this, m_hover.State(GetDroppedState() != FALSE));
}

void CFontNameCombo::OnSetFocusReflect()
{
    GetWindowText(m_lastValid);
    // The list opens only from a focused box: the preview follows it then.
    SetTimer(kPreviewTimer, kPreviewPeriod);
}

void CFontNameCombo::OnKillFocusReflect()
{
    KillTimer(kPreviewTimer);
    CheckText();
    Invalidate(FALSE);
}

void CFontNameCombo::CheckText()
{
    // A current item is valid by itself. Otherwise the typed text must match a whole entry,
    // without regard to case, or the last valid text comes back.
    if (GetCurSel() != -1) return;
    CString text;
    GetWindowText(text);
    if (FindStringExact(-1, text) == CB_ERR) SetWindowText(m_lastValid);
}

void CFontNameCombo::OnCloseUp()
{
    CString face;
    CurrentItemText(*this, face);
    m_lastValid = face;
    CheckText();
    if (!face.IsEmpty()) MoveToRecent(face);
    m_preview.Hide();
    SetFocus();
}

// Puts the face at index 0 and keeps at most kRecentFaces copies. With six recent faces, a seventh
// pushes the oldest to index 6, where item data 1 marks it for removal; its ordinary entry
// remains. With fewer, index 6 holds an ordinary entry with data 0 and nothing is removed. A face
// that was already recent loses its old copy first, so the section does not grow.
void CFontNameCombo::MoveToRecent(const CString& face)
{
    const auto it = m_faces.find(face.str());
    if (it == m_faces.end()) return;
    const bool wasRecent = it->second;
    if (wasRecent) {
        // The face's own recent entry, matched whole: "Arial" is not "Arial Black".
        for (int i = 0; i < GetCount() && GetItemData(i) != 0; ++i) {
            CString text;
            GetLBText(i, text);
            if (text == face) {
                DeleteString(UINT(i));
                break;
            }
        }
    }
    it->second = true;
    InsertString(0, face);
    SetItemData(0, 1);
    SetCurSel(0);
    if (wasRecent || GetCount() <= kRecentFaces || GetItemData(kRecentFaces) == 0) return;
    CString oldest;
    GetLBText(kRecentFaces, oldest);
    const auto old = m_faces.find(oldest.str());
    if (old != m_faces.end()) {
        old->second = false;
        DeleteString(kRecentFaces);
    }
}
