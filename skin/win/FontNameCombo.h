// An editable font-name combo box filled from a set of face names given
// before its window is made: the six faces chosen last stay at the top of
// the list (item data 1), newest first; a typed name that is no face goes
// back to the last valid one when the control loses the focus. It shows the
// font preview beside its open list and paints the strip arrow box.
#pragma once

#include "FontPreviewWnd.h"

#include "skin/ComboLooks.h"

#include "framework/win/AfxCtrl.h"

#include <map>
#include <string>

class CFontNameCombo : public CComboBox {
    DECLARE_DYNAMIC(CFontNameCombo)
public:
    static constexpr int kRecentFaces = 6;

    // Before the window is made.
    void AddFace(const CString& face) { m_faces.emplace(face.str(), false); }
    bool IsRecent(const CString& face) const;
    const CString& GetLastValidText() const { return m_lastValid; }
    const CFontPreviewWnd& GetPreview() const { return m_preview; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg void OnSetFocusReflect();
    afx_msg void OnKillFocusReflect();
    afx_msg void OnCloseUp();
    DECLARE_MESSAGE_MAP()

private:
    void Fill();
    void CheckText();
    void MoveToRecent(const CString& face);

    CFontPreviewWnd m_preview;
    CString m_lastValid;
    std::map<std::wstring, bool> m_faces;  // face -> in the recent section
    CComboHover m_hover;
};
