// CCopyToDocDlg: copies the selection or the whole picture of a document
// into a new window, or as a new layer into another open photo.
#pragma once

#include "skin/win/ImageComboBox.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"

class CDemoDoc;

class CCopyToDocDlg : public CZTDialog {
public:
    explicit CCopyToDocDlg(CWnd* pParent = nullptr);

    void SetDocument(CDemoDoc* document) { m_pSource = document; }
    // 0: into a new window; 1: into another open photo.
    void SetMode(int mode);

    CDocImageComboBox& GetTargetList() { return m_targets; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnNewWindow();
    afx_msg void OnOtherWindow();
    DECLARE_MESSAGE_MAP()

private:
    void ShowMode();

    int m_nMode = 0;
    CDemoDoc* m_pSource = nullptr;
    CSkinCheckBox m_newWindow, m_otherWindow, m_selection, m_whole;
    CDocImageComboBox m_targets;
    CTransparentStatic m_label;
    CSkinButton m_ok, m_cancel;
};
