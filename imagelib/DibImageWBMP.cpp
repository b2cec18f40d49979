// CDibImageWBMP: a 4-byte header (type 0, fixed byte, width, height), then
// the rows from the top, one bit a pixel, 1 = white.
#include "DibImageWBMP.h"

#include "DibReader.h"
#include "DibWriter.h"

bool CDibImageWBMP::Decode(CDibFile* stream)
{
    if (!stream) return false;
    try {
        BYTE header[4];
        CDibReader(stream, "Not a WBMP").Read(header, sizeof(header));
        if (header[0] != 0) throw "Unsupported WBMP type";
        const DWORD width = header[2], height = header[3];
        if (width == 0 || height == 0) throw "Corrupted WBMP";
        // A file that ends inside the rows is refused rather than leaving
        // rows with whatever the allocation held.
        CDibReader in(stream, "Corrupted WBMP");
        const DWORD rowBytes = (width + 7) / 8;
        in.Require((uint64_t)rowBytes * height);
        if (!Create(width, height, 1, 9)) throw "WBMP Create failed";
        SetGrayPalette();

        for (DWORD y = height; y-- > 0;) in.Read(GetBits(y), rowBytes);
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
        return false;
    }
    return true;
}

bool CDibImageWBMP::Encode(CDibFile* stream)
{
    if (EncodeSafeCheck(stream)) return false;
    try {
        const DWORD width = GetWidth(), height = GetHeight();
        if (GetBpp() != 1 || width > 255 || height > 255) throw "Can't save this image as WBMP";
        CDibWriter out(stream, "Write Error in WBMP file");
        const BYTE header[4] = {0, 0, (BYTE)width, (BYTE)height};
        out.Write(header, sizeof(header));
        const DWORD rowBytes = (width + 7) / 8;
        for (DWORD y = height; y-- > 0;) out.Write(GetBits(y), rowBytes);
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
        return false;
    }
    return true;
}
