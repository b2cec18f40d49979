// CCropFramePanelDlg: the base of the panels whose picture area is the crop
// control (free crop, tilt correction). The view's questions about the
// preview are answered by the control, which shows a copy of its own and
// goes before the panel's images.
#pragma once

#include "EffectPanelDlg.h"
#include "imagectrls/win/CropFrameCtrl.h"

class CCropFramePanelDlg : public CEffectPanelDlg {
public:
    using CEffectPanelDlg::CEffectPanelDlg;
    ~CCropFramePanelDlg() override;

    CDibImage* GetPreviewImage() override { return m_frame.GetWorkImage(); }
    CRect GetVisibleRect() override;
    CRect GetImageRect() override;
    CRect GetImageExtent() override;
    void SetZoom(float zoom) override { m_frame.SetZoom(zoom); }
    float GetZoom() override { return m_frame.GetZoom(); }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw) override;

    // For inspection.
    CCropFrameCtrl& Frame() { return m_frame; }

protected:
    // Where the frame's cut and turn put the layer picture's content.
    bool ContentMoved(ContentMap* map) const override;

    CCropFrameCtrl m_frame;
};
