// The soft round brush of the brush canvases: its profile (a grey 513 x 513
// picture whose value is the share of the unchanged state a brush pixel
// keeps: 0 at the solid core, rising to 255 at the rim), the mask made from
// it for one radius, and the stamp that cuts the mask into two pictures'
// alpha planes. A stamp only ever lowers the base picture's alpha and raises
// the overlay's, so strokes accumulate and never undo one another.
#pragma once

#include "imagelib/DibImage.h"

// The profile's side, the pixels from its middle to the rim, and the
// largest hardness.
const int kBrushProfileSide = 513;
const int kBrushProfileReach = 257;
const int kBrushHardnessMax = 10;

// Fills `profile` (made 513 x 513 x 24 bits when it is not) with a round
// ramp: a solid core of radius `core` profile pixels, a linear ramp from
// there to the rim, the corners beyond. Rising: 0 in the core to 255 at
// the rim and beyond; otherwise the inverse. False without memory.
bool FillBrushRamp(CDibImage& profile, int core, bool rising);

// Fills `profile` (made 513 x 513 x 24 bits when it is not) for hardness
// h, clamped to 0..10: a solid core of radius trunc(h x 257 / 10) profile
// pixels, then a linear rise to 255 at the rim. False without memory.
bool FillBrushProfile(CDibImage& profile, int hardness);

// The mask for `radius`: the profile resampled to 2r x 2r by nearest
// neighbour (the profile is unchanged). Only for r >= 1 and a size the image library can hold; the
// mask is left empty (no brush) otherwise and false returned.
bool MakeBrushMask(CDibImage& profile, int radius, CDibImage& mask);

// One stamp centred on image point (x, y) (y from the bottom row) with
// radius r: overlay A and its backup B, base C and its backup D, mask M.
// Every pixel of the disc (i - r)^2 + (j - r)^2 <= r^2 of the mask takes
// base alpha min(aC, m x aD / 255) and overlay alpha max(aA, nA), where nA
// is 255 over an untouched pixel of an opaque overlay, 255 - m over a
// touched one, and (255 - m) x aB / 255 where the overlay's own alpha is
// partial. Pixels outside a picture read alpha 0 and are not written; a
// backup without an alpha plane was opaque and reads 255 inside it.
// Nothing happens unless every picture has pixels, A and C have alpha
// planes, r > 0 and M is the 2r x 2r mask of that radius.
void StampBrush(CDibImage* overlay, const CDibImage* overlayBackup, CDibImage* base, const CDibImage* baseBackup,
                const CDibImage* mask, LONG x, LONG y, int radius);

// A backup of a picture's alpha as a stamp reads it: a one-bit picture of
// its size carrying its alpha plane, or none when the picture had no plane
// of its own (it was opaque), which spares a plane of 255s. Empty without
// memory.
void KeepAlphaBackup(const CDibImage& picture, bool ownAlpha, CDibImage& backup);
// The picture's alpha back to the backup's (255 for a backup without a
// plane); nothing when the backup is empty.
void RestoreAlpha(CDibImage& picture, const CDibImage& backup);
