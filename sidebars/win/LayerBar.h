// CLayerBar: the right bar's layer page. Over the layer list it holds the
// selected floating layer's opacity in percent, a blend mode with the merge
// button that melts the selected layers into the background, a delete button
// and the stroke, shadow and feather tools; its title button brings back the
// information page.
#pragma once

#include "LayerListPanel.h"
#include "SideBarDlg.h"
#include "skin/win/BalloonTip.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinStateCombo.h"
#include "skin/win/SliderEdit.h"
#include "skin/win/TransparentStatic.h"

class CSkinScrollWnd;

class CLayerBar : public CSideBarDlg {
public:
    enum { IDD = 348 };
    static constexpr int kBlendModeCount = 25;

    explicit CLayerBar(CWnd* pParent = nullptr);
    ~CLayerBar() override;

    CRect Place(int left, int top, int right, int bottom) override;
    void OnDocUpdate(unsigned nCode, CDemoDoc* pDoc) override;
    void OnShow() override {}
    void Reset() override {}
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CDemoDoc* GetDocument() const { return m_pDoc; }
    CLayerListPanel& Layers() { return m_layers; }
    wcSliderButton& Opacity() { return m_opacity; }
    CSkinStateCombo& BlendModes() { return m_blend; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnTitle();
    afx_msg void OnDelete();
    afx_msg void OnMerge();
    afx_msg void OnToolButton(UINT nId);
    afx_msg void OnOpacityChanged();
    afx_msg LRESULT OnLayerChosen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOpacityPopupClosed(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Layout();
    // The selected floating layer's opacity, else the background's, else 100.
    void ShowOpacity();
    // The value as the selected floating layer's opacity, else the
    // background's; committed with a step only when it changed.
    void ApplyOpacity(int percent, BOOL record);

    CSkinButton m_title;
    CTransparentStatic m_opacityLabel;
    wcSliderButton m_opacity;
    CTransparentStatic m_blendLabel;
    CSkinStateCombo m_blend;
    CSkinButton m_merge, m_feather, m_stroke, m_shadow, m_delete;
    CLayerListPanel m_layers;
    CBalloonTip m_tip;
    CDemoDoc* m_pDoc = nullptr;
    BOOL m_bShowingOpacity = FALSE;
    CSkinScrollWnd* m_pScrollFrame = nullptr;
    CBitmap m_scrollBitmap;
};
