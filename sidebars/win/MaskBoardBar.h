// CMaskBoardBar: the mask material page ("MaskBoardBar", page kind 12). It
// browses the mask shapes and drives the mask panel: beside the fit-mode
// radio buttons it offers the background outside the shape (a plain colour
// from its colour button, usable only while the combo is on the colour
// item; transparency; another open document's picture; a picture file).
#pragma once

#include "BackgroundCombo.h"
#include "MaterialBarDlg.h"
#include "skin/win/ColorPickerButton.h"

class CDlgAddMask;

class CMaskBoardBar : public CMaterialBarDlg {
public:
    enum { IDD = 382 };
    explicit CMaskBoardBar(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // The colour button follows the combo's background.
    void OnShow() override;

    CBackgroundCombo& GetBackgroundCombo() { return m_background; }
    CColorPickerButton& GetColourButton() { return m_colour; }

protected:
    void GiveNewPanel(CCompositionPanelDlg& panel, int index, const CString& path) override;
    void ShowPanelState(CCompositionPanelDlg* panel) override;
    void SetPanelFitMode(CCompositionPanelDlg& panel, int mode) override;
    void OnDocumentsChanged(CDemoDoc* leaving) override;

    afx_msg void OnBackgroundChosen();
    afx_msg void OnColourChosen();
    DECLARE_MESSAGE_MAP()

private:
    CDlgAddMask* MaskPanel() const;
    // The background mode the combo's selection stands for.
    int ComboMode() const;
    // The combo's picture handed to the panel with where it came from.
    void GivePicture(CDlgAddMask& panel) const;

    CTransparentStatic m_lowerLabel;
    CBackgroundCombo m_background;
    CColorPickerButton m_colour;
};
