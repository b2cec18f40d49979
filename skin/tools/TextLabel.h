// Text in the skin pictures: a line of UTF-8 (Chinese included) rasterised
// with the generator's label font into a coverage mask, which fills like any
// other shape. The generator is built with the font where the system has it;
// without it no text is drawn and the looks show their icons alone.
#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

struct TextMask {
    int width = 0, height = 0;
    int baseline = 0;             // from the top of the mask
    std::vector<float> coverage;  // 0..1, rows top to bottom
};

// The line at the given pixel size (the em height), antialiased; false (and
// an empty mask) when the font is not available or has none of the glyphs.
bool RenderText(const std::string& utf8, int pixelSize, TextMask& mask);

// The mask as a shape with its top-left corner at (left, top); coordinates
// are pixel centres, so a mask placed on whole pixels keeps its exact
// coverage.
Shape TextShape(const TextMask& mask, float left, float top);

// An icon and a line of text side by side, the pair centred on (cx, cy) on
// whole pixels, both filled with the paint; `icon` makes the icon from its
// top-left corner. The icon alone, centred, without the font.
void FillIconAndText(Canvas& c, const std::function<Shape(float left, float top)>& icon, float iconWidth,
                     float iconHeight, const std::string& utf8, int pixelSize, float gap, float cx, float cy,
                     const Paint& paint);
