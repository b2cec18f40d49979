// CColorBalanceDlg: shifts the photo's colour along three axes, per tone
// range, optionally keeping the lightness, with a live preview in the
// document's views; OK records one undo step "色彩平衡".
#pragma once

#include "LivePreview.h"
#include "dialogs/ColorBalanceShifts.h"
#include "dialogs/EditCoupling.h"
#include "effects/EffectProcessor.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/SkinSliderCtrl.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"
#include "skin/win/ZTGroupBox.h"

class CColorBalanceDlg : public CZTDialog {
public:
    explicit CColorBalanceDlg(CWnd* pParent = nullptr);

    // False when the backup could not be made.
    bool SetImage(CDibImage* image) { return m_preview.SetImage(image); }
    void SetDocument(CDemoDoc* document) { m_preview.SetDocument(document); }

    const ColorBalanceShifts& GetShifts() const { return m_shifts; }
    int GetPreserveLightness() const { return m_nPreserveLightness; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSliderReleased(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEditChange(UINT nID);
    afx_msg void OnEditLeft(UINT nID);
    afx_msg void OnToneRange(UINT nID);
    afx_msg void OnLightness();
    afx_msg void OnReset();
    DECLARE_MESSAGE_MAP()

private:
    int CheckedRange() const;
    void ShowRange(int range);
    // The balance of the shadows, midtones and highlights in turn, in place.
    void Adjust(CDibImage& image);

    EditCoupling m_coupling;
    CEffectProcessor m_processor;  // given the progress window by OK
    CLivePreview m_preview;
    int m_nPreserveLightness = 0;
    ColorBalanceShifts m_shifts;

    CSkinCheckBox m_ranges[3];
    CSkinCheckBox m_lightness;
    CSkinSliderCtrl m_sliders[3];
    CZTGroupBox m_balanceGroup, m_rangeGroup;
    CTransparentStatic m_labels[7];
    CSkinButton m_ok, m_cancel, m_reset;
};
