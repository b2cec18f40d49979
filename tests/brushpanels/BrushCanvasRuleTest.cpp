// The brush canvases' placement, pointer mapping, scrolling, overlap test
// and the dabs a drag lays between two pointer reports.
#include "brushpanels/BrushCanvasRule.h"

#include "tests/skin/RectPrint.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Pins down the geometry of the brush canvases with tables of hand-worked cases. A BrushPlacement
// carries the state: placing fills in its zoom and two rectangles, scrolling shifts the
// rectangles, and pointer mapping reads the front rectangle and the zoom. The overlap, spacing and
// stroke functions are checked on plain values and need no placement. Extreme inputs, such as a
// zero zoom, an empty client or a stroke over the whole int range, have fixed results too.
BrushPictureSizes Sizes(int w, int h, int backW, int backH)
{
    BrushPictureSizes sizes;
    sizes.front = CSize(w, h);
    sizes.back = CSize(backW, backH);
    return sizes;
}

// A zoom argument of 0 asks for a fit that never enlarges; the positive ones here are taken as
// given.
TEST(BrushCanvasRule, PlacementFitsBothPicturesAndCentresEach)
{
    struct Case {
        const char* name;
        float z;
        BrushPictureSizes sizes;
        CSize client;
        float zoom;
        CRect front, back;
    };
    // For 800 x 400 in 400 x 300 the ratios are 0.5 and 0.75; the smaller gives 400 x 200, with
    // its top at (300 - 200) / 2 = 50. At zoom 2 the 600 pixel width exceeds the client, so the
    // left edge is 0, not -100. In the last case 50.5 x 25.5 is cut to 50 x 25, while the left
    // edge of 174 fits centring the uncut width: (400 - 50.5) / 2 = 174.75.
    const Case cases[] = {
        {"smaller: zoom 1, centred", 0.0f, Sizes(100, 50, 100, 50), CSize(400, 300), 1.0f, CRect(150, 125, 250, 175),
         CRect(150, 125, 250, 175)},
        {"wider: shrunk by the smaller ratio", 0.0f, Sizes(800, 400, 800, 400), CSize(400, 300), 0.5f,
         CRect(0, 50, 400, 250), CRect(0, 50, 400, 250)},
        // The larger of the two decides; each is centred by its own size.
        {"pictures 2 pixels apart", 0.0f, Sizes(98, 48, 100, 50), CSize(400, 300), 1.0f, CRect(151, 126, 249, 174),
         CRect(150, 125, 250, 175)},
        {"given zoom overhangs from 0", 2.0f, Sizes(300, 100, 300, 100), CSize(400, 300), 2.0f,
         CRect(0, 50, 600, 250), CRect(0, 50, 600, 250)},
        {"given zoom truncates", 0.5f, Sizes(101, 51, 101, 51), CSize(400, 300), 0.5f, CRect(174, 137, 224, 162),
         CRect(174, 137, 224, 162)},
    };
    for (const Case& c : cases) {
        // A new placement for each case, because a call can keep the zoom of the one before, as
        // the next test shows.
        BrushPlacement place;
        ASSERT_TRUE(PlaceBrushPictures(place, c.z, c.sizes, c.client)) << c.name;
        EXPECT_FLOAT_EQ(place.zoom, c.zoom) << c.name;
        EXPECT_EQ(place.front, c.front) << c.name;
        EXPECT_EQ(place.back, c.back) << c.name;
    }
}

TEST(BrushCanvasRule, AnEmptyClientOrMissingPictureNeverZeroesTheZoom)
{
    // One placement goes through all three calls, as each check depends on what the call before
    // left in it.
    BrushPlacement place;
    ASSERT_TRUE(PlaceBrushPictures(place, 0.0f, Sizes(800, 400, 800, 400), CSize(400, 300)));
    ASSERT_FLOAT_EQ(place.zoom, 0.5f);
    // A minimised panel: nothing to fit into, the zoom stays.
    ASSERT_TRUE(PlaceBrushPictures(place, 0.0f, Sizes(800, 400, 800, 400), CSize(0, 0)));
    EXPECT_FLOAT_EQ(place.zoom, 0.5f);
    // The zoom stays but the rectangle does not: y = 200 needs a bottom edge at 200, (200 - 100) /
    // 0.5, where the earlier placement had it at 250.
    EXPECT_EQ(BrushImagePoint(place, CPoint(100, 100)), CPoint(200, 200));
    // Without both pictures nothing is placed.
    const CRect before = place.front;
    EXPECT_FALSE(PlaceBrushPictures(place, 0.0f, Sizes(800, 400, 0, 0), CSize(400, 300)));
    EXPECT_EQ(place.front, before);
}

TEST(BrushCanvasRule, PointerMapsToPicturePointsFromTheBottomRow)
{
    BrushPlacement place;
    place.front = CRect(150, 125, 250, 175);
    struct Case {
        float zoom;
        CPoint client, image;
        bool inside;
    };
    // x counts from the left edge and y up from the bottom edge, each divided by the zoom and
    // truncated. At zoom 4 the point 157, 150 gives 7 / 4 = 1 and (175 - 150) / 4 = 6. A tiny zoom
    // saturates at INT_MAX instead of overflowing.
    const Case cases[] = {
        {1.0f, {150, 174}, {0, 1}, true},
        {1.0f, {249, 125}, {99, 50}, true},
        {1.0f, {250, 150}, {100, 25}, false},  // the right edge is excluded
        {1.0f, {100, 200}, {-50, -25}, false},
        {0.5f, {151, 174}, {2, 2}, true},
        {4.0f, {157, 150}, {1, 6}, true},
        // No zoom to divide by: the point is 0, 0, never out of range.
        {0.0f, {200, 150}, {0, 0}, true},
        {-1.0f, {200, 150}, {0, 0}, true},
        {1e-30f, {200, 150}, {INT_MAX, INT_MAX}, true},
    };
    for (const Case& c : cases) {
        place.zoom = c.zoom;
        EXPECT_EQ(BrushImagePoint(place, c.client), c.image) << c.zoom << " " << c.client.x << "," << c.client.y;
        // Inside depends on the front rectangle alone, so it holds even where the zoom is 0 or
        // negative.
        EXPECT_EQ(BrushPointerInside(place, c.client), c.inside) << c.client.x << "," << c.client.y;
    }
}

TEST(BrushCanvasRule, ScrollingMovesBothPicturesKeepingTheirSizes)
{
    BrushPlacement place;
    place.front = CRect(0, 0, 1600, 800);
    place.back = CRect(0, 0, 1604, 804);
    // Direction 0 moves along x and 1 along y; a positive amount shifts the pictures left or up.
    // The calls add up in the same placement.
    ScrollBrushPictures(place, 0, 30);
    EXPECT_EQ(place.front, CRect(-30, 0, 1570, 800));
    EXPECT_EQ(place.back, CRect(-30, 0, 1574, 804));
    ScrollBrushPictures(place, 1, 100);
    EXPECT_EQ(place.front, CRect(-30, -100, 1570, 700));
    EXPECT_EQ(place.back, CRect(-30, -100, 1574, 704));
    // Any direction but 0 and 1 is ignored; 2 stands for those here.
    ScrollBrushPictures(place, 2, 500);
    EXPECT_EQ(place.front, CRect(-30, -100, 1570, 700));
}

TEST(BrushCanvasRule, RectsOverlapCountsTouchingEdges)
{
    struct Case {
        CRect a, b;
        int overlap;
    };
    // Edges that share a coordinate overlap, unlike with IntersectRect: 10 against 10 gives 1, and
    // 10 against 11 gives 0.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, 1},   {{0, 0, 10, 10}, {10, 0, 20, 10}, 1},
        {{0, 0, 10, 10}, {0, 10, 10, 20}, 1},  {{0, 0, 10, 10}, {11, 0, 20, 10}, 0},
        {{0, 0, 10, 10}, {0, 11, 10, 20}, 0},  {{2, 2, 4, 4}, {0, 0, 10, 10}, 1},
        {{-30, -30, -20, -20}, {0, 0, 10, 10}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectsOverlap(c.a, c.b), c.overlap);
        // The order of the two rectangles must not matter.
        EXPECT_EQ(RectsOverlap(c.b, c.a), c.overlap);
    }
}

TEST(BrushCanvasRule, DabSpacingIsAQuarterRadiusAndAtLeastOnePixel)
{
    // Integer division, then a floor of 1: 10 / 4 = 2, while 3 / 4 = 0 and the negative radius
    // both become 1.
    const int cases[][2] = {{0, 1}, {1, 1}, {3, 1}, {4, 1}, {8, 2}, {10, 2}, {60, 15}, {-5, 1}};
    for (const auto& c : cases) EXPECT_EQ(c[1], DabSpacing(c[0])) << c[0];
}

TEST(BrushCanvasRule, AStrokeLaysItsDabsAlongTheLineBetweenTwoReports)
{
    struct Case {
        const char* name;
        CPoint from, to;
        int spacing;
        std::vector<CPoint> dabs;
    };
    // Neither end is among the dabs: they lie at whole multiples of the spacing strictly short of
    // the full length. From 0, 0 to 10, 3 the length is about 10.44, so spacing 4 gives dabs at 4
    // and 8, and the first, 3.83, 1.15, rounds to 4, 1.
    const Case cases[] = {
        // 29 pixels between two reports at spacing 2: one dab every 2
        // pixels, the last a step short of the report itself.
        {"row", {10, 5}, {39, 5}, 2, {{12, 5}, {14, 5}, {16, 5}, {18, 5}, {20, 5}, {22, 5}, {24, 5}, {26, 5},
                                      {28, 5}, {30, 5}, {32, 5}, {34, 5}, {36, 5}, {38, 5}}},
        {"backwards column", {0, 20}, {0, 10}, 3, {{0, 17}, {0, 14}, {0, 11}}},
        // 3-4-5 triangles: 5 pixels a step.
        {"diagonal", {0, 0}, {-15, 20}, 5, {{-3, 4}, {-6, 8}, {-9, 12}, {-12, 16}}},
        {"rounded to the nearest pixel", {0, 0}, {10, 3}, 4, {{4, 1}, {8, 2}}},
        {"one step: the report alone", {5, 5}, {7, 5}, 2, {}},
        {"less than a step", {5, 5}, {6, 6}, 2, {}},
        {"no move", {5, 5}, {5, 5}, 1, {}},
        {"spacing 0 counts as 1", {0, 0}, {3, 0}, 0, {{1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CPoint> dabs = StrokeDabs(c.from, c.to, c.spacing);
        ASSERT_EQ(c.dabs.size(), dabs.size());
        for (size_t i = 0; i < dabs.size(); ++i) EXPECT_EQ(c.dabs[i], dabs[i]) << i;
    }
}

TEST(BrushCanvasRule, AStrokeAcrossTheWholeIntRangeStaysBounded)
{
    // Spacing 1 would ask for some six billion dabs on this diagonal. The count is capped at
    // 65535, which cuts the line into 65536 equal steps.
    const std::vector<CPoint> dabs = StrokeDabs(CPoint(INT_MIN, INT_MIN), CPoint(INT_MAX, INT_MAX), 1);
    ASSERT_EQ(65535u, dabs.size());
    // Evenly spread from one end to the other: 2^32 / 65536 a step each way.
    EXPECT_NEAR(double(INT_MIN) + 65536, dabs.front().x, 1.0);
    EXPECT_NEAR(double(INT_MAX) - 65536, dabs.back().y, 1.0);
    for (size_t i = 1; i < dabs.size(); ++i) {
        // The tolerance of 1 leaves room for rounding each dab to a whole pixel.
        ASSERT_NEAR(65536.0, double(dabs[i].x) - dabs[i - 1].x, 1.0) << i;
        ASSERT_NEAR(65536.0, double(dabs[i].y) - dabs[i - 1].y, 1.0) << i;
    }
}

}  // namespace
