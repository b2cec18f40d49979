/*
 * Converts between a slider's position and the place of its marker in the client area. Every
 * change of position goes through SetPos, which keeps it within the range.
 */
#include "MarkerSliderGeometry.h"

#include <algorithm>
#include <cstdint>

void CMarkerSliderModel::SetRange(int minimum, int maximum)
{
    m_min = std::min(minimum, maximum);
    m_max = std::max(minimum, maximum);
    // The old position may lie outside the new range.
    SetPos(m_pos);
}

void CMarkerSliderModel::SetPos(int pos) { m_pos = std::clamp(pos, m_min, m_max); }

// At least 1, so Marker can divide by it.
int CMarkerSliderModel::Range() const { return int(std::max<int64_t>(int64_t(m_max) - m_min, 1)); }

CRect CMarkerSliderModel::Bar(const CRect& client)
{
    const int h = client.Height();
    // Inset by half a marker's width at each end, so the marker is centred on the bar's ends.
    return CRect(client.left + h / 4, client.top, client.right - h / 4, client.bottom - h / 2);
}

CRect CMarkerSliderModel::Marker(const CRect& client) const
{
    const int h = client.Height();
    // For a client 220 x 40 and range 0..100, position 50 gives x 100, centred at 110.
    const int64_t along = (int64_t(m_pos) - m_min) * Bar(client).Width() / Range();
    const LONG x = LONG(along + client.left);
    return CRect(x, client.top + h / 2, x + h / 2, client.bottom);
}

bool CMarkerSliderModel::Press(CPoint point, const CRect& client)
{
    const CRect bar = Bar(client);
    if (bar.PtInRect(point)) return true;
    if (point.x >= bar.right) SetPos(int(std::min<int64_t>(int64_t(m_pos) + m_page, m_max)));
    else if (point.x < bar.left) SetPos(int(std::max<int64_t>(int64_t(m_pos) - m_page, m_min)));
    return false;
}

void CMarkerSliderModel::DragTo(int x, const CRect& client)
{
    const int h = client.Height();
    const int64_t width = std::max(client.Width() - h / 2, 1);
    // The reverse of Marker: x 110 there gives 50 again.
    const int64_t pos = m_min + (int64_t(x) - client.left - h / 4) * Range() / width;
    SetPos(int(std::clamp<int64_t>(pos, m_min, m_max)));
}
