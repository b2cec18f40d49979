// The view's selection arithmetic: the outline of points the marching ants
// are drawn from (bounded to the document's 8000 points), the rectangle
// walk of the rectangle tool, the shape tools' rectangles and polygons, the
// outline's rows for the bottom-up selection mask, the ants' dash colours,
// and a screen drag turned into a change in canvas units.
#pragma once

#include "document/DemoTools.h"
#include "document/LayerMatrix.h"
#include "framework/Afx.h"

#include <vector>

// Points the document's outline holds, the closing copy of the first included.
constexpr int kOutlineCapacity = 8000;
// The last index that moves on: from here the newest point overwrites it.
constexpr int kOutlineLastFree = 7998;

// The tools that draw a shape selection.
inline bool IsShapeTool(int tool) { return tool >= kToolEllipseSelect && tool <= kToolRhombusSelect; }

// An outline being built into a fixed array: each point goes to the current
// count, which grows only while below 7998; Close appends the first point.
class OutlineWriter {
public:
    OutlineWriter(POINT* points, int* count) : m_points(points), m_count(count) {}
    void Add(POINT p);
    void Close();

private:
    POINT* m_points;
    int* m_count;
};

// The clockwise walk around the rectangle between two corners in steps of
// 9 pixels (top, right, bottom, left edges), closed.
void WalkRectangle(POINT a, POINT b, POINT* points, int* count);

// Height-to-width ratio of a shape tool: 1.1526 hexagon, 0.886 triangle, 1.
float ShapeRatio(int tool);

// The ordered rectangle of a shape drag; with the aspect lock the shorter
// extent wins and the other follows the shape's ratio.
RECT ShapeDragRect(POINT start, POINT current, int tool, bool aspectLock);

// The polygon of a polygon shape (tools 11 to 16) in the rectangle
// (left, top, width, height), not closed; empty for other tools.
std::vector<POINT> ShapePolygon(int tool, const RECT& ltwh);

// The ellipse inscribed in the rectangle (left, top, width, height) as
// lines no farther than a quarter pixel from the curve, starting at its
// right end and going clockwise on screen, closed.
std::vector<POINT> EllipsePath(const RECT& ltwh);

// The rounded rectangle's selection path: four quarter arcs of d x d boxes
// (d the half of the shorter side) from the top-right corner clockwise,
// then the top edge's line.
std::vector<POINT> RoundRectPath(const RECT& ltwh);

// A path of any length as an outline of at most 8000 points, closed: a
// longer path is thinned evenly so that the whole shape stays. Returns the
// count; 0 for fewer than 3 points.
int BoundedOutline(const POINT* path, int count, POINT* outline);

// The outline's points with each y turned into height - y, the rows of the
// bottom-up selection mask.
std::vector<POINT> MaskPolygon(const POINT* outline, int count, int height);

// The marching ants' colour for a dash counter value 1 to 8: white for 1-4, black for 5-8.
COLORREF AntsColour(int counter);

// The tracker's result matrix (screen units, relative to the canvas origin)
// as a change in canvas units at a zoom.
LayerMatrix ScreenDragToCanvas(const LayerMatrix& result, float zoom);
