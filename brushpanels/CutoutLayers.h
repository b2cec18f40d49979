// The pixel rules of the cut-out and colour pen canvases, without windows:
// the soft stamp of one tool, the dabs that write alpha (and the pen's
// colour) through it, the two composites that put the colour layer onto
// the picture (soft light and plain over), and the cut-outs' crops. Points
// count y from the bottom row; pixels outside a picture are skipped. A
// colour layer is a picture with an alpha plane beside a coverage picture
// of its size whose alpha holds the strongest stamp value painted at each
// pixel; the layer's alpha is always coverage x opacity / 100.
#pragma once

#include "imagelib/DibImage.h"

enum CutoutTool { kCutoutEraser = 0, kCutoutPen = 1 };
const int kCutoutHardnessMax = 100;

// Pixels left <= x < right, bottom <= y < top.
struct PixelBox {
    LONG left, bottom, right, top;
};
// The 2r x 2r box of a dab at (x, y): columns x - r to x + r - 1, rows alike.
PixelBox DabBox(LONG x, LONG y, int r);
// Every pixel of the picture.
PixelBox WholeBox(const CDibImage& picture);

// Fills `stamp` (made 513 x 513 x 24 bits when it is not) for hardness
// 0..100, clamped: the pen's stamp is 255 in a solid core of radius
// trunc(h x 257 / 100) and falls linearly to 0 at the rim, 257 pixels from
// the middle; the eraser's is its inverse. False without memory.
bool FillCutoutStamp(CDibImage& stamp, int hardness, int tool);

// The dabs at (x, y) with radius r read `stamp`, the 2r x 2r sized stamp
// (MakeBrushMask); any other stamp, r <= 0 or a picture without pixels or
// alpha makes no dab. Pixels count inside the disc when
// trunc(sqrt(dx^2 + dy^2)) <= r.

// Pen: every disc pixel of the layer takes the colour; where the coverage
// is below the stamp value v it becomes v and the layer alpha
// opacity x v / 100. Repeated dabs never weaken a pixel.
void PaintDab(CDibImage* layer, CDibImage* coverage, const CDibImage* stamp, LONG x, LONG y, int r, RGBQUAD colour,
              int opacity);
// Eraser on a colour layer: where the coverage is above v it becomes v and
// the layer alpha opacity x v / 100, so a later opacity change agrees.
void EraseLayerDab(CDibImage* layer, CDibImage* coverage, const CDibImage* stamp, LONG x, LONG y, int r, int opacity);
// Eraser on a picture's own alpha: lowered to v where it is above.
void EraseAlphaDab(CDibImage* target, const CDibImage* stamp, LONG x, LONG y, int r);
// Every pixel of the box (no disc) raises the target's alpha to v, but
// never above what `source` had there (a source without alpha reads 255).
void RevealDab(CDibImage* target, const CDibImage* source, const CDibImage* stamp, LONG x, LONG y, int r);

// Gives the picture an opaque alpha plane when it has none; false without memory.
bool EnsureOpaquePlane(CDibImage& picture);

// The layer's colour onto every pixel, alpha kept; the layer's alpha from
// the coverage at `opacity`; both planes cleared.
void FillLayerColour(CDibImage& layer, RGBQUAD colour);
void WeighLayer(CDibImage& layer, const CDibImage& coverage, int opacity);
void ClearLayer(CDibImage& layer, CDibImage& coverage);

// The colour layer blended onto base by soft light into out, over the box
// (clipped to the three pictures, which must have one size). A missing
// base or layer alpha reads 255; out gets an opaque plane when it has
// none. Where the layer's alpha is 0 out takes the base pixel unchanged.
void CompositeSoftLight(const CDibImage* base, const CDibImage* layer, CDibImage* out, const PixelBox& box);
// top laid over base into out by the "over" rule, over the box alike.
void CompositeOver(const CDibImage* top, const CDibImage* base, CDibImage* out, const PixelBox& box);

// The smallest box (top-down rows, right and bottom excluded, as Crop
// takes it) that holds every pixel whose alpha in `alpha` is not 0; false
// when there is none. A picture without alpha is opaque everywhere.
bool NonTransparentBounds(const CDibImage& alpha, RECT& topDown);

// The mask cut-out: out := a copy of source whose alpha is
// min(255, source alpha x m / 204), m the mask's alpha (204 is the full
// mask, 80 % of 255), cropped to the masked pixels (uncropped when there
// are none). False, out emptied, when the pictures differ in size or a
// copy or crop fails.
bool MaskCutout(const CDibImage& source, const CDibImage& mask, CDibImage& out);
// The cut-out: `picture` cropped in place to its non-transparent pixels
// (unchanged when there are none). False when the crop fails.
bool CropToOpaque(CDibImage& picture);
