// One axis of a grid of equal cells: the first cell starts at `margin`, each
// is `cell` long, with `gap` between neighbours. The browsers and grids lay
// out and hit-test both of their axes with it.
#pragma once

struct GridAxis {
    int margin;
    int cell;
    int gap;

    int Pitch() const { return cell + gap; }
    // Start of 0-based slot i.
    int Start(int i) const { return margin + i * Pitch(); }
    // The 1-based slot whose inside (strictly between its two edges) holds
    // coord, or -1 on a gap, an edge or before the first cell.
    int SlotAt(int coord) const
    {
        const int off = coord - margin;
        if (off < 0) return -1;
        const int in = off % Pitch();
        return in > 0 && in < cell ? off / Pitch() + 1 : -1;
    }
    // Whole cells that fit in `length` (never below one: a client narrower
    // than a cell still shows one column).
    int Fit(int length) const
    {
        const int n = (length - margin + gap) / Pitch();
        return n > 1 ? n : 1;
    }
};
