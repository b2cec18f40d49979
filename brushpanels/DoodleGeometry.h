// The doodle canvas's geometry, without windows: the pointer mapped to
// drawing coordinates (image pixels, x from the left column and y from the
// top row), the Shift constraint of the box shapes, and the figure each
// shape type builds from a drag's start and end points.
#pragma once

#include "framework/Afx.h"

#include <vector>

enum DoodleShapeType {
    kDoodleFreehand = 0,
    kDoodleLine,
    kDoodleArrow,
    kDoodleForkedArrow,
    kDoodleRectangle,
    kDoodleRoundRect,
    kDoodleEllipse,
    kDoodleTriangle,
    kDoodlePentagon,
    kDoodleStar,
    kDoodleHexagon,
    kDoodleSixStar,
    kDoodleShapeTypes
};

struct DoodlePoint {
    float x = 0.0f, y = 0.0f;
};

// A shape's path: an open figure of straight segments through `points`, or a
// rectangle or ellipse in the box, or a rounded rectangle: four quarter arcs
// (each of the ellipse in a `corner` x `corner` square at arcs[i], starting
// at arcStarts[i] degrees clockwise from the x axis and sweeping 90) joined
// by straight edges, closed by the segment through `points`.
struct DoodleFigure {
    enum Kind { Lines, Rectangle, Ellipse, RoundRect };
    Kind kind = Lines;
    std::vector<DoodlePoint> points;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    float corner = 0.0f;
    DoodlePoint arcs[4];
    float arcStarts[4] = {};
};

// The drawing point under client point (x, y) of a picture imageHeight rows
// high drawn into `image` at `zoom`; on a release half a pixel is added to
// x. False (and nothing mapped) while there is no zoom to divide by.
bool MapDoodlePointer(const RECT& image, float zoom, int imageHeight, int x, int y, bool release, DoodlePoint& out);

// Height over width that Shift keeps for a box shape (types 4 to 11).
float DoodleShapeRatio(int type);

// Shift: the end point moved toward the start so that the box's height is
// `ratio` times its width, in the drag's direction.
void ConstrainDoodleBox(float ratio, const DoodlePoint& start, DoodlePoint& end);

// The figure of a shape of types 2 to 11 dragged from start to end;
// arrowHeight is the arrows' half shaft (P); constrain applies Shift to the
// box shapes.
DoodleFigure BuildDoodleFigure(int type, DoodlePoint start, DoodlePoint end, float arrowHeight, bool constrain);
