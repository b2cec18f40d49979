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
    // Enter in the opacity box commits what was typed.
    void OnOK() override { CommitTypedOpacity(); }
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
    afx_msg void OnOpacityLeft();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnLayerChosen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOpacityPopupClosed(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Layout();
    // The selected floating layer's opacity, else the background's, else 100;
    // unless forced, a text that already gives that opacity stays.
    void ShowOpacity(BOOL force = FALSE);
    // The value as the selected floating layer's opacity, else the
    // background's; committed with a step only when it changed.
    void ApplyOpacity(int percent, BOOL record);
    // Typing previews; the typed value becomes one step on Enter, when the
    // box loses the focus or once the typing pauses. Out of range it is
    // clamped (and shown so); a text that is no number is taken back.
    void CommitTypedOpacity();

public:
    // The pause after the last keystroke that commits a typed opacity.
    enum { TIMER_OPACITY_TYPED = 1, kTypingPauseMs = 800 };

private:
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
    BOOL m_bOpacityTyped = FALSE;  // typed and previewed, not yet a step
    CSkinScrollWnd* m_pScrollFrame = nullptr;
    CBitmap m_scrollBitmap;
};
