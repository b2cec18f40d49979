#include "MemoryDC.h"

#include "OffscreenSupport.h"

#include <algorithm>

namespace {

// The one off-screen bitmap of every CMemoryDC, kept from one use to the
// next for the whole run (never freed, so no exit-time order matters).
struct SharedBitmap {
    CBitmap bitmap;
    CSize size;
    bool inUse = false;
};

SharedBitmap& Shared()
{
    static SharedBitmap* shared = new SharedBitmap;
    return *shared;
}

// Grows the shared bitmap to at least width x height; never shrinks it in
// either direction, so alternating wide and tall areas do not make it anew
// each time.
bool EnsureSharedSize(CDC* target, int width, int height)
{
    SharedBitmap& s = Shared();
    if (s.bitmap.GetSafeHandle() && s.size.cx >= width && s.size.cy >= height) return true;
    const CSize size(std::max<int>({width, s.size.cx, 1}), std::max<int>({height, s.size.cy, 1}));
    s.bitmap.DeleteObject();
    s.size = CSize(0, 0);
    if (!s.bitmap.CreateCompatibleBitmap(target, size.cx, size.cy)) return false;
    s.size = size;
    return true;
}

}  // namespace

CMemoryDC::CMemoryDC(CDC* target, DWORD rop) : m_pTarget(target), m_rop(rop)
{
    if (!target || !target->m_hDC) return;
    if (!target->IsPrinting() && !Shared().inUse && StartBuffer()) {
        m_mode = Mode::Buffered;
        return;
    }
    ShareHandles(*this, *target);
    m_mode = Mode::Direct;
}

bool CMemoryDC::StartBuffer()
{
    CRect clip;
    m_pTarget->GetClipBox(&clip);
    clip.NormalizeRect();
    const CRect device = LogicalToDevice(m_pTarget->m_hAttribDC, clip);
    if (!EnsureSharedSize(m_pTarget, device.Width(), device.Height())) return false;
    if (!CreateCompatibleDC(m_pTarget)) return false;
    m_hPrevBitmap = ::SelectObject(m_hDC, Shared().bitmap.GetSafeHandle());
    // The bitmap covers the target's clip box: that box's device corner is
    // the bitmap's origin.
    CopyMapping(m_pTarget->m_hAttribDC, m_hDC, device.TopLeft());
    const CRect fill = GrowByDevicePixels(m_hDC, clip, 2);
    FillSolidRect(&fill, ::GetBkColor(m_pTarget->m_hAttribDC));
    ::SetBoundsRect(m_hDC, nullptr, DCB_RESET | DCB_ENABLE);
    Shared().inUse = true;
    return true;
}

CMemoryDC::~CMemoryDC()
{
    if (m_mode == Mode::Direct) {
        UnshareHandles(*this);
        return;
    }
    if (m_mode != Mode::Buffered) return;
    CRect bounds;
    if (::GetBoundsRect(m_hDC, &bounds, DCB_RESET) & DCB_SET) {
        bounds.NormalizeRect();
        CRect clip, area;
        m_pTarget->GetClipBox(&clip);
        clip.NormalizeRect();
        if (area.IntersectRect(&bounds, &clip)) {
            area = GrowByDevicePixels(m_hDC, area, 2);
            m_pTarget->BitBlt(area.left, area.top, area.Width(), area.Height(), this, area.left, area.top, m_rop);
        }
    }
    RestoreOriginalObjects();
    ::SelectObject(m_hDC, m_hPrevBitmap);
    Shared().inUse = false;
}
