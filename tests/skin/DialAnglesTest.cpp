// The angle dial: mathematical angles and bearings both ways, where the knob
// stands and which bearing a point asks for.
#include "skin/DialAngles.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(DialAngles, AnglesAndBearings)
{
    struct Case {
        int angle, bearing, readBack;
    };
    const Case cases[] = {
        {90, 0, 90}, {0, 90, 0}, {180, 270, 180}, {270, 180, 270},
        {500, -50, 140}, {-10, 100, 350},
        {359, 91, 359}, {45, 45, 45},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bearing, DialBearingOfAngle(c.angle)) << c.angle;
        EXPECT_EQ(c.readBack, DialAngleOfBearing(DialBearingOfAngle(c.angle))) << c.angle;
    }
    // Extreme inputs neither overflow nor leave the circle.
    for (int angle : {INT_MIN, INT_MAX}) {
        const int back = DialAngleOfBearing(DialBearingOfAngle(angle));
        EXPECT_GT(back, -360);
        EXPECT_LT(back, 360);
    }
}

TEST(DialAngles, KnobPositions)
{
    const int r = DialKnobRadius(10, 56);
    EXPECT_EQ(35, r);
    struct Case {
        int bearing;
        CPoint offset;
    };
    const Case cases[] = {
        {0, CPoint(0, -35)}, {90, CPoint(35, 0)}, {180, CPoint(0, 35)}, {270, CPoint(-35, 0)},
        {-90, CPoint(-35, 0)},  // negative bearings wrap
        {720 + 90, CPoint(35, 0)},
    };
    for (const Case& c : cases) {
        const CPoint p = DialKnobOffset(c.bearing, 0, 359, r);
        EXPECT_EQ(c.offset.x, p.x) << c.bearing;
        EXPECT_EQ(c.offset.y, p.y) << c.bearing;
    }
    // An inverted range divides by nothing.
    (void)DialKnobOffset(10, 359, 0, r);
}

TEST(DialAngles, BearingOfAPoint)
{
    struct Case {
        const char* name;
        int dx, dy, bearing;
    };
    const Case cases[] = {
        {"above", 0, -20, 0},   {"right", 20, 0, 90},     {"below", 0, 20, 180},
        {"left", -20, 0, 270},  {"centre", 0, 0, 180},    {"upper right", 20, -20, 45},
        {"lower left", -20, 20, 225}, {"upper left", -20, -20, 315},
    };
    for (const Case& c : cases) EXPECT_EQ(c.bearing, DialBearingAt(c.dx, c.dy, 0, 359)) << c.name;
    // Angle read back for the point straight below the centre.
    EXPECT_EQ(270, DialAngleOfBearing(DialBearingAt(0, 20, 0, 359)));
}

}  // namespace
