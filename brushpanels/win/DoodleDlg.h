// CDoodleDlg: the free-doodle panel. Twelve shape buttons choose the tool,
// number boxes and colour buttons set the line's width, colour and alpha,
// the arrows' height and an optional fill; the doodle canvas draws into the
// working image, Undo takes shapes back one at a time, OK commits the
// drawing as one undo step and Cancel leaves the photo as it was. Its
// controls keep the template's texts; its caption is fixed.
#pragma once

#include "DoodleCanvas.h"
#include "panels/win/EffectPanelDlg.h"
#include "res/resource.h"
#include "skin/win/ColorComboButton.h"
#include "skin/win/NumberSpin.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/TransparentStatic.h"

class CDoodleDlg : public CEffectPanelDlg {
public:
    // The shape buttons' ids in the order of the shape types.
    static const UINT kShapeButtons[kDoodleShapeTypes];
    enum : UINT {
        kUndoId = 1141,
        kCanvasId = 1115,
        kLineWidthId = 1725,
        kLineColorId = 1211,
        kLineAlphaId = 1217,
        kArrowHeightId = 1204,
        kFillCheckId = 1722,
        kFillColorId = 1229,
        kFillAlphaId = 1092,
    };

    CDoodleDlg(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);
    ~CDoodleDlg() override;

    CDibImage* GetPreviewImage() override { return m_canvas.GetImage(); }
    CRect GetVisibleRect() override;
    CRect GetImageRect() override;
    CRect GetImageExtent() override;
    // The last shape taken back, as the Undo button does.
    void UndoStep() override;
    bool CanUndoStep() const override { return m_canvas.GetShapes().GetCount() > 0; }
    void SetZoom(float zoom) override { m_canvas.SetZoom(zoom); }
    float GetZoom() override { return m_canvas.GetZoom(); }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw) override;
    void InitControls() override;
    void Layout() override;
    // The canvas draws into the working image itself.
    void Render() override {}
    void OnCancel() override;

    // For inspection.
    CDoodleCanvas& Canvas() { return m_canvas; }
    CSkinButton& ShapeButton(int type) { return m_shapes[type]; }
    CNumberSpin& LineWidth() { return m_lineWidth; }
    CNumberSpin& LineAlpha() { return m_lineAlpha; }
    CNumberSpin& ArrowHeight() { return m_arrowHeight; }
    CNumberSpin& FillAlpha() { return m_fillAlpha; }
    CColorComboButton& LineColor() { return m_lineColor; }
    CColorComboButton& FillColor() { return m_fillColor; }
    CSkinCheckBox& FillCheck() { return m_fill; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnWorkImageChanged() override;
    afx_msg LRESULT OnSpinChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ChooseShape(int type);
    void OnFillChecked();
    // The fill colour button and fill alpha box on or off together.
    void EnableFillStyle(BOOL on);

    CSkinButton m_ok, m_cancel, m_undo;
    CSkinButton m_shapes[kDoodleShapeTypes];
    CTransparentStatic m_labels[7];
    CSkinCheckBox m_fill;
    CDoodleCanvas m_canvas;
    CNumberSpin m_lineWidth, m_lineAlpha, m_arrowHeight, m_fillAlpha;
    CColorComboButton m_lineColor, m_fillColor;
    COLORREF m_lineColorChosen = 0;
    COLORREF m_fillColorChosen = RGB(0x66, 0xCC, 0xFF);
};
