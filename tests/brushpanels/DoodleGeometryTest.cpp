/*
 * Tests the step from a mouse drag to the figure that gets drawn, using plain numbers and no
 * window. A pointer position is first mapped to picture pixels; a start point, an end point, a
 * size that scales the arrows and the Shift state then give a figure. The kind of the figure says
 * whether its outline is a list of points or a box, so the helper that measures a figure branches
 * on the kind before it reads any coordinates.
 */
#include "brushpanels/DoodleGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Box {
    float x0, y0, x1, y1;
};

Box BoxOf(const DoodleFigure& f)
{
    if (f.kind != DoodleFigure::Lines) return {f.x, f.y, f.x + f.w, f.y + f.h};
    // The box starts inside out, so the first point replaces all four edges. A figure of lines
    // without points would come back as this inverted box.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const DoodlePoint& p : f.points) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

TEST(DoodleGeometry, PointerMapsToTopDownPixelsWithTheHalfPixelOnlyOnRelease)
{
    const RECT image = {10, 20, 110, 70};  // a 200 x 100 picture at zoom 0.5
    DoodlePoint p;
    ASSERT_TRUE(MapDoodlePointer(image, 0.5f, 100, 10, 20, false, p));
    EXPECT_FLOAT_EQ(0.0f, p.x);
    EXPECT_FLOAT_EQ(0.0f, p.y);
    // The x comes from (60 - 10) / 0.5 = 100 plus the half pixel of a release. The y is (70 - 20)
    // / 0.5 = 100, and no half shows up in it.
    ASSERT_TRUE(MapDoodlePointer(image, 0.5f, 100, 60, 70, true, p));
    EXPECT_FLOAT_EQ(100.5f, p.x);
    EXPECT_FLOAT_EQ(100.0f, p.y);
    // No zoom yet: nothing to divide by, nothing mapped.
    EXPECT_FALSE(MapDoodlePointer(image, 0.0f, 100, 60, 70, true, p));
}

TEST(DoodleGeometry, PolygonsRunThroughTheirFractionsAndPastTheFirstCorner)
{
    // The drag spans a box of 100 x 100 from (10, 20), so each offset reads as a percentage: the
    // star's second corner (77.2, 51.2) lies at 0.672 of the width and 0.312 of the height. The
    // counts are the corners plus two repeated ones, 3 + 2 = 5 for the triangle and 10 + 2 = 12
    // for the star.
    const struct {
        int type;
        size_t points;
        DoodlePoint second;
    } cases[] = {
        {kDoodleTriangle, 5, {10, 120}},
        {kDoodlePentagon, 7, {110, 57}},
        {kDoodleStar, 12, {77.2f, 51.2f}},
        {kDoodleHexagon, 8, {110, 45}},
        {kDoodleSixStar, 14, {76.67f, 45}},
    };
    for (const auto& c : cases) {
        const DoodleFigure f = BuildDoodleFigure(c.type, {10, 20}, {110, 120}, 20, false);
        SCOPED_TRACE(c.type);
        ASSERT_EQ(DoodleFigure::Lines, f.kind);
        // This has to stop the test on a mismatch, because the checks below index from both ends
        // of the list.
        ASSERT_EQ(c.points, f.points.size());
        EXPECT_FLOAT_EQ(60.0f, f.points[0].x);
        EXPECT_FLOAT_EQ(20.0f, f.points[0].y);
        EXPECT_NEAR(c.second.x, f.points[1].x, 0.01f);
        EXPECT_NEAR(c.second.y, f.points[1].y, 0.01f);
        // The list closes on its own first corners.
        EXPECT_FLOAT_EQ(f.points[0].x, f.points[f.points.size() - 2].x);
        EXPECT_FLOAT_EQ(f.points[1].y, f.points.back().y);
    }
}

TEST(DoodleGeometry, BoxShapesOrderTheirCornersAndRoundRectanglesUseAQuarterOfTheShorterSide)
{
    // The drag runs up and to the left, so the figure must swap the corners to keep its width and
    // height positive.
    const DoodleFigure rect = BuildDoodleFigure(kDoodleRectangle, {90, 80}, {10, 20}, 20, false);
    EXPECT_EQ(DoodleFigure::Rectangle, rect.kind);
    EXPECT_FLOAT_EQ(10, rect.x);
    EXPECT_FLOAT_EQ(20, rect.y);
    EXPECT_FLOAT_EQ(80, rect.w);
    EXPECT_FLOAT_EQ(60, rect.h);
    EXPECT_EQ(DoodleFigure::Ellipse, BuildDoodleFigure(kDoodleEllipse, {0, 0}, {5, 5}, 20, false).kind);

    const DoodleFigure round = BuildDoodleFigure(kDoodleRoundRect, {10, 20}, {90, 80}, 20, false);
    ASSERT_EQ(DoodleFigure::RoundRect, round.kind);
    EXPECT_FLOAT_EQ(30, round.corner);  // min(80, 60) / 2: corners of radius 15
    // Each arc's square has sides of 30 and sits in a corner of the box: the right-hand ones start
    // at 90 - 30 = 60, the lower ones at 80 - 30 = 50. The order is clockwise from the top right,
    // which the start angles follow.
    const DoodlePoint squares[4] = {{60, 20}, {60, 50}, {10, 50}, {10, 20}};
    const float starts[4] = {270, 0, 90, 180};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(squares[i].x, round.arcs[i].x) << i;
        EXPECT_FLOAT_EQ(squares[i].y, round.arcs[i].y) << i;
        EXPECT_FLOAT_EQ(starts[i], round.arcStarts[i]) << i;
    }
    ASSERT_EQ(2u, round.points.size());
    // 40 is the left side plus the full 30, while 75 is the right side minus the radius of 15.
    EXPECT_FLOAT_EQ(40, round.points[0].x);
    EXPECT_FLOAT_EQ(75, round.points[1].x);
}

TEST(DoodleGeometry, ShiftKeepsEachRatioInEveryDragDirection)
{
    const float ratios[] = {1.0f, 0.886f, 1.1526f};
    const int types[] = {kDoodleRectangle, kDoodleTriangle, kDoodleHexagon};
    // All four directions appear once as a wide drag and once as a tall one, since the side that
    // is kept depends on the drag's proportions. For the triangle, (100, 30) gives 88.6 >= 30, so
    // the height stays 30 and the width becomes 30 / 0.886, about 33.9.
    const struct {
        float dx, dy;
    } drags[] = {{100, 30}, {-100, 30}, {100, -30}, {-100, -30}, {20, 90}, {-20, 90}, {20, -90}, {-20, -90}};
    for (int t = 0; t < 3; ++t) {
        EXPECT_FLOAT_EQ(ratios[t], DoodleShapeRatio(types[t]));
        for (const auto& d : drags) {
            SCOPED_TRACE(testing::Message() << types[t] << " " << d.dx << "," << d.dy);
            const DoodlePoint start{200, 200};
            const DoodleFigure f = BuildDoodleFigure(types[t], start, {200 + d.dx, 200 + d.dy}, 20, true);
            const Box b = BoxOf(f);
            const float w = b.x1 - b.x0, h = b.y1 - b.y0;
            EXPECT_NEAR(ratios[t] * w, h, 1.0f);
            // The box stays on the drag's side of the start point.
            EXPECT_FLOAT_EQ(d.dx < 0 ? 200.0f : b.x0, d.dx < 0 ? b.x1 : 200.0f);
            EXPECT_FLOAT_EQ(d.dy < 0 ? 200.0f : b.y0, d.dy < 0 ? b.y1 : 200.0f);
            // A wide drag keeps its height, a tall one its width.
            if (std::fabs(d.dx) * ratios[t] >= std::fabs(d.dy)) EXPECT_NEAR(std::fabs(d.dy), h, 0.01f);
            else EXPECT_NEAR(std::fabs(d.dx), w, 0.01f);
        }
    }
}

TEST(DoodleGeometry, ArrowsTurnWithTheDragAndKeepTheirHeadLength)
{
    const float p = 10;
    // The angle is about 60 degrees in radians, so the head is about 17.32 long for P = 10.
    const float head = 2 * p * std::sin(1.0471975333333332f);
    // To the right: the tip at the end point, the head 2P wide.
    DoodleFigure right = BuildDoodleFigure(kDoodleArrow, {0, 0}, {100, 0}, p, false);
    ASSERT_EQ(9u, right.points.size());
    EXPECT_NEAR(100, right.points[0].x, 1e-3);
    EXPECT_NEAR(0, right.points[0].y, 1e-3);
    EXPECT_NEAR(100 - head, right.points[1].x, 1e-3);
    EXPECT_NEAR(p, right.points[1].y, 1e-3);
    // Downward (y grows down): turned by 90 degrees.
    DoodleFigure down = BuildDoodleFigure(kDoodleArrow, {50, 0}, {50, 80}, p, false);
    EXPECT_NEAR(50, down.points[0].x, 1e-3);
    EXPECT_NEAR(80, down.points[0].y, 1e-3);
    // A click: the head's length, pointing up.
    DoodleFigure click = BuildDoodleFigure(kDoodleArrow, {50.4f, 60.2f}, {50.9f, 60.7f}, p, false);
    // A movement of half a pixel each way still counts as a click, and the tip is measured from
    // the start point, not from the end point.
    EXPECT_NEAR(50.4f, click.points[0].x, 1e-3);
    EXPECT_NEAR(60.2f - head, click.points[0].y, 1e-3);
    // The forked arrow is at least 7.561 P long, its tail at the start.
    DoodleFigure forked = BuildDoodleFigure(kDoodleForkedArrow, {0, 0}, {10, 0}, p, false);
    ASSERT_EQ(14u, forked.points.size());
    // The drag is only 10 long, so the minimum of 7.561 * 10 moves the tip well past the end
    // point.
    EXPECT_NEAR(75.61f, forked.points[0].x, 1e-3);
    EXPECT_NEAR(0, forked.points[5].x, 1e-3);
    EXPECT_NEAR(13.232f, forked.points[5].y, 1e-3);
    // Arrows ignore Shift.
    DoodleFigure shifted = BuildDoodleFigure(kDoodleArrow, {0, 0}, {100, 0}, p, true);
    EXPECT_NEAR(100, shifted.points[0].x, 1e-3);
}

}  // namespace
