// CFileDialogEx: the open prompt with room for a long multiple selection,
// 10240 characters of names (the caller's proposed name kept). A selection
// that does not fit is told to the user instead of ending as a silent
// cancel.
#pragma once

#include "framework/win/AfxWin.h"

class CFileDialogEx : public CFileDialog {
    DECLARE_DYNAMIC(CFileDialogEx)
public:
    static const size_t kNameBufferChars = 10240;

    explicit CFileDialogEx(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                           DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                           CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;

protected:
    void OnInitDone() override;
};
