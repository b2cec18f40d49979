// CDibImageBMP: Windows bitmap files and bare packed bitmaps (format id 1).
#pragma once

#include "DibImage.h"

class CDibImageBMP : public CDibImage {
public:
    CDibImageBMP() : CDibImage(1) {}

    bool Decode(CDibFile* stream);
    bool Encode(CDibFile* stream);

protected:
    // Reads the info header in any accepted form and normalises it to 40 bytes.
    bool ReadInfoHeader(CDibFile* stream, BITMAPINFOHEADER* header);

private:
    void DecodeBody(CDibFile* stream);
    void ReadRle(CDibFile* stream, int bpp);
    void ReadBitfields16(CDibFile* stream, DWORD compression, LONG seekTo);
    void ReadPixels32(CDibFile* stream);
    void ReverseRows();
};
