// Driving a skinned frame's non-client area as the system does: mouse
// messages at screen points over its caption buttons and caption, and its
// pixels read back in window coordinates.
#pragma once

#include "SkinTestApp.h"
#include "win/TestWindow.h"

#include "skin/win/CaptionSkin.h"

namespace skintest {

class FrameDriver {
public:
    FrameDriver(CWnd& frame, const CCaptionSkin& caption) : m_frame(frame), m_caption(caption) {}

    // Screen point at the centre of a caption button's place.
    CPoint ButtonPoint(int id) const { return ToScreen(m_caption.Buttons()[id].rect.CenterPoint()); }
    // Screen point on the caption, `fromLeft` pixels in from the left
    // border, halfway down.
    CPoint CaptionPoint(int fromLeft) const;
    CPoint ToScreen(CPoint window) const;

    // Sends a non-client mouse message as the system would, with the
    // system's own hit test for the point.
    void Send(UINT message, CPoint screen) const;

    // 0xRRGGBB at a window point, and at the centre of a button's place.
    uint32_t Pixel(CPoint window) const;
    uint32_t ButtonPixel(int id) const { return Pixel(m_caption.Buttons()[id].rect.CenterPoint()); }
    // Points of the bands: the middle of the left border, the caption left
    // of its text.
    CPoint LeftBorderPoint() const;
    CPoint CaptionPicturePoint() const;

private:
    CWnd& m_frame;
    const CCaptionSkin& m_caption;
};

}  // namespace skintest
