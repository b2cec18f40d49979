// Counting a picture's levels for the histogram displays, and the vertical
// scale the histogram panel draws them at.
#pragma once

#include "imagelib/DibImage.h"

#include <cstdint>

// What one table counts: 1 every pixel in its red, green and blue bins of
// one table; 2 red; 3 green; 4 blue; 5 luminance (30 R + 59 G + 11 B) / 100.
enum HistogramKind { kHistRgb = 1, kHistRed = 2, kHistGreen = 3, kHistBlue = 4, kHistLuminance = 5 };

struct LevelCounts {
    int count[256] = {};
    int maximum = 0;
    void Clear();
};

// Clears `counts` and counts every pixel of `image` (palette pictures by
// their colours); a picture without pixels leaves the counts clear.
void CountLevels(const CDibImage& image, int kind, LevelCounts& counts);

// Bins above the cap run off the top of the panel: a twenty-fifth of the
// pixels for the combined table, a sixtieth for one channel, at least 1.
int HistogramCap(DWORD width, DWORD height, int kind);

// Pixels per count for a histogram `height` pixels high.
float HistogramFactor(int height, int maximum, int cap);
