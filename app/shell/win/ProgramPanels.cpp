/*
 * Fills the panel class registry with the program's effect, brush and composition panels. An entry
 * pairs a class name with a function that constructs the panel and, for a few classes, one that
 * sets its variant or mode. Registering constructs no panel: it stores names and function
 * pointers, which FindPanelClass later hands out. The names are string literals, so the pointers
 * kept in the registry stay valid while the program runs.
 */
#include "ProgramPanels.h"

#include "PanelClasses.h"
#include "brushpanels/win/BrushPanels.h"
#include "calendar/win/CalendarPanel.h"
#include "brushpanels/win/DlgStarMirror.h"
#include "brushpanels/win/DlgStaubing.h"
#include "brushpanels/win/DoodleDlg.h"
#include "brushpanels/win/SetTransparencyDlg.h"
#include "panels/win/MagicPurpleDlg.h"
#include "panels/win/DlgAirFilter.h"
#include "panels/win/ColorPickPanelDlg.h"
#include "panels/win/DlgContrast.h"
#include "panels/win/DlgCrop.h"
#include "panels/win/DlgSnow.h"
#include "panels/win/DlgWhiteBalance.h"
#include "panels/win/SliderPanels.h"
#include "sidebars/win/DlgAddFrame.h"
#include "sidebars/win/DlgAddMask.h"
#include "sidebars/win/DlgArtPhoto.h"

namespace {

// One function is generated for each panel type, with the signature that PanelClass::create asks
// for. The type must derive from CEffectPanelDlg and have a constructor taking the document, an
// integer, the preview selection and the view; otherwise its table row doesn't compile.
template <class Panel>
CEffectPanelDlg* Make(CDemoDoc* doc, int previewSelection, CWnd* view)
{
    // The panel is allocated on the heap and returned as a plain pointer, so its lifetime is in
    // the hands of whoever called create. The second argument is 0 for every panel made this way.
    return new Panel(doc, 0, previewSelection, view);
}

}  // namespace

// Must run before panels are looked up, because until then FindPanelClass gives null for these
// names. A second run would do no harm: each name is registered again with the same functions.
void RegisterProgramPanels()
{
    // Written out as a lambda, this does the same as Make<CDlgAddFrame> would. It captures
    // nothing, which is what lets it convert to the plain function pointer in PanelClass.
    RegisterPanelClass({"CDlgAddFrame",
                        [](CDemoDoc* doc, int previewSelection, CWnd* view) -> CEffectPanelDlg* {
                            // The lambda states its return type because the pointer would
                            // otherwise be a CDlgAddFrame*, and the function would not match the
                            // type of create.
                            return new CDlgAddFrame(doc, 0, previewSelection, view);
                        },
                        nullptr});
    // The mask and art-photo composition panels.
    RegisterPanelClass({"CDlgAddMask", Make<CDlgAddMask>, nullptr});
    // A null third member means the class has no variant to set, so code using an entry has to
    // test setVariant before calling it.
    RegisterPanelClass({"CDlgArtPhoto", Make<CDlgArtPhoto>, nullptr});
    // Slider panels: blur and sharpen, noise, mosaic and threshold, painterly;
    // tone, colour and film looks; centre-placed effects; atmosphere and
    // portrait retouch.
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
        // Tone, colour and film-look panels.
        {"CDlgGamma", Make<CDlgGamma>, nullptr},
        {"CDlgLightAndContrast", Make<CDlgLightAndContrast>, nullptr},
        {"CDlgColorizeRgb", Make<CDlgColorizeRgb>, nullptr},
        {"CDlgHubAndSat", Make<CDlgHubAndSat>, nullptr},
        {"CDlgSingleColor", Make<CDlgSingleColor>, nullptr},
        {"CDlgTwoTone", Make<CDlgTwoTone>, nullptr},
        {"CDlgAddLight", Make<CDlgAddLight>, nullptr},
        {"CDlgSubLight", Make<CDlgSubLight>, nullptr},
        {"CDlgLambency", Make<CDlgLambency>, nullptr},
        {"CDlgLightCorection", Make<CDlgLightCorection>, nullptr},
        {"CDlgGrayScale", Make<CDlgGrayScale>, nullptr},
        {"CDlgReduceRedSat", Make<CDlgReduceRedSat>, nullptr},
        {"CDlgLomo", Make<CDlgLomo>, nullptr},
        {"CDlgPositive", Make<CDlgPositive>, nullptr},
        {"CDlgNegativePress", Make<CDlgNegativePress>, nullptr},
        {"CDlgNegative", Make<CDlgNegative>, nullptr},
        {"CDlgInfrared", Make<CDlgInfrared>, nullptr},
        {"CDlgNightVision", Make<CDlgNightVision>, nullptr},
        {"CDlgMagicPurple", Make<CDlgMagicPurple>, nullptr},
        {"CDlgGold", Make<CDlgGold>, nullptr},
        {"CDlgAfterglow", Make<CDlgAfterglow>, nullptr},
        {"CDlgAbStyle", Make<CDlgAbStyle>, nullptr},
        {"CDlgYellowFilter", Make<CDlgYellowFilter>, nullptr},
        {"CDlgOldStyle", Make<CDlgOldStyle>, nullptr},
        {"CDlgStudioStyle", Make<CDlgStudioStyle>, nullptr},
        // Centre-placed panels.
        {"CDlgPinch", Make<CDlgPinch>, nullptr},
        {"CDlgSpherize", Make<CDlgSpherize>, nullptr},
        {"CDlgSwirl", Make<CDlgSwirl>, nullptr},
        {"CDlgWave", Make<CDlgWave>, nullptr},
        {"CDlgMoireFringe", Make<CDlgMoireFringe>, nullptr},
        {"CDlgLighting", Make<CDlgLighting>, nullptr},
        {"CDlgRadialBlurSpin", Make<CDlgRadialBlurSpin>, nullptr},
        {"CDlgRadialBlurZoom", Make<CDlgRadialBlurZoom>, nullptr},
        // Atmosphere and portrait retouch panels.
        {"CDlgSnow", Make<CDlgSnow>, nullptr},
        {"CDlgShadow", Make<CDlgShadow>, nullptr},
        {"CDlgFadeYellow", Make<CDlgFadeYellow>, nullptr},
        {"CDlgPrettify", Make<CDlgPrettify>, nullptr},
    };
    // Registration copies each entry into the map, so the local table may go out of scope when
    // this function returns.
    for (const PanelClass& panelClass : sliderPanels) RegisterPanelClass(panelClass);
    // The free-crop panel; lens and perspective correction; purple-fringe
    // repair; the sky filter.
    const PanelClass cropPanels[] = {
        {"CDlgCrop", Make<CDlgCrop>, nullptr},
        {"CDlgCalibration", Make<CDlgCalibration>, nullptr},
        {"CDlgPerspectiveV", Make<CDlgPerspectiveV>, nullptr},
        {"CDlgPerspectiveL", Make<CDlgPerspectiveL>, nullptr},
        {"CDlgHighUnisplendourRepair", Make<CDlgHighUnisplendourRepair>, nullptr},
        {"CDlgUniSplendourRepair", Make<CDlgUniSplendourRepair>, nullptr},
        {"CDlgAirFilter", Make<CDlgAirFilter>, nullptr},
    };
    // Names must be unique across all these tables: a repeated name would silently replace the
    // earlier entry. They are compared exactly, including case, so a name must be spelt here as it
    // is in the lookup.
    for (const PanelClass& panelClass : cropPanels) RegisterPanelClass(panelClass);
    // The before/after panels: the comparison and the colour pickers.
    const PanelClass beforeAfterPanels[] = {
        {"CDlgContrast", Make<CDlgContrast>, nullptr},
        {"CDlgWhiteBalance", Make<CDlgWhiteBalance>, nullptr},
        {"CDlgMyColor", Make<CDlgMyColor>, nullptr},
        {"CDlgReplaceColor", Make<CDlgReplaceColor>, nullptr},
    };
    for (const PanelClass& panelClass : beforeAfterPanels) RegisterPanelClass(panelClass);
    // The brush and click panels: mask brushes, click retouching, tilt.
    const PanelClass brushPanels[] = {
        {"CDlgColorBecloud", Make<CDlgColorBecloud>, nullptr},
        {"CDlgFocusMagicWand", Make<CDlgFocusMagicWand>, nullptr},
        {"CDlgDreamStyle", Make<CDlgDreamStyle>, nullptr},
        {"CDlgRestoreBrush", Make<CDlgRestoreBrush>, nullptr},
        {"CDlgRedEye", Make<CDlgRedEye>, nullptr},
        {"CDlgRemoveSpot", Make<CDlgRemoveSpot>, nullptr},
        {"CDlgSlantingAmend", Make<CDlgSlantingAmend>, nullptr},
        {"CDlgHighCutout", Make<CDlgHighCutout>, nullptr},
        {"CDlgHighMaskCutout", Make<CDlgHighMaskCutout>, nullptr},
        {"CDlgStaubing", Make<CDlgStaubing>,
         [](CEffectPanelDlg* panel, int mode) { static_cast<CDlgStaubing*>(panel)->SetMode(mode); }},
    };
    // The mode setter for CDlgStaubing uses static_cast, which checks nothing at run time. It must
    // therefore be given a panel made by the create function of the same entry.
    for (const PanelClass& panelClass : brushPanels) RegisterPanelClass(panelClass);
    // The retouch brushes: blur (and skin smoothing), teeth whitening,
    // enlarge and shrink (and pupil dilation).
    const auto retouchVariant = [](CEffectPanelDlg* panel, int variant) {
        // The cast goes to the shared base of the retouch brushes, so one function can serve
        // several entries. It is unchecked, so only panels built on that base may be passed.
        static_cast<CRetouchBrushPanelDlg*>(panel)->SetVariant(variant);
    };
    // Blur and pupil dilation share the variant function, since each class stands for more than
    // one tool. Teeth whitening has a single form and leaves it null.
    const PanelClass retouchPanels[] = {
        {"CDlgFuzzyBrush", Make<CDlgFuzzyBrush>, retouchVariant},
        {"CDlgTeethWhiten", Make<CDlgTeethWhiten>, nullptr},
        {"CDlgPupilDilation", Make<CDlgPupilDilation>, retouchVariant},
    };
    for (const PanelClass& panelClass : retouchPanels) RegisterPanelClass(panelClass);
    // The calendar maker: always on the whole picture.
    RegisterPanelClass({"CCalendarPanel",
                        [](CDemoDoc* doc, int, CWnd* view) -> CEffectPanelDlg* {
                            // The preview selection is left unnamed in the parameters and 0 is
                            // passed in its place, so whatever the caller asks for has no effect
                            // on the calendar.
                            return new CCalendarPanel(doc, 0, 0, view);
                        },
                        nullptr});
    // The free doodle, the star filter and the colour key.
    const PanelClass doodlePanels[] = {
        {"CDoodleDlg", Make<CDoodleDlg>, nullptr},
        {"CDlgStarMirror", Make<CDlgStarMirror>, nullptr},
        {"CSetTransparencyDlg", Make<CSetTransparencyDlg>, nullptr},
    };
    // These entries take no variant either; a new panel of this kind needs just a row in the table
    // above and its header.
    for (const PanelClass& panelClass : doodlePanels) RegisterPanelClass(panelClass);
}
