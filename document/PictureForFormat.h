// The photo in a form the format it is saved in can hold: colours reduced to
// a palette for GIF (its transparency kept), dithered to black and white for
// WBMP, grey for PGX, without a colour palette for JPEG and the JPEG-2000
// family, at least 8 bits for TGA, and TIFF written without loss. Its
// see-through pixels are kept where the format holds them (for PNG an
// alpha plane or a palette's, but both at once as one alpha plane; an alpha
// plane for ICO, TIFF and TGA; one level for GIF, those under half opaque);
// a format that holds none gets the picture drawn onto white.
#pragma once

#include "DibImage.h"

enum class FormatRefusal {
    kNone,
    kTooLarge,  // wider or higher than the format's writer takes (DibWriteMaxSide)
    kNoMemory,  // the converted copy could not be made
};

// The picture to write for `type`: `picture` itself when the format holds it
// as it is, else `converted`, made from it; null when the format cannot
// hold it, with `refusal` saying why. The picture itself is not changed.
CDibImage* PictureForFormat(CDibImage& picture, int type, CDibImage& converted, FormatRefusal& refusal);

// The picture as the screen shows it, drawn onto white as the formats that
// hold no see-through pixels get it: for a result that holds none either
// (a JPEG copy, a text picture, a frame without a key). `picture` itself
// when it shows none see-through, else `converted`, made from it; null
// without memory. The picture itself is not changed.
CDibImage* ShownOnWhite(CDibImage& picture, CDibImage& converted);

// The codec option a picture is written with in the format: TIFF's own
// choice for a true-colour picture is lossy, and a saved photo must come
// back as it was; 0 keeps the codec's choice.
DWORD SaveEncodeOption(const CDibImage& picture, int type);
