// NearestPalette: candidate lists per cell of the colour cube, built when a
// cell is first asked for.
#include "DibNearest.h"

#include <algorithm>
#include <cstdlib>

namespace {

const int kCellSide = 1 << NearestPalette::kCellShift;

// Distance along one axis from v to the levels of a cell starting at lo:
// nearest (0 inside) and farthest.
int Near(int v, int lo) { return v < lo ? lo - v : v > lo + kCellSide - 1 ? v - lo - kCellSide + 1 : 0; }
int Far(int v, int lo) { return std::max(std::abs(v - lo), std::abs(v - lo - kCellSide + 1)); }

} // namespace

NearestPalette::NearestPalette(const RGBQUAD* pal, unsigned n)
    : m_start(kCells, -1), m_count(kCells, 0)
{
    for (unsigned i = 0; i < n && i < 256; i++) {
        Candidate c = {pal[i].rgbRed, pal[i].rgbGreen, pal[i].rgbBlue, BYTE(i)};
        m_entries.push_back(c);
    }
}

// An entry can be nearest to some colour of the cell only when its nearest
// point of the cell is no farther than the farthest point of the entry that
// is best in the worst case; ties stay in, in index order.
void NearestPalette::Build(unsigned cell)
{
    const unsigned axis = (1u << kAxisBits) - 1;
    const int r0 = int(cell >> (2 * kAxisBits)) * kCellSide, g0 = int((cell >> kAxisBits) & axis) * kCellSide,
              b0 = int(cell & axis) * kCellSide;
    int bound = 1 << 30;
    for (const Candidate& e : m_entries) {
        const int fr = Far(e.r, r0), fg = Far(e.g, g0), fb = Far(e.b, b0);
        bound = std::min(bound, fr * fr + fg * fg + fb * fb);
    }
    m_start[cell] = int32_t(m_pool.size());
    for (const Candidate& e : m_entries) {
        const int nr = Near(e.r, r0), ng = Near(e.g, g0), nb = Near(e.b, b0);
        if (nr * nr + ng * ng + nb * nb <= bound) m_pool.push_back(e);
    }
    m_count[cell] = uint16_t(m_pool.size() - size_t(m_start[cell]));
}
