// The centre pick's percentages and the picture-dependent sizes of the
// panels that place a centre.
#include "panels/CentrePick.h"

#include <gtest/gtest.h>

namespace {

TEST(CentrePickTest, AClickGivesPercentagesFromTheLeftAndBottomWithinTheRange)
{
    struct Case {
        bool onPicture;
        int x, y, width, height;
        bool placed;
        int percentX, percentY;
    } cases[] = {
        {true, 500, 300, 1000, 600, true, 50, 50},  // the exact centre
        {true, 0, 599, 1000, 600, true, 0, 99},     // top-left corner (y counts from the bottom)
        {true, 999, 0, 1000, 600, true, 99, 0},     // bottom-right corner
        {true, 9, 3, 1000, 600, true, 0, 0},        // the leftmost and bottom hundredth
        {true, 25, 20, 50, 40, true, 50, 50},
        {true, 49, 39, 50, 40, true, 98, 97},
        {true, 0, 0, 1, 1, true, 0, 0},
        {true, 70, -4, 50, 40, true, 100, 0},  // a point the preview should not report: clamped
        // Beside the picture the preview reports (-1, -1) and no pixel: the
        // centre stays, rather than jumping to a corner (or to -2 % on a
        // small picture).
        {false, -1, -1, 1000, 600, false, 0, 0},
        {false, -1, -1, 50, 40, false, 0, 0},
        // No picture to measure against.
        {true, 0, 0, 0, 40, false, 0, 0},
        {true, 0, 0, 50, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " on " << c.width << "x" << c.height);
        const auto centre = PickedCentre(c.onPicture, c.x, c.y, c.width, c.height);
        ASSERT_EQ(c.placed, centre.has_value());
        if (!centre) continue;
        EXPECT_EQ(c.percentX, centre->x);
        EXPECT_EQ(c.percentY, centre->y);
    }
    EXPECT_EQ(100, FlipPercent(0));
    EXPECT_EQ(0, FlipPercent(100));
}

TEST(CentrePickTest, CoverageAndBrushSizesFollowTheLargerSide)
{
    EXPECT_EQ(150, HalfLargerSide(300, 200));
    EXPECT_EQ(150, HalfLargerSide(200, 301));
    EXPECT_EQ(3000, HalfLargerSide(6000, 4000));
    // A one-pixel picture still has a range to slide in.
    EXPECT_EQ(1, HalfLargerSide(1, 1));
    EXPECT_EQ(1, HalfLargerSide(0, 0));

    EXPECT_EQ(500, SpherizeBrushRadius(100, 1000, 600));
    EXPECT_EQ(5, SpherizeBrushRadius(1, 1000, 600));
    EXPECT_EQ(0, SpherizeBrushRadius(0, 1000, 600));
    EXPECT_EQ(0, SpherizeBrushRadius(1, 50, 40));
}

}  // namespace
