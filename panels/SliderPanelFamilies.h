// The slider panel families, each a table of specs (SliderPanelSpec.h).
// A new family adds its function here and to AllSliderPanelSpecs.
#pragma once

#include "SliderPanelSpec.h"

// Gaussian blur, unsharp mask, sharpen, haze removal, glow, motion blur.
const std::vector<SliderPanelSpec>& BlurPanelSpecs();
// Add noise, noise removal, mosaic, threshold.
const std::vector<SliderPanelSpec>& NoisePanelSpecs();
// Sketch, freehand painting.
const std::vector<SliderPanelSpec>& PainterlyPanelSpecs();
// Effects placed about a centre clicked on the preview: pinch, spherize,
// swirl, wave, moire, spin and zoom radial blurs, lighting.
const std::vector<SliderPanelSpec>& CentrePanelSpecs();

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
    kPinchPanel = 374,
    kSpherizePanel = 375,
    kSwirlPanel = 376,
    kWavePanel = 377,
    kMoireFringePanel = 399,
    kLightingPanel = 364,
    kRadialBlurSpinPanel = 368,
    kRadialBlurZoomPanel = 367,
};
