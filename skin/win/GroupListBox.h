// A list box whose rows are grouped under header rows that expand and
// collapse (a click on a row's hot square, a double click on a header, the
// space bar), with child rows that toggle a check state in check mode.
#pragma once

#include "skin/GroupListModel.h"

#include "framework/win/AfxCtrl.h"

class CGroupListBox : public CListBox {
public:
    // A collapsed group at the end of the list; false for a name already there.
    bool AddGroup(const CString& name, const std::vector<CString>& children);
    void SetCheckMode(BOOL on) { m_bCheckMode = on != FALSE; }
    // Refused (false) for an unknown group or child number.
    bool GetChildCheck(const CString& group, int child, int& check) const;
    bool SetChildCheck(const CString& group, int child, int check);
    const GroupListModel& Model() const { return m_model; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    // A header toggles its group; a child in check mode its check.
    void Activate(int row);
    void ToggleGroup(int headerRow);

    GroupListModel m_model;
    bool m_bCheckMode = false;
};
