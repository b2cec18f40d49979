// The control points of the tone curves and the rules for pressing and
// dragging them: four channels (master, red, green, blue), each a short
// list of points in increasing x on a 0..255 square, and the 256-entry table
// the spline routine draws through them.
#pragma once

#include "framework/Afx.h"

// Points x[1..count], y[1..count]; index 0 is a fixed (0, 0) placeholder, the
// left neighbour of point 1.
struct CurveChannel {
    static constexpr int kMaxPoints = 254;
    int count = 2;
    int x[kMaxPoints + 2] = {};
    int y[kMaxPoints + 2] = {};
    int table[256] = {};

    CurveChannel() { Reset(); }
    // The two points (0, 0) and (255, 255) and the identity table.
    void Reset();
    // The table through the points (the natural spline, clamped to 0..255).
    void RebuildTable();

    // Presses at curve point (u, v): grabs a point within 15 of u, pushed
    // no closer than 15 to its neighbour on the side of the press, or adds
    // a new point there. The point's index, or -1 when the neighbour is too
    // close or the list is full.
    int GrabPoint(int u, int v);
    // Moves grabbed point g to (u, v) unless that comes within 12 of a
    // neighbour or passes it: then the point returns to (savedX, savedY) and
    // the result is false (the grab ends).
    bool DragPoint(int g, int u, int v, int savedX, int savedY);
};

enum CurveChannelId { kCurveMaster = 0, kCurveRed = 1, kCurveGreen = 2, kCurveBlue = 3, kCurveChannels = 4 };

struct CurveSet {
    CurveChannel channel[kCurveChannels];
    void Reset();
};

// The graph square of the editor: the client shrunk by 4 on every side, its
// side the smaller of the two, and the mapping from client pixels to curve
// units (clamped to 0..255 on both axes).
struct CurveGraph {
    CRect rect;
    float side = 0;
    float scale = 0;

    explicit CurveGraph(const CRect& client);
    bool Contains(CPoint pt) const { return rect.PtInRect(pt) != 0; }
    int U(int x) const;
    int V(int y) const;
    // Client point of curve point (u, v), unrounded.
    float PixelX(int u) const { return float(rect.left) + float(u) * scale; }
    float PixelY(int v) const { return float(rect.top) + float(255 - v) * scale; }
};
