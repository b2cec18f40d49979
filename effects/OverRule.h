// The "over" rule of one pixel: a top colour with alpha laid onto a base
// colour with alpha, each alpha weighing as alpha + 1 over 256. Shared by
// the whole-picture composite and the brush canvases' dab-sized one.
#pragma once

#include "AlphaOver.h"
#include "framework/Afx.h"

// Lays top (alpha at) onto base (alpha ab) in place. A transparent top
// leaves the base as it is; an opaque top or a transparent base takes the
// top; an opaque base mixes the colours and stays opaque; otherwise both
// weigh by their alphas and the alphas add up.
inline void LayOver(RGBQUAD top, int at, RGBQUAD& base, int& ab)
{
    if (at == 0) return;
    if (ab == 0 || at == 255) {
        base.rgbRed = top.rgbRed;
        base.rgbGreen = top.rgbGreen;
        base.rgbBlue = top.rgbBlue;
        ab = at;
        return;
    }
    const int c = at + 1;
    if (ab == 255) {
        base = OverOpaque(base, top, at);
        return;
    }
    const int e = ab + 1, d = 256 - (((256 - e) * (256 - c)) >> 8);
    auto mix = [c, e, d](int b, int t) { return BYTE((t * c + ((b * (256 - c) * e) >> 8)) / d); };
    base.rgbRed = mix(base.rgbRed, top.rgbRed);
    base.rgbGreen = mix(base.rgbGreen, top.rgbGreen);
    base.rgbBlue = mix(base.rgbBlue, top.rgbBlue);
    ab = d - 1;
}
