/*
 * Sets up memory contexts to stand in for a target: the mapping is copied over, rectangles are
 * converted or widened to whole pixels, or a CDC borrows the target's handles. ShareHandles and
 * UnshareHandles must be called in pairs.
 */
#include "OffscreenSupport.h"

#include <cstdlib>

void CopyMapping(HDC from, HDC to, POINT deviceOrigin)
{
    const int mode = ::GetMapMode(from);
    ::SetMapMode(to, mode);
    if (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) {
        // Window extents first: the isotropic mode adjusts the viewport to them.
        SIZE window = {}, viewport = {};
        ::GetWindowExtEx(from, &window);
        ::GetViewportExtEx(from, &viewport);
        ::SetWindowExtEx(to, window.cx, window.cy, nullptr);
        ::SetViewportExtEx(to, viewport.cx, viewport.cy, nullptr);
    }
    // With a viewport origin of 5 and a deviceOrigin of 20, `to` gets -15, so device point 20
    // becomes 0.
    POINT org = {};
    ::GetWindowOrgEx(from, &org);
    ::SetWindowOrgEx(to, org.x, org.y, nullptr);
    ::GetViewportOrgEx(from, &org);
    ::SetViewportOrgEx(to, org.x - deviceOrigin.x, org.y - deviceOrigin.y, nullptr);
}

CRect LogicalToDevice(HDC dc, const RECT& logical)
{
    CRect device(logical);
    ::LPtoDP(dc, reinterpret_cast<POINT*>(&device), 2);
    device.NormalizeRect();
    return device;
}

CRect GrowByDevicePixels(HDC dc, CRect rect, int pixels)
{
    if (::GetMapMode(dc) == MM_TEXT) return rect;
    // Two points are converted so that the origins cancel out; the differences may be negative
    // where an axis is flipped.
    POINT span[2] = {{0, 0}, {pixels, pixels}};
    ::DPtoLP(dc, span, 2);
    rect.InflateRect(std::abs(span[1].x - span[0].x), std::abs(span[1].y - span[0].y));
    return rect;
}

void ShareHandles(CDC& self, const CDC& target)
{
    self.m_hDC = target.m_hDC;
    self.m_hAttribDC = target.m_hAttribDC;
    self.m_bPrinting = target.m_bPrinting;
}

void UnshareHandles(CDC& self)
{
    // Must precede Detach, while the handle is still there to select into.
    self.RestoreOriginalObjects();
    self.Detach();
}
