// CResampleDlg: the new size of the photo in pixels or as a print size at
// a resolution, the aspect ratio optionally locked, fast or high-quality
// resampling. Its command does the work after OK; "冲印裁剪" leaves it for
// the print-size table.
#pragma once

#include "dialogs/EditCoupling.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/SkinStateCombo.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"
#include "skin/win/ZTGroupBox.h"

class CResampleDlg : public CZTDialog {
public:
    explicit CResampleDlg(CWnd* pParent = nullptr);

    int m_nMode = 0;  // 1 fast, 0 high quality
    int m_nWidth = 0, m_nHeight = 0;
    int m_nStartWidth = 0, m_nStartHeight = 0;
    int m_nDpi = 0;
    int m_nUnit = 0;
    // The dialog was left through "冲印裁剪".
    bool m_bPrintCrop = false;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPixelsChanged(UINT nID);
    afx_msg void OnPrintChanged(UINT nID);
    afx_msg void OnUnitChanged(UINT nID);
    afx_msg void OnPrintCrop();
    DECLARE_MESSAGE_MAP()

private:
    bool Locked() const { return m_lock.GetCheck() == BST_CHECKED; }
    void ShowPrint(int editId, int pixels);
    void ShowPrintSizes();

    EditCoupling m_coupling;
    CZTGroupBox m_pixelGroup, m_printGroup;
    CTransparentStatic m_labels[8];
    CSkinStateCombo m_units[2];
    CSkinCheckBox m_lock, m_fast, m_quality;
    CSkinButton m_printCrop, m_ok, m_cancel;
};
