#include "StrokeHistory.h"

#include <algorithm>
#include <cstring>

void StrokeHistory::Reset(const std::vector<StrokePlane>& planes)
{
    m_planes.clear();
    for (const StrokePlane& plane : planes)
        if (plane.bits && plane.width > 0 && plane.height > 0) m_planes.push_back(plane);
    m_settled.assign(m_planes.size(), {});
    m_settledPlanes = m_planes;
    for (size_t i = 0; i < m_planes.size(); ++i) {
        const StrokePlane& plane = m_planes[i];
        m_settled[i].assign(plane.bits, plane.bits + size_t(plane.width) * size_t(plane.height));
        m_settledPlanes[i].bits = m_settled[i].data();
    }
    m_touched = StrokeBox();
    m_strokes.clear();
    m_done = 0;
}

void StrokeHistory::Touch(const StrokeBox& box)
{
    if (box.Empty()) return;
    if (m_touched.Empty()) {
        m_touched = box;
        return;
    }
    m_touched.left = std::min(m_touched.left, box.left);
    m_touched.top = std::min(m_touched.top, box.top);
    m_touched.right = std::max(m_touched.right, box.right);
    m_touched.bottom = std::max(m_touched.bottom, box.bottom);
}

void StrokeHistory::EndStroke()
{
    const StrokeBox box = m_touched;
    m_touched = StrokeBox();
    if (box.Empty() || m_planes.empty()) return;
    Stroke stroke;
    stroke.box = box;
    Gather(m_planes, box, stroke.after);
    // Off every plane: nothing changed, and no step to take back.
    if (stroke.after.empty()) return;
    Gather(m_settledPlanes, box, stroke.before);
    Scatter(stroke.after, box, m_settledPlanes);
    m_strokes.resize(m_done);
    m_strokes.push_back(std::move(stroke));
    m_done = m_strokes.size();
}

bool StrokeHistory::Undo()
{
    if (m_done == 0) return false;
    const Stroke& stroke = m_strokes[--m_done];
    Scatter(stroke.before, stroke.box, m_planes);
    Scatter(stroke.before, stroke.box, m_settledPlanes);
    return true;
}

bool StrokeHistory::Redo()
{
    if (m_done == m_strokes.size()) return false;
    const Stroke& stroke = m_strokes[m_done++];
    Scatter(stroke.after, stroke.box, m_planes);
    Scatter(stroke.after, stroke.box, m_settledPlanes);
    return true;
}

StrokeBox StrokeHistory::Clip(const StrokeBox& box, const StrokePlane& plane)
{
    return StrokeBox{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, plane.width),
                     std::min(box.bottom, plane.height)};
}

void StrokeHistory::Gather(const std::vector<StrokePlane>& planes, const StrokeBox& box, std::vector<uint8_t>& out) const
{
    for (const StrokePlane& plane : planes) {
        const StrokeBox part = Clip(box, plane);
        if (part.Empty()) continue;
        for (int y = part.top; y < part.bottom; ++y) {
            const uint8_t* row = plane.bits + size_t(y) * size_t(plane.width);
            out.insert(out.end(), row + part.left, row + part.right);
        }
    }
}

void StrokeHistory::Scatter(const std::vector<uint8_t>& from, const StrokeBox& box,
                            const std::vector<StrokePlane>& planes) const
{
    size_t at = 0;
    for (const StrokePlane& plane : planes) {
        const StrokeBox part = Clip(box, plane);
        if (part.Empty()) continue;
        const size_t span = size_t(part.right - part.left);
        for (int y = part.top; y < part.bottom; ++y) {
            std::memcpy(plane.bits + size_t(y) * size_t(plane.width) + part.left, from.data() + at, span);
            at += span;
        }
    }
}
