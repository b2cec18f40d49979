// CDlgMagicPurple: the purple-fantasy panel, a slider panel whose render
// overlays a cloud texture read from the program's data once per panel and
// fitted to the preview source's size.
#pragma once

#include "SliderPanels.h"

class CDlgMagicPurple : public CSliderPanelOf<kMagicPurplePanel> {
public:
    using CSliderPanelOf::CSliderPanelOf;

    void InitControls() override;
    // The clouds as fitted at set-up; empty without a readable texture.
    const CDibImage& CloudLayer() const { return m_cloudLayer; }

protected:
    bool RenderImages(CEffectProcessor& fx, const CDibImage& src, CDibImage& work,
                      const PanelValues& values) const override;

private:
    CDibImage m_cloudTexture;
    CDibImage m_cloudLayer;
    bool m_bCloudsLoaded = false;
};
