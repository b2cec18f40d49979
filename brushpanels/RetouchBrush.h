// The retouch brushes' pixel rules without windows: what one dab of the
// blur, whitening, enlarge or shrink brush does to the picture at a point,
// the blur dab's clipped patch and its soft disc paste, the copy the warps
// read (kept between presses, since filling used memory is many times
// faster than fresh, and brought up to date only where the dab reads), and
// how far a drag travels between two dabs. Points count y from
// the bottom row. The canvas is win/RetouchBrushCanvas.
#pragma once

#include "framework/Afx.h"
#include "imagelib/DibImage.h"

#include <cstdint>

class CEffectProcessor;

enum RetouchMode { kRetouchNone = 0, kRetouchWhiten = 1, kRetouchBlur = 2, kRetouchEnlarge = 3, kRetouchShrink = 4 };

// The blur patch of a dab at (x, y) with radius r in a width x height
// picture: columns x - r to x + r - 1 and rows y - r to y + r - 1 clipped
// to the picture, as pixels left <= x < right and bottom <= y < top.
// False when nothing of it lies in the picture (or r <= 0).
struct RetouchPatch {
    LONG left, bottom, right, top;
};
bool BlurPatchBox(LONG x, LONG y, int r, LONG width, LONG height, RetouchPatch& box);

// How much of the blurred patch a pixel at squared distance d2 from a dab
// of radius r takes, out of kFullDiscWeight: all of it over the inner
// quarter of the disc trunc(sqrt(d2)) <= r, falling smoothly to none at its
// edge.
constexpr int kFullDiscWeight = 256;
int DiscWeight(int64_t d2, int r);

// Blends every pixel (col, row) of `patch`, whose bottom-left pixel lies
// over picture pixel (ox, oy), that falls in the disc
// trunc(sqrt((ox + col - x)^2 + (oy + row - y)^2)) <= r into the picture by
// its DiscWeight: its alpha first (when both pictures have alpha planes),
// then its colour. Pixels outside the picture are skipped; nothing is
// written when either has no pixels.
void PasteDisc(const CDibImage& patch, LONG ox, LONG oy, LONG x, LONG y, int r, CDibImage& picture);

// `kept` made a copy of the colours of `source` (the warps read nothing
// else) as far as rows y - reach to y + reach: into the buffers it has when
// their shape fits, copying only those rows; a full copy otherwise. False
// when the copy could not be made.
bool KeepCopy(const CDibImage& source, CDibImage& kept, LONG y, LONG reach);
// How far from its centre an enlarge or shrink dab of radius r reads: its
// square of r + 5 and the neighbour each sample is weighed with.
inline LONG WarpReach(int r) { return LONG(r) + 6; }

// One dab of `mode` at (x, y) with radius r and strength s into `picture`:
// whiten in place; blur the clipped patch by s pixels and paste its disc;
// enlarge or shrink reading `pressCopy`, made a copy of the picture first.
// False, the picture unchanged, when the routine refused, the crop or copy
// failed, or the mode is none of these.
bool RetouchDab(CEffectProcessor& fx, int mode, CDibImage& picture, CDibImage& pressCopy, LONG x, LONG y, int r,
                int s);

// Whether a drag from picture point `last` (the last dab) to `now` has come
// a quarter radius (r / 4, whole pixels) or more, measured in picture pixels
// whatever the zoom.
bool DabTravelled(CPoint last, CPoint now, int r);
