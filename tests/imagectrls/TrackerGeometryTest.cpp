// Handles, hit tests, anchors and cursors of the matrix and path trackers,
// and the limit a path tracker's move keeps to.
#include "imagectrls/TrackerGeometry.h"

#include <gtest/gtest.h>

namespace {

// A frame (100, 100)-(200, 160) with the view's metrics: handles 10, outer margin 2.
struct MatrixFrame {
    RECT frame = {100, 100, 200, 160};
    POINT handles[kMatrixHandlePoints];
    MatrixFrame() { MatrixTrackerHandles(frame, 2, 10, RectCentre(frame), handles); }
};

}  // namespace

// Indices 0 to 7 run clockwise from the top-left corner of the inflated frame, 8 stands above the
// top middle, 9 to 12 lie beyond the top, right, bottom and left middles, and 13 is the centre.
// Handle 9 is one d above the edge, 98 - 18 = 80, and handle 8 two, 98 - 36 = 62.
TEST(TrackerGeometryTest, MatrixHandlesStandAroundTheFrame)
{
    MatrixFrame f;
    // Inflated by 2: (98, 98)-(202, 162), centre (150, 130); d = 18.
    const POINT want[kMatrixHandlePoints] = {
        {98, 98}, {150, 98}, {202, 98}, {202, 130}, {202, 162}, {150, 162}, {98, 162}, {98, 130},
        {150, 62}, {150, 80}, {220, 130}, {150, 180}, {80, 130}, {150, 130},
    };
    for (int i = 0; i < kMatrixHandlePoints; ++i) {
        EXPECT_EQ(want[i].x, f.handles[i].x) << i;
        EXPECT_EQ(want[i].y, f.handles[i].y) << i;
    }
}

// A handle is a square of side 10 around its point. Handle 0 at (98, 98) covers 93 to 102 on both
// axes, so (103, 103) falls through to the body. Handle 4 covers 197 to 206 by 157 to 166 and so
// wins at (199, 159), although the body lies there too.
TEST(TrackerGeometryTest, MatrixHitTestTakesTheFirstHandleThenTheBody)
{
    MatrixFrame f;
    struct Case {
        POINT p;
        int style;
        int hit;
    } cases[] = {
        {{93, 93}, kTrackDefaultStyle, 0},     // the square's top-left corner belongs to it
        {{102, 102}, kTrackDefaultStyle, 0},   // inside the frame, still the handle
        {{103, 103}, kTrackDefaultStyle, 14},  // right and bottom edges excluded: the body
        {{150, 62}, kTrackDefaultStyle, 8},
        {{221, 131}, kTrackDefaultStyle, 10},
        {{150, 130}, kTrackDefaultStyle, 13},  // the pivot with its style bit
        {{150, 130}, 0xAF, 14},                // without it, the body
        {{190, 150}, kTrackDefaultStyle, 14},
        {{199, 159}, kTrackDefaultStyle, 4},   // the corner handle reaches into the frame
        {{200, 130}, kTrackDefaultStyle, 3},
        {{210, 145}, kTrackDefaultStyle, -1},
        {{50, 50}, kTrackDefaultStyle, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, MatrixTrackerHitTest(f.handles, f.frame, 10, c.style, c.p)) << c.p.x << "," << c.p.y;
}

TEST(TrackerGeometryTest, AnchorsAndCursorEntriesByHandle)
{
    // Handles 0 to 7 are anchored at the opposite point, 8 at the centre point 13, and 9 to 12 at
    // the middle of the facing edge: 9 at the top is held by 5 at the bottom.
    const int anchors[] = {4, 5, 6, 7, 0, 1, 2, 3, 13, 5, 7, 1, 3};
    const int cursors[] = {0, 2, 1, 3, 0, 2, 1, 3, 7, 8, 9, 8, 9, 5, 5};
    // 99 plays the old anchor and is no valid index, so a handle that kept it would fail here.
    for (int h = 0; h <= 12; ++h) EXPECT_EQ(anchors[h], MatrixAnchorIndex(h, 99)) << h;
    EXPECT_EQ(6, MatrixAnchorIndex(kMatrixBody, 6));  // the body keeps the old anchor
    for (int h = 0; h <= kMatrixBody; ++h) {
        EXPECT_EQ(cursors[h], MatrixCursorEntry(h, false)) << h;
        // With the flag set the handle no longer matters: each gives 5, the entry the pivot and
        // the body have anyway.
        EXPECT_EQ(5, MatrixCursorEntry(h, true)) << h;
    }
    // Scaling from a corner turns the diagonal with each negative factor and with a mirrored context.
    struct Case {
        int hit;
        bool mirrored;
        float sx, sy;
        int entry;
    } corners[] = {
        {0, false, 1, 1, 0}, {2, false, 1, 1, 1}, {4, false, 2, 3, 0}, {6, false, 1, 1, 1},
        {0, false, -1, 1, 1}, {0, false, -1, -1, 0}, {0, true, 1, 1, 1}, {2, true, -1, 1, 1},
    };
    // Corner 2 starts at entry 1; in the last case the mirrored context and the negative sx each
    // turn it once, so it ends at 1 again.
    for (const Case& c : corners) EXPECT_EQ(c.entry, ScaleCornerCursorEntry(c.hit, c.mirrored, c.sx, c.sy)) << c.hit;
}

TEST(TrackerGeometryTest, PathHandlesAndHitTest)
{
    // The width 51 and height 31 are odd, so the middle at 14.5, 15.5 must come out as 14, 15.
    const RECT frame = {-11, 0, 40, 31};
    POINT base[kPathBasePoints];
    PathTrackerBasePoints(frame, RectCentre(frame), base);
    struct Handle {
        int index;
        POINT p;
    } handles[] = {
        {0, {-11, 0}}, {1, {14, 0}}, {2, {40, 0}}, {3, {40, 15}}, {4, {40, 31}}, {5, {14, 31}}, {6, {-11, 31}}, {7, {-11, 15}},
        {8, {14, 15}},
    };
    for (const Handle& h : handles) {
        const POINT p = PathHandlePoint(base, h.index);
        EXPECT_EQ(h.p.x, p.x) << h.index;
        EXPECT_EQ(h.p.y, p.y) << h.index;
    }
    // The size passed below is the reach to each side, not the whole side as for the matrix
    // tracker: with 2, handle 0 at (-11, 0) covers x from -13 to -10, so (-9, 2) already belongs
    // to the body, 9.
    struct Case {
        POINT p;
        int style;
        int hit;
    } cases[] = {
        {{-13, -2}, kTrackDefaultStyle, 0}, {{-9, 2}, kTrackDefaultStyle, 9}, {{41, 16}, kTrackDefaultStyle, 3},
        {{14, 15}, kTrackDefaultStyle, 8},  {{14, 15}, 0xAF, 9},              {{60, 60}, kTrackDefaultStyle, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.hit, PathTrackerHitTest(base, frame, 2, c.style, c.p)) << c.p.x << "," << c.p.y;
    // The eight handles form a ring, so the opposite one is four places on; flipping the bit of
    // value 4 does that without a wrap: 1 gives 5, 7 gives 3.
    for (int h = 0; h < 8; ++h) EXPECT_EQ(h ^ 4, PathAnchorIndex(h));
}

// Space overrides the handle, leaving only Ctrl to choose between 5 and 6. Otherwise Ctrl, or a
// drag mode already running, turns a corner's entry to 7 and an edge's to 8 or 9; without the
// rotate bit Ctrl leaves the corner at its scaling entry.
TEST(TrackerGeometryTest, PathCursorEntries)
{
    struct Case {
        const char* name;
        int handle, style, mode;
        bool ctrl, space, mirrored;
        int entry;
    } cases[] = {
        {"corner scales", 0, kTrackDefaultStyle, 0, false, false, false, 0},
        {"other diagonal", 2, kTrackDefaultStyle, 0, false, false, false, 1},
        {"mirrored corner", 2, kTrackDefaultStyle, 0, false, false, true, 0},
        {"Ctrl on a corner rotates", 4, kTrackDefaultStyle, 0, true, false, false, 7},
        {"Ctrl without the rotate bit", 4, 0xBE, 0, true, false, false, 0},
        {"while rotating", 6, kTrackDefaultStyle, kModeRotate, false, false, false, 7},
        {"top edge", 1, kTrackDefaultStyle, 0, false, false, false, 2},
        {"right edge", 3, kTrackDefaultStyle, 0, false, false, false, 3},
        {"Ctrl on an edge shears", 7, kTrackDefaultStyle, 0, true, false, false, 9},
        {"while shearing", 5, kTrackDefaultStyle, kModeShear, false, false, false, 8},
        {"pivot", kPathPivot, kTrackDefaultStyle, 0, false, false, false, 4},
        {"pivot without its bit", kPathPivot, 0xAF, 0, false, false, false, 5},
        {"body", kPathBody, kTrackDefaultStyle, 0, false, false, false, 5},
        {"Ctrl over the body", kPathBody, kTrackDefaultStyle, 0, true, false, false, 6},
        {"Space", 0, kTrackDefaultStyle, 0, false, true, false, 5},
        {"Space with Ctrl counts as the body", 3, kTrackDefaultStyle, 0, true, true, false, 6},
    };
    for (const Case& c : cases) EXPECT_EQ(c.entry, PathCursorEntry(c.handle, c.style, c.mode, c.ctrl, c.space, c.mirrored)) << c.name;
}

// The offset is raised to the lower bound first and cut to the upper bound last. The frame from
// -20 to 320 has the bounds 0 + 20 = 20 and 300 - 320 = -20, so an offset of 30 passes the first
// and is cut to -20.
TEST(TrackerGeometryTest, MoveOffsetStaysInsideTheLimitAndTheLowerBoundLosesWhenTooLarge)
{
    const RECT limit = {0, 0, 300, 200};
    struct Case {
        RECT frame;
        POINT offset, want;
    } cases[] = {
        {{10, 10, 60, 40}, {20, 30}, {20, 30}},
        {{10, 10, 60, 40}, {-50, -50}, {-10, -10}},
        {{10, 10, 60, 40}, {500, 500}, {240, 160}},
        {{-20, 10, 320, 40}, {30, 0}, {-20, 0}},  // wider than the limit: the right edge wins
    };
    for (const Case& c : cases) {
        const POINT got = LimitMoveOffset(c.offset, c.frame, limit);
        EXPECT_EQ(c.want.x, got.x);
        EXPECT_EQ(c.want.y, got.y);
    }
}
