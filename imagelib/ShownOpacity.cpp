#include "ShownOpacity.h"

BYTE EntryOpacity(const CDibImage& picture, BYTE index)
{
    if (LONG(index) == picture.GetTransIndex()) return 0;
    return picture.AlphaPaletteIsEnabled() ? picture.GetPaletteColor(index).rgbReserved : BYTE(255);
}
