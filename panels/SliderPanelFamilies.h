// The slider panel families, each a table of specs (SliderPanelRows.h).
// A new family adds its function here and to AllSliderPanelSpecs.
#pragma once

#include "SliderPanelRows.h"

// Gaussian blur, unsharp mask, sharpen, haze removal, glow, motion blur.
const std::vector<SliderPanelSpec>& BlurPanelSpecs();
// Add noise, noise removal, mosaic, threshold.
const std::vector<SliderPanelSpec>& NoisePanelSpecs();
// Sketch, freehand painting.
const std::vector<SliderPanelSpec>& PainterlyPanelSpecs();
// Gamma, brightness/contrast, RGB, hue/saturation, monotone, two-tone.
const std::vector<SliderPanelSpec>& TonePanelSpecs();
// Fill light, dimming, soft light, light ratio, black-and-white, red detail.
const std::vector<SliderPanelSpec>& LightPanelSpecs();
// LOMO, slide film, cross-process, shadow/highlight, infrared, night vision,
// purple fantasy.
const std::vector<SliderPanelSpec>& FilmPanelSpecs();
// Golden autumn, sunset glow, Abao tone, yellow filter, faded photo, studio.
const std::vector<SliderPanelSpec>& StylePanelSpecs();
// Wide-angle, vertical and horizontal perspective correction.
const std::vector<SliderPanelSpec>& LensPanelSpecs();
// Advanced (two blue passes) and shift purple-fringe repair.
const std::vector<SliderPanelSpec>& PurpleFringePanelSpecs();
// Effects placed about a centre clicked on the preview: pinch, spherize,
// swirl, wave, moire, spin and zoom radial blurs, lighting.
const std::vector<SliderPanelSpec>& CentrePanelSpecs();
// Snow, vignette, yellow removal and skin smoothing.
const std::vector<SliderPanelSpec>& AtmospherePanelSpecs();

// Template ids of the panels above.
enum SliderPanelId : UINT {
    kGaussianBlurPanel = 263,
    kUnsharpMaskPanel = 363,
    kSharpenPanel = 362,
    kHighClearFogPanel = 394,
    kAmbilightPanel = 413,
    kMotionBlurPanel = 366,
    kAddNoisePanel = 287,
    kRepairPanel = 137,
    kMosaicPanel = 312,
    kThresholdPanel = 121,
    kCharcoalDrawPanel = 278,
    kEnjoyableStylePanel = 276,
    // Tone, colour and film-look panels.
    kGammaPanel = 126,
    kLightAndContrastPanel = 262,
    kColorizeRgbPanel = 122,
    kHubAndSatPanel = 264,
    kSingleColorPanel = 286,
    kTwoTonePanel = 373,
    kAddLightPanel = 277,
    kSubLightPanel = 279,
    kLambencyPanel = 199,
    kLightCorrectionPanel = 404,
    kGrayScalePanel = 273,
    kReduceRedSatPanel = 201,
    kLomoPanel = 202,
    kPositivePanel = 204,
    kNegativePressPanel = 203,
    kNegativePanel = 205,
    kInfraredPanel = 370,
    kNightVisionPanel = 371,
    kMagicPurplePanel = 372,
    kGoldPanel = 417,
    kAfterglowPanel = 206,
    kAbStylePanel = 284,
    kYellowFilterPanel = 275,
    kOldStylePanel = 274,
    kStudioStylePanel = 207,
    kCalibrationPanel = 359,
    kPerspectiveVPanel = 360,
    kPerspectiveLPanel = 361,
    kHighUnisplendourRepairPanel = 414,
    kUniSplendourRepairPanel = 356,
    // Centre-placed panels.
    kPinchPanel = 374,
    kSpherizePanel = 375,
    kSwirlPanel = 376,
    kWavePanel = 377,
    kMoireFringePanel = 399,
    kLightingPanel = 364,
    kRadialBlurSpinPanel = 368,
    kRadialBlurZoomPanel = 367,
    // Atmosphere and portrait retouch panels.
    kSnowPanel = 369,
    kShadowPanel = 272,
    kFadeYellowPanel = 282,
    kPrettifyPanel = 285,
};
