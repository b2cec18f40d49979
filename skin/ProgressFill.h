// The skinned progress bar's arithmetic: the fraction a position fills and
// where the fill and the part of the fill picture it shows lie.
#pragma once

#include "framework/Afx.h"

// position / upper, 1 at or above the upper bound; 0 for an upper bound of
// 0 or less and for positions at or below 0.
float ProgressFraction(int position, int upper);

struct ProgressFillLayout {
    CRect dest;          // the filled part of the inside (empty at 0)
    int sourceLeft = 0;  // first column of the fill picture shown
};

// The inside is the client shrunk by 3 pixels; the fill grows from its left
// and always ends with the picture's right end.
ProgressFillLayout LayOutProgressFill(const CRect& client, float fraction, int pictureWidth);
