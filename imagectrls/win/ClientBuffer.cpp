/*
 * Keeps one bitmap between paints: Prepare must succeed before CopyTo has any effect, and a failed
 * attempt is repeated at the next paint.
 */
#include "ClientBuffer.h"

CDC* CClientBuffer::Prepare(CDC& target, const CRect& client)
{
    if (m_ready) return &m_dc;
    // The context goes first, because a bitmap cannot be deleted while selected into one.
    m_dc.DeleteDC();
    m_bitmap.DeleteObject();
    if (client.IsRectEmpty() || !m_dc.CreateCompatibleDC(&target) ||
        !m_bitmap.CreateCompatibleBitmap(&target, client.Width(), client.Height()))
        return nullptr;
    m_dc.SelectObject(&m_bitmap);
    m_ready = true;
    return &m_dc;
}

void CClientBuffer::CopyTo(CDC& target, const CRect& client)
{
    if (m_ready) target.BitBlt(client.left, client.top, client.Width(), client.Height(), &m_dc, 0, 0, SRCCOPY);
}
