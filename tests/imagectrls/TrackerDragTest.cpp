// The transform of a tracker drag: moves with Shift, scales from corners and
// edges with and without mirroring, rotation and its 15-degree snap, shears,
// the result matrix relative to the canvas origin, and the status readouts.
#include "imagectrls/TrackerDrag.h"
#include "imagectrls/TrackerGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

POINT Map(const LayerMatrix& m, float x, float y)
{
    const float* a = m.m;
    return POINT{LONG(std::lround(x * a[0] + y * a[2] + a[4])), LONG(std::lround(x * a[1] + y * a[3] + a[5]))};
}

// A frame (0, 0)-(100, 50) dragged by handle `hit` anchored at `anchor`.
TrackerDragStep Step(int mode, int hit, POINT anchor, POINT start, POINT p)
{
    TrackerDragStep s;
    s.mode = mode;
    s.hit = hit;
    s.baseAnchor = s.anchor = anchor;
    s.start = start;
    s.point = p;
    s.allowNegative = true;
    s.frameSize = SIZE{100, 50};
    return s;
}

}  // namespace

TEST(TrackerDragTest, ShiftKeepsAMoveOnAnAxisOrTheDiagonal)
{
    struct Case {
        POINT p, want;
    } cases[] = {
        {{30, 5}, {30, 0}}, {{-4, -30}, {0, -30}}, {{20, 15}, {15, 15}}, {{-20, 12}, {-12, 12}}, {{0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const POINT got = ConstrainToAxisOrDiagonal(POINT{0, 0}, c.p);
        EXPECT_EQ(c.want.x, got.x) << c.p.x << "," << c.p.y;
        EXPECT_EQ(c.want.y, got.y) << c.p.x << "," << c.p.y;
    }
    TrackerDragStep s = Step(kModeMove, kMatrixBody, {}, {50, 50}, {80, 55});
    s.shift = true;
    const TrackerDragResult r = ComputeTrackerDrag(s);
    EXPECT_EQ(30, Map(r.drag, 0, 0).x);
    EXPECT_EQ(0, Map(r.drag, 0, 0).y);
    EXPECT_EQ(L"x:80  y:50", TrackerStatusText(r.statusKind, r.statusA, r.statusB));
}

TEST(TrackerDragTest, ScaleMovesTheDraggedHandleToTheMouse)
{
    struct Case {
        const char* name;
        int hit;
        POINT anchor, start, p;
        bool shift, allowNegative;
        float sx, sy;
    } cases[] = {
        {"corner", 4, {0, 0}, {100, 50}, {150, 100}, false, true, 1.5f, 2.0f},
        {"corner with Shift keeps the smaller factor", 4, {0, 0}, {100, 50}, {150, 100}, true, true, 1.5f, 1.5f},
        {"bottom edge changes the height only", 5, {50, 0}, {50, 50}, {90, 75}, false, true, 1.0f, 1.5f},
        {"right edge with Shift scales both", 3, {0, 25}, {100, 25}, {200, 40}, true, true, 2.0f, 2.0f},
        {"past the anchor mirrors", 4, {0, 0}, {100, 50}, {-50, 25}, false, true, -0.5f, 0.5f},
        {"without mirroring the factor stops at 0", 4, {0, 0}, {100, 50}, {-50, 25}, false, false, 0.0f, 0.5f},
        {"a zero denominator gives 1", 4, {100, 0}, {100, 50}, {150, 100}, false, true, 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackerDragStep s = Step(kModeScale, c.hit, c.anchor, c.start, c.p);
        s.shift = c.shift;
        s.allowNegative = c.allowNegative;
        const TrackerDragResult r = ComputeTrackerDrag(s);
        EXPECT_FLOAT_EQ(c.sx, r.sx);
        EXPECT_FLOAT_EQ(c.sy, r.sy);
        // The anchor stays where it is.
        EXPECT_EQ(c.anchor.x, Map(r.drag, float(c.anchor.x), float(c.anchor.y)).x);
        EXPECT_EQ(c.anchor.y, Map(r.drag, float(c.anchor.x), float(c.anchor.y)).y);
    }
    const TrackerDragResult r = ComputeTrackerDrag(Step(kModeScale, 4, {0, 0}, {100, 50}, {150, 100}));
    EXPECT_EQ(L"150 \u00D7 100", TrackerStatusText(r.statusKind, r.statusA, r.statusB));
}

TEST(TrackerDragTest, RotationTurnsAboutTheAnchorAndSnapsWithShift)
{
    // The rotation handle straight above the anchor: base angle -90.
    TrackerDragStep s = Step(kModeRotate, kMatrixRotateHandle, {50, 50}, {50, 0}, {100, 50});
    s.baseAngle = DirectionDegrees(POINT{50, 50}, POINT{50, 0});
    TrackerDragResult r = ComputeTrackerDrag(s);
    // A quarter turn clockwise on screen: the handle's point goes to the mouse.
    EXPECT_EQ(100, Map(r.drag, 50, 0).x);
    EXPECT_EQ(50, Map(r.drag, 50, 0).y);
    EXPECT_EQ(L"-90\u00B0", TrackerStatusText(r.statusKind, r.statusA, r.statusB));
    s.mirrored = true;
    EXPECT_EQ(L"90\u00B0", TrackerStatusText(3, ComputeTrackerDrag(s).statusA, 0));

    struct Snap {
        float angle, want;
    } snaps[] = {{-170, -165}, {-175, 180}, {0, 0}, {7, 0}, {8, 15}, {100, 105}, {200, -165}, {180, 180}};
    for (const Snap& c : snaps) EXPECT_FLOAT_EQ(c.want, SnapAngle15(c.angle)) << c.angle;
}

TEST(TrackerDragTest, ShearSlantsAlongTheHandlesAxis)
{
    // The top shear handle at (50, -18) anchored at the bottom middle (50, 50),
    // dragged 34 to the right at the same height: x moves by 34 / -68 per y.
    TrackerDragStep s = Step(kModeShear, 9, {50, 50}, {50, -18}, {84, -18});
    s.shearAlongX = true;
    TrackerDragResult r = ComputeTrackerDrag(s);
    EXPECT_EQ(84, Map(r.drag, 50, -18).x);
    EXPECT_EQ(-18, Map(r.drag, 50, -18).y);
    EXPECT_EQ(50, Map(r.drag, 50, 50).x);
    EXPECT_EQ(L"50%", TrackerStatusText(r.statusKind, r.statusA, r.statusB));
    // The right handle shears along y.
    s = Step(kModeShear, 10, {0, 25}, {118, 25}, {118, 84});
    r = ComputeTrackerDrag(s);
    EXPECT_EQ(84, Map(r.drag, 118, 25).y);
    EXPECT_EQ(25, Map(r.drag, 0, 25).y);
}

TEST(TrackerDragTest, ResultMatrixWorksRelativeToTheOrigin)
{
    TrackerDragStep s = Step(kModeScale, 4, {10, 20}, {110, 70}, {210, 120});
    s.origin = POINT{10, 20};
    const TrackerDragResult r = ComputeTrackerDrag(s);
    // The same drag, on points given relative to the origin.
    const POINT p = Map(r.result, 100, 50);
    EXPECT_EQ(200, p.x);
    EXPECT_EQ(100, p.y);
    EXPECT_EQ(0, Map(r.result, 0, 0).x);
    // The drag matrix on the owner's coordinates.
    EXPECT_EQ(210, Map(r.drag, 110, 70).x);
}

TEST(TrackerDragTest, StatusKindsAndUnknownKinds)
{
    EXPECT_EQ(L"x:3  y:-4", TrackerStatusText(5, 3.9f, -4.2f));
    EXPECT_EQ(L"", TrackerStatusText(0, 1, 2));
    EXPECT_EQ(L"", TrackerStatusText(9, 1, 2));
}
