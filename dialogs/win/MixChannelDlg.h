// CMixChannelDlg: each output channel rebuilt as a weighted sum of the
// input channels and a constant, or one such sum as the grey of every
// channel, with eight presets and a live preview; OK records one undo step
// "通道混合".
#pragma once

#include "LivePreview.h"
#include "dialogs/EditCoupling.h"
#include "dialogs/MixerPresets.h"
#include "effects/EffectProcessor.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/SkinSliderCtrl.h"
#include "skin/win/SkinStateCombo.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"

class CMixChannelDlg : public CZTDialog {
public:
    explicit CMixChannelDlg(CWnd* pParent = nullptr);

    // False when the backup could not be made.
    bool SetImage(CDibImage* image) { return m_preview.SetImage(image); }
    void SetDocument(CDemoDoc* document) { m_preview.SetDocument(document); }

    const MixTable& GetTable() const { return m_table; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSliderReleased(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEditChange(UINT nID);
    afx_msg void OnEditLeft(UINT nID);
    afx_msg void OnPreset();
    afx_msg void OnOutput();
    afx_msg void OnMonochrome();
    DECLARE_MESSAGE_MAP()

private:
    bool Monochrome() const { return m_monochrome.GetCheck() == BST_CHECKED; }
    // The table row the sliders show and edit.
    int CurrentRow() const;
    void ShowWeights(const int (&weights)[4]);
    void ShowOutputs(bool monochrome);
    void Preview();
    // The mix of the table into `destination`, read from `source`.
    void Mix(const CDibImage& source, CDibImage& destination);

    EditCoupling m_coupling;
    CEffectProcessor m_processor;  // given the progress window by OK
    CLivePreview m_preview;
    MixTable m_table;

    CSkinStateCombo m_presets, m_outputs;
    CSkinSliderCtrl m_sliders[4];
    CSkinCheckBox m_monochrome;
    CTransparentStatic m_labels[10];
    CSkinButton m_ok, m_cancel;
};
