// Points and rectangles through a 2x3 matrix.
#include "AffineMatrix.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// Integers of a float, truncated toward zero and held inside the int range.
int TruncToInt(float v)
{
    if (!(v > float(INT_MIN))) return v != v ? 0 : INT_MIN;
    if (!(v < float(INT_MAX))) return INT_MAX;
    return int(v);
}

POINT Map(LONG x, LONG y, const float m[6])
{
    const float fx = float(x), fy = float(y);
    POINT p;
    p.x = RoundMatrixValue(fx * m[0] + fy * m[2] + m[4]);
    p.y = RoundMatrixValue(fx * m[1] + fy * m[3] + m[5]);
    return p;
}

// The four mapped corners and their bounding box.
struct MappedBox {
    POINT corner[4];
    LONG minX, minY, maxX, maxY;
    bool Thin() const { return int64_t(maxX) - minX < 1 || int64_t(maxY) - minY < 1; }
};

MappedBox MapFour(const POINT in[4], const float m[6])
{
    MappedBox b;
    for (int i = 0; i < 4; i++) b.corner[i] = Map(in[i].x, in[i].y, m);
    b.minX = b.maxX = b.corner[0].x;
    b.minY = b.maxY = b.corner[0].y;
    for (const POINT& p : b.corner) {
        b.minX = std::min(b.minX, p.x);
        b.maxX = std::max(b.maxX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

MappedBox MapCorners(LONG left, LONG top, LONG right, LONG bottom, const float m[6])
{
    const POINT corners[4] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    return MapFour(corners, m);
}

LONG Shifted(LONG v, LONG by) { return LONG(std::clamp<int64_t>(int64_t(v) - by, INT_MIN, INT_MAX)); }

}  // namespace

int RoundMatrixValue(float v) { return TruncToInt(v + 0.49999899f); }

void TransformPoints(POINT* points, int count, const float m[6])
{
    if (!m || !points || count < 1) return;
    for (int i = 0; i < count; i++) points[i] = Map(points[i].x, points[i].y, m);
}

void TransformRectBounds(RECT* rect, const float m[6])
{
    if (!m || !rect) return;
    const MappedBox b = MapCorners(rect->left, rect->top, rect->right, rect->bottom, m);
    rect->left = b.minX;
    rect->top = b.minY;
    rect->right = b.maxX;
    rect->bottom = b.maxY;
}

void SnapToWholeNumbers(const float m[6], float out[6])
{
    // The turn and scale elements: some hundred times float rounding of
    // their size, far above what sines, cosines and products of matrices
    // leave, far below anything a drag or a dialog makes (a turn a
    // thousandth of a degree off a quarter is 1.7e-5 off).
    const float kNear = 1e-5f;
    // The moves, in pixels whatever their length: a ten-thousandth of one,
    // or four float steps of a move so long (past 2048) that a step is more.
    const float kMoveNear = 1e-4f;
    const float kMoveSteps = 4 * FLT_EPSILON;
    float whole[6];
    for (int i = 0; i < 6; i++) {
        whole[i] = std::nearbyint(m[i]);
        const float size = std::fabs(m[i]);
        const float tolerance = i < 4 ? kNear * std::max(1.0f, size) : std::max(kMoveNear, kMoveSteps * size);
        if (!(std::fabs(m[i] - whole[i]) <= tolerance)) {
            std::copy(m, m + 6, out);
            return;
        }
    }
    std::copy(whole, whole + 6, out);
}

void TransformRectBoundsExact(RECT* rect, const float m[6])
{
    if (!m || !rect) return;
    float w[6];
    SnapToWholeNumbers(m, w);
    if (!std::all_of(w, w + 6, [](float v) { return v == std::trunc(v) && std::fabs(v) < 1e9f; })) {
        TransformRectBounds(rect, m);
        return;
    }
    const double xs[2] = {double(rect->left), double(rect->right)}, ys[2] = {double(rect->top), double(rect->bottom)};
    double left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < 4; i++) {
        const double x = xs[i & 1], y = ys[i >> 1];
        const double mx = x * w[0] + y * w[2] + w[4], my = x * w[1] + y * w[3] + w[5];
        left = i ? std::min(left, mx) : mx;
        right = i ? std::max(right, mx) : mx;
        top = i ? std::min(top, my) : my;
        bottom = i ? std::max(bottom, my) : my;
    }
    *rect = RECT{LONG(left), LONG(top), LONG(right), LONG(bottom)};
}

void TransformShapeToOrigin(POINT corners[4], POINT* points, int count, const float m[6])
{
    if (!m || !corners) return;
    const MappedBox b = MapFour(corners, m);
    if (b.Thin()) return;
    for (int i = 0; i < 4; i++) corners[i] = POINT{Shifted(b.corner[i].x, b.minX), Shifted(b.corner[i].y, b.minY)};
    for (int i = 0; points && i < count; i++) {
        const POINT p = Map(points[i].x, points[i].y, m);
        points[i] = POINT{Shifted(p.x, b.minX), Shifted(p.y, b.minY)};
    }
}

void InverseTransformPoints(int left, int top, int right, int bottom, POINT* points, int count, const float m[6])
{
    if (!m || !points || count < 1) return;
    const MappedBox b = MapCorners(left, top, right, bottom, m);
    if (b.Thin()) return;
    const float det = m[0] * m[3] - m[1] * m[2];
    if (det == 0.0f) return;
    const float tx = float(-b.minX) + m[4];
    const float ty = float(-b.minY) + m[5];
    for (int i = 0; i < count; i++) {
        const float X = float(points[i].x) - tx, Y = float(points[i].y) - ty;
        points[i].x = TruncToInt((m[3] * X - m[2] * Y) / det);
        points[i].y = TruncToInt((m[0] * Y - m[1] * X) / det);
    }
}
