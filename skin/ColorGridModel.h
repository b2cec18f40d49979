// The colour grid pop-up without its window: the forty named colours, the
// entry numbers (cells 0 .. count - 1 in rows, -3 the default box, -2 the
// custom box, -1 none), where each cell lies, and where the arrow keys take
// the hot entry.
#pragma once

#include "framework/Afx.h"

struct NamedColor {
    COLORREF color;
    const wchar_t* name;
};

constexpr int kGridColorCount = 40;
extern const NamedColor kGridColors[kGridColorCount];

enum GridEntry { kGridDefaultBox = -3, kGridCustomBox = -2, kGridNone = -1 };
enum class GridKey { Up, Down, Left, Right };

class CColorGridModel {
public:
    CColorGridModel(int count, int columns, bool hasDefaultBox, bool hasCustomBox);

    int Count() const { return m_count; }
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    // A cell's row and column; the boxes answer their own number for both.
    int RowOf(int entry) const { return entry < 0 ? entry : entry / m_columns; }
    int ColumnOf(int entry) const { return entry < 0 ? entry : entry % m_columns; }
    // The entry of a row and column: a cell inside the grid, a box given as
    // -3 or -2 when it exists, else none.
    int EntryAt(int row, int column) const;
    // Where an arrow key takes the hot entry.
    int Move(int hot, GridKey key) const;
    // A cell's rectangle for the cell size and margin; the default box, when
    // there is one, is defaultHeight high above the cells.
    CRect CellRect(int entry, int cellSize, int margin, int defaultHeight) const;

private:
    int First() const { return 0; }
    int Last() const { return m_count - 1; }
    // The entry after the last row or cell: the custom box, else the default box, else the first cell.
    int PastTheEnd() const;
    // The entry before the first row or cell: the default box, else the custom box, else the last cell.
    int BeforeTheStart() const;

    int m_count, m_columns, m_rows;
    bool m_default, m_custom;
};
