/*
 * Maps between entry numbers, grid places and pixels for a colour grid, and walks the hot entry
 * with the arrow keys. The constructor fixes the shape, and the methods compute from it without
 * changing it, so the caller keeps the hot entry and passes it in. Cells and the optional boxes
 * form one ring: leaving the cells at either end leads to a box if there is one, else to the
 * opposite end.
 */
#include "ColorGridModel.h"

#include <algorithm>

const NamedColor kGridColors[kGridColorCount] = {
    {0x000000, L"Black"},        {0x002AA5, L"Brown"},          {0x404000, L"Dark Olive Green"},
    {0x005500, L"Dark Green"},   {0x5E0000, L"Dark Teal"},      {0x8B0000, L"Dark blue"},
    {0x82004B, L"Indigo"},       {0x282828, L"Dark grey"},      {0x00008B, L"Dark red"},
    {0x2068FF, L"Orange"},       {0x008B8B, L"Dark yellow"},    {0x009300, L"Green"},
    {0x8E8E38, L"Teal"},         {0xFF0000, L"Blue"},           {0xC07B7B, L"Blue-grey"},
    {0x666666, L"Grey - 40"},    {0x0000FF, L"Red"},            {0x5BADFF, L"Light orange"},
    {0x32CD32, L"Lime"},         {0x71B33C, L"Sea green"},      {0xD4FF7F, L"Aqua"},
    {0xC09E7D, L"Light blue"},   {0x800080, L"Violet"},         {0x7F7F7F, L"Grey - 50"},
    {0xCBC0FF, L"Pink"},         {0x00D7FF, L"Gold"},           {0x00FFFF, L"Yellow"},
    {0x00FF00, L"Bright green"}, {0xD0E040, L"Turquoise"},      {0xFFFFC0, L"Skyblue"},
    {0x480048, L"Plum"},         {0xC0C0C0, L"Light grey"},     {0xE1E4FF, L"Rose"},
    {0x8CB4D2, L"Tan"},          {0xE0FFFF, L"Light yellow"},   {0x98FB98, L"Pale green "},
    {0xEEEEAF, L"Pale turquoise"}, {0x8B8368, L"Pale blue"},    {0xFAE6E6, L"Lavender"},
    {0xFFFFFF, L"White"},
};

CColorGridModel::CColorGridModel(int count, int columns, bool hasDefaultBox, bool hasCustomBox)
    : m_count(std::max(count, 1)), m_columns(std::max(columns, 1)), m_default(hasDefaultBox), m_custom(hasCustomBox)
{
    // Rounds up so that a partly filled last row counts: 40 cells in 7 columns make 6 rows.
    m_rows = (m_count + m_columns - 1) / m_columns;
}

int CColorGridModel::EntryAt(int row, int column) const
{
    // One matching coordinate is enough to name a box. For a box that does not exist the negative
    // number falls through to the range check and gives kGridNone.
    if ((row == kGridDefaultBox || column == kGridDefaultBox) && m_default) return kGridDefaultBox;
    if ((row == kGridCustomBox || column == kGridCustomBox) && m_custom) return kGridCustomBox;
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns) return kGridNone;
    const int entry = row * m_columns + column;
    // The last row may be short, so a place inside the grid can still lie past the last cell.
    return entry < m_count ? entry : kGridNone;
}

int CColorGridModel::PastTheEnd() const { return m_custom ? kGridCustomBox : m_default ? kGridDefaultBox : First(); }

int CColorGridModel::BeforeTheStart() const { return m_default ? kGridDefaultBox : m_custom ? kGridCustomBox : Last(); }

int CColorGridModel::Move(int hot, GridKey key) const
{
    // With no usable hot entry the key acts as if cell 0 were hot, so Right gives cell 1, not cell
    // 0.
    if (hot == kGridNone || hot >= m_count) hot = First();
    const bool forward = key == GridKey::Down || key == GridKey::Right;
    if (hot == kGridDefaultBox) return forward ? First() : (m_custom ? kGridCustomBox : Last());
    if (hot == kGridCustomBox) return forward ? (m_default ? kGridDefaultBox : First()) : Last();
    switch (key) {
    // Leaving by a row does not keep the column: without boxes, Down from the last row goes to
    // cell 0.
    case GridKey::Down: return hot + m_columns < m_count ? hot + m_columns : PastTheEnd();
    case GridKey::Up: return hot - m_columns >= 0 ? hot - m_columns : BeforeTheStart();
    case GridKey::Right: return hot + 1 < m_count ? hot + 1 : PastTheEnd();
    case GridKey::Left: return hot > 0 ? hot - 1 : BeforeTheStart();
    }
    return hot;
}

CRect CColorGridModel::CellRect(int entry, int cellSize, int margin, int defaultHeight) const
{
    const int left = ColumnOf(entry) * cellSize + margin;
    int top = RowOf(entry) * cellSize + margin;
    // With 8 columns, cell size 18 and margin 2, entry 10 (row 1, column 2) starts at (38, 20); a
    // default box 20 high moves it to (38, 42).
    if (m_default) top += defaultHeight + margin;
    return CRect(left, top, left + cellSize, top + cellSize);
}
