// CDlgAirFilter: the sky-filter panel. A blue sky gradient lies over a box
// of the photo: the top half until the user moves the box in the panel's
// own preview, then that box; a round dial turns the gradient. It renders
// on the box's move and the dial's release; it has no slider.
#pragma once

#include "EffectPanelDlg.h"
#include "imagectrls/win/AirFilterPreview.h"
#include "skin/win/AngleSliderCtrl.h"
#include "skin/win/SkinButton.h"
#include "skin/win/TransparentStatic.h"

class CDlgAirFilter : public CEffectPanelDlg {
public:
    enum : UINT { kPreviewId = 1115, kDialId = 1252, kLabelId = 1082, kHintId = 1083 };

    CDlgAirFilter(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);
    ~CDlgAirFilter() override;

    // The preview shows the working image; none once OK has handed it over.
    CDibImage* GetPreviewImage() override { return m_pWorkImage ? m_preview.GetImage() : nullptr; }
    CRect GetVisibleRect() override;
    CRect GetImageRect() override;
    CRect GetImageExtent() override;
    void SetZoom(float zoom) override { m_preview.SetZoom(zoom); }
    float GetZoom() override { return m_preview.GetZoom(); }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw) override;
    void InitControls() override;
    void Layout() override;
    void Render() override;

    // For inspection.
    CAirFilterPreview& Preview() { return m_preview; }
    CAngleSliderCtrl& Dial() { return m_dial; }
    bool IsDefaultBox() const { return m_nDefaultBox != 0; }
    int GetRenderCount() const { return m_nRenderCount; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnWorkImageChanged() override;
    afx_msg LRESULT OnDialReleased(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBoxMoved(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CAirFilterPreview m_preview;
    CAngleSliderCtrl m_dial;
    CTransparentStatic m_label, m_hint;
    CSkinButton m_ok, m_cancel;
    // 1 until the user first moves the sky box.
    int m_nDefaultBox = 1;
    int m_nRenderCount = 0;
};
