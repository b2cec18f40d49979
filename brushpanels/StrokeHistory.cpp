/*
 * Tiles are copied before they change and gather in the current stroke, which EndStroke moves to
 * the end of a queue. The first m_done strokes of the queue stand in the planes, the rest have
 * been taken back; Undo and Redo move that border by one and swap bytes. A caller must therefore
 * call Touch before it writes and EndStroke when the stroke is over. Planes are known by their
 * index in the list, so tiles stay valid while the shapes and the order do.
 */
#include "StrokeHistory.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Rounds up, so a partial tile counts: 64 cells make 1 tile, 65 make 2.
int TilesAcross(int cells) { return (cells + kStrokeTile - 1) / kStrokeTile; }

uint8_t* Row(const StrokePlane& plane, int y, int x)
{
    return plane.bits + size_t(y) * plane.RowBytes() + size_t(x) * size_t(plane.cellBytes);
}

size_t SpanBytes(const StrokePlane& plane, const StrokeBox& box)
{
    return size_t(box.right - box.left) * size_t(plane.cellBytes);
}

std::unique_ptr<uint8_t[]> NewTile(size_t bytes) { return std::unique_ptr<uint8_t[]>(new uint8_t[bytes]); }

}  // namespace

// 1 GB gives 128 MB; from 2 GB on the limit holds. The smaller value is taken before the cast, so
// it fits a 32-bit size_t.
size_t StrokeBudget(uint64_t physicalBytes)
{
    return size_t(std::min<uint64_t>(physicalBytes / 8, kStrokeBudgetMax));
}

StrokeHistory::StrokeHistory(size_t budget) : m_budget(budget), m_source(NewTile) {}

void StrokeHistory::Reset(const std::vector<StrokePlane>& planes)
{
    ForgetAll();
    m_lost = false;
    m_underWay = false;
    try {
        m_planes = planes;
        m_marks.assign(planes.size(), {});
        for (size_t i = 0; i < planes.size(); ++i) {
            const StrokePlane& plane = planes[i];
            // A plane without cells keeps an empty mark list, which Touch takes as a sign to skip
            // it.
            if (plane.bits && plane.width > 0 && plane.height > 0 && plane.cellBytes > 0)
                m_marks[i].assign(size_t(TilesAcross(plane.width)) * size_t(TilesAcross(plane.height)), 0);
        }
    } catch (const std::bad_alloc&) {
        // No marks, no planes: the strokes go on unrecorded.
        m_planes.clear();
        m_marks.clear();
    }
}

void StrokeHistory::Follow(const std::vector<StrokePlane>& planes)
{
    auto sameShape = [](const StrokePlane& a, const StrokePlane& b) {
        // Row lengths are compared as they work out, so a stride of 0 equals the packed length
        // written out. Of the pointers only their being null or not counts, since new buffers are
        // the point of the call.
        return a.width == b.width && a.height == b.height && a.cellBytes == b.cellBytes &&
               a.RowBytes() == b.RowBytes() && !a.bits == !b.bits;
    };
    if (planes.size() != m_planes.size() || !std::equal(planes.begin(), planes.end(), m_planes.begin(), sameShape)) {
        Reset(planes);
        return;
    }
    std::copy(planes.begin(), planes.end(), m_planes.begin());
}

StrokeBox StrokeHistory::TileBox(const StrokePlane& plane, int column, int row)
{
    // The last tiles are cut to the plane: at width 100, column 1 spans 64 to 100.
    return StrokeBox{column * kStrokeTile, row * kStrokeTile, std::min((column + 1) * kStrokeTile, plane.width),
                     std::min((row + 1) * kStrokeTile, plane.height)};
}

size_t StrokeHistory::TileCost(const StrokePlane& plane, const StrokeBox& box)
{
    return SpanBytes(plane, box) * size_t(box.bottom - box.top) + sizeof(Tile);
}

void StrokeHistory::Touch(const StrokeBox& box)
{
    if (box.Empty() || m_lost) return;
    if (!m_underWay) {
        // The strokes taken back can no longer come back over what changes now.
        while (m_strokes.size() > m_done) {
            m_bytes -= m_strokes.back().bytes;
            m_strokes.pop_back();
        }
        m_underWay = true;
        // A new serial makes the marks of earlier strokes stale without clearing them. Zero means
        // never kept, so when the counter wraps the marks are cleared and it starts again at 1.
        if (++m_serial == 0) {
            for (std::vector<uint32_t>& marks : m_marks) std::fill(marks.begin(), marks.end(), 0);
            m_serial = 1;
        }
    }
    for (size_t i = 0; i < m_planes.size(); ++i) {
        const StrokePlane& plane = m_planes[i];
        if (m_marks[i].empty()) continue;
        const int left = std::max(box.left, 0), top = std::max(box.top, 0);
        const int right = std::min(box.right, plane.width), bottom = std::min(box.bottom, plane.height);
        if (right <= left || bottom <= top) continue;
        // The excluded end is stepped back by one: a box ending at 64 stays in tile 0, one ending
        // at 65 reaches tile 1.
        for (int row = top / kStrokeTile; row <= (bottom - 1) / kStrokeTile; ++row)
            for (int column = left / kStrokeTile; column <= (right - 1) / kStrokeTile; ++column) {
                Keep(i, column, row);
                if (m_lost) return;
            }
    }
}

void StrokeHistory::Keep(size_t index, int column, int row)
{
    const StrokePlane& plane = m_planes[index];
    uint32_t& mark = m_marks[index][size_t(row) * size_t(TilesAcross(plane.width)) + size_t(column)];
    // A tile is copied once a stroke; a second copy would hold cells this stroke has already
    // painted.
    if (mark == m_serial) return;
    const StrokeBox box = TileBox(plane, column, row);
    const size_t cost = TileCost(plane, box);
    try {
        // The cost less the record is the plain byte count. Rows are packed in the tile, without
        // the plane's stride.
        Tile tile{index, box, m_source(cost - sizeof(Tile))};
        const size_t span = SpanBytes(plane, box);
        for (int y = box.top; y < box.bottom; ++y)
            std::memcpy(tile.bytes.get() + size_t(y - box.top) * span, Row(plane, y, box.left), span);
        m_current.tiles.push_back(std::move(tile));
    } catch (const std::bad_alloc&) {
        ForgetAll();
        m_lost = true;
        return;
    }
    // Marked once the copy is stored, so a mark of this serial stands for a tile that the stroke
    // holds.
    mark = m_serial;
    m_current.bytes += cost;
    m_bytes += cost;
    if (!FitBudget()) {
        ForgetAll();
        m_lost = true;
    }
}

void StrokeHistory::Restore(const StrokePlane& plane, const uint8_t* to, uint8_t fill)
{
    if (!plane.bits || plane.width <= 0 || plane.height <= 0 || plane.cellBytes <= 0) return;
    const size_t packed = size_t(plane.width) * size_t(plane.cellBytes);
    for (int row = 0; row < TilesAcross(plane.height); ++row)
        for (int column = 0; column < TilesAcross(plane.width); ++column) {
            const StrokeBox box = TileBox(plane, column, row);
            const size_t span = SpanBytes(plane, box);
            const size_t at = size_t(box.left) * size_t(plane.cellBytes);
            auto same = [&](int y) {
                const uint8_t* cells = Row(plane, y, box.left);
                if (to) return std::memcmp(cells, to + size_t(y) * packed + at, span) == 0;
                return std::all_of(cells, cells + span, [fill](uint8_t b) { return b == fill; });
            };
            // Stops at the first row that differs; a tile equal throughout is neither kept nor
            // written.
            int y = box.top;
            while (y < box.bottom && same(y)) ++y;
            if (y == box.bottom) continue;
            // Must come before the writing, which would otherwise be kept as the old state. It
            // keeps the box's tiles in the other planes too.
            Touch(box);
            for (y = box.top; y < box.bottom; ++y) {
                uint8_t* cells = Row(plane, y, box.left);
                if (to) std::memcpy(cells, to + size_t(y) * packed + at, span);
                else std::memset(cells, fill, span);
            }
        }
}

bool StrokeHistory::FitBudget()
{
    while (m_bytes > m_budget && !m_strokes.empty()) {
        m_bytes -= m_strokes.front().bytes;
        m_strokes.pop_front();
        // The strokes dropped from the front are done ones: Touch has already removed those taken
        // back, so the count cannot fall below zero.
        --m_done;
    }
    return m_bytes <= m_budget;
}

void StrokeHistory::ForgetAll()
{
    m_strokes.clear();
    m_current = Stroke();
    m_done = 0;
    m_bytes = 0;
}

void StrokeHistory::EndStroke()
{
    m_underWay = false;
    m_lost = false;
    // Undo and Redo pass here with nothing under way, and the strokes taken back must then stay
    // for Redo.
    if (m_current.tiles.empty()) return;
    try {
        m_strokes.push_back(std::move(m_current));
        m_done = m_strokes.size();
    } catch (const std::bad_alloc&) {
        ForgetAll();
    }
    // Moving a stroke leaves its byte count behind, so a fresh one is needed.
    m_current = Stroke();
}

void StrokeHistory::Swap(const Stroke& stroke) const
{
    // A stroke holds a tile once, so the order of the swaps does not matter, and a second Swap
    // reverses the first.
    for (const Tile& tile : stroke.tiles) {
        const StrokePlane& plane = m_planes[tile.plane];
        const size_t span = SpanBytes(plane, tile.box);
        for (int y = tile.box.top; y < tile.box.bottom; ++y) {
            uint8_t* kept = tile.bytes.get() + size_t(y - tile.box.top) * span;
            std::swap_ranges(kept, kept + span, Row(plane, y, tile.box.left));
        }
    }
}

bool StrokeHistory::Undo()
{
    EndStroke();
    if (m_done == 0) return false;
    // With 3 strokes done, index 2 is swapped and 2 remain done; Redo then swaps index 2 again and
    // goes back to 3.
    Swap(m_strokes[--m_done]);
    return true;
}

bool StrokeHistory::Redo()
{
    EndStroke();
    if (m_done == m_strokes.size()) return false;
    Swap(m_strokes[m_done++]);
    return true;
}
