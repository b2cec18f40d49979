// The colour-key panel's mark map: one cell per pixel of the area the
// colour-key routines visit in a picture (its selection box, or the whole
// picture), holding the number of the click that made the pixel
// transparent. Made without throwing; a map that could not be made has no
// cells, and the panel's clicks then do nothing.
#pragma once

#include <cstddef>
#include <memory>

class CDibImage;

class CColorKeyMarks {
public:
    // Cells for the area `picture` visits, all 0; false (and no cells) when
    // the picture is empty or memory runs out.
    bool Make(const CDibImage& picture);
    // Whether `picture` visits an area of the map's size, so that the
    // routines address the same pixels in it.
    bool Fits(const CDibImage& picture) const;

    int* Cells() { return m_cells.get(); }
    size_t Count() const { return m_cells ? size_t(m_width) * size_t(m_height) : 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    std::unique_ptr<int[]> m_cells;
    int m_width = 0, m_height = 0;
};
