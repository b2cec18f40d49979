// CDlgSnow: the snow panel, a slider panel whose render streaks a snow layer
// drawn once, at set-up, from the program's snow texture to the preview
// source's size. Without a readable texture it shows the photo unchanged and
// OK records no step.
#pragma once

#include "SliderPanels.h"

#include <memory>

class CDlgSnow : public CSliderPanelOf<kSnowPanel> {
public:
    CDlgSnow(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);
    ~CDlgSnow() override;

    void InitControls() override;
    // Empty without a readable texture.
    const CDibImage& SnowLayer() const { return *m_pSnowLayer; }

protected:
    bool RenderImages(CEffectProcessor& fx, const CDibImage& src, CDibImage& work,
                      const PanelValues& values) const override;
    BOOL HasChanges() const override;

private:
    CString m_strSnowPath;
    CDibImage* m_pSnowTexture = nullptr;  // held from the image cache
    std::unique_ptr<CDibImage> m_pSnowLayer;
};
