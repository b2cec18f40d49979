// Pressing, adding and dragging tone-curve points, and the graph's mapping
// from client pixels to curve units.
#include "imagectrls/CurvePoints.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A channel holding exactly the given points.
CurveChannel Channel(const std::vector<std::pair<int, int>>& points)
{
    // Points are stored from index 1, so the first pair goes to x[1] and y[1]. Only the points are
    // set here; a test that reads the table has to call RebuildTable or Reset first.
    CurveChannel c;
    c.count = int(points.size());
    for (size_t i = 0; i < points.size(); i++) c.x[i + 1] = points[i].first, c.y[i + 1] = points[i].second;
    return c;
}

std::vector<std::pair<int, int>> Points(const CurveChannel& c)
{
    std::vector<std::pair<int, int>> out;
    for (int k = 1; k <= c.count; k++) out.push_back({c.x[k], c.y[k]});
    return out;
}

// GrabPoint returns the 1-based index of the point it moved or added, or -1 when it refuses the
// press. The result and the whole point list are both compared, so a refused press must also leave
// the points untouched.
TEST(CurvePoints, GrabPointTakesMovesOrAdds)
{
    using P = std::vector<std::pair<int, int>>;
    struct Case {
        const char* name;
        P before;
        int u, v;
        int result;
        P after;
    };
    // Distance in v does not keep a nearby point from being taken: the press (110, 50) takes (100,
    // 100), and the neighbour at 120 then holds it at 120 - 15 = 105. With the neighbour at 115
    // that limit is 100, where the point already stands, so the press is refused.
    const Case cases[] = {
        {"far from every point: a new point in x order", {{0, 0}, {255, 255}}, 100, 90, 2, {{0, 0}, {100, 90}, {255, 255}}},
        {"near a point: it moves to the press", {{0, 0}, {100, 100}, {255, 255}}, 108, 120, 2, {{0, 0}, {108, 120}, {255, 255}}},
        {"pushed no closer than 15 to the right neighbour", {{0, 0}, {100, 100}, {120, 200}}, 110, 50, 2, {{0, 0}, {105, 50}, {120, 200}}},
        {"right neighbour 15 away: nothing", {{0, 0}, {100, 100}, {115, 200}, {255, 255}}, 110, 50, -1, {{0, 0}, {100, 100}, {115, 200}, {255, 255}}},
        {"a point moves left freely away from its neighbour", {{0, 0}, {100, 100}, {255, 255}}, 90, 70, 2, {{0, 0}, {90, 70}, {255, 255}}},
        {"point 1 comes back leftwards only to 15", {{20, 40}, {255, 255}}, 6, 10, 1, {{15, 10}, {255, 255}}},
        {"point 1 at 15 or below cannot move left", {{10, 10}, {255, 255}}, 5, 0, -1, {{10, 10}, {255, 255}}},
        {"the last point moves right up to 255", {{0, 0}, {200, 200}}, 210, 180, 2, {{0, 0}, {210, 180}}},
        {"a new point right of the last one", {{0, 0}, {100, 100}}, 200, 150, 3, {{0, 0}, {100, 100}, {200, 150}}},
        {"a press beyond the square is held at its edge", {{0, 0}, {200, 200}}, 400, -30, 3, {{0, 0}, {200, 200}, {255, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveChannel ch = Channel(c.before);
        EXPECT_EQ(c.result, ch.GrabPoint(c.u, c.v));
        EXPECT_EQ(c.after, Points(ch));
    }
}

TEST(CurvePoints, DragStopsAtANeighbourEvenWhenItJumpsPast)
{
    struct Case {
        const char* name;
        int u;
        bool holds;
        int x;
    };
    // Point 2 of (0,0) (100,100) (200,200), grabbed at (100, 100).
    const Case cases[] = {
        {"free move", 150, true, 150},
        {"within 12 of the right neighbour", 189, false, 100},
        {"within 12 of the left neighbour", 12, false, 100},
        {"a fast drag past the right neighbour", 230, false, 100},
        {"a drag off the square's right edge past the last point", 900, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveChannel ch = Channel({{0, 0}, {100, 100}, {200, 200}});
        // A refused drag returns false and leaves x at 100. The distance of 12 itself is already
        // too close: u = 12 is refused beside the neighbour at 0.
        EXPECT_EQ(c.holds, ch.DragPoint(2, c.u, 60, 100, 100));
        EXPECT_EQ(c.x, ch.x[2]);
        // The x values must rise strictly even after a refused drag, or the points would no longer
        // describe one output for each input level.
        for (int k = 2; k <= ch.count; k++) EXPECT_LT(ch.x[k - 1], ch.x[k]);
    }
}

TEST(CurvePoints, TheLastPointDragsToTheEdgeButNoFurther)
{
    CurveChannel ch = Channel({{0, 0}, {200, 200}});
    // The last point has no right neighbour, so only the square stops it: 300 is cut to 255 both
    // ways and the drag still returns true.
    EXPECT_TRUE(ch.DragPoint(2, 300, 300, 200, 200));
    EXPECT_EQ(255, ch.x[2]);
    EXPECT_EQ(255, ch.y[2]);
}

TEST(CurvePoints, ResetGivesTheDiagonal)
{
    CurveChannel ch = Channel({{0, 30}, {90, 10}, {255, 200}});
    // Rebuilding first puts a bent curve into the table, so the diagonal found below can only come
    // from Reset, which must rewrite the table as well as the points.
    ch.RebuildTable();
    ch.Reset();
    EXPECT_EQ(2, ch.count);
    for (int i = 0; i < 256; i++) ASSERT_EQ(i, ch.table[i]);
}

TEST(CurvePoints, TableFollowsTheMovedPoint)
{
    CurveChannel ch;
    ASSERT_EQ(2, ch.GrabPoint(128, 200));
    ch.RebuildTable();
    // An unmoved diagonal would give 128 here. Anything above 160 shows that the table took up the
    // point at (128, 200), without fixing the exact interpolation.
    EXPECT_GT(ch.table[128], 160);
    EXPECT_EQ(255, ch.table[255]);
}

TEST(CurveGraph, MapsPixelsOntoTheSquareAndHoldsThemInside)
{
    // 264 x 400: graph (4, 4, 260, 396), side 256, scale 256 / 255.
    const CurveGraph g(CRect(0, 0, 264, 400));
    EXPECT_EQ(CRect(4, 4, 260, 396), g.rect);
    // Pixels scale by 255 / 256 and the fraction is dropped: 132 lies 128 pixels in, at level
    // 127.5, so u and v are both 127. Levels of v rise upwards, so the top pixel 4 gives 255.
    const struct {
        int x, y, u, v;
    } cases[] = {
        {4, 4, 0, 255},
        {259, 259, 254, 0},
        {132, 132, 127, 127},
        // Below the square but inside the graph rectangle of a tall control.
        {132, 390, 127, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.u, g.U(c.x)) << c.x;
        EXPECT_EQ(c.v, g.V(c.y)) << c.y;
    }
    // A wide control: the right part of the graph lies beyond level 255.
    const CurveGraph wide(CRect(0, 0, 600, 264));
    // Pixel 590 lies 586 pixels into the graph, about level 583 by the scale, and is held to 255.
    EXPECT_EQ(255, wide.U(590));
}

}  // namespace
