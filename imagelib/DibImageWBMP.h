// CDibImageWBMP: two-colour wireless bitmaps of at most 255 x 255 pixels
// (format id 9).
#pragma once

#include "DibImage.h"

class CDibImageWBMP : public CDibImage {
public:
    CDibImageWBMP() : CDibImage(9) {}

    bool Decode(CDibFile* stream);
    bool Encode(CDibFile* stream);
};
