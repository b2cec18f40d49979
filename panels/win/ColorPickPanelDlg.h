// CColorPickPanelDlg: a colour-picking panel run from its spec
// (panels/ColorPickPanels.h): a click on the left pane picks the reference
// colour (pure red until then), three slider rows set the effect, and the
// right pane shows it. The render while the panel sets up is skipped, so
// the right pane starts as the picture as it is, and OK then commits it
// unchanged as one undo step (on a selection, rendered on the whole picture).
#pragma once

#include "BeforeAfterPanelDlg.h"
#include "panels/ColorPickPanels.h"
#include "skin/win/BalloonTip.h"
#include "skin/win/SkinSliderCtrl.h"
#include "skin/win/TransparentStatic.h"

class CColorPickPanelDlg : public CBeforeAfterPanelDlg {
public:
    CColorPickPanelDlg(const ColorPickPanelSpec& spec, CDemoDoc* pDoc, int reduceLarge, int previewSelection,
                       CWnd* pView);
    ~CColorPickPanelDlg() override;

    void InitControls() override;
    void Render() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // For inspection.
    CSkinSliderCtrl& Slider(int row) { return m_rows[row].slider; }
    CEdit& Edit(int row) { return m_rows[row].edit; }
    int GetRenderCount() const { return m_nRenderCount; }
    bool IsTipReady() const { return m_bTipReady; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void LayoutArea() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSliderReleased(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct Row {
        CTransparentStatic label;
        CSkinSliderCtrl slider;
        CEdit edit;
    };

    int RowOfSlider(UINT id) const;
    // Shows the slider's position without rendering.
    void WriteEdit(int row);
    void OnEditChanged(int row);
    void OnEditLeft(int row);

    const ColorPickPanelSpec& m_spec;
    Row m_rows[kColorPickRows];
    CTransparentStatic m_note;
    CSkinButton m_tipsButton;
    CBalloonTip m_tips;
    BOOL m_bCommit = TRUE;  // edits render on change; off while the panel writes them
    bool m_bTipReady = false;
    int m_nRenderCount = 0;
};

template <UINT Id>
class CColorPickPanelOf : public CColorPickPanelDlg {
public:
    CColorPickPanelOf(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
        : CColorPickPanelDlg(*FindColorPickSpec(Id), pDoc, reduceLarge, previewSelection, pView)
    {
    }
};

class CDlgMyColor : public CColorPickPanelOf<kMyColorPanel> { using CColorPickPanelOf::CColorPickPanelOf; };
class CDlgReplaceColor : public CColorPickPanelOf<kReplaceColorPanel> { using CColorPickPanelOf::CColorPickPanelOf; };
