/*
 * Keeps one off-screen bitmap between paints. Prepare comes first and CopyTo last; with an
 * unchanged size the old pixels are still there, so the caller must paint over all of them.
 */
#include "ControlMemoryDC.h"

CDC* CControlMemoryDC::Prepare(CDC& target, CSize size)
{
    if (size.cx <= 0 || size.cy <= 0) return nullptr;
    if (m_dc.m_hDC && size == m_size) return &m_dc;
    // The context goes first, because a bitmap cannot be deleted while it is selected into one.
    m_dc.DeleteDC();
    m_bitmap.DeleteObject();
    m_size = CSize(0, 0);
    if (!m_dc.CreateCompatibleDC(&target) || !m_bitmap.CreateCompatibleBitmap(&target, size.cx, size.cy)) {
        m_dc.DeleteDC();
        m_bitmap.DeleteObject();
        return nullptr;
    }
    m_dc.SelectObject(&m_bitmap);
    m_size = size;
    return &m_dc;
}

void CControlMemoryDC::CopyTo(CDC& target) const
{
    if (m_dc.m_hDC) ::BitBlt(target.m_hDC, 0, 0, m_size.cx, m_size.cy, m_dc.m_hDC, 0, 0, SRCCOPY);
}
