// The view's selection arithmetic: the rectangle walk, the outline bound,
// the shape rectangles with the aspect lock, the shape polygons, the mask's
// bottom-up rows, the ants' dashes and a screen drag in canvas units.
#include "app/shell/SelectionOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(SelectionOutlineTest, RectangleWalkGoesClockwiseInNinePixelStepsAndCloses)
{
    std::vector<POINT> points(kOutlineCapacity);
    int count = 0;
    // 200 x 100: 23 points a long edge, 12 a short one, then the closing copy.
    WalkRectangle(POINT{210, 120}, POINT{10, 20}, points.data(), &count);
    ASSERT_EQ(23 + 12 + 23 + 12 + 1, count);
    EXPECT_EQ(10, points[0].x);
    EXPECT_EQ(20, points[0].y);
    EXPECT_EQ(19, points[1].x);
    EXPECT_EQ(210, points[23].x);  // the right edge starts at the top
    EXPECT_EQ(20, points[23].y);
    EXPECT_EQ(210, points[35].x);  // the bottom edge starts at the right
    EXPECT_EQ(120, points[35].y);
    EXPECT_EQ(points[0].x, points[count - 1].x);
    EXPECT_EQ(points[0].y, points[count - 1].y);
}

TEST(SelectionOutlineTest, LongOutlinesStayWithinTheDocumentsPoints)
{
    // A huge rectangle overwrites its last point from 7998 on and closes at 7999.
    std::vector<POINT> points(kOutlineCapacity);
    int count = 0;
    WalkRectangle(POINT{0, 0}, POINT{40000, 40000}, points.data(), &count);
    EXPECT_EQ(kOutlineLastFree + 1, count);
    EXPECT_EQ(0, points[count - 1].x);
    // A flattened path of 20000 points is thinned, not cut: its last part stays.
    std::vector<POINT> path(20000);
    for (int i = 0; i < 20000; ++i) path[i] = POINT{i, i % 7};
    std::vector<POINT> outline(kOutlineCapacity);
    const int n = BoundedOutline(path.data(), int(path.size()), outline.data());
    EXPECT_EQ(kOutlineCapacity, n);
    EXPECT_GT(outline[n - 2].x, 19990);
    EXPECT_EQ(0, outline[n - 1].x);  // closed
    // Short paths are copied whole and closed; fewer than 3 points make none.
    const POINT tri[3] = {{0, 0}, {5, 0}, {0, 5}};
    EXPECT_EQ(4, BoundedOutline(tri, 3, outline.data()));
    EXPECT_EQ(0, BoundedOutline(tri, 2, outline.data()));
}

TEST(SelectionOutlineTest, ShapeRectanglesWithTheAspectLock)
{
    struct Case {
        const char* name;
        int tool;
        POINT start, current;
        bool lock;
        RECT want;
    } cases[] = {
        {"free", kToolEllipseSelect, {50, 50}, {10, 90}, false, {10, 50, 50, 90}},
        {"a circle: the shorter extent wins", kToolEllipseSelect, {0, 0}, {100, 40}, true, {0, 0, 40, 40}},
        {"the hexagon's width wins and the height takes it", kToolHexagonSelect, {0, 0}, {10, 100}, true, {0, 0, 10, 10}},
        {"upwards", kToolRhombusSelect, {50, 50}, {20, 0}, true, {20, 20, 50, 50}},
        {"a triangle's ratio", kToolTriangleSelect, {0, 0}, {200, 88}, true, {0, 0, 99, 88}},
    };
    for (const Case& c : cases) {
        const RECT r = ShapeDragRect(c.start, c.current, c.tool, c.lock);
        EXPECT_EQ(c.want.left, r.left) << c.name;
        EXPECT_EQ(c.want.top, r.top) << c.name;
        EXPECT_EQ(c.want.right, r.right) << c.name;
        EXPECT_EQ(c.want.bottom, r.bottom) << c.name;
    }
}

TEST(SelectionOutlineTest, ShapePolygonsStandInTheirRectangle)
{
    const RECT r = {10, 20, 100, 60};  // left, top, width, height
    struct Case {
        int tool;
        size_t points;
        POINT first, second;
    } cases[] = {
        {kToolPentagonSelect, 5, {60, 20}, {110, 42}},  {kToolHexagonSelect, 6, {60, 20}, {110, 35}}, {kToolTriangleSelect, 3, {60, 20}, {10, 80}},
        {kToolFivePointStarSelect, 10, {60, 20}, {77, 38}},     {kToolSixPointStarSelect, 12, {60, 20}, {76, 35}},   {kToolRhombusSelect, 4, {60, 20}, {110, 50}},
        {kToolEllipseSelect, 0, {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<POINT> p = ShapePolygon(c.tool, r);
        ASSERT_EQ(c.points, p.size()) << c.tool;
        if (p.empty()) continue;
        EXPECT_EQ(c.first.x, p[0].x) << c.tool;
        EXPECT_EQ(c.first.y, p[0].y) << c.tool;
        EXPECT_EQ(c.second.x, p[1].x) << c.tool;
        EXPECT_EQ(c.second.y, p[1].y) << c.tool;
        for (const POINT& q : p) {
            EXPECT_GE(q.x, 10);
            EXPECT_LE(q.x, 110);
            EXPECT_GE(q.y, 20);
            EXPECT_LE(q.y, 80);
        }
    }
}

TEST(SelectionOutlineTest, MaskRowsAntsAndCanvasDrag)
{
    const POINT outline[2] = {{3, 0}, {4, 10}};
    const std::vector<POINT> rows = MaskPolygon(outline, 2, 30);
    EXPECT_EQ(30, rows[0].y);
    EXPECT_EQ(20, rows[1].y);
    const COLORREF dashes[9] = {0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0};
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(dashes[c], AntsColour(c)) << c;
    // A 40-pixel move on the screen at zoom 0.5 is 80 canvas pixels; a scale stays a scale.
    LayerMatrix m = LayerMatrix::Translation(40, -20);
    LayerMatrix c = ScreenDragToCanvas(m, 0.5f);
    EXPECT_FLOAT_EQ(80.0f, c.m[4]);
    EXPECT_FLOAT_EQ(-40.0f, c.m[5]);
    m = LayerMatrix();
    m.PrependScale(2.0f, 3.0f);
    c = ScreenDragToCanvas(m, 0.5f);
    EXPECT_FLOAT_EQ(2.0f, c.m[0]);
    EXPECT_FLOAT_EQ(3.0f, c.m[3]);
}

TEST(SelectionOutlineTest, CurvedShapesStayOnTheirCurveAndInTheirBox)
{
    const RECT box = {10, 20, 40, 40};  // left, top, width, height
    const std::vector<POINT> ellipse = EllipsePath(box);
    ASSERT_GT(ellipse.size(), 16u);
    EXPECT_EQ(50, ellipse.front().x);  // the right end first
    EXPECT_EQ(40, ellipse.front().y);
    EXPECT_EQ(ellipse.front().x, ellipse.back().x);
    for (const POINT& p : ellipse) {
        const double r = std::hypot(p.x - 30.0, p.y - 40.0);
        EXPECT_NEAR(20.0, r, 0.75) << p.x << "," << p.y;
    }
    const std::vector<POINT> round = RoundRectPath(RECT{0, 0, 100, 40});
    for (const POINT& p : round) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 100);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 40);
    }
    // Starts on the top-right arc, ends with the top edge's line.
    EXPECT_EQ(90, round.front().x);
    EXPECT_EQ(0, round.front().y);
    EXPECT_EQ(90, round.back().x);
    EXPECT_EQ(0, round.back().y);
}
