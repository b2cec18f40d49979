/*
 * Converts a frame's window coordinates to screen points, sends it non-client messages there and
 * reads its pixels back. Send takes screen points and Pixel takes window points, so the two kinds
 * must not be mixed.
 */
#include "SkinnedFrameHarness.h"

namespace skintest {

CPoint FrameDriver::ToScreen(CPoint window) const
{
    CRect r;
    m_frame.GetWindowRect(&r);
    return window + r.TopLeft();
}

CPoint FrameDriver::CaptionPoint(int fromLeft) const
{
    const int bx = ::GetSystemMetrics(SM_CXFRAME);
    const int y = (::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION)) / 2;
    return ToScreen(CPoint(bx + fromLeft, y));
}

void FrameDriver::Send(UINT message, CPoint screen) const
{
    const LPARAM at = MAKELPARAM(screen.x, screen.y);
    const WPARAM hit = (WPARAM)m_frame.SendMessage(WM_NCHITTEST, 0, at);
    m_frame.SendMessage(message, hit, at);
    testsupport::PumpPending();
}

uint32_t FrameDriver::Pixel(CPoint window) const
{
    const auto canvas = CaptureWindow(m_frame.GetSafeHwnd());
    // A point outside the captured window gives 0xFFFFFFFF, a value no 0xRRGGBB colour can equal.
    if (window.x < 0 || window.y < 0 || window.x >= canvas->Width() || window.y >= canvas->Height()) return 0xFFFFFFFF;
    return canvas->At(window.x, window.y);
}

CPoint FrameDriver::LeftBorderPoint() const
{
    CRect r;
    m_frame.GetWindowRect(&r);
    return CPoint(1, r.Height() / 2);
}

CPoint FrameDriver::CaptionPicturePoint() const
{
    // Subtracting the window's screen origin turns the point back into window coordinates, as
    // Pixel needs.
    return CaptionPoint(3) - ToScreen(CPoint(0, 0));
}

}  // namespace skintest
