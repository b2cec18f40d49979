/*
 * Pure arithmetic from sizes, zoom and mouse points to rectangles and pixels, with
 * CPreviewPlacement keeping the resulting zoom and rectangle between calls. Place sets both;
 * scrolling then moves only the rectangle.
 */
#include "PreviewGeometry.h"

#include <algorithm>

float FitZoom(int w, int h, int roomWidth, int roomHeight)
{
    if (w <= 0 || h <= 0 || roomWidth <= 0 || roomHeight <= 0) return 0.0f;
    if (w <= roomWidth && h <= roomHeight) return 1.0f;
    const float rw = float(roomWidth) / float(w), rh = float(roomHeight) / float(h);
    // A 400 x 200 picture in a 100 x 100 room has ratios 0.25 and 0.5, so 0.25 is taken and both
    // sides fit.
    return rw / rh < 1.0f ? rw : rh;
}

void CentreSpan(int client, int size, float zoom, int least, LONG& begin, LONG& end)
{
    const float shown = float(size) * zoom;
    // With client 100, size 300, zoom 0.5 and least 0, the start would be -25, so it becomes 0 and
    // the end 150.
    begin = std::max(LONG((float(client) - shown) * 0.5f), LONG(least));
    end = LONG(float(begin) + shown);
}

CRect CentreImage(int w, int h, float zoom, int cw, int ch)
{
    CRect image;
    CentreSpan(cw, w, zoom, 0, image.left, image.right);
    CentreSpan(ch, h, zoom, 0, image.top, image.bottom);
    return image;
}

namespace {

// The parts of the picture scrolled off the left and the top.
CPoint ScrolledOff(const CRect& image)
{
    return CPoint(image.left < 0 ? -image.left : 0, image.top < 0 ? -image.top : 0);
}

}  // namespace

CRect UnscrolledImageRect(const CRect& image) { return image + ScrolledOff(image); }

// With the picture's left at -30, a client of 0..100 becomes 30..130.
CRect VisibleImageRect(const CRect& client, const CRect& image) { return client + ScrolledOff(image); }

CRect ImageExtent(const CRect& image) { return CRect(0, 0, image.Width(), image.Height()); }

CRect ScrollImage(const CRect& image, int bar, int pos)
{
    CRect r = image;
    if (bar == 0) {
        r.left = -pos;
        r.right = image.Width() - pos;
    } else if (bar == 1) {
        r.top = -pos;
        r.bottom = image.Height() - pos;
    }
    return r;
}

bool PickImagePixel(const CRect& image, float zoom, int w, int h, CPoint mouse, int& x, int& yFromTop)
{
    if (w <= 0 || h <= 0 || zoom <= 0.0f || !image.PtInRect(mouse)) return false;
    // The clamp matters at the far edge, where truncated sizes and float division could give w
    // itself.
    x = std::clamp(int(float(mouse.x - image.left) / zoom), 0, w - 1);
    yFromTop = std::clamp(int(float(mouse.y - image.top) / zoom), 0, h - 1);
    return true;
}

CRect BrushBox(CPoint mouse, int radius, float zoom)
{
    const float reach = float(radius) * zoom;
    CRect box;
    box.left = LONG(float(mouse.x) - reach);
    box.top = LONG(float(mouse.y) - reach);
    box.right = LONG(float(box.left) + 2.0f * reach);
    box.bottom = LONG(float(box.top) + 2.0f * reach);
    return box;
}

CPoint ClampIntoRect(CPoint point, const CRect& rect)
{
    return CPoint(std::clamp(point.x, rect.left, rect.right), std::clamp(point.y, rect.top, rect.bottom));
}

void CPreviewPlacement::Place(float zoom, int w, int h, const CRect& client)
{
    // When no fit is possible zoom stays 0, so the old zoom is kept and the picture is still
    // centred with it.
    if (zoom <= 0.0f) zoom = FitZoom(w, h, client.Width(), client.Height());
    if (zoom > 0.0f) m_zoom = zoom;
    if (m_zoom > 0.0f) m_imageRect = CentreImage(w, h, m_zoom, client.Width(), client.Height());
}
