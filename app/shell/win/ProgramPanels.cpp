#include "ProgramPanels.h"

#include "PanelClasses.h"
#include "panels/win/SliderPanels.h"
#include "sidebars/win/DlgAddFrame.h"

namespace {

template <class Panel>
CEffectPanelDlg* Make(CDemoDoc* doc, int previewSelection, CWnd* view)
{
    return new Panel(doc, 0, previewSelection, view);
}

}  // namespace

void RegisterProgramPanels()
{
    RegisterPanelClass({"CDlgAddFrame",
                        [](CDemoDoc* doc, int previewSelection, CWnd* view) -> CEffectPanelDlg* {
                            return new CDlgAddFrame(doc, 0, previewSelection, view);
                        },
                        nullptr});
    // Slider panels: blur and sharpen, noise, mosaic and threshold, painterly,
    // centre-placed effects.
    const PanelClass sliderPanels[] = {
        {"CDlgGaussianBlur", Make<CDlgGaussianBlur>, nullptr},
        {"CDlgUnsharpMask", Make<CDlgUnsharpMask>, nullptr},
        {"CDlgSharpen", Make<CDlgSharpen>, nullptr},
        {"CDlgHighClearFog", Make<CDlgHighClearFog>, nullptr},
        {"CDlgAmbilight", Make<CDlgAmbilight>, nullptr},
        {"CDlgMotionBlur", Make<CDlgMotionBlur>, nullptr},
        {"CDlgAddNoise", Make<CDlgAddNoise>, nullptr},
        {"CDlgRepair", Make<CDlgRepair>, nullptr},
        {"CDlgMosaic", Make<CDlgMosaic>, nullptr},
        {"CDlgThreshold", Make<CDlgThreshold>, nullptr},
        {"CDlgCharcoalDraw", Make<CDlgCharcoalDraw>, nullptr},
        {"CDlgEnjoyableStyle", Make<CDlgEnjoyableStyle>, nullptr},
        {"CDlgPinch", Make<CDlgPinch>, nullptr},
        {"CDlgSpherize", Make<CDlgSpherize>, nullptr},
        {"CDlgSwirl", Make<CDlgSwirl>, nullptr},
        {"CDlgWave", Make<CDlgWave>, nullptr},
        {"CDlgMoireFringe", Make<CDlgMoireFringe>, nullptr},
        {"CDlgLighting", Make<CDlgLighting>, nullptr},
        {"CDlgRadialBlurSpin", Make<CDlgRadialBlurSpin>, nullptr},
        {"CDlgRadialBlurZoom", Make<CDlgRadialBlurZoom>, nullptr},
    };
    for (const PanelClass& panelClass : sliderPanels) RegisterPanelClass(panelClass);
}
