// CDibImageWBMP: two-colour wireless bitmaps (format id 9), written at most
// 255 x 255 pixels.
#pragma once

#include "DibFormat.h"
#include "DibImage.h"

class CDibImageWBMP : public CDibImage {
public:
    CDibImageWBMP() : CDibImage(kDibWbmp) {}

    bool Decode(CDibFile* stream);
    bool Encode(CDibFile* stream);
};
