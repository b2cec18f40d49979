/*
 * Draws through one GDI+ Graphics bound to the device context's handle at construction, so the
 * context must outlive the object.
 */
#include "TrackerDecoration.h"

#include <cmath>

CTrackerDecoration::CTrackerDecoration(CDC& dc, const Gdiplus::Color& colour, float width)
    : m_graphics(dc.GetSafeHdc()), m_pen(colour, width)
{
    m_graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    m_graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    m_graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
}

void CTrackerDecoration::Segment(POINT a, POINT b, float gap)
{
    const float dx = float(b.x - a.x), dy = float(b.y - a.y);
    const float length = std::hypot(dx, dy);
    if (length <= 2 * gap) return;
    // From (0, 0) to (30, 40) with gap 5 the length is 50 and the offset (3, 4): the line runs
    // from (3, 4) to (27, 36).
    const float ux = dx / length * gap, uy = dy / length * gap;
    m_graphics.DrawLine(&m_pen, float(a.x) + ux, float(a.y) + uy, float(b.x) - ux, float(b.y) - uy);
}

void CTrackerDecoration::Circle(POINT c, int size)
{
    const int h = size / 2;
    m_graphics.DrawEllipse(&m_pen, float(c.x - h), float(c.y - h), float(2 * h), float(2 * h));
}
