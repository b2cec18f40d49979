// The strokes of a brush canvas taken back and brought back one at a time.
// A stroke changes byte planes (the mask canvases' alpha planes). The
// history keeps the planes as they stood after the last stroke, and for
// each stroke the box it touched with the bytes there before and after it:
// taking the stroke back writes its bytes from before into the planes,
// bringing it back those from after. A new stroke forgets the strokes
// taken back. Memory: one copy of the planes, and each stroke's box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One plane: `width` bytes a row, rows one after another, not owned.
struct StrokePlane {
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
};

// A box of plane cells, right and bottom excluded.
struct StrokeBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
};

class StrokeHistory {
public:
    // Starts afresh over the planes as they stand now; no strokes.
    void Reset(const std::vector<StrokePlane>& planes);
    // The stroke under way touched the box (in every plane; clipped to each).
    void Touch(const StrokeBox& box);
    // The stroke is over: kept when it touched any plane.
    void EndStroke();
    // False when there is no stroke to take back or bring back.
    bool Undo();
    bool Redo();
    size_t Done() const { return m_done; }
    size_t Kept() const { return m_strokes.size(); }

private:
    struct Stroke {
        StrokeBox box;
        std::vector<uint8_t> before, after;  // the box of each plane in turn
    };
    // Copies the box of every plane from `planes` into `out`, or back.
    void Gather(const std::vector<StrokePlane>& planes, const StrokeBox& box, std::vector<uint8_t>& out) const;
    void Scatter(const std::vector<uint8_t>& from, const StrokeBox& box, const std::vector<StrokePlane>& planes) const;
    static StrokeBox Clip(const StrokeBox& box, const StrokePlane& plane);

    std::vector<StrokePlane> m_planes;
    // The planes after the last stroke, in the same shape.
    std::vector<std::vector<uint8_t>> m_settled;
    std::vector<StrokePlane> m_settledPlanes;
    StrokeBox m_touched;
    std::vector<Stroke> m_strokes;
    size_t m_done = 0;
};
