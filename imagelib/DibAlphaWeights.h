// Mixing neighbours by their alpha. A colour under alpha 0 is no colour of
// the picture, and one under a low alpha counts for little: a routine that
// mixes neighbouring colours of a picture with an alpha plane mixes the
// colours times alpha ("premultiplied") and the alpha itself in one pass,
// with the same weights and sums wider than bytes, and divides the one by
// the other at the end. A picture without an alpha plane mixes its colours
// as they are.
#pragma once

#include "DibImage.h"

namespace alphaweights {

// True for a picture whose colour mixes weigh by alpha: true colour (a
// palette cannot hold the weighed colours) with an alpha plane that hides
// something. A plane all 255 weighs every colour alike: such a picture
// mixes as one without a plane, bit for bit.
bool Weighed(const CDibImage& img);

// A pixel premultiplied: blue, green and red times alpha, and alpha.
template <class T>
inline void Premultiply(const BYTE* bgr, BYTE a, T* out)
{
    for (int i = 0; i < 3; i++) out[i] = T(bgr[i] * a);
    out[3] = T(a);
}

// A row of n pixels premultiplied, four floats a pixel, as Premultiply
// gives them.
void PremultiplyRow(const BYTE* bgr, const BYTE* alpha, size_t n, float* out);

// The colour of mixed premultiplied sums: each colour sum over the alpha
// sum, rounded once. Where the mix met hidden pixels only (no alpha), the
// pixel keeps the colour it had, `own` (in a resize the colour of the
// source pixel its alpha comes from): it shows nowhere, and a hidden part
// keeps what it hid.
template <class T>
inline void Unmix(const T* sums, const BYTE* own, BYTE* out)
{
    if (!(sums[3] > 0)) {
        if (out != own) out[0] = own[0], out[1] = own[1], out[2] = own[2];
        return;
    }
    const T f = T(1) / sums[3];
    for (int i = 0; i < 3; i++) {
        const T v = sums[i] * f + T(0.5);
        out[i] = BYTE(v >= T(255) ? 255 : v <= T(0) ? 0 : int(v));
    }
}

// For the routines that pick among neighbours rather than mix them: a copy
// of img's colours (true colour without an alpha plane, with img's info and
// selection) in which every hidden pixel holds `neutral` in each channel, a
// value the pick passes over.
bool HiddenAs(const CDibImage& img, BYTE neutral, CDibImage& copy);

// Takes back into img the colours of copy at the pixels visible in img.
void TakeVisible(const CDibImage& copy, CDibImage& img);

// Runs pick(picture) on img with its hidden pixels taking no part: on
// img itself when nothing is hidden, else on HiddenAs(neutral) and taken back.
template <class Pick>
bool PickVisible(CDibImage& img, BYTE neutral, Pick pick)
{
    if (!Weighed(img)) return pick(img);
    CDibImage copy;
    if (!HiddenAs(img, neutral, copy) || !pick(copy)) return false;
    TakeVisible(copy, img);
    return true;
}

} // namespace alphaweights
