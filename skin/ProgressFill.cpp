/*
 * Turns a position into a fraction, and that fraction into a filled rectangle and a starting
 * picture column.
 */
#include "skin/ProgressFill.h"

#include <algorithm>

float ProgressFraction(int position, int upper)
{
    if (upper <= 0 || position <= 0) return 0.0f;
    if (position >= upper) return 1.0f;
    return float(position) / float(upper);
}

ProgressFillLayout LayOutProgressFill(const CRect& client, float fraction, int pictureWidth)
{
    ProgressFillLayout out;
    CRect inside = client;
    inside.DeflateRect(3, 3);
    // A client narrower than 6 pixels has a negative inside width; the maximum keeps the right
    // edge from passing the left.
    const int right = std::max(int(inside.left), int(inside.Width() * fraction + inside.left));
    out.dest = CRect(inside.left, inside.top, right, inside.bottom);
    const int shown = client.Width() - 4;
    // At fraction 0.25 with 100 shown, a picture of 80 starts at 60 and one of 150 at 50 + 75 =
    // 125.
    out.sourceLeft = shown >= pictureWidth ? int((1 - fraction) * pictureWidth)
                                           : int((pictureWidth - shown) + (1 - fraction) * shown);
    return out;
}
