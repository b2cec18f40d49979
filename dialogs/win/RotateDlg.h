// CRotateDlg: a free rotation angle in degrees, positive clockwise, typed
// or set on a slider from -360 to 360; its command turns the photo after OK.
#pragma once

#include "dialogs/EditCoupling.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinSliderCtrl.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"

class CRotateDlg : public CZTDialog {
public:
    explicit CRotateDlg(CWnd* pParent = nullptr);

    float m_fAngle = 0;

    CSkinSliderCtrl& GetSlider() { return m_slider; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    afx_msg void OnAngleChanged();
    DECLARE_MESSAGE_MAP()

private:
    EditCoupling m_coupling;
    CSkinSliderCtrl m_slider;
    CTransparentStatic m_labels[4];
    CSkinButton m_ok, m_cancel;
};
