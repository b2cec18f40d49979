// The antialiased handle decoration of the trackers: segments that stop
// short of the handle circles, and the circles inscribed in the handle
// squares, drawn with one GDI+ pen on a device context.
#pragma once

#include "framework/win/AfxWin.h"

#include <gdiplus.h>

class CTrackerDecoration {
public:
    CTrackerDecoration(CDC& dc, const Gdiplus::Color& colour, float width);
    CTrackerDecoration(const CTrackerDecoration&) = delete;
    CTrackerDecoration& operator=(const CTrackerDecoration&) = delete;

    // The segment from a to b shortened by `gap` at both ends; nothing when
    // it is no longer than both gaps.
    void Segment(POINT a, POINT b, float gap);
    // The circle inscribed in the square of `size` centred on c.
    void Circle(POINT c, int size);

private:
    Gdiplus::Graphics m_graphics;
    Gdiplus::Pen m_pen;
};
