// The view's arithmetic: placing, fitting, scrolling, the zoom text, the
// dark bands and the document window's size.
#include "app/shell/ViewGeometry.h"

#include <gtest/gtest.h>

namespace {

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(CanvasOriginTest, CentresOnlyAlongTheAxesWhereTheWindowIsLarger)
{
    struct Case {
        RECT visible, display;
        POINT expected;
    } cases[] = {
        {{0, 0, 400, 300}, {0, 0, 100, 50}, {150, 125}},   // smaller both ways
        {{0, 0, 400, 300}, {0, 0, 1000, 50}, {0, 125}},    // wider than the window
        {{0, 0, 400, 300}, {0, 0, 100, 900}, {150, 0}},    // taller than the window
        {{0, 0, 400, 300}, {0, 0, 400, 300}, {0, 0}},      // exactly the window
        {{0, 0, 401, 301}, {0, 0, 100, 100}, {150, 100}},  // odd difference: toward zero
        // The visible rectangle is scrolled and the display already placed:
        // only the sizes count.
        {{120, 80, 520, 380}, {33, 44, 133, 94}, {150, 125}},
    };
    for (const Case& c : cases) {
        const POINT origin = CanvasOrigin(c.visible, c.display);
        EXPECT_EQ(c.expected.x, origin.x) << c.display.right;
        EXPECT_EQ(c.expected.y, origin.y) << c.display.bottom;
    }
}

TEST(FitZoomTest, FitsTheCanvasIntoTheLimitAlongItsTighterSide)
{
    struct Case {
        int width, height;
        SIZE limit;
        float expected;
    } cases[] = {
        {3000, 2000, {800, 600}, 800.0f / 3000.0f},  // width ratio is the smaller
        {2000, 3000, {800, 600}, 600.0f / 3000.0f},  // height ratio is the smaller
        {800, 600, {800, 600}, 1.0f},                // fits exactly
        {100, 100, {800, 600}, 1.0f},                // never enlarged
        {801, 10, {800, 600}, 800.0f / 801.0f},      // one side over
        {0, 0, {800, 600}, 1.0f},                    // empty canvas
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.expected, FitZoom(c.width, c.height, c.limit)) << c.width << "x" << c.height;
    EXPECT_NEAR(0.2666f, FitZoom(3000, 2000, FitLimit(0, 0)), 0.0001f);
}

TEST(FitLimitTest, TheImageAreaReplacesTheDefaultOnlyWhenBothSidesAreKnown)
{
    struct Case {
        int width, height;
        LONG cx, cy;
    } cases[] = {
        {1200, 900, 1200, 900}, {0, 900, 800, 600}, {1200, 0, 800, 600}, {-5, -5, 800, 600}, {300, 200, 300, 200},
    };
    for (const Case& c : cases) {
        const SIZE limit = FitLimit(c.width, c.height);
        EXPECT_EQ(c.cx, limit.cx);
        EXPECT_EQ(c.cy, limit.cy);
    }
}

TEST(RescaleScrollPosTest, KeepsTheFractionWhileScrollingIsNeeded)
{
    struct Case {
        int oldPos, oldRange, newRange, client, expected;
    } cases[] = {
        {100, 1000, 2000, 500, 200},  // twice the range: twice the position
        {100, 1000, 500, 400, 50},    // half the range
        {100, 1000, 2000, 2000, 0},   // the window shows all of it
        {100, 1000, 2000, 2500, 0},
        {100, 0, 2000, 500, 0},       // no old range to scale from
        // No overflow on large ranges.
        {2000000000, 2100000000, 2100000000, 10, 2000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, RescaleScrollPos(c.oldPos, c.oldRange, c.newRange, c.client)) << c.oldPos << " " << c.newRange;
}

TEST(ZoomPercentTextTest, TruncatesThePercentage)
{
    struct Case {
        float zoom;
        const wchar_t* text;
    } cases[] = {
        {0.25f, L"25%"}, {0.333f, L"33%"}, {1.0f, L"100%"}, {2.0f, L"200%"}, {0.7f, L"70%"}, {800.0f / 3000.0f, L"26%"},
    };
    for (const Case& c : cases) EXPECT_EQ(CString(c.text), ZoomPercentText(c.zoom)) << c.zoom;
}

TEST(OutsideBandsTest, CoverTheVisibleAreaAroundThePicture)
{
    const RECT visible = {0, 0, 400, 300};
    // A smaller picture in the middle: bands on all four sides.
    const std::vector<RECT> around = OutsideBands(RECT{150, 125, 250, 175}, visible);
    ASSERT_EQ(4u, around.size());
    EXPECT_TRUE(SameRect(RECT{0, 0, 150, 300}, around[0]));
    EXPECT_TRUE(SameRect(RECT{150, 0, 250, 125}, around[1]));
    EXPECT_TRUE(SameRect(RECT{250, 0, 400, 300}, around[2]));
    EXPECT_TRUE(SameRect(RECT{150, 175, 250, 300}, around[3]));

    // Wider than the window: only above and below.
    const std::vector<RECT> wide = OutsideBands(RECT{0, 125, 1000, 175}, visible);
    ASSERT_EQ(2u, wide.size());
    EXPECT_TRUE(SameRect(RECT{0, 0, 1000, 125}, wide[0]));
    EXPECT_TRUE(SameRect(RECT{0, 175, 1000, 300}, wide[1]));

    // Covering the window: nothing.
    EXPECT_TRUE(OutsideBands(RECT{0, 0, 1000, 1000}, visible).empty());
}

TEST(FitToPageTest, ScalesUpOrDownAlongTheTighterSideAndCentres)
{
    struct Case {
        SIZE picture;
        RECT page, expected;
    } cases[] = {
        {{200, 150}, {0, 0, 1600, 1200}, {0, 0, 1600, 1200}},      // same shape, enlarged
        {{400, 100}, {0, 0, 1600, 1200}, {0, 400, 1600, 800}},     // wide: bands above and below
        {{100, 400}, {0, 0, 1600, 1200}, {650, 0, 950, 1200}},     // tall: bands left and right
        {{3200, 2400}, {10, 20, 810, 620}, {10, 20, 810, 620}},    // shrunk, page offset kept
        {{0, 10}, {0, 0, 100, 100}, {0, 0, 0, 0}},                 // empty picture
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameRect(c.expected, FitToPage(c.picture, c.page))) << c.picture.cx << "x" << c.picture.cy;
}

TEST(FrameSizeForPictureTest, LimitsEachSideToTheImageAreaThenAddsTheFrame)
{
    struct Case {
        SIZE display, area, nonClient;
        LONG cx, cy;
    } cases[] = {
        {{300, 200}, {1000, 800}, {10, 30}, 314, 234},    // fits
        {{3000, 200}, {1000, 800}, {10, 30}, 1014, 234},  // too wide
        {{300, 2000}, {1000, 800}, {10, 30}, 314, 834},   // too tall
        {{300, 200}, {0, 0}, {10, 30}, 314, 234},         // area not known yet
    };
    for (const Case& c : cases) {
        const SIZE size = FrameSizeForPicture(c.display, c.area, c.nonClient);
        EXPECT_EQ(c.cx, size.cx);
        EXPECT_EQ(c.cy, size.cy);
    }
}

TEST(FramePositionInClientTest, KeepsTheSystemsPlaceUnlessTheWindowWouldStickOut)
{
    struct Case {
        POINT placed;
        SIZE frame, client;
        LONG x, y;
    } cases[] = {
        {{0, 0}, {300, 200}, {1000, 800}, 0, 0},
        {{52, 26}, {300, 200}, {1000, 800}, 52, 26},      // cascaded: kept
        {{800, 700}, {300, 200}, {1000, 800}, 700, 600},  // moved back to fit
        {{52, 26}, {1200, 900}, {1000, 800}, 0, 0},       // larger than the room
        {{-10, -5}, {300, 200}, {1000, 800}, 0, 0},
    };
    for (const Case& c : cases) {
        const POINT at = FramePositionInClient(c.placed, c.frame, c.client);
        EXPECT_EQ(c.x, at.x) << c.placed.x;
        EXPECT_EQ(c.y, at.y) << c.placed.y;
    }
}

}  // namespace
