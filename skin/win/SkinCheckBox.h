// The skinned check box and radio button: a box or dot from a four-frame
// strip followed by the caption, painted over what lay under the control.
// One class serves both kinds, read from the button style when attached;
// it keeps the check state itself (and answers for it), clears the rest of
// a radio button's dialog group when it is checked, and leaves the click
// to the system button, so the parent gets the ordinary BN_CLICKED.
#pragma once

#include "framework/win/AfxCtrl.h"

class CSkinCheckBox : public CButton {
public:
    CSkinCheckBox() = default;
    ~CSkinCheckBox() override;

    int GetCheck() const { return m_state; }
    // Stores the state and repaints; no group clearing, no notification.
    void SetCheck(int state);
    int GetKind() const { return m_kind; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // A click or the space bar: the new state, then the group cleared.
    void Toggle();
    void ClearGroup();

    int m_kind = 0;
    int m_state = 0;
};
