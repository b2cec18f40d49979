// The slider panel classes: each is its spec (panels/*Panels.cpp) run by
// the slider panel skeleton. A new slider panel is one line here.
#pragma once

#include "SliderPanelDlg.h"
#include "panels/SliderPanelFamilies.h"

// The panel of one template id; every id used here has a spec.
template <UINT Id>
class CSliderPanelOf : public CSliderPanelDlg {
public:
    CSliderPanelOf(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
        : CSliderPanelDlg(*FindSliderPanelSpec(Id), pDoc, reduceLarge, previewSelection, pView)
    {
    }
};

class CDlgGaussianBlur : public CSliderPanelOf<kGaussianBlurPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgUnsharpMask : public CSliderPanelOf<kUnsharpMaskPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgSharpen : public CSliderPanelOf<kSharpenPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgHighClearFog : public CSliderPanelOf<kHighClearFogPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgAmbilight : public CSliderPanelOf<kAmbilightPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgMotionBlur : public CSliderPanelOf<kMotionBlurPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgAddNoise : public CSliderPanelOf<kAddNoisePanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgRepair : public CSliderPanelOf<kRepairPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgMosaic : public CSliderPanelOf<kMosaicPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgThreshold : public CSliderPanelOf<kThresholdPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgCharcoalDraw : public CSliderPanelOf<kCharcoalDrawPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgEnjoyableStyle : public CSliderPanelOf<kEnjoyableStylePanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgPinch : public CSliderPanelOf<kPinchPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgSpherize : public CSliderPanelOf<kSpherizePanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgSwirl : public CSliderPanelOf<kSwirlPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgWave : public CSliderPanelOf<kWavePanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgMoireFringe : public CSliderPanelOf<kMoireFringePanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgLighting : public CSliderPanelOf<kLightingPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgRadialBlurSpin : public CSliderPanelOf<kRadialBlurSpinPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgRadialBlurZoom : public CSliderPanelOf<kRadialBlurZoomPanel> { using CSliderPanelOf::CSliderPanelOf; };
