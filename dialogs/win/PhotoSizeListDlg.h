// CPhotoSizeListDlg: "相片冲印尺寸规格表", common print sizes, proportions
// and video frames; applying a row trims the active photo's background to
// it as one undo step.
#pragma once

#include "skin/win/ListCtrlZT.h"
#include "skin/win/SkinButton.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"

class CPhotoSizeListDlg : public CZTDialog {
public:
    explicit CPhotoSizeListDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    CListCtrlZT& GetTable() { return m_table; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnCropToSize();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CSkinButton m_apply, m_ok;
    CTransparentStatic m_label;
    CListCtrlZT m_table;
    CBitmap m_scrollBitmap;
    bool m_scrollSkinned = false;
};
