// CDwnUrlDlg: the dialog that downloads a picture by its web address
// (dialog 125): the address, a status line with the progress, Download and
// Exit. OK downloads into memory and closes with IDOK and the bytes; an
// error is told and closes with IDCANCEL; the close box cancels a download.
#pragma once

#include "PictureDownload.h"
#include "skin/win/SkinButton.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"

#include <vector>

class CDwnUrlDlg : public CZTDialog {
public:
    explicit CDwnUrlDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strAddress;
    std::vector<BYTE> m_bytes;
    WebLimits m_limits;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void ShowStatus(const CString& text);

    CTransparentStatic m_statusLabel;
    CTransparentStatic m_addressLabel;
    CSkinButton m_okButton;
    CSkinButton m_cancelButton;
    BOOL m_bCancel = FALSE;
    BOOL m_bIdle = TRUE;
};
