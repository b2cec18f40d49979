/*
 * Keeps one memory context and rebuilds it only when the requested size changes or Drop has run.
 */
#include "ClientMemory.h"

CDC* CClientMemory::Prepare(CDC& target, CSize size)
{
    if (m_ready && size == m_size) return &m_dc;
    Drop();
    if (size.cx <= 0 || size.cy <= 0) return nullptr;
    if (!m_dc.CreateCompatibleDC(&target) || !m_bitmap.CreateCompatibleBitmap(&target, size.cx, size.cy)) {
        Drop();
        return nullptr;
    }
    m_dc.SelectObject(&m_bitmap);
    m_size = size;
    m_ready = true;
    return &m_dc;
}

void CClientMemory::Drop()
{
    // The context goes first, since GDI won't delete a bitmap still selected into one.
    m_dc.DeleteDC();
    m_bitmap.DeleteObject();
    m_ready = false;
}
