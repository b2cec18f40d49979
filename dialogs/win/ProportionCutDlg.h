// CProportionCutDlg: "按比例裁剪", crops the opener's picture in place to a
// fixed width:height ratio in a zoomable preview with a navigator; turns
// and the ratio's exchange change the picture at once, and Cancel puts it
// back as it was handed over (pixels, selection and alpha).
#pragma once

#include "CropNavigator.h"
#include "imagectrls/win/ProportionCutView.h"
#include "skin/win/BalloonTip.h"
#include "skin/win/ColorComboButton.h"
#include "skin/win/SkinButton.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"

#include <memory>

class CDibImage;

class CProportionCutDlg : public CZTDialog {
public:
    explicit CProportionCutDlg(CWnd* pParent = nullptr);
    ~CProportionCutDlg() override;

    // The picture to crop (borrowed) and its backup; false when the backup
    // cannot be made, and the dialog should then not be shown.
    bool SetImage(CDibImage* picture);
    void SetRatio(int width, int height);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;

    int GetRatioWidth() const { return m_ratioWidth; }
    int GetRatioHeight() const { return m_ratioHeight; }
    CProportionCutView& GetView() { return m_view; }
    CCropNavigator& GetNavigator() { return m_navigator; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnRotateLeft();
    afx_msg void OnRotateRight();
    afx_msg void OnRotateHalf();
    afx_msg void OnFit();
    afx_msg void OnActualSize();
    afx_msg void OnZoomOut();
    afx_msg void OnZoomIn();
    afx_msg void OnPlaceStart();
    afx_msg void OnPlaceCentre();
    afx_msg void OnPlaceEnd();
    afx_msg void OnExchange();
    afx_msg void OnColourChanged();
    afx_msg LRESULT OnZoomRatio(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNavigatorPan(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    static constexpr int kIconButtons = 14;
    void Turn(bool (CDibImage::*turn)(CDibImage*));
    void EnablePlacement();
    void Place(int alignment);

    CDibImage* m_picture = nullptr;
    std::unique_ptr<CDibImage> m_backup;
    float m_zoomStep = 0.0f;
    int m_ratioWidth = 0;
    int m_ratioHeight = 0;
    CBalloonTip m_tips;
    CTransparentStatic m_colourLabel, m_navigatorLabel;
    CColorComboButton m_colour;
    CProportionCutView m_view;
    CCropNavigator m_navigator;
    CSkinButton m_ok, m_cancel;
    CSkinButton m_icons[kIconButtons];
};
