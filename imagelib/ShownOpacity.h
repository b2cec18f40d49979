// How see-through the view shows a palette picture's entries: the one rule
// that drawing, the conversions to true colour, the flattening of alpha and
// the writers follow. A palette picture's see-through pixels are those of
// its transparent index; another entry of the same colour shows.
#pragma once

#include "DibImage.h"

// The opacity the view gives a palette entry: none for the transparent
// index, the entry's own alpha byte where the palette's alpha is switched
// on (a palette PNG's), full otherwise.
BYTE EntryOpacity(const CDibImage& picture, BYTE index);

// The 256 entries of a palette picture as the view shows them: each
// entry's colour (black past the palette), its fourth byte the entry's
// opacity.
void ShownPalette(const CDibImage& picture, RGBQUAD shown[256]);
