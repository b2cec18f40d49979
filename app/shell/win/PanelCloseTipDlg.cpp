/*
 * Shows a modal tip while its setting is 1 and, if the box is ticked when the tip closes, sets it
 * to 0 and writes the settings file.
 */
#include "PanelCloseTipDlg.h"

#include "AppStartup.h"
#include "res/resource.h"

// The settings are held by reference and must outlive the dialog; the file name is copied.
CPanelCloseTipDlg::CPanelCloseTipDlg(CAppSettings& settings, const CString& settingsFile, CWnd* pParent)
    : CZTDialog(IDD_PANELCLOSETIP, pParent), m_settings(settings), m_strSettingsFile(settingsFile)
{
    SetSkinBackground(FALSE);
}

void CPanelCloseTipDlg::ShowIfWanted(CAppSettings& settings, const CString& settingsFile, CWnd* pParent)
{
    if (settings.Get(kSettingPanelCloseTip) != 1) return;
    CPanelCloseTipDlg dlg(settings, settingsFile, pParent);
    dlg.DoModal();
}

void CPanelCloseTipDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_closeButton);
    DDX_Control(pDX, IDC_PANELCLOSETIP_NOMORE, m_noMoreCheck);
}

BOOL CPanelCloseTipDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_closeButton.SetSkin(L"\\data\\images\\DlgButtonBG.png", 5, 5);
    return TRUE;
}

void CPanelCloseTipDlg::SaveChoice()
{
    if (m_noMoreCheck.GetCheck() != BST_CHECKED) return;
    // Written at once, so the choice holds even if the program ends abnormally.
    m_settings.Set(kSettingPanelCloseTip, 0);
    WriteSettings(m_strSettingsFile, m_settings);
}

void CPanelCloseTipDlg::OnOK()
{
    // The check box is read before the base class ends the dialog.
    SaveChoice();
    CZTDialog::OnOK();
}

void CPanelCloseTipDlg::OnCancel()
{
    // Cancelling saves a ticked box too, since there is nothing else in the tip to cancel.
    SaveChoice();
    CZTDialog::OnCancel();
}
