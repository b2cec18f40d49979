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
        const unsigned cell = CellOf(r, g, b);
        if (m_start[cell] < 0) Build(cell);
        return Search(cell, r, g, b);
    }

    // The cell of the colour cube a colour lies in, 0 ... kCells - 1.
    static unsigned CellOf(int r, int g, int b)
    {
        return unsigned(r >> kCellShift) << (2 * kAxisBits) | unsigned(g >> kCellShift) << kAxisBits |
               unsigned(b >> kCellShift);
    }

    // Builds every cell whose flag in used (kCells of them) is set, so that
    // FindBuilt may then be called from several threads at once.
    void BuildCells(const std::vector<char>& used)
    {
        for (unsigned cell = 0; cell < kCells && cell < used.size(); cell++)
            if (used[cell] && m_start[cell] < 0) Build(cell);
    }

    // Find for a colour whose cell BuildCells built.
    BYTE FindBuilt(int r, int g, int b) const { return Search(CellOf(r, g, b), r, g, b); }

    // Cells of 8 x 8 x 8 colours, 32 along each axis.
    static const int kCellShift = 3;
    static const int kAxisBits = 8 - kCellShift;
    static const unsigned kCells = 1u << (3 * kAxisBits);

private:
    struct Candidate { int16_t r, g, b; BYTE index; };

    void Build(unsigned cell);

    BYTE Search(unsigned cell, int r, int g, int b) const
    {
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

    std::vector<Candidate> m_entries;
    std::vector<int32_t> m_start;   // per cell: first candidate in m_pool, -1 until built
    std::vector<uint16_t> m_count;
    std::vector<Candidate> m_pool;
};
