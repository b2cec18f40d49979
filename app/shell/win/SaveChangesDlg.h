// CSaveChangesDlg: the question before a changed photo closes, with the
// photo's name: save it, don't save it, or cancel the close. DoModal gives
// IDYES, IDNO or IDCANCEL (also for the close box and Esc).
#pragma once

#include "skin/win/SkinButton.h"
#include "skin/win/ZTDialog.h"

class CSaveChangesDlg : public CZTDialog {
public:
    CSaveChangesDlg(const CString& photoName, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSave();
    afx_msg void OnDiscard();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strPhotoName;
    CSkinButton m_save;
    CSkinButton m_discard;
    CSkinButton m_cancel;
};
