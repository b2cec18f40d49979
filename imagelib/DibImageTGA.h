// CDibImageTGA: Targa files (format id 7): colour-mapped, true-colour and
// greyscale, raw or run-length encoded, in both row orders.
#pragma once

#include "DibFormat.h"
#include "DibImage.h"

class CDibImageTGA : public CDibImage {
public:
#pragma pack(push, 1)
    // The 18-byte file header.
    struct TGAHEADER {
        BYTE IdLength;
        BYTE CmapType;
        BYTE ImageType;
        WORD CmapIndex;
        WORD CmapLength;
        BYTE CmapEntrySize;
        WORD X_Origin;
        WORD Y_Origin;
        WORD ImageWidth;
        WORD ImageHeight;
        BYTE PixelDepth;
        BYTE ImagDesc;
    };
#pragma pack(pop)

    CDibImageTGA() : CDibImage(kDibTga) {}

    bool Decode(CDibFile* stream);
    bool Encode(CDibFile* stream);

protected:
    // Reads count raw pixels into dst; alpha goes to (firstColumn + x, row).
    void ExpandUncompressedLine(BYTE* dst, const TGAHEADER& header, CDibFile* stream, int count,
                                int row, int firstColumn);
    // Decodes one row of packets; a packet that runs past the row's end is
    // carried into the next row through the returned leftover header (255 = none).
    BYTE ExpandCompressedLine(BYTE* dst, const TGAHEADER& header, CDibFile* stream, int width, int row,
                              BYTE leftover);

private:
    void ReadColorMap(const TGAHEADER& header, CDibFile* stream);
    // Stores one file pixel at dst, converted to the picture's depth; a 32-bit
    // pixel also sets the alpha of (x, row).
    void StorePixel(BYTE* dst, const BYTE* pixel, int depth, int x, int row);
};
