// The strokes of a brush canvas taken back and brought back one at a time.
// A stroke changes planes of cells (alpha planes, colour pixels). The
// history cuts every plane into tiles of kStrokeTile x kStrokeTile cells
// and, the first time a stroke touches a tile, keeps the tile's bytes as
// they were; taking the stroke back swaps the kept bytes with the plane's,
// so the history then holds the stroke's own bytes for bringing it back.
// Memory: the tiles the strokes touched, never more than the budget; past
// it the oldest strokes are forgotten. Without memory for a tile the
// history forgets every stroke, the one under way too, and the planes are
// left as painted: the picture never depends on the history.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// One plane: `height` rows of `width` cells of `cellBytes` bytes, rows
// `stride` bytes apart (0: packed), not owned.
struct StrokePlane {
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int cellBytes = 1;
    size_t stride = 0;
    size_t RowBytes() const { return stride ? stride : size_t(width) * size_t(cellBytes); }
};

// A box of plane cells, right and bottom excluded.
struct StrokeBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
};

const int kStrokeTile = 64;
const size_t kStrokeBudgetMax = size_t(256) << 20;

// The budget of one canvas's history on a machine with this much memory:
// an eighth of it, at most kStrokeBudgetMax.
size_t StrokeBudget(uint64_t physicalBytes);

class StrokeHistory {
public:
    // Where tile bytes come from; throws std::bad_alloc without memory.
    using TileSource = std::function<std::unique_ptr<uint8_t[]>(size_t bytes)>;

    explicit StrokeHistory(size_t budget = kStrokeBudgetMax);
    // Starts afresh over the planes as they stand now; no strokes.
    void Reset(const std::vector<StrokePlane>& planes);
    // The planes' bytes moved to new buffers of the same shapes (a copy
    // took their place): the strokes follow them. Planes of other shapes
    // start afresh, as Reset.
    void Follow(const std::vector<StrokePlane>& planes);
    // The stroke under way is about to change the box (in every plane;
    // clipped to each): its tiles not kept yet for this stroke are kept.
    void Touch(const StrokeBox& box);
    // The plane made equal to `to` (packed rows of its size; null: every
    // byte `fill`): only the tiles that differ are touched and written, so
    // the stroke keeps what changed, not the whole plane. The plane is
    // written whether or not the history can keep its tiles.
    void Restore(const StrokePlane& plane, const uint8_t* to, uint8_t fill);
    // The stroke is over: kept when it touched any plane.
    void EndStroke();
    // False when there is no stroke to take back or bring back. A stroke
    // under way ends first.
    bool Undo();
    bool Redo();
    size_t Done() const { return m_done; }
    size_t Kept() const { return m_strokes.size(); }
    // What the kept strokes and the one under way hold.
    size_t Bytes() const { return m_bytes; }
    size_t Budget() const { return m_budget; }
    void SetTileSource(TileSource source) { m_source = std::move(source); }

private:
    struct Tile {
        size_t plane;
        StrokeBox box;
        std::unique_ptr<uint8_t[]> bytes;
    };
    struct Stroke {
        std::vector<Tile> tiles;
        size_t bytes = 0;
    };
    // What a tile costs the budget: its bytes and its record.
    static size_t TileCost(const StrokePlane& plane, const StrokeBox& box);
    static StrokeBox TileBox(const StrokePlane& plane, int column, int row);
    void Keep(size_t plane, int column, int row);
    // Forgets the oldest strokes until the budget holds; false when the
    // stroke under way alone is past it.
    bool FitBudget();
    void ForgetAll();
    void Swap(const Stroke& stroke) const;

    size_t m_budget;
    TileSource m_source;
    std::vector<StrokePlane> m_planes;
    // For each plane and tile, the serial of the last stroke that kept it.
    std::vector<std::vector<uint32_t>> m_marks;
    uint32_t m_serial = 0;
    bool m_underWay = false;
    // The stroke under way could not be kept: it goes on unrecorded.
    bool m_lost = false;
    Stroke m_current;
    std::deque<Stroke> m_strokes;
    size_t m_done = 0;
    size_t m_bytes = 0;
};
