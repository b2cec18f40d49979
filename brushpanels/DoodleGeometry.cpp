/*
 * Turns a pointer drag into the outline of a doodle shape. MapDoodlePointer brings a pointer
 * position into image coordinates; BuildDoodleFigure takes a start and an end point, fits the end
 * to the shape's proportions when asked, and returns points, arcs or a plain box. Arrows leave
 * that path early because their direction matters, while the other shapes use only the sorted
 * corners.
 */
#include "DoodleGeometry.h"

#include "imagectrls/CropFrameModel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr float kPi = 3.14159265358979f;

struct Fraction {
    float fx, fy;
};

// The corners of the polygon shapes as fractions of their box, each list
// running past its first point so that the outline joins at every corner.
const std::vector<Fraction>& PolygonFractions(int type)
{
    static const std::vector<Fraction> kTriangle = {{0.5f, 0}, {0, 1}, {1, 1}, {0.5f, 0}, {0, 1}};
    static const std::vector<Fraction> kPentagon = {{0.5f, 0},     {1, 0.37f}, {0.826f, 1}, {0.174f, 1},
                                                    {0, 0.37f},    {0.5f, 0},  {1, 0.37f}};
    static const std::vector<Fraction> kStar = {{0.5f, 0},        {0.672f, 0.312f}, {1, 0.37f},
                                                {0.784f, 0.643f}, {0.826f, 1},      {0.5f, 0.859f},
                                                {0.174f, 1},      {0.217f, 0.643f}, {0, 0.37f},
                                                {0.328f, 0.312f}, {0.5f, 0},        {0.672f, 0.312f}};
    static const std::vector<Fraction> kHexagon = {{0.5f, 0},    {1, 0.25f}, {1, 0.75f}, {0.5f, 1},
                                                   {0, 0.75f},   {0, 0.25f}, {0.5f, 0},  {1, 0.25f}};
    static const std::vector<Fraction> kSixStar = {
        {0.5f, 0},       {0.6667f, 0.25f}, {1, 0.25f},       {0.8333333f, 0.5f}, {1, 0.75f},
        {0.6667f, 0.75f}, {0.5f, 1},       {0.3333f, 0.75f}, {0, 0.75f},         {0.1667f, 0.5f},
        {0, 0.25f},      {0.3333f, 0.25f}, {0.5f, 0},        {0.6667f, 0.25f}};
    switch (type) {
    case kDoodleTriangle: return kTriangle;
    case kDoodlePentagon: return kPentagon;
    case kDoodleStar: return kStar;
    case kDoodleHexagon: return kHexagon;
    // Any type not listed above, not just the six-pointed star, gets this outline.
    default: return kSixStar;
    }
}

// An arrow along u from the start point, v across it; the points in that
// frame, turned by the drag's direction and moved to the start.
DoodleFigure Arrow(int type, DoodlePoint s, DoodlePoint e, float p)
{
    const float length = std::hypot(e.x - s.x, e.y - s.y);
    std::vector<DoodlePoint> local;
    if (type == kDoodleArrow) {
        const float head = 2.0f * p * float(std::sin(1.0471975333333332));
        // The head is about 1.732 p long. A shorter drag is lengthened to it, so the shaft never
        // runs backwards: with p = 10, a drag of 5 draws an arrow 17.32 long.
        const float l = std::max(length, head);
        local = {{l, 0},           {l - head, p},  {l - head, p / 2}, {0, p / 2},   {0, -p / 2},
                 {l - head, -p / 2}, {l - head, -p}, {l, 0},            {l - head, p}};
    } else {
        // The minimum keeps the neck ahead of the tail's last point at 3.8357 p: at 7.561 p the
        // neck lies at 3.8659 p.
        const float l = std::max(length, 7.561f * p);
        const float neck = l - 3.6951f * p;
        local = {{l, 0},           {neck, 1.7256f * p},   {neck, 0.5f * p},      {3.8357f * p, 0.5f * p},
                 {3.122f * p, 1.3232f * p}, {0, 1.3232f * p}, {1.3049f * p, 0},   {0, -1.3232f * p},
                 {3.122f * p, -1.3232f * p}, {3.8357f * p, -0.5f * p}, {neck, -0.5f * p}, {neck, -1.7256f * p},
                 {l, 0},           {neck, 1.7256f * p}};
    }
    // The angle is taken against a line running 10 to the right of the start. Coordinates are cut
    // to whole pixels here, although the length above uses the fractions.
    const float degrees = AngleBetweenLines(int(e.x), int(e.y), int(s.x), int(s.y), int(s.x + 10.0f), int(s.y));
    const float a = degrees * kPi / 180.0f, c = std::cos(a), n = std::sin(a);
    DoodleFigure figure;
    // A plain rotation, then the move to the start: at 90 degrees the tip (l, 0) lands at (s.x,
    // s.y + l).
    for (const DoodlePoint& q : local) figure.points.push_back({s.x + q.x * c - q.y * n, s.y + q.x * n + q.y * c});
    return figure;
}

DoodleFigure RoundRect(float x0, float y0, float x1, float y1)
{
    DoodleFigure figure;
    figure.kind = DoodleFigure::RoundRect;
    // Half the shorter side is the side of each corner square, so the corner radius is a quarter
    // of it. A 100 x 40 box at the origin gives d = 20 and squares at (80, 0), (80, 20), (0, 20)
    // and (0, 0).
    const float d = std::min(x1 - x0, y1 - y0) * 0.5f;
    figure.x = x0, figure.y = y0, figure.w = x1 - x0, figure.h = y1 - y0;
    figure.corner = d;
    const DoodlePoint squares[4] = {{x1 - d, y0}, {x1 - d, y1 - d}, {x0, y1 - d}, {x0, y0}};
    const float starts[4] = {270, 0, 90, 180};
    for (int i = 0; i < 4; ++i) {
        figure.arcs[i] = squares[i];
        figure.arcStarts[i] = starts[i];
    }
    // The top edge ends at x1 - d / 2, the middle of the first square's upper side, which is where
    // an arc starting at 270 degrees begins.
    figure.points = {{x0 + d, y0}, {x1 - d / 2, y0}};
    return figure;
}

}  // namespace

bool MapDoodlePointer(const RECT& image, float zoom, int imageHeight, int x, int y, bool release, DoodlePoint& out)
{
    // Written as a negation so that a NaN zoom is refused too; out is then left unwritten.
    if (!(zoom > 0.0f)) return false;
    out.x = float(x - image.left) / zoom + (release ? 0.5f : 0.0f);
    // Measured up from the image's bottom edge: with height 200, bottom 500 and zoom 2, y = 300
    // maps to 200 - 100 = 100.
    out.y = float(imageHeight) - float(image.bottom - y) / zoom;
    return true;
}

// Height over width of the constrained box: a triangle 100 wide becomes 88.6 high.
float DoodleShapeRatio(int type)
{
    if (type == kDoodleTriangle) return 0.886f;
    if (type == kDoodleHexagon) return 1.1526f;
    return 1.0f;
}

void ConstrainDoodleBox(float ratio, const DoodlePoint& start, DoodlePoint& end)
{
    const float dx = end.x - start.x, dy = end.y - start.y;
    // q is the width that the dragged height calls for. With ratio 1, a drag of (100, 60) has q =
    // 60 and pulls the end back to 60 across; a drag of (30, 80) cuts the height to 30 instead.
    const float q = std::fabs(dy / ratio), across = std::fabs(dx);
    // A drag to the left or upward compares whole pixels on that side.
    const float cx = dx < 0 ? std::trunc(across) : across;
    // Truncation affects only which side is adjusted; the new end still uses the full fractions.
    // The sign of the drag is kept, so the box stays on the same side of the start.
    const float cq = dy < 0 ? std::trunc(q) : q;
    if (cx >= cq) end.x = dx < 0 ? start.x - q : start.x + q;
    else end.y = dy < 0 ? start.y - across * ratio : start.y + across * ratio;
}

DoodleFigure BuildDoodleFigure(int type, DoodlePoint start, DoodlePoint end, float arrowHeight, bool constrain)
{
    // Handled before the corners are sorted, which would lose the direction from start to end;
    // constrain has no effect on arrows.
    if (type == kDoodleArrow || type == kDoodleForkedArrow) return Arrow(type, start, end, arrowHeight);
    // Must precede the sorting as well, since it holds the start fixed and moves only the end.
    if (constrain) ConstrainDoodleBox(DoodleShapeRatio(type), start, end);
    const float x0 = std::min(start.x, end.x), x1 = std::max(start.x, end.x);
    const float y0 = std::min(start.y, end.y), y1 = std::max(start.y, end.y);
    const float w = x1 - x0, h = y1 - y0;
    if (type == kDoodleRoundRect) return RoundRect(x0, y0, x1, y1);
    DoodleFigure figure;
    figure.x = x0, figure.y = y0, figure.w = w, figure.h = h;
    if (type == kDoodleRectangle) {
        figure.kind = DoodleFigure::Rectangle;
    } else if (type == kDoodleEllipse) {
        figure.kind = DoodleFigure::Ellipse;
    } else {
        // Fractions scale with the box: in a 200 x 100 box at (10, 20), the fraction (1, 0.37)
        // becomes (210, 57).
        for (const Fraction& f : PolygonFractions(type)) figure.points.push_back({x0 + f.fx * w, y0 + f.fy * h});
    }
    return figure;
}
