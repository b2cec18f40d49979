// A see-through colour laid over an opaque ground: the one rule by which
// the view draws a picture with alpha over what the screen holds and the
// merge lays a layer onto an opaque picture, so that what the screen shows
// before a merge is what the merge commits.
#pragma once

#include "WinTypes.h"

// One channel of colour with alpha a (1..254) over ground: the colour
// weighs a + 1 and the ground the rest of 256, each share truncated. Alpha
// 0 leaves the ground and 255 takes the colour; callers take those whole.
inline BYTE OverOpaque(int ground, int colour, int a)
{
    const int c = a + 1;
    return BYTE(((ground * (256 - c)) >> 8) + ((colour * c) >> 8));
}

// The same for the three colours of a pixel; the ground's fourth byte stays.
inline RGBQUAD OverOpaque(RGBQUAD ground, RGBQUAD colour, int a)
{
    ground.rgbBlue = OverOpaque(ground.rgbBlue, colour.rgbBlue, a);
    ground.rgbGreen = OverOpaque(ground.rgbGreen, colour.rgbGreen, a);
    ground.rgbRed = OverOpaque(ground.rgbRed, colour.rgbRed, a);
    return ground;
}
