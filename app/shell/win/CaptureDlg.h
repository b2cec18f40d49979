// CCaptureDlg: the screen capture's window picker (dialog 113). It lists
// "Desktop" and the top-level windows worth capturing; OK keeps the chosen
// window and its text.
#pragma once

#include "app/shell/ScreenCaptureRules.h"
#include "skin/win/SkinButton.h"
#include "skin/win/ZTDialog.h"

#include <vector>

class CCaptureDlg : public CZTDialog {
public:
    explicit CCaptureDlg(CWnd* pParent = nullptr);

    CString m_strChosen;
    HWND m_hChosen = nullptr;

    // The visible top-level windows as the picker sees them, in the
    // system's order.
    static std::vector<CaptureCandidate> TopLevelWindows();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CSkinButton m_ok;
    CSkinButton m_cancel;
    CListBox m_list;
};
