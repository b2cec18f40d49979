// CDibImageBMP: Windows bitmap files and bare packed bitmaps (format id 1).
#pragma once

#include "DibFormat.h"
#include "DibImage.h"

class CDibImageBMP : public CDibImage {
public:
    CDibImageBMP() : CDibImage(kDibBmp) {}

    bool Decode(CDibFile* stream);
    bool Encode(CDibFile* stream);

    // The channel masks of a 16- or 32-bit picture; an alpha mask of 0: no alpha.
    struct BitMasks {
        DWORD red, green, blue, alpha;
    };

protected:
    // Reads the info header in any accepted form and normalises it to 40
    // bytes; masks, when given, get the picture's bit fields (the default
    // ones when the file names none).
    bool ReadInfoHeader(CDibFile* stream, BITMAPINFOHEADER* header, BitMasks* masks = nullptr);

private:
    void DecodeBody(CDibFile* stream);
    void ReadRle(CDibFile* stream, int bpp);
    void ReadPackedPixels(CDibFile* stream, WORD bitCount, const BitMasks& masks);
    void ReverseRows();
};
