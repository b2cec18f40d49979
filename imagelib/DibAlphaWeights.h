// Mixing neighbours by their alpha. A colour under alpha 0 is no colour of
// the picture, and one under a low alpha counts for little: a routine that
// mixes neighbouring colours of a picture with an alpha plane mixes the
// colours times alpha ("premultiplied") and the alpha itself with the same
// weights, and divides the one by the other. A picture without an alpha
// plane mixes its colours as they are.
#pragma once

#include "DibImage.h"

namespace alphaweights {

// True for a picture whose colour mixes weigh by alpha: true colour (a
// palette cannot hold the weighed colours) with an alpha plane that hides
// something. A plane all 255 weighs every colour alike: such a picture
// mixes as one without a plane, bit for bit.
bool Weighed(const CDibImage& img);

// colours: img's colours times alpha / 255, rounded; weights: the alpha
// as grey. Both true colour without an alpha plane, with img's info,
// resolution and (when asked) its selection. False when out of memory.
bool Split(const CDibImage& img, CDibImage& colours, CDibImage& weights, bool withSelection = true);

// A colour byte times alpha / 255, rounded.
inline BYTE Weigh(BYTE c, BYTE a) { return BYTE((c * a + 127) / 255); }

// The colour of a mixed pair: colour x 255 / weight, rounded and limited;
// black where the weight is 0 (only hidden pixels were mixed).
inline void Unmix(const BYTE* colour, BYTE weight, BYTE* out)
{
    if (!weight) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    for (int i = 0; i < 3; i++) {
        const int v = (colour[i] * 255 + weight / 2) / weight;
        out[i] = BYTE(v > 255 ? 255 : v);
    }
}

// The colour of a mixed pair at a pixel that was orig under alpha a: orig
// itself when the mix left its weighed colour and its weight as they were
// (a pixel the mix did not move keeps its colour bit for bit), else Unmix.
inline void UnmixAt(const BYTE* colour, BYTE weight, const BYTE* orig, BYTE a, BYTE* out)
{
    if (weight == a && colour[0] == Weigh(orig[0], a) && colour[1] == Weigh(orig[1], a) &&
        colour[2] == Weigh(orig[2], a)) {
        if (out != orig) out[0] = orig[0], out[1] = orig[1], out[2] = orig[2];
        return;
    }
    Unmix(colour, weight, out);
}

// Writes the colours of mixed colours and weights (Unmix) into the colour
// bytes of out, of their size, in bands of rows. out's alpha plane is not
// touched.
void Join(const CDibImage& colours, const CDibImage& weights, CDibImage& out);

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
