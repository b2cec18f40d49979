// CIconColumnBar: the left bar's command columns, one icon button a menu
// command, each running its command as the menu item would. The basic-
// adjustment and creative-composition columns also hold the "选区/套索工具"
// button, which unfolds the selection-tool pop-up inside the column and
// pushes the buttons below it down; hidden and shown again, a column keeps
// its pop-up as it was. The four columns are this one class over their
// tables (ModeBarTables.h).
#pragma once

#include "SelectLariatBar.h"
#include "SideBarDlg.h"
#include "sidebars/ModeBarTables.h"
#include "skin/win/SkinButton.h"

#include <memory>
#include <vector>

class CIconColumnBar : public CStatelessPageDlg {
public:
    CIconColumnBar(const modebars::ColumnBarSpec& spec, CWnd* pParent);
    ~CIconColumnBar() override;

    CRect Place(int left, int top, int right, int bottom) override;
    BOOL OnInitDialog() override;

    const modebars::ColumnBarSpec& GetSpec() const { return m_spec; }
    BOOL IsPopupUnfolded() const { return m_bUnfolded; }
    CSelectLariatBar* GetPopup() const { return m_pPopup.get(); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void TogglePopup();
    void LayOut();

    const modebars::ColumnBarSpec& m_spec;
    std::vector<std::unique_ptr<CSkinButton>> m_buttons;  // in table order
    std::unique_ptr<CSelectLariatBar> m_pPopup;
    BOOL m_bUnfolded = FALSE;
};

class CBaseAdjustBar : public CIconColumnBar {
public:
    explicit CBaseAdjustBar(CWnd* pParent = nullptr) : CIconColumnBar(modebars::kBaseAdjustSpec, pParent) {}
};

class CCameraReviseBar : public CIconColumnBar {
public:
    explicit CCameraReviseBar(CWnd* pParent = nullptr) : CIconColumnBar(modebars::kCameraReviseSpec, pParent) {}
};

class CSuperRestoreBar : public CIconColumnBar {
public:
    explicit CSuperRestoreBar(CWnd* pParent = nullptr) : CIconColumnBar(modebars::kSuperRestoreSpec, pParent) {}
};

class COriginalComposeBar : public CIconColumnBar {
public:
    explicit COriginalComposeBar(CWnd* pParent = nullptr) : CIconColumnBar(modebars::kOriginalComposeSpec, pParent) {}
};
