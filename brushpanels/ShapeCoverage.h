// Antialiased filling of flattened shapes without windows: the doodle's
// fills and widened outlines are polygons whose exact coverage of each
// pixel (across, and in 16 steps down) sets how much of the colour is laid
// over straight-alpha BGRA pixels, so edges blend instead of stepping.
#pragma once

#include "framework/Afx.h"

#include <vector>

struct CoveragePoint {
    float x = 0.0f, y = 0.0f;
};

// One closed polygon (its last point joins its first), y downward.
using CoverageFigure = std::vector<CoveragePoint>;

enum class CoverageRule { EvenOdd, NonZero };

// Rows of 32-bit pixels, blue, green, red, alpha (not premultiplied), top
// row first, `stride` bytes apart, covering the drawing area's columns left
// to left + width - 1 and rows top to top + height - 1.
struct BgraArea {
    BYTE* bits = nullptr;
    int stride = 0;
    LONG left = 0, top = 0, width = 0, height = 0;
};

// The whole pixels the figures touch: left, top inclusive, right, bottom
// exclusive; empty when they cover nothing.
RECT CoverageBounds(const std::vector<CoverageFigure>& figures);

// The outline of a line through the points drawn by a round pen of that
// radius (round joins and caps): a rectangle along each segment and a disc
// about each point, all turning the same way, to be filled under the
// non-zero rule. Fewer than two points give nothing.
std::vector<CoverageFigure> RoundStroke(const std::vector<CoveragePoint>& points, float radius);

// Lays `colour` at opacity `alpha` over the area's pixels (source over) by
// how much of each pixel the figures cover under the rule.
void FillCoverage(const std::vector<CoverageFigure>& figures, CoverageRule rule, RGBQUAD colour, BYTE alpha,
                  const BgraArea& area);
