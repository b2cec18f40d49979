// CDibImagePCX: PCX files (format id 8): packed pixels of 1 to 8 bits, 1-bit
// planes combined into indices, 8-bit colour planes with optional alpha.
#pragma once

#include "DibFormat.h"
#include "DibImage.h"

class CDibImagePCX : public CDibImage {
public:
    CDibImagePCX() : CDibImage(kDibPcx) {}

    bool Decode(CDibFile* stream);
    bool Encode(CDibFile* stream);

protected:
    // Combines 1-bit planes into one index per pixel (bytesperline x 8 pixels).
    void PlanesToPixels(BYTE* pixels, const BYTE* bitplanes, int bytesperline, int planes, int bitsperpixel);
    // Unpacks one plane of packed pixels into one index per pixel.
    void PackedToPixels(BYTE* pixels, const BYTE* bitplanes, int bytesperline, int planes, int bitsperpixel);
    // Run coder of the encoder: value -1 ends a line, -2 ends it with one pad byte.
    void PutRun(int value, int& current, int& count, CDibFile* stream);
    // Run-length codes one plane line of length bytes.
    void PackLine(const BYTE* bytes, int length, CDibFile* stream);
    // Packs bit `plane` of each of count indices into bytes, leftmost pixel in the top bit.
    void PixelsToPlane(const BYTE* pixels, int count, BYTE* planeBytes, int plane);
};
