// CPanelCloseTipDlg: the small modal tip shown before a panel with a close
// box closes (dialog 442): how to bring the panel back, and a check box that
// stops the tip, saved to the settings file at once.
#pragma once

#include "app/shell/AppSettings.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/ZTDialog.h"

class CPanelCloseTipDlg : public CZTDialog {
public:
    // The settings are changed and written to the file when the user asks
    // for no more tips.
    CPanelCloseTipDlg(CAppSettings& settings, const CString& settingsFile, CWnd* pParent = nullptr);

    // Shows the tip while the settings want it; the panel closes either way.
    static void ShowIfWanted(CAppSettings& settings, const CString& settingsFile, CWnd* pParent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void SaveChoice();

    CAppSettings& m_settings;
    CString m_strSettingsFile;
    CSkinButton m_closeButton;
    CSkinCheckBox m_noMoreCheck;
};
