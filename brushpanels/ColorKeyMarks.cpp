/*
 * Allocates a zeroed int map sized to the area VisitArea gives for a picture, and tells whether
 * another picture's area has that same size.
 */
#include "ColorKeyMarks.h"

#include "effects/PixelLoop.h"

#include <new>

bool CColorKeyMarks::Make(const CDibImage& picture)
{
    // Dropped before any check, so a failed call leaves no old cells behind.
    m_cells.reset();
    m_width = m_height = 0;
    if (!picture.IsValid()) return false;
    const EffectArea area = VisitArea(picture);
    const size_t cells = size_t(area.Width()) * size_t(area.Height());
    if (cells == 0) return false;
    m_cells.reset(new (std::nothrow) int[cells]());
    if (!m_cells) return false;
    m_width = area.Width();
    m_height = area.Height();
    return true;
}

bool CColorKeyMarks::Fits(const CDibImage& picture) const
{
    if (!m_cells || !picture.IsValid()) return false;
    const EffectArea area = VisitArea(picture);
    return area.Width() == m_width && area.Height() == m_height;
}
