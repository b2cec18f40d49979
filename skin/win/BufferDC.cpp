/*
 * Sends drawing either to a bitmap or straight to the target, a choice the constructor makes once
 * and the destructor reads back from m_bBuffering to know how to finish.
 */
#include "BufferDC.h"

#include "OffscreenSupport.h"

CBufferDC::CBufferDC(CDC* target, const RECT& rect) : m_pTarget(target), m_rect(rect)
{
    if (!target || !target->m_hDC) return;
    m_bBuffering = !target->IsPrinting() && StartBuffer();
    if (!m_bBuffering) ShareHandles(*this, *target);
    FillSolidRect(&m_rect, ::GetBkColor(target->m_hAttribDC));
}

bool CBufferDC::StartBuffer()
{
    const CRect device = LogicalToDevice(m_pTarget->m_hAttribDC, m_rect);
    if (device.IsRectEmpty() || !CreateCompatibleDC(m_pTarget)) return false;
    if (!m_bitmap.CreateCompatibleBitmap(m_pTarget, device.Width(), device.Height())) {
        // The half-made context has to go first, as the constructor then borrows the target's
        // handles in its place.
        DeleteDC();
        return false;
    }
    m_hPrevBitmap = ::SelectObject(m_hDC, m_bitmap.GetSafeHandle());
    CopyMapping(m_pTarget->m_hAttribDC, m_hDC, device.TopLeft());
    return true;
}

CBufferDC::~CBufferDC()
{
    if (!m_hDC) return;
    if (!m_bBuffering) {
        // Borrowed handles belong to the target and must not reach the base destructor's delete.
        UnshareHandles(*this);
        return;
    }
    m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
    RestoreOriginalObjects();
    ::SelectObject(m_hDC, m_hPrevBitmap);
    // The base destructor deletes the memory context, then the bitmap goes.
}
