// Where a preview control shows its picture and which picture pixel lies
// under the mouse: the fit zoom (never enlarging), centring, the scrolled
// picture rectangle and what the document view asks of it, and the
// picking and brush arithmetic. Rectangles are client pixels.
#pragma once

#include "framework/Afx.h"

// The zoom at which a w x h picture fits a room: 1 when it fits already,
// else the smaller of the two ratios. 0 when the picture or the room is
// empty: there is no zoom to fit with, and callers keep the one they had.
float FitZoom(int w, int h, int roomWidth, int roomHeight);

// One side of a picture of `size` pixels at `zoom` centred along `client`
// pixels: it starts at trunc((client - size * zoom) / 2), or at `least` when
// that is smaller, and spans trunc(size * zoom).
void CentreSpan(int client, int size, float zoom, int least, LONG& begin, LONG& end);

// The picture rectangle of a w x h picture at `zoom` centred in a client of
// cw x ch; a picture larger than the client starts at 0 and overhangs.
CRect CentreImage(int w, int h, float zoom, int cw, int ch);

// The questions the document view asks while it scrolls a preview:
// the picture rectangle moved right and down by the parts scrolled off
// the left and top; the client rectangle moved the same way (the visible
// part in the displayed picture's coordinates); the displayed picture's
// size at the origin.
CRect UnscrolledImageRect(const CRect& image);
CRect VisibleImageRect(const CRect& client, const CRect& image);
CRect ImageExtent(const CRect& image);

// The picture rectangle scrolled to `pos` along bar 0 (horizontal) or 1
// (vertical), its size kept; other bars leave it as it is.
CRect ScrollImage(const CRect& image, int bar, int pos);

// The picture pixel under a client point, x from the left column and y
// from the top row, each truncated and kept inside the w x h picture;
// false when the point lies outside the picture rectangle (its right and
// bottom edges excluded) or nothing is shown.
bool PickImagePixel(const CRect& image, float zoom, int w, int h, CPoint mouse, int& x, int& yFromTop);

// The client box of a brush circle of `radius` picture pixels centred on
// the mouse: its corner at the mouse minus radius * zoom, each truncated,
// and a side of trunc(2 * radius * zoom).
CRect BrushBox(CPoint mouse, int radius, float zoom);

// The point moved into the rectangle (edges included).
CPoint ClampIntoRect(CPoint point, const CRect& rect);

// Where a preview control keeps its picture: the zoom and the picture
// rectangle, placed by the rule above and answering the view's questions.
// The effect preview and the doodle canvas share it.
class CPreviewPlacement {
public:
    // zoom 0 or less fits a w x h picture to the client (never enlarging); a
    // client too small to fit into keeps the zoom there was. Centres.
    void Place(float zoom, int w, int h, const CRect& client);
    // Only the zoom, for a control without a picture yet.
    void SetZoom(float zoom) { m_zoom = zoom; }
    float GetZoom() const { return m_zoom; }
    const CRect& GetRect() const { return m_imageRect; }
    CRect Unscrolled() const { return UnscrolledImageRect(m_imageRect); }
    CRect Visible(const CRect& client) const { return VisibleImageRect(client, m_imageRect); }
    CRect Extent() const { return ImageExtent(m_imageRect); }
    void Scroll(int bar, int pos) { m_imageRect = ScrollImage(m_imageRect, bar, pos); }

private:
    float m_zoom = 0.0f;
    CRect m_imageRect;
};
