// The level markers' drag rules, the press on piled-up markers, and where
// the markers lie under the graph.
#include "imagectrls/LevelMarkers.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

namespace {

// Drives a level channel's three markers through drags, presses and the graph's geometry. Levels
// puts a channel into a given state and refreshes its ratio, mid's relative place between black
// and white, which later drags read. A drag moves one marker, keeps it clear of the others and,
// for black or white, carries mid along.
LevelChannel Levels(int b, int m, int w)
{
    LevelChannel c;
    c.black = b, c.mid = m, c.white = w;
    c.UpdateRatio();
    return c;
}

TEST(LevelMarkers, DragKeepsTheMarkersApart)
{
    struct Case {
        const char* name;
        int b, m, w;
        int marker, l;
        int eb, em, ew;
    };
    // Black dragged to 100 on 0/127/255: the ratio is 127/255 = 0.498, so mid lands at 100 + 155 *
    // 0.498 = 177.
    const Case cases[] = {
        {"mid onto black stops 2 above it", 0, 127, 255, kLevelMid, 0, 0, 2, 255},
        {"mid onto white stops 2 below it", 0, 127, 255, kLevelMid, 255, 0, 253, 255},
        {"black toward white stops 4 below it", 0, 127, 200, kLevelBlack, 230, 196, 198, 200},
        {"white toward black stops 4 above it", 50, 127, 255, kLevelWhite, 10, 50, 52, 54},
        {"black carries mid at its ratio", 0, 127, 255, kLevelBlack, 100, 100, 177, 255},
        {"white carries mid at its ratio", 0, 127, 255, kLevelWhite, 155, 0, 77, 155},
        {"a level beyond the scale is held on it", 20, 100, 200, kLevelWhite, 999, 20, 124, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelChannel ch = Levels(c.b, c.m, c.w);
        ch.Drag(c.marker, c.l);
        EXPECT_EQ(c.eb, ch.black);
        EXPECT_EQ(c.em, ch.mid);
        EXPECT_EQ(c.ew, ch.white);
        EXPECT_TRUE(ch.Ordered());
    }
}

TEST(LevelMarkers, OnlyTheMidMarkerChangesTheRatio)
{
    LevelChannel ch;
    ch.Drag(kLevelMid, 191);
    EXPECT_NEAR(0.749f, ch.ratio, 0.001f);
    // The mid drag stored 191/255 = 0.749. White at 127 pulls mid to 127 * 0.749 = 95 and leaves
    // the ratio alone.
    ch.Drag(kLevelWhite, 127);
    EXPECT_NEAR(0.749f, ch.ratio, 0.001f);
    EXPECT_EQ(95, ch.mid);
}

TEST(LevelMarkers, APressOnPiledUpMarkersSettlesOnOne)
{
    // hits is a bit set: 1 black, 2 mid, 4 white. With all three hit the level decides: black at
    // 251, white at 250. In the pairs mid wins where it is hit, and white beats black.
    const struct {
        int hits, l, marker;
    } cases[] = {
        {0, 100, kLevelNone}, {1, 100, kLevelBlack}, {2, 100, kLevelMid}, {4, 100, kLevelWhite},
        {7, 251, kLevelBlack}, {7, 250, kLevelWhite}, {3, 100, kLevelMid}, {6, 100, kLevelMid},
        {5, 100, kLevelWhite},
    };
    for (const auto& c : cases) EXPECT_EQ(c.marker, SettleMarkerPress(c.hits, c.l)) << c.hits << " at " << c.l;
}

TEST(LevelGraph, MarkersSitUnderTheirLevels)
{
    // 275 wide: scale (275 - 20) / 255 = 1.
    const LevelGraph g(CRect(0, 0, 275, 120));
    EXPECT_EQ(CRect(10, 10, 265, 102), g.graph);
    // A marker is 9 wide and starts 4 left of its level's column: 10 + 127 - 4 = 133.
    EXPECT_EQ(CRect(6, 104, 15, 113), g.MarkerRect(0));
    EXPECT_EQ(CRect(133, 104, 142, 113), g.MarkerRect(127));
    EXPECT_EQ(CRect(261, 104, 270, 113), g.MarkerRect(255));
    EXPECT_EQ(0, g.LevelAt(-50));
    EXPECT_EQ(127, g.LevelAt(137));
    EXPECT_EQ(255, g.LevelAt(900));
}

}  // namespace
