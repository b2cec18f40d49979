// CArtComposeBar: the art-photo material page ("ArtComposeBar", page kind
// 13). It browses the mask shapes and drives the art-photo panel: the
// background picture under the photo (another open document's or a picture
// file's) and the photo's opacity, on a slider and in an edit that takes a
// typed number and shows it with a percent sign.
#pragma once

#include "BackgroundCombo.h"
#include "MaterialBarDlg.h"
#include "skin/win/SkinSliderCtrl.h"

class CDlgArtPhoto;

class CArtComposeBar : public CMaterialBarDlg {
public:
    enum { IDD = 381 };
    explicit CArtComposeBar(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // The opacity back to 100 before the document and panel are forgotten.
    void Reset() override;

    CBackgroundCombo& GetBackgroundCombo() { return m_background; }
    CSkinSliderCtrl& GetOpacitySlider() { return m_slider; }

protected:
    void GiveNewPanel(CCompositionPanelDlg& panel, int index, const CString& path) override;
    void ShowPanelState(CCompositionPanelDlg* panel) override;
    void OnDocumentsChanged(CDemoDoc* leaving) override;

    afx_msg void OnBackgroundChosen();
    afx_msg void OnOpacityTyped();
    afx_msg void OnOpacityLeft();
    afx_msg LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CDlgArtPhoto* ArtPanel() const;
    // Slider and edit at the value, without passing it on.
    void ShowOpacity(int percent);
    int SliderOpacity() const;

    CTransparentStatic m_opacityLabels[3];
    CBackgroundCombo m_background;
    CSkinSliderCtrl m_slider;
    CEdit m_edit;
    bool m_quiet = false;  // while the page itself writes into the slider or the edit
};
