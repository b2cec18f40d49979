/*
 * Converts between angles, bearings and pixel offsets for a round dial. DialKnobOffset places the
 * knob for a bearing, and DialBearingAt goes back from a point to a bearing, both scaling by the
 * same unit count.
 */
#include "skin/DialAngles.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The range's size in bearing units; an inverted or empty range counts as
// one unit so that no division is by zero.
long long Units(int min, int max)
{
    const long long units = (long long)max - min + 1;
    return units > 0 ? units : 1;
}

}  // namespace

int DialBearingOfAngle(int degrees)
{
    if (degrees >= 0 && degrees <= 90) return 90 - degrees;
    // 180 gives 270; 500 gives -50, as the remainder keeps its sign.
    return int((450LL - degrees) % 360);
}

int DialAngleOfBearing(int bearing) { return int((450LL - bearing) % 360); }

int DialKnobRadius(int knobSize, int plateSize) { return knobSize / 2 + plateSize / 2 + 2; }

CPoint DialKnobOffset(int bearing, int min, int max, int radius)
{
    // The second remainder brings bearings below min into 0..359.
    const long long degrees = (((long long)bearing - min) * 360 / Units(min, max) % 360 + 360) % 360;
    const double rad = double(degrees) * kPi / 180;
    return CPoint(int(radius * std::sin(rad)), -int(radius * std::cos(rad)));
}

int DialBearingAt(int dx, int dy, int min, int max)
{
    double a;
    if (dx != 0) {
        // atan covers only half the circle, so points left of the centre need another 180 degrees.
        a = 90 - std::atan(-double(dy) / dx) * 180 / kPi;
        if (dx < 0) a += 180;
    } else {
        a = dy >= 0 ? 180 : 0;
    }
    while (a < 0) a += 360;
    while (a >= 360) a -= 360;
    return min + int(a * double(Units(min, max)) / 360);
}
