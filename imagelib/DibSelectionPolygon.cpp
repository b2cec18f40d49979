// CDibImage::SelectionAddPolygon: outlines drawn into a scratch plane, the
// outside flooded from the working box's edges, and the rest selected.
#include "DibImage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Scratch bytes over the working box: 0 open, 255 outline, 1 outside.
class Scratch {
public:
    Scratch(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
        : m_x0(x0), m_y0(y0), m_w(x1 - x0 + 1), m_h(y1 - y0 + 1), m_bytes(size_t(m_w * m_h), 0) {}

    bool Inside(int64_t x, int64_t y) const { return x >= m_x0 && x < m_x0 + m_w && y >= m_y0 && y < m_y0 + m_h; }
    BYTE& At(int64_t x, int64_t y) { return m_bytes[size_t((y - m_y0) * m_w + (x - m_x0))]; }
    void Mark(int64_t x, int64_t y) { if (Inside(x, y)) At(x, y) = 255; }

    // The 4-connected region of open bytes around (x, y) becomes outside.
    void FloodOutside(int64_t x, int64_t y)
    {
        if (At(x, y) != 0) return;
        std::vector<std::pair<int64_t, int64_t>> seeds(1, std::make_pair(x, y));
        while (!seeds.empty()) {
            const int64_t sx = seeds.back().first, sy = seeds.back().second;
            seeds.pop_back();
            if (At(sx, sy) != 0) continue;
            int64_t l = sx, r = sx;
            while (l > m_x0 && At(l - 1, sy) == 0) l--;
            while (r < m_x0 + m_w - 1 && At(r + 1, sy) == 0) r++;
            for (int64_t i = l; i <= r; i++) At(i, sy) = 1;
            for (int64_t ny = sy - 1; ny <= sy + 1; ny += 2) {
                if (ny < m_y0 || ny >= m_y0 + m_h) continue;
                for (int64_t i = l; i <= r; i++) {
                    // One seed for each run of open bytes next to the span.
                    if (At(i, ny) == 0 && (i == l || At(i - 1, ny) != 0)) seeds.push_back(std::make_pair(i, ny));
                }
            }
        }
    }

private:
    int64_t m_x0, m_y0, m_w, m_h;
    std::vector<BYTE> m_bytes;
};

// The segment's points, once stepping along x and once along y. Only the steps
// whose own coordinate lies inside the picture are walked: the others would
// be skipped anyway, and far-away ends must not cost time.
void DrawSegment(Scratch& s, const POINT& a, const POINT& b, int64_t w, int64_t h)
{
    if (a.x != b.x) {
        const float slope = float(int64_t(b.y) - a.y) / float(int64_t(b.x) - a.x);
        const int64_t lo = std::max<int64_t>(std::min(a.x, b.x), 0);
        const int64_t hi = std::min<int64_t>(std::max(a.x, b.x), w - 1);
        for (int64_t x = lo; x <= hi; x++) {
            const float y = float(a.y) + float(x - a.x) * slope;
            if (y > -1.0f && y < float(h)) s.Mark(x, int64_t(y));
        }
    }
    if (a.y != b.y) {
        const float slope = float(int64_t(b.x) - a.x) / float(int64_t(b.y) - a.y);
        const int64_t lo = std::max<int64_t>(std::min(a.y, b.y), 0);
        const int64_t hi = std::min<int64_t>(std::max(a.y, b.y), h - 1);
        for (int64_t y = lo; y <= hi; y++) {
            const float x = float(a.x) + float(y - a.y) * slope;
            if (x > -1.0f && x < float(w)) s.Mark(int64_t(x), y);
        }
    }
}

} // namespace

bool CDibImage::SelectionAddPolygon(POINT* points, LONG count)
{
    if (!points || count < 3) return false;
    if (!selection && !SelectionCreate()) return false;
    const int64_t w = head.biWidth, h = head.biHeight;
    if (w <= 0 || h <= 0) return true;

    // Working box: every entry, separators included, with a margin of one.
    int64_t xmin = points[0].x, xmax = points[0].x, ymin = points[0].y, ymax = points[0].y;
    for (LONG i = 1; i < count; i++) {
        xmin = std::min<int64_t>(xmin, points[i].x);
        xmax = std::max<int64_t>(xmax, points[i].x);
        ymin = std::min<int64_t>(ymin, points[i].y);
        ymax = std::max<int64_t>(ymax, points[i].y);
    }
    xmin = std::clamp<int64_t>(xmin - 1, 0, w - 1);
    xmax = std::clamp<int64_t>(xmax + 1, 0, w - 1);
    ymin = std::clamp<int64_t>(ymin - 1, 0, h - 1);
    ymax = std::clamp<int64_t>(ymax + 1, 0, h - 1);

    Scratch scratch(xmin, ymin, xmax, ymax);
    LONG start = 0;
    for (LONG i = 0; i < count; i++) {
        if (points[i].x == -1) {
            start = i + 1;
            continue;
        }
        const LONG next = (i + 1 < count && points[i + 1].x != -1) ? i + 1 : start;
        DrawSegment(scratch, points[i], points[next], w, h);
    }

    for (int64_t x = xmin; x <= xmax; x++) scratch.FloodOutside(x, ymin);
    for (int64_t y = ymin; y <= ymax; y++) scratch.FloodOutside(xmax, y);
    for (int64_t x = xmax; x >= xmin; x--) scratch.FloodOutside(x, ymax);
    for (int64_t y = ymax; y >= ymin; y--) scratch.FloodOutside(xmin, y);

    for (int64_t y = ymin; y <= ymax; y++)
        for (int64_t x = xmin; x <= xmax; x++)
            if (scratch.At(x, y) != 1) selection[y * w + x] = 255;

    // The box takes in the working box, top and right exclusive.
    RECT& box = info.selectionBox;
    box.top = LONG(std::max<int64_t>(box.top, ymax + 1));
    box.left = LONG(std::min<int64_t>(box.left, xmin));
    box.right = LONG(std::max<int64_t>(box.right, xmax + 1));
    box.bottom = LONG(std::min<int64_t>(box.bottom, ymin));
    return true;
}
