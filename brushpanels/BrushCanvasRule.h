// The rule every brush canvas follows, without windows: where its two
// pictures stand in the client (fitted, never enlarged, centred), which
// picture point lies under the pointer, the brush outline's box, what the
// document view is told while it scrolls the canvas, and the overlap test
// of the partial redraw. The canvases in win/BrushCanvas.h keep a
// BrushPlacement and call these; a new canvas needs nothing else here.
// Client rectangles are left, top, right, bottom with right and bottom
// excluded; picture points count y from the bottom row.
#pragma once

#include "framework/Afx.h"

#include <vector>

// The two pictures' sizes (either may be empty: nothing is placed).
struct BrushPictureSizes {
    CSize front;  // the picture drawn on top (the base, the edited image)
    CSize back;   // the picture under it (the overlay, the background)
    bool Set() const { return front.cx > 0 && front.cy > 0 && back.cx > 0 && back.cy > 0; }
};

struct BrushPlacement {
    float zoom = 1.0f;  // always above 0
    CRect front, back;
};

// Places both pictures at zoom z, or fitted when z <= 0: the larger width
// and height of the two fit the client by the smaller ratio, or zoom 1 when
// they fit already. Each picture is centred, starting at 0 when larger than
// the client. An empty client leaves the zoom as it was (there is no ratio
// to fit by), so the zoom never becomes 0. False (nothing moved) unless
// both pictures are set.
bool PlaceBrushPictures(BrushPlacement& place, float z, const BrushPictureSizes& sizes, CSize client);

// The picture point under client point p: trunc((p.x - left) / zoom),
// trunc((bottom - p.y) / zoom) of the front rectangle, limited to the int
// range; (0, 0) for a zoom of 0 or below, which is never divided by.
CPoint BrushImagePoint(const BrushPlacement& place, CPoint p);

// The pointer is over the front picture (right and bottom excluded).
bool BrushPointerInside(const BrushPlacement& place, CPoint p);

// Scrolls both pictures to pos along bar 0 (horizontal) or 1 (vertical),
// each keeping its size; other bars move nothing.
void ScrollBrushPictures(BrushPlacement& place, int bar, int pos);

// The distance between a stroke's dabs for a brush of radius r: a quarter
// of the radius, at least one pixel.
int DabSpacing(int radius);

// The dabs a drag lays between two pointer reports, from (picture points,
// `from` already dabbed or outside): one every `spacing` pixels along the
// line (rounded to the nearest pixel), short of `to`, which the caller
// dabs itself. However far apart two reports come, the stroke stays whole.
// None when the points are one step apart or less; spacing below 1
// counts as 1. A line of more than 65536 steps takes longer steps.
std::vector<CPoint> StrokeDabs(CPoint from, CPoint to, int spacing);

// 1 when the rectangles overlap or only touch, else 0.
int RectsOverlap(const RECT& a, const RECT& b);
