/*
 * Turns slider positions into routine arguments by plain arithmetic without range checks, so
 * callers must keep positions within the sliders' ranges.
 */
#include "ToneValues.h"

float GammaOf(int position) { return float(position * 0.001); }

BYTE ColorizeHue(int position, int circle) { return BYTE(position * 255 / circle); }

BYTE ColorizeSaturation(int percent) { return BYTE(percent * 255 / 100); }

int LightnessOf(int percent) { return percent * 255 / 100; }

LevelPoints LightRatioLevels(int shadow, int midtone, int highlight)
{
    const double s = shadow * 0.01, m = midtone * 0.01, k = (100 - highlight) * 0.01;
    LevelPoints levels;
    levels.black = int(s * 253);
    // The + 2 keeps white at least two above black, leaving room for mid between them. Shadow 0,
    // midtone 50, highlight 0 give black 0, white 255, mid 127.
    levels.white = int((253 - levels.black) * k + levels.black + 2);
    levels.mid = int((levels.white - levels.black - 2) * m + levels.black + 1);
    return levels;
}

// 30 + position x 0.7, in whole numbers so that 50 gives 65 exactly.
int LambencySoftness(int position) { return 30 + position * 7 / 10; }

COLORREF ChannelColour(int red, int green, int blue) { return RGB(BYTE(red), BYTE(green), BYTE(blue)); }

int StudioStrength(int position, double factor) { return int(position * factor); }
