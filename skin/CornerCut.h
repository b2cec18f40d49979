// The corner cut of a skin picture: corners keep their size, edges
// stretch along their length and the centre both ways. A picture may be a
// horizontal strip of equal frames (one per state); the cut is taken from
// one frame.
#pragma once

#include "framework/Afx.h"

// The widths of the uncut borders of a frame, in picture pixels.
struct CornerMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
    static CornerMargins Uniform(int corner) { return {corner, corner, corner, corner}; }
};

// Parts in reading order: top-left, top, top-right, left, centre, right,
// bottom-left, bottom, bottom-right.
struct CornerCut {
    static constexpr int kParts = 9;
    CRect source[kParts];  // in the picture, top-down
    CRect dest[kParts];
};

// The cut of frame `frame` of a strip of `frames` frames of a picture
// pictureWidth x pictureHeight, spread over dest. A destination smaller
// than both corners together gets no middle and corners shrunk in the
// margins' proportion; a frame narrower than its margins likewise gets no
// middle. Parts that come out empty are drawn by nobody.
CornerCut CutCorners(int pictureWidth, int pictureHeight, int frames, int frame, const CornerMargins& margins,
                          const RECT& dest);
