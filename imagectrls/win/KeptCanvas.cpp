/*
 * Creates a memory DC and its bitmap on demand and holds both until Drop.
 */
#include "KeptCanvas.h"

CDC* CKeptCanvas::Prepare(CDC& paintDC, CSize size)
{
    // The size is not compared with the kept one, so an owner that resizes must call Drop first.
    if (m_dc.m_hDC) return &m_dc;
    if (size.cx <= 0 || size.cy <= 0) return nullptr;
    if (!m_dc.CreateCompatibleDC(&paintDC)) return nullptr;
    if (!m_bitmap.CreateCompatibleBitmap(&paintDC, size.cx, size.cy)) {
        m_dc.DeleteDC();
        return nullptr;
    }
    m_oldBitmap = ::SelectObject(m_dc.m_hDC, m_bitmap.m_hObject);
    m_size = size;
    return &m_dc;
}

void CKeptCanvas::Present(CDC& target) const
{
    if (m_dc.m_hDC) ::BitBlt(target.m_hDC, 0, 0, m_size.cx, m_size.cy, m_dc.m_hDC, 0, 0, SRCCOPY);
}

void CKeptCanvas::Drop()
{
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    if (m_dc.m_hDC) {
        ::SelectObject(m_dc.m_hDC, m_oldBitmap);
        m_dc.DeleteDC();
    }
    m_bitmap.DeleteObject();
    m_oldBitmap = nullptr;
    m_size = CSize();
}
