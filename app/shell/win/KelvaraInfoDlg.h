// CKelvaraInfoDlg: the companion program's notice (dialog 450): a picture
// explaining the companion-program menu over the whole dialog, a link to
// the maker's page and OK.
#pragma once

#include "skin/win/LinkLabel.h"
#include "skin/win/SkinButton.h"
#include "skin/win/ZTDialog.h"

class CKelvaraInfoDlg : public CZTDialog {
public:
    explicit CKelvaraInfoDlg(CWnd* pParent = nullptr);

    // The page the link opens.
    static const wchar_t* MakerPage();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CLinkLabel m_link;
    CSkinButton m_ok;
};
