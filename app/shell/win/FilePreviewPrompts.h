// The program's open and save prompts: the system's file dialogs with the
// preview panel (dialog 147 beside the open prompt's list, dialog 321 beside
// the save prompt's). The open prompt takes long multiple selections; after
// OK the save prompt's caller reads the JPEG quality, offered only while the
// chosen type may save a JPEG. Enter and Esc inside the added panel do not
// end the dialog.
#pragma once

#include "FileDialogEx.h"
#include "FilePreviewPanel.h"

class CFileOpenPre : public CFileDialogEx {
    DECLARE_DYNAMIC(CFileOpenPre)
public:
    explicit CFileOpenPre(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                          DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                          CWnd* pParentWnd = nullptr);

    CFilePreviewPanel& Panel() { return m_panel; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    CFilePreviewPanel m_panel;
};

class CFileSavePre : public CFileDialog {
    DECLARE_DYNAMIC(CFileSavePre)
public:
    explicit CFileSavePre(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                          DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                          CWnd* pParentWnd = nullptr);

    CFilePreviewPanel& Panel() { return m_panel; }
    BYTE GetJpegQuality() const { return m_panel.Quality(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnInitDone() override;
    void OnTypeChange() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnQualityChosen() { m_panel.OnQualityChosen(); }
    afx_msg void OnQualityTyped() { m_panel.OnQualityTyped(); }
    DECLARE_MESSAGE_MAP()

    CFilePreviewPanel m_panel;
};
