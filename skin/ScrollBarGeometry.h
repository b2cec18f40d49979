// Where the parts of a bitmap-skinned scroll bar lie along its length, which
// part a point hits, and how far a thumb drag moves the position. Lengths are
// client pixels along the bar; s is the skin's square cell (the thickness).
#pragma once

#include "framework/Afx.h"

// Parts of a bar, by the scroll code each sends; -1 is no part.
enum ScrollBarPart {
    kScrollNoPart = -1,
    kScrollLineUp = 0,    // SB_LINEUP, first arrow
    kScrollLineDown = 1,  // SB_LINEDOWN, second arrow
    kScrollPageUp = 2,    // SB_PAGEUP, track before the thumb
    kScrollPageDown = 3,  // SB_PAGEDOWN, track after the thumb
    kScrollThumb = 5,     // SB_THUMBTRACK
};

// The scroll state a bar draws from; track is -1 while no thumb drag runs.
struct ScrollState {
    int min = 0, max = 0;
    UINT page = 0;
    int pos = 0, track = -1;
};

struct ScrollBarGeometry {
    int length = 0;  // along the bar
    int cell = 0;    // s
    int slide = 0;   // length between the arrows
    int arrow = 0;   // length of each arrow
    int thumb = 0;   // thumb length, 0 when there is none
    int offset = 0;  // thumb start from the end of the first arrow

    // The interval [begin, end) of a part along the bar; empty for -1.
    void Span(int part, int& begin, int& end) const;
    // The part under a coordinate along the bar, -1 when before the bar.
    int HitTest(int along) const;
};

ScrollBarGeometry LayOutScrollBar(int length, int cell, const ScrollState& state);

// The position a thumb drag of `moved` pixels from `startPos` asks for,
// inside [min, max - page + 1] (never below min).
int ThumbDragPosition(int length, int cell, const ScrollState& state, int startPos, int moved);

// The highest position the page allows: max - page + 1, never below min.
int LastScrollPosition(const ScrollState& state);

// Whether the skin bar must take the target's scroll state.
bool ScrollStateDiffers(const ScrollState& a, const ScrollState& b);

// The source rectangle of cell (column, row) of the skin bitmap.
CRect ScrollSkinCell(int cell, int column, int row);
