// CDlgSlantingAmend: tilt correction and free rotation (two commands, one
// panel). The photo lies in the crop control's tilt mode: a line drawn
// along the horizon turns the picture level, a drag beside it turns it
// freely, the slider or the edit set the angle; the turned picture is
// enlarged so that no corner is empty. OK commits it, in the photo's size,
// as one step, at an angle of 0 the picture as it is. The angle rules are
// brushpanels/TiltAngle.
#pragma once

#include "panels/win/CropFramePanelDlg.h"
#include "skin/win/BalloonTip.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinSliderCtrl.h"
#include "skin/win/TransparentStatic.h"

class CDlgSlantingAmend : public CCropFramePanelDlg {
public:
    enum : UINT {
        kFrameId = 1115,
        kAngleSliderId = 1225,
        kAngleEditId = 161,
        kTipsId = 1531,
    };

    CDlgSlantingAmend(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);
    ~CDlgSlantingAmend() override;

    void InitControls() override;
    void Layout() override;
    // The crop control draws the turned picture; nothing renders before OK.
    void Render() override {}
    // The turned and cropped picture becomes the working image and is
    // committed; a crop that fails commits nothing and says so.
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // For inspection.
    CSkinSliderCtrl& Slider() { return m_slider; }
    CEdit& Edit() { return m_edit; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnWorkImageChanged() override;
    afx_msg LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void OnAngleTyped();
    void OnAngleLeft();
    void OnFrameReleased();
    // Slider and edit show `angle`; nothing follows from it.
    void ShowAngle(int angle);

    CSkinSliderCtrl m_slider;
    CEdit m_edit;
    CTransparentStatic m_description, m_lowLabel, m_highLabel;
    CSkinButton m_ok, m_cancel, m_tipsButton;
    CBalloonTip m_tips;
    bool m_bTipsCreated = false;
    BOOL m_bRenderOnEdit = TRUE;
};
