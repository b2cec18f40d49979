// How see-through the view shows a picture's pixels, and a GIF's one level
// of it: what a save and the GIF maker keep of what the screen showed.
#pragma once

#include "DibImage.h"
#include "imagelib/ShownOpacity.h"

#include <vector>

// The alpha under which a pixel counts as see-through where only on and off
// are kept (a GIF's transparent index).
const BYTE kOpaqueFrom = 128;

// The opacity the view gives a pixel: its alpha and its palette entry's;
// for a true-colour picture, none for its transparent colour, with an
// alpha plane too.
int ShownOpacity(const CDibImage& picture, LONG x, LONG y);

// Whether the picture holds anything that can show a pixel see-through (an
// alpha plane, a transparent colour or index, a palette's alpha); without
// it every pixel is opaque.
bool MayShowSeeThrough(const CDibImage& picture);

// The pixels under half opaque, row after row as the picture stores them
// (x + y * width); empty when there are none.
std::vector<bool> SeeThroughPixels(const CDibImage& picture);

// Reduces a true-colour picture to a palette; the pixels marked in `clear`
// (as SeeThroughPixels marks them; none when empty) take its last entry,
// the transparent index, and their hidden colours take no other entry.
// FALSE without memory.
bool ReduceKeepingSeeThrough(CDibImage& picture, const std::vector<bool>& clear, bool dither);
