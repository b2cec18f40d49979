// The numbers the tone, light, film and style panels hand their routines,
// from the slider positions: gamma, colorize and lightness arguments, the
// light-ratio levels, the soft-light softness, the two-tone colours and the
// studio strength. All integer divisions truncate toward zero.
#pragma once

#include "framework/Afx.h"

// Slider position 100..5000 as the gamma (thousandths), single precision.
float GammaOf(int position);

// Colorize's hue (0..255) of a position on a circle of `circle` positions.
BYTE ColorizeHue(int position, int circle);
// Colorize's saturation (0..255) of a percentage.
BYTE ColorizeSaturation(int percent);
// The brightness Light gets for a lightness percentage (-100 gives -255).
int LightnessOf(int percent);

// The levels of the light-ratio panel: black 0..253, white black + 2..255,
// mid black + 1..white - 1.
struct LevelPoints {
    int black, mid, white;
};
LevelPoints LightRatioLevels(int shadow, int midtone, int highlight);

// The soft-light routine's softness for the slider's 0..100: 30..100.
int LambencySoftness(int position);

// A colour reference (red in the low byte) of three channel positions.
COLORREF ChannelColour(int red, int green, int blue);

// The studio routine's strength: position times the style's factor.
int StudioStrength(int position, double factor);
