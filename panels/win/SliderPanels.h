// The slider panel classes: each is its spec (panels/*Panels.cpp) run by
// the slider panel skeleton. A new slider panel is one line here.
#pragma once

#include "DlgUniSplendourRepair.h"
#include "LensPanelDlg.h"
#include "SliderPanelDlg.h"
#include "panels/SliderPanelFamilies.h"

// The panel of one template id; every id used here has a spec.
template <UINT Id>
class CSliderPanelOf : public CSliderPanelDlg {
public:
    // The lookup takes only the id, so a class's place in the list below does not affect which
    // spec it gets. The result is dereferenced before the skeleton's constructor runs, so the spec
    // must exist before a panel is made; the compiler does not check this. The skeleton keeps a
    // reference and no copy, so the spec must also outlive the panel.
    CSliderPanelOf(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
        : CSliderPanelDlg(*FindSliderPanelSpec(Id), pDoc, reduceLarge, previewSelection, pView)
    {
    }
};

// The using declaration is what lets the class be made with the four arguments above, as
// constructors are not inherited by default. It stands in the private part, yet the constructor
// stays public: an inherited constructor keeps the access it has in its base. Inside the class the
// template's name needs no argument, so the id is written once per line.
class CDlgGaussianBlur : public CSliderPanelOf<kGaussianBlurPanel> { using CSliderPanelOf::CSliderPanelOf; };
// A class like this adds no members and overrides nothing, so RowDefault, TipsText, RendersApart
// and RenderImages run as the skeleton has them, and its messages go through the skeleton's
// message map.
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
// Tone, colour and film-look panels.
class CDlgGamma : public CSliderPanelOf<kGammaPanel> { using CSliderPanelOf::CSliderPanelOf; };
// The skeleton may call a spec's render on the window's thread for a small picture and on another
// thread for a large one, so a render function must work from the values and images it is given
// and not from the controls.
class CDlgLightAndContrast : public CSliderPanelOf<kLightAndContrastPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgColorizeRgb : public CSliderPanelOf<kColorizeRgbPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgHubAndSat : public CSliderPanelOf<kHubAndSatPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgSingleColor : public CSliderPanelOf<kSingleColorPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgTwoTone : public CSliderPanelOf<kTwoTonePanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgAddLight : public CSliderPanelOf<kAddLightPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgSubLight : public CSliderPanelOf<kSubLightPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgLambency : public CSliderPanelOf<kLambencyPanel> { using CSliderPanelOf::CSliderPanelOf; };
// The class name has one r in "Corection", as has IDD_LIGHTCORECTION, but the panel id has two; a
// text search for one spelling misses the other.
class CDlgLightCorection : public CSliderPanelOf<kLightCorrectionPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgGrayScale : public CSliderPanelOf<kGrayScalePanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgReduceRedSat : public CSliderPanelOf<kReduceRedSatPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgLomo : public CSliderPanelOf<kLomoPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgPositive : public CSliderPanelOf<kPositivePanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgNegativePress : public CSliderPanelOf<kNegativePressPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgNegative : public CSliderPanelOf<kNegativePanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgInfrared : public CSliderPanelOf<kInfraredPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgNightVision : public CSliderPanelOf<kNightVisionPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgGold : public CSliderPanelOf<kGoldPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgAfterglow : public CSliderPanelOf<kAfterglowPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgAbStyle : public CSliderPanelOf<kAbStylePanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgYellowFilter : public CSliderPanelOf<kYellowFilterPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgOldStyle : public CSliderPanelOf<kOldStylePanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgStudioStyle : public CSliderPanelOf<kStudioStylePanel> { using CSliderPanelOf::CSliderPanelOf; };
// Lens and perspective correction: their renders change the picture's size.
class CDlgCalibration : public CLensPanelOf<kCalibrationPanel> { using CLensPanelOf::CLensPanelOf; };
// The base and the using must name the same template, because only a direct base's constructors
// can be inherited. Moving a panel between CLensPanelOf and CSliderPanelOf means changing both.
class CDlgPerspectiveV : public CLensPanelOf<kPerspectiveVPanel> { using CLensPanelOf::CLensPanelOf; };
class CDlgPerspectiveL : public CLensPanelOf<kPerspectiveLPanel> { using CLensPanelOf::CLensPanelOf; };
// Purple-fringe repair (the shift panel lays its rows out in two columns).
class CDlgHighUnisplendourRepair : public CSliderPanelOf<kHighUnisplendourRepairPanel> { using CSliderPanelOf::CSliderPanelOf; };
// From here to the radial blurs the panels place their effect about a clicked centre. Where no
// control shows that centre, the skeleton keeps it itself, starting at 50, 50 percent.
class CDlgPinch : public CSliderPanelOf<kPinchPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgSpherize : public CSliderPanelOf<kSpherizePanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgSwirl : public CSliderPanelOf<kSwirlPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgWave : public CSliderPanelOf<kWavePanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgMoireFringe : public CSliderPanelOf<kMoireFringePanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgLighting : public CSliderPanelOf<kLightingPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgRadialBlurSpin : public CSliderPanelOf<kRadialBlurSpinPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgRadialBlurZoom : public CSliderPanelOf<kRadialBlurZoomPanel> { using CSliderPanelOf::CSliderPanelOf; };
// Atmosphere and portrait retouch (the snow panel is CDlgSnow, DlgSnow.h).
class CDlgShadow : public CSliderPanelOf<kShadowPanel> { using CSliderPanelOf::CSliderPanelOf; };
class CDlgFadeYellow : public CSliderPanelOf<kFadeYellowPanel> { using CSliderPanelOf::CSliderPanelOf; };
// One line is enough only while the spec describes the whole panel. A panel that takes a row's
// default from the picture, for example, needs a class body that overrides RowDefault.
class CDlgPrettify : public CSliderPanelOf<kPrettifyPanel> { using CSliderPanelOf::CSliderPanelOf; };
