/*
 * Does the number work of drawing a stroke and a shadow, from typed text to pixel sizes. The two
 * readers turn bad or out-of-range text into 0. PreviewGrowth works out the reach in picture
 * pixels, which GrownPreviewRect scales by the zoom and GrowthFits tests against the memory limit.
 * CommitScale supplies the factor between the shown and the source picture.
 */
#include "StrokeRules.h"

#include "DialogNumbers.h"
#include "imagelib/DibImage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

double ReadStrokeWidth(const CString& text)
{
    double value = 0.0;
    return ReadWholeDouble(text, value) && value > 0.0 && value <= kMaxStrokeSetting ? value : 0.0;
}

int ReadShadowDistance(const CString& text)
{
    int value = 0;
    return ReadWholeInt(text, value) && value > 0 && value <= kMaxStrokeSetting ? value : 0;
}

// Clamping comes first, so the product stays small; 50 per cent gives 12750 / 100 = 127.
int OpacityToAlpha(int percent) { return std::max(0, std::min(100, percent)) * 255 / 100; }

StrokeGrowth PreviewGrowth(bool stroke, bool shadow, double halfWidth, int distance, double angle)
{
    // A square corner reaches half the width times the square root of two: 5 gives 7.
    const long long diagonal = (long long)std::trunc(halfWidth * 1.414214);
    if (!(shadow && distance > 0)) return StrokeGrowth{diagonal, diagonal};
    const double c = std::cos(angle * 0.01745329), s = std::sin(angle * 0.01745329);
    if (!stroke)
        return StrokeGrowth{std::llabs((long long)std::trunc(distance * c)), std::llabs((long long)std::trunc(distance * s))};
    // The shadow of a stroked layer carries the stroke with it. Half width 5, distance 10 and
    // angle 0 reach 15 across, so dx is 15 + 7 = 22 and dy is 7.
    const double reach = distance + halfWidth;
    return StrokeGrowth{std::llabs((long long)std::trunc(reach * c)) + diagonal,
                        diagonal + std::llabs((long long)std::trunc(reach * s))};
}

RECT GrownPreviewRect(const RECT& bounds, float zoom, const StrokeGrowth& growth)
{
    auto reach = [zoom](LONG edge, long long by) {
        const double grown = std::trunc(double(zoom) * double(by) + edge);
        // Limited while still a double, since converting an out-of-range value to LONG is
        // undefined.
        return LONG(std::max<double>(LONG_MIN, std::min<double>(grown, 0x7FFFFFFF)));
    };
    return RECT{bounds.left, bounds.top, reach(bounds.right, growth.dx), reach(bounds.bottom, growth.dy)};
}

bool GrowthFits(DWORD width, DWORD height, const StrokeGrowth& growth)
{
    const double w = double(width) + 2.0 * double(growth.dx), h = double(height) + 2.0 * double(growth.dy);
    // The library's measure of a 32-bit picture.
    return w * h * 32.0 / 256.0 <= double(DIBIMAGE_MAX_MEMORY);
}

double CommitScale(DWORD sourceWidth, DWORD sourceHeight, DWORD shownWidth, DWORD shownHeight)
{
    if (!sourceWidth || !sourceHeight || !shownWidth || !shownHeight) return 0.0;
    // 4000 x 3000 shown as 1000 x 750 gives 4.
    return std::max(float(sourceWidth) / float(shownWidth), float(sourceHeight) / float(shownHeight));
}
