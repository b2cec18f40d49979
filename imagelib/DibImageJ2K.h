// CDibImageJ2K: JPEG-2000 (JP2 and code stream), PGX, PNM and Sun raster
// reading and writing (format ids 11 to 15), by way of component planes.
#pragma once

#include "DibImage.h"

struct ComponentImage;

class CDibImageJ2K : public CDibImage {
public:
    explicit CDibImageJ2K(DWORD type = 0) : CDibImage(type) {}

    // type 0 detects the format among the five; the picture gets the type given.
    bool Decode(CDibFile* stream, DWORD type);
    // type 11 to 15 chooses the format written.
    bool Encode(CDibFile* stream, DWORD type);

private:
    void FromComponents(ComponentImage& planes, DWORD type);
    void ToComponents(ComponentImage& planes) const;
};
