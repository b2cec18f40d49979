// CKvinDlg: the companion program's buffer as a grid of thumbnails (dialog
// 156) over the whole work area; the user picks the pictures to bring into
// the editor, and after IDOK m_pictures holds every buffered picture with
// the picked ones ticked.
#pragma once

#include "document/win/DemoDocShell.h"
#include "imagectrls/win/ThumbnailGrid.h"
#include "skin/win/SkinButton.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"

#include <vector>

class CKvinDlg : public CZTDialog {
public:
    // `folder`: the buffer folder to list.
    CKvinDlg(CWnd* pParent, const CString& folder);

    std::vector<CompanionPicture> m_pictures;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strFolder;
    CTransparentStatic m_separator;
    CTransparentStatic m_title;
    CThumbnailGrid m_grid;
    CSkinButton m_ok;
    CSkinButton m_cancel;

private:
    void LayOut();
};
