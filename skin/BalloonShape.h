// The balloon tip's shape: a rounded body around the text (and icon) with
// a tail at the bottom right whose tip lands on the anchor point, and the
// places of the text and the icon inside it.
#pragma once

#include "framework/Afx.h"

struct BalloonShape {
    int width = 0, height = 0;  // the body, W x H
    POINT tail[3] = {};         // the tail triangle; tail[1] is its tip
    CSize window;               // the window: W x (H + 15)
    CRect text;                 // where the text is drawn
    CPoint icon;                // where the icon is drawn (its size is the icon's)

    // The window's top-left corner that puts the tail's tip on the anchor.
    CPoint PlaceAt(CPoint anchor) const { return CPoint(anchor.x - tail[1].x, anchor.y - tail[1].y); }
};

// textExtent: the text's DrawText extent (DT_CALCRECT, lines broken at
// line feeds only); icon: the icon's size, or 0 x 0 without one.
BalloonShape ShapeBalloon(CSize textExtent, CSize icon);

// The corner ellipse of the body.
constexpr int kBalloonCorner = 5;
