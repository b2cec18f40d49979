// CDlgStaubing: the colour pen panel, which also serves hair colour, lip
// gloss and foundation (its mode). The user paints a colour with a soft pen
// onto the colour layer of a cut-out canvas (kind 0), blended into the
// picture by soft light; the eraser takes strokes back, the colour combo
// and the opacity row re-weight the strokes since the last Apply, Apply
// fixes them, Undo drops every stroke, and OK commits the picture as shown
// as one step named by the caption. The rows and palettes are
// brushpanels/ColourPenPanel.cpp.
#pragma once

#include "BrushCanvasPanelDlg.h"
#include "CutoutCanvas.h"
#include "skin/win/ColorComboBox.h"

class CDlgStaubing : public CBrushCanvasPanelDlg {
public:
    CDlgStaubing(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);

    // 1 colour pen, 2 hair colour, 3 lip gloss, 4 foundation; set after
    // Create and before the panel is set up.
    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }

    CDibImage* GetPreviewImage() override { return Canvas().GetImage(); }
    void InitControls() override;
    void Layout() override;
    // Brings the brush (size, hardness) and the opacity in line with the rows.
    void Render() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // For inspection.
    CCutoutCanvas& Canvas() { return static_cast<CCutoutCanvas&>(BrushCanvas()); }
    CSkinButton& PenButton() { return m_pen; }
    CSkinButton& EraserButton() { return m_eraser; }
    CColorComboBox& ColourCombo() { return m_colours; }
    CBalloonTip& ComboTips() { return m_comboTips; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnWorkImageChanged() override;
    int RowDefault(size_t row) const override;
    afx_msg LRESULT OnColorChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ChooseTool(int tool);

    int m_nMode = 1;
    CSkinButton m_pen, m_eraser, m_apply;
    CTransparentStatic m_colourLabel;
    CColorComboBox m_colours;
    CBalloonTip m_comboTips;
    bool m_bComboTipsCreated = false;
};
