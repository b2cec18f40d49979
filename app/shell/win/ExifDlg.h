// CExifDlg: the modal list of the EXIF data of the JPEG file a document was
// opened from (dialog 148), one row per known item, with a button that
// copies the list to the clipboard as text and closes.
#pragma once

#include "skin/win/SkinButton.h"
#include "skin/win/ZTDialog.h"

#include "framework/win/AfxWin.h"

class CDibImageJPG;

class CExifDlg : public CZTDialog {
public:
    explicit CExifDlg(CWnd* pParent = nullptr);

    // The image whose record is listed; null lists nothing. Not owned.
    void SetJpegImage(CDibImageJPG* image) { m_pJpeg = image; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnCopy();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strText;
    CListCtrl m_list;
    CSkinButton m_okButton;
    CSkinButton m_copyButton;
    CDibImageJPG* m_pJpeg = nullptr;
};

// Puts the text on the clipboard as CF_TEXT in the ANSI code page, the block
// sized from the converted bytes; FALSE when the clipboard refused it (the
// block is then freed).
BOOL CopyTextToClipboard(HWND owner, const CString& text);
