// The colour-depth dialog's colour limit without its window: the number of
// palette colours a reduction to 1, 4 or 8 bits uses.
#pragma once

// The most colours a depth holds: 2, 16 or 256.
int ColorBound(int bits);
// Without the tick the bound; with it the typed limit (at least 2, which
// the dialog's check makes sure of) lowered to the bound.
int ColorLimitFor(int bits, bool ticked, long long typed);
