/*
 * Derives an entry's opacity from the transparent index first, then the palette's alpha, singly or
 * for all 256 entries.
 */
#include "ShownOpacity.h"

BYTE EntryOpacity(const CDibImage& picture, BYTE index)
{
    // With no transparent index, -1 matches no BYTE.
    if (LONG(index) == picture.GetTransIndex()) return 0;
    return picture.AlphaPaletteIsEnabled() ? picture.GetPaletteColor(index).rgbReserved : BYTE(255);
}

void ShownPalette(const CDibImage& picture, RGBQUAD shown[256])
{
    for (int i = 0; i < 256; ++i) {
        shown[i] = picture.GetPaletteColor(BYTE(i));
        shown[i].rgbReserved = EntryOpacity(picture, BYTE(i));
    }
}
