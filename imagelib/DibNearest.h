// Nearest palette entry for many colours at once: the same answer as
// CDibImage::GetNearestIndex (smallest squared distance, lowest index on a
// tie), found among a few candidates per cell of the colour cube.
#pragma once

#include "WinTypes.h"

#include <cstdint>
#include <vector>

class NearestPalette {
public:
    // Scans entries 0 to n - 1 of pal (n at most 256).
    NearestPalette(const RGBQUAD* pal, unsigned n);

    BYTE Find(int r, int g, int b)
    {
        const unsigned cell = unsigned(r >> kCellShift) << (2 * kAxisBits) | unsigned(g >> kCellShift) << kAxisBits |
                              unsigned(b >> kCellShift);
        if (m_start[cell] < 0) Build(cell);
        const Candidate* c = m_pool.data() + m_start[cell];
        const Candidate* end = c + m_count[cell];
        int best = 1 << 30;
        BYTE answer = 0;
        for (; c != end; ++c) {
            const int dr = c->r - r, dg = c->g - g, db = c->b - b;
            const int d = dr * dr + dg * dg + db * db;
            if (d < best) {
                best = d;
                answer = c->index;
                if (d == 0) break;
            }
        }
        return answer;
    }

    // Cells of 8 x 8 x 8 colours, 32 along each axis.
    static const int kCellShift = 3;
    static const int kAxisBits = 8 - kCellShift;

private:
    struct Candidate { int16_t r, g, b; BYTE index; };

    void Build(unsigned cell);

    std::vector<Candidate> m_entries;
    std::vector<int32_t> m_start;   // per cell: first candidate in m_pool, -1 until built
    std::vector<uint16_t> m_count;
    std::vector<Candidate> m_pool;
};
