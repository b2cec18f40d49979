// CDibImageWBMP: a header (type 0, fixed byte, width, height), then the rows
// from the top, one bit a pixel, 1 = white. The type, width and height are
// the format's integers: 7 bits a byte, most significant first, the high bit
// set on every byte but the last.
#include "DibImageWBMP.h"

#include "DibFormat.h"
#include "DibReader.h"
#include "DibWriter.h"

#include <vector>

namespace {

struct WbmpSize {
    DWORD width, height;
    size_t headerBytes;
};

// One integer from head[pos...]; false when it does not end within four
// bytes or the bytes read.
bool ReadInteger(const BYTE* head, size_t n, size_t& pos, DWORD& value)
{
    value = 0;
    for (int i = 0; i < 4 && pos < n; ++i) {
        const BYTE b = head[pos++];
        value = (value << 7) | (b & 0x7F);
        if (!(b & 0x80)) return true;
    }
    return false;
}

void WriteInteger(std::vector<BYTE>& out, DWORD value)
{
    BYTE groups[5];
    int n = 0;
    do {
        groups[n++] = (BYTE)(value & 0x7F);
        value >>= 7;
    } while (value);
    while (n-- > 0) out.push_back((BYTE)(groups[n] | (n ? 0x80 : 0)));
}

uint64_t FileBytes(const WbmpSize& s) { return s.headerBytes + (uint64_t)(s.width + 7) / 8 * s.height; }

// Earlier versions wrote width and height as one byte each, so a size of 128
// or more reads differently as an integer: the reading whose rows end where
// the file ends is taken, the integers when neither or both do.
WbmpSize ReadSize(const BYTE* head, size_t n, uint64_t fileBytes)
{
    const WbmpSize bytes = {head[2], head[3], 4};
    size_t pos = 2;
    WbmpSize integers = {0, 0, 0};
    if (!ReadInteger(head, n, pos, integers.width) || !ReadInteger(head, n, pos, integers.height)) return bytes;
    integers.headerBytes = pos;
    if (FileBytes(integers) != fileBytes && FileBytes(bytes) == fileBytes) return bytes;
    return integers;
}

}  // namespace

bool CDibImageWBMP::Decode(CDibFile* stream)
{
    if (!stream) return false;
    try {
        const LONG start = stream->Tell();
        CDibReader in(stream, "Corrupted WBMP");
        const uint64_t fileBytes = (uint64_t)in.Remaining();
        // Type and fixed byte, then at most four bytes each for the sizes.
        BYTE head[10];
        const size_t n = stream->Read(head, 1, sizeof(head));
        if (n < 4) throw "Not a WBMP";
        if (head[0] != 0) throw "Unsupported WBMP type";
        const WbmpSize size = ReadSize(head, n, fileBytes);
        if (size.width == 0 || size.height == 0) throw "Corrupted WBMP";
        if (!stream->Seek(start + (LONG)size.headerBytes, SEEK_SET)) throw "Corrupted WBMP";
        // A file that ends inside the rows is refused rather than leaving
        // rows with whatever the allocation held.
        const DWORD rowBytes = (size.width + 7) / 8;
        in.Require((uint64_t)rowBytes * size.height);
        if (!Create(size.width, size.height, 1, 9)) throw "WBMP Create failed";
        SetGrayPalette();

        for (DWORD y = size.height; y-- > 0;) in.Read(GetBits(y), rowBytes);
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
        if (GetBpp() != 1 || !DibFitsWriter(*this, kDibWbmp)) throw "Can't save this image as WBMP";
        CDibWriter out(stream, "Write Error in WBMP file");
        std::vector<BYTE> header = {0, 0};
        WriteInteger(header, width);
        WriteInteger(header, height);
        out.Write(header.data(), header.size());
        // 1 is the brighter of the two colours, as every reader shows it.
        const RGBQUAD* pal = GetPalette();
        const BYTE flip = pal && CompareColors(&pal[0], &pal[1]) > 0 ? 0xFF : 0x00;
        const DWORD rowBytes = (width + 7) / 8;
        std::vector<BYTE> row(rowBytes);
        for (DWORD y = height; y-- > 0;) {
            const BYTE* bits = GetBits(y);
            for (DWORD i = 0; i < rowBytes; ++i) row[i] = (BYTE)(bits[i] ^ flip);
            out.Write(row.data(), rowBytes);
        }
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
        return false;
    }
    return true;
}
