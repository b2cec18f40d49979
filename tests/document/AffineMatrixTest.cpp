// Points and rectangles through 2x3 matrices with the program's rounding.
#include "AffineMatrix.h"
#include "AffineIdentity.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(AffineMatrix, RoundingAddsJustUnderAHalfAndTruncatesTowardZero)
{
    struct Case { float v; int expected; };
    const Case cases[] = {
        {3.0f, 3}, {3.4f, 3}, {3.5f, 3}, {3.51f, 4}, {-1.7f, -1}, {-1.2f, 0}, {-0.4f, 0}, {-2.6f, -2},
        {1e20f, INT_MAX}, {-1e20f, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundMatrixValue(c.v), c.expected) << c.v;
}

// A matrix of a turn by degrees, a scale and a move, in float as a drag or a
// dialog makes it.
struct SnapCase {
    const char* name;
    float degrees, scale, dx, dy;
    bool snaps;
    float whole[6];   // the snapped matrix, when it snaps
};

TEST(AffineMatrix, SnapsOnlyWhatFloatRoundingMovedOffWholeNumbers)
{
    const float pi = 3.14159265358979f;
    const SnapCase cases[] = {
        {"QuarterTurn", 90, 1, 0, 0, true, {0, 1, -1, 0, 0, 0}},
        {"ThreeQuarterTurnAndMove", 270, 1, 12, -7, true, {0, -1, 1, 0, 12, -7}},
        {"HalfTurnScaled", 180, 3, 0, 0, true, {-3, 0, 0, -3, 0, 0}},
        {"TurnOffByAThousandthOfADegree", 90.001f, 1, 0, 0, false, {}},
        {"TurnByAHundredthOfADegree", 0.01f, 1, 0, 0, false, {}},
        {"TurnByHalfADegree", 0.5f, 1, 0, 0, false, {}},
        {"MoveByAFractionOfAPixel", 0, 1, 0.3f, 0, false, {}},
        // A move's fraction counts in pixels, not against the move's length.
        {"LongMoveByAFraction", 0, 1, 5000.04f, 0, false, {}},
        {"MoveByThreeTenThousandths", 0, 1, 0, 40.0003f, false, {}},
        {"MoveByOnePointFiveTenThousandths", 0, 1, 7.00015f, 0, false, {}},
        {"MoveByHalfATenThousandth", 0, 1, 7.00005f, -2, true, {1, 0, 0, 1, 7, -2}},
        // Past 2048 pixels a float step is more than the ten-thousandth.
        {"LongMoveOneFloatStepOff", 0, 1, 0, std::nextafter(3000.0f, 4000.0f), true, {1, 0, 0, 1, 0, 3000}},
    };
    for (const SnapCase& c : cases) {
        const float a = c.degrees * pi / 180.0f;
        const float m[6] = {c.scale * std::cos(a), c.scale * std::sin(a), -c.scale * std::sin(a), c.scale * std::cos(a),
                            c.dx, c.dy};
        float out[6];
        SnapToWholeNumbers(m, out);
        for (int i = 0; i < 6; i++) EXPECT_EQ(out[i], c.snaps ? c.whole[i] : m[i]) << c.name << " element " << i;
    }
}

TEST(AffineMatrix, TransformPointsMapsInPlace)
{
    POINT p[2] = {{3, 4}, {-5, 7}};
    TransformPoints(p, 2, kIdentity);
    EXPECT_EQ(p[0].x, 3);
    EXPECT_EQ(p[0].y, 4);
    // Negative coordinates move toward zero even through the identity.
    EXPECT_EQ(p[1].x, -4);
    EXPECT_EQ(p[1].y, 7);
    const float shift[6] = {1, 0, 0, 1, -1.7f, 0};
    POINT o = {0, 0};
    TransformPoints(&o, 1, shift);
    EXPECT_EQ(o.x, -1);
    // Rotation by 90 degrees: (x, y) -> (-y, x).
    const float rot[6] = {0, 1, -1, 0, 0, 0};
    TransformPoints(p + 1, 1, rot);
    EXPECT_EQ(p[1].x, -6);   // -7 + 0.499999
    EXPECT_EQ(p[1].y, -3);   // -4 + 0.499999
}

TEST(AffineMatrix, NullMatrixOrCountChangesNothing)
{
    POINT p = {3, 4};
    TransformPoints(&p, 1, nullptr);
    const float scale[6] = {2, 0, 0, 2, 0, 0};
    TransformPoints(&p, 0, scale);
    EXPECT_EQ(p.x, 3);
    RECT r = {0, 0, 10, 10};
    TransformRectBounds(&r, nullptr);
    EXPECT_EQ(r.right, 10);
}

TEST(AffineMatrix, RectBoundsTruncateNegativeCoordinatesUpward)
{
    RECT r = {0, 0, 10, 10};
    const float m[6] = {1, 0, 0, 1, 2.5f, -2.5f};
    TransformRectBounds(&r, m);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, -2);
    EXPECT_EQ(r.right, 12);
    EXPECT_EQ(r.bottom, 7);
}

TEST(AffineMatrix, ShapeToOriginShiftsCornersAndPoints)
{
    const float rot[6] = {0, 1, -1, 0, 0, 0};   // (x, y) -> (-y, x)
    POINT corners[4] = {{0, 0}, {10, 0}, {0, 4}, {10, 4}};
    POINT pts[1] = {{10, 4}};
    TransformShapeToOrigin(corners, pts, 1, rot);
    // Mapped corners (0,0) (0,10) (-3,0) (-3,10) (-4 rounds toward zero),
    // shifted by (3, 0).
    EXPECT_EQ(corners[0].x, 3);
    EXPECT_EQ(corners[0].y, 0);
    EXPECT_EQ(corners[3].x, 0);
    EXPECT_EQ(corners[3].y, 10);
    EXPECT_EQ(pts[0].x, 0);
    EXPECT_EQ(pts[0].y, 10);

    // A box thinner than one pixel leaves everything alone.
    const float flat[6] = {1, 0, 0, 0, 0, 0};
    POINT same[4] = {{0, 0}, {10, 0}, {0, 4}, {10, 4}};
    TransformShapeToOrigin(same, nullptr, 0, flat);
    EXPECT_EQ(same[3].y, 4);
}

TEST(AffineMatrix, InversePointsUndoTheShiftedMapping)
{
    const float m[6] = {0, 2, 2, 0, 5, 5};   // swap the axes, scale 2
    POINT corners[4] = {{0, 0}, {20, 0}, {0, 10}, {20, 10}};
    POINT pts[2] = {{6, 8}, {13, 1}};
    const POINT original[2] = {pts[0], pts[1]};
    TransformShapeToOrigin(corners, pts, 2, m);
    InverseTransformPoints(0, 0, 20, 10, pts, 2, m);
    EXPECT_EQ(pts[0].x, original[0].x);
    EXPECT_EQ(pts[0].y, original[0].y);
    EXPECT_EQ(pts[1].x, original[1].x);
    EXPECT_EQ(pts[1].y, original[1].y);

    // A singular matrix has no inverse: the points stay.
    const float singular[6] = {1, 2, 2, 4, 0, 0};
    POINT p = {7, 9};
    InverseTransformPoints(0, 0, 20, 10, &p, 1, singular);
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 9);
}

}  // namespace
