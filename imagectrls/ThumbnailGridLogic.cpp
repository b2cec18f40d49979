/*
 * Arranges items in a grid and runs a small state machine that selects them with the mouse. Lay
 * sets the column count that the cell lookups rely on, so it has to run before them. Down starts a
 * band, a pending click or an immediate range; Move acts only on a band; Up settles a band or
 * pending click.
 */
#include "ThumbnailGridLogic.h"

#include <algorithm>
#include <cstdlib>

void ThumbnailLayout::Lay(int clientWidth, int clientHeight, int items)
{
    columns = kAcross.Fit(clientWidth);
    const int inner = clientHeight - kDown.margin;
    visibleRows = (inner + kDown.gap) / kDown.Pitch() + (inner % kDown.Pitch() > 0 ? 1 : 0);
    // A row adds one pitch, less the gap missing after the last row: 5 items in 2 columns give 16
    // + 2 * 114 - 18 + 114 = 340.
    const int full = items / columns, partial = items % columns ? 1 : 0;
    contentHeight = items > 0 ? kDown.margin + full * kDown.Pitch() - kDown.gap + partial * kDown.Pitch() : 0;
}

CRect ThumbnailLayout::Cell(int i) const
{
    const int x = kAcross.Start(i % columns), y = kDown.Start(i / columns);
    return CRect(x, y, x + kAcross.cell, y + kDown.cell);
}

CPoint ThumbnailLayout::CellAt(int x, int y, int items) const
{
    const CPoint none(-1, -1);
    if (items <= 0) return none;
    const int column = kAcross.SlotAt(x), row = kDown.SlotAt(y);
    // A column past the last one would otherwise index into the next row.
    if (column < 0 || column > columns || row < 0) return none;
    const CPoint cell(column, row);
    return IndexOf(cell) < items ? cell : none;
}

void ThumbnailLayout::VisibleRange(int p, int& first, int& count) const
{
    const int off = p - kDown.margin;
    first = columns * std::max(0, off / kDown.Pitch());
    // A position partway through a row can show a cut row at both edges, hence one row more. The
    // count is not limited to the number of items.
    count = columns * visibleRows + (off % kDown.Pitch() > 0 ? columns : 0);
}

void ThumbnailSelection::Fit(int items)
{
    if (int(m_sel.size()) != items) m_sel.assign(size_t(std::max(0, items)), 0);
}

void ThumbnailSelection::ClearAll() { std::fill(m_sel.begin(), m_sel.end(), 0); }

void ThumbnailSelection::SelectRange(int from, int to)
{
    if (from > to) std::swap(from, to);
    for (int i = std::max(0, from); i <= to && i < int(m_sel.size()); i++) m_sel[i] = 1;
}

void ThumbnailSelection::SelectAll() { std::fill(m_sel.begin(), m_sel.end(), 1); }

ThumbnailSelection::Press ThumbnailSelection::Down(const ThumbnailLayout& lay, CPoint pt, bool ctrl, bool shift)
{
    const int items = int(m_sel.size());
    if (items == 0) return kPressNothing;
    const CPoint cell = lay.CellAt(pt.x, pt.y, items);
    if (cell.x < 0) {
        m_press = pt;
        m_band = CRect(pt, pt);
        m_state = kBand;
        return kPressCapture;
    }
    const int index = lay.IndexOf(cell);
    if (m_state == kSelected) {
        // A selected cell or Ctrl leaves the marks alone until Up, which can then tell a click
        // from a drag.
        if (m_sel[index] || ctrl) {
            m_press = pt;
            m_state = kPressed;
            return kPressCapture;
        }
        ClearAll();
        m_state = kIdle;
        if (shift) {
            m_corner = cell;
            // The anchor stays put, so a further Shift+click ranges from the same cell.
            SelectRange(lay.IndexOf(m_anchor), index);
            m_state = kSelected;
            return kPressNothing;
        }
    }
    m_anchor = cell;
    m_press = pt;
    m_sel[index] = 1;
    m_state = kPressed;
    return kPressStartsSelection;
}

bool ThumbnailSelection::Move(const ThumbnailLayout& lay, CPoint pt)
{
    if (m_state != kBand) return false;
    m_band = CRect(std::min(m_press.x, pt.x), std::min(m_press.y, pt.y), std::max(m_press.x, pt.x),
                   std::max(m_press.y, pt.y));
    for (int i = 0; i < int(m_sel.size()); i++) {
        const CRect c = lay.Cell(i);
        const CPoint centre((c.left + c.right) / 2, (c.top + c.bottom) / 2);
        // Each flag is rewritten, so cells the band leaves are deselected again. PtInRect needs
        // sorted edges and leaves out the right and bottom ones.
        m_sel[i] = m_band.PtInRect(centre) ? 1 : 0;
    }
    return true;
}

bool ThumbnailSelection::Up(const ThumbnailLayout& lay, CPoint pt, bool ctrl)
{
    const int items = int(m_sel.size());
    if (items == 0) return false;
    const int half = ThumbnailLayout::kAcross.cell / 2;
    if (m_state == kBand) {
        // A band under 48 pixels both ways counts as a click on empty space and drops what Move
        // selected.
        if (std::abs(pt.x - m_press.x) < half && std::abs(pt.y - m_press.y) < half) {
            ClearAll();
            m_state = kIdle;
            m_anchor = m_corner = CPoint(1, 1);
        } else {
            m_state = kSelected;
        }
        m_band.SetRectEmpty();
        return true;
    }
    if (m_state == kPressed) {
        const CPoint cell = lay.CellAt(pt.x, pt.y, items);
        // Only a release within one pixel of the press is a click; after a longer move the
        // selection stays as Down left it.
        if (std::abs(pt.x - m_press.x) < 2 && std::abs(pt.y - m_press.y) < 2 && cell.x > 0) {
            m_anchor = cell;
            const int index = lay.IndexOf(cell);
            if (ctrl) {
                m_sel[index] = !m_sel[index];
            } else {
                ClearAll();
                m_sel[index] = 1;
            }
        }
        m_state = kSelected;
        return true;
    }
    return false;
}
