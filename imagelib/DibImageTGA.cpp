// CDibImageTGA: reading every Targa variant in use, writing uncompressed
// 8-bit colour-mapped and 24/32-bit true-colour files.
#include "DibImageTGA.h"

#include "DibFormat.h"
#include "DibReader.h"
#include "DibWriter.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Error texts travel as thrown const char pointers: the helpers below throw them or hand them to a
// CDibReader, and Decode's catch copies the text into info.lastError.
const char kCorrupted[] = "corrupted TGA";

// Rounds up, so a 15-bit pixel takes (15 + 7) / 8 = 2 bytes.
int PixelBytes(int depth) { return (depth + 7) / 8; }

// A 5-5-5 value: blue in the low bits, the top bit ignored.
void Unpack555(WORD v, BYTE* bgr)
{
    // Each 5-bit level moves to the top of its byte with the low three bits zero, so the brightest
    // level, 31, becomes 248 and not 255.
    bgr[0] = (BYTE)((v & 0x1F) << 3);
    bgr[1] = (BYTE)(((v >> 5) & 0x1F) << 3);
    bgr[2] = (BYTE)(((v >> 10) & 0x1F) << 3);
}

}  // namespace

bool CDibImageTGA::Decode(CDibFile* stream)
{
    if (!stream) return false;
    try {
        // The header is read as bytes and its 16-bit fields are put together low byte first, so
        // the result depends on neither structure packing nor the machine's byte order: 0x40, 0x01
        // gives 320.
        BYTE raw[18];
        CDibReader(stream, "Not a TGA").Read(raw, sizeof(raw));
        TGAHEADER h;
        h.IdLength = raw[0];
        h.CmapType = raw[1];
        h.ImageType = raw[2];
        h.CmapIndex = (WORD)(raw[3] | (raw[4] << 8));
        h.CmapLength = (WORD)(raw[5] | (raw[6] << 8));
        h.CmapEntrySize = raw[7];
        h.X_Origin = (WORD)(raw[8] | (raw[9] << 8));
        h.Y_Origin = (WORD)(raw[10] | (raw[11] << 8));
        h.ImageWidth = (WORD)(raw[12] | (raw[13] << 8));
        h.ImageHeight = (WORD)(raw[14] | (raw[15] << 8));
        h.PixelDepth = raw[16];
        h.ImagDesc = raw[17];

        bool compressed;
        switch (h.ImageType) {
        case 1: case 2: case 3: compressed = false; break;
        case 9: case 10: case 11: compressed = true; break;
        default: throw "Unknown TGA image type";
        }
        if (h.ImageWidth == 0 || h.ImageHeight == 0 || h.PixelDepth == 0 || h.CmapLength > 256)
            throw "bad TGA header";
        if (h.PixelDepth != 8 && h.PixelDepth != 15 && h.PixelDepth != 16 && h.PixelDepth != 24 &&
            h.PixelDepth != 32)
            throw "bad TGA header";

        CDibReader in(stream, kCorrupted);
        in.Skip(h.IdLength);
        // A run packet of 2 to 5 bytes gives at most 128 pixels: a picture the
        // stream cannot hold is refused before its memory is taken.
        const uint64_t pixels = (uint64_t)h.ImageWidth * h.ImageHeight;
        // For 640 x 480 pixels, run-length data need at least 307200 x 2 / 128 = 4800 bytes, while
        // raw 24-bit data need 921600.
        in.Require(compressed ? LeastBytesFor(pixels * 2, 128) : pixels * PixelBytes(h.PixelDepth));
        if (!Create(h.ImageWidth, h.ImageHeight, h.PixelDepth, 7)) throw "TGA Create failed";
        if (h.PixelDepth == 32) {
            // The alpha plane has to exist before the rows are read, because StorePixel writes to
            // it pixel by pixel.
            AlphaCreate();
            if (!AlphaIsValid()) throw "TGA Create failed";
        }
        if (info.escape) throw "Cancelled";

        // The map lies between the identification field and the pixels, so it is read for
        // true-colour types too; otherwise its bytes would be taken as pixels.
        if (h.CmapType == 1 && h.CmapLength > 0) ReadColorMap(h, stream);
        // Comes after the map, so a greyscale type gets the grey palette even if the file carried
        // colours.
        if (h.ImageType == 3 || h.ImageType == 11) SetGrayPalette();

        // Row 0 of the picture is the bottom one. In a top-down file 100 rows high, the first row
        // read goes to row 99.
        const bool topDown = (h.ImagDesc & 0x20) != 0;
        // 255 can mean "no packet carried over" because a cut packet has at least one pixel fewer
        // than its 128 at most, which makes 254 the highest leftover header.
        BYTE leftover = 255;
        for (int y = 0; y < h.ImageHeight; ++y) {
            if (info.escape) throw "Cancelled";
            const int row = topDown ? h.ImageHeight - 1 - y : y;
            BYTE* dst = GetBits((DWORD)row);
            if (compressed)
                leftover = ExpandCompressedLine(dst, h, stream, h.ImageWidth, row, leftover);
            else
                ExpandUncompressedLine(dst, h, stream, h.ImageWidth, row, 0);
        }
        if (h.ImagDesc & 0x10) Mirror();
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
        return false;
    }
    return true;
}

void CDibImageTGA::ReadColorMap(const TGAHEADER& h, CDibFile* stream)
{
    // Entries are read at their stated size; taking them as 3 bytes would shift
    // the pixel data of files with 16- or 32-bit maps.
    const int entryBytes = h.CmapEntrySize == 15 ? 2 : PixelBytes(h.CmapEntrySize);
    // Accepts entries of 9 to 32 bits; a size of 0 or 8 bits is refused here.
    if (entryBytes < 2 || entryBytes > 4) throw "bad TGA header";
    std::vector<BYTE> map((size_t)h.CmapLength * entryBytes);
    CDibReader(stream, kCorrupted).Read(map.data(), map.size());
    // The whole map has already been consumed, but entries past index 255 are dropped: with a
    // first index of 250 and 10 entries, only six are stored. The bound also keeps the BYTE cast
    // below from wrapping.
    for (int i = 0; i < h.CmapLength && h.CmapIndex + i < 256; ++i) {
        const BYTE* e = &map[(size_t)i * entryBytes];
        BYTE bgr[3];
        if (entryBytes == 2)
            Unpack555((WORD)(e[0] | (e[1] << 8)), bgr);
        else
            memcpy(bgr, e, 3);
        SetPaletteColor((BYTE)(h.CmapIndex + i), bgr[2], bgr[1], bgr[0], 0);
    }
}

// dst alone places the colour, while x and row place only the alpha, so callers must keep the two
// in step.
void CDibImageTGA::StorePixel(BYTE* dst, const BYTE* pixel, int depth, int x, int row)
{
    switch (depth) {
    case 8:
        dst[0] = pixel[0];
        break;
    case 15:
    case 16:
        Unpack555((WORD)(pixel[0] | (pixel[1] << 8)), dst);
        break;
    case 24:
        memcpy(dst, pixel, 3);
        break;
    case 32:
        memcpy(dst, pixel, 3);
        AlphaSet(x, row, pixel[3]);
        break;
    }
}

void CDibImageTGA::ExpandUncompressedLine(BYTE* dst, const TGAHEADER& header, CDibFile* stream, int count,
                                          int row, int firstColumn)
{
    const int depth = header.PixelDepth;
    const int bytes = PixelBytes(depth);
    std::vector<BYTE> raw((size_t)count * bytes);
    CDibReader(stream, kCorrupted).Read(raw.data(), raw.size());
    const int step = depth == 8 ? 1 : 3;
    for (int x = 0; x < count; ++x)
        StorePixel(dst + x * step, &raw[(size_t)x * bytes], depth, firstColumn + x, row);
}

// Packets are cut at the row's end, so x finishes exactly at width. The reader, the nested
// raw-line call and the direct Tell and Seek all work on one stream position, so none may read
// ahead.
BYTE CDibImageTGA::ExpandCompressedLine(BYTE* dst, const TGAHEADER& header, CDibFile* stream, int width,
                                        int row, BYTE leftover)
{
    CDibReader in(stream, kCorrupted);
    const int depth = header.PixelDepth;
    const int step = depth == 8 ? 1 : 3;
    for (int x = 0; x < width;) {
        BYTE packet;
        if (leftover != 255) {
            packet = leftover;
            leftover = 255;
        } else {
            packet = in.U8();
        }
        int count;
        if (packet & 0x80) {
            count = packet - 127;
            LONG valueAt = -1;
            if (x + count > width) {
                // With 3 columns left and a run of 8, the header becomes 128 + (8 - 3 - 1) = 132,
                // which the next row decodes as 132 - 127 = 5 pixels.
                leftover = (BYTE)(128 + (count - (width - x) - 1));
                // Taken before the pixel value is read, so that the seek below returns to the
                // value and not past it.
                valueAt = stream->Tell();
                count = width - x;
            }
            BYTE pixel[4];
            in.Read(pixel, (size_t)PixelBytes(depth));
            for (int i = 0; i < count; ++i) StorePixel(dst + (x + i) * step, pixel, depth, x + i, row);
            // The run goes on in the next row, which reads its value again.
            if (valueAt >= 0) stream->Seek(valueAt, 0);
        } else {
            count = packet + 1;
            if (x + count > width) {
                // The same cut for a raw packet: 8 pixels with 3 fitting leave header 4, meaning 5
                // more. No seek is needed, as the stream already stands at the next unread pixel.
                leftover = (BYTE)(count - (width - x) - 1);
                count = width - x;
            }
            ExpandUncompressedLine(dst + x * step, header, stream, count, row, x);
        }
        x += count;
    }
    return leftover;
}

bool CDibImageTGA::Encode(CDibFile* stream)
{
    if (EncodeSafeCheck(stream)) return false;
    try {
        const int bpp = GetBpp();
        if (bpp < 8) throw "Bit depth must be 8 or 24";
        // Sizes are 16-bit fields.
        if (!DibFitsWriter(*this, kDibTga)) throw "Can't save a picture this large as TGA";
        const DWORD width = GetWidth(), height = GetHeight();
        const bool withAlpha = bpp == 24 && AlphaIsValid();

        CDibWriter out(stream, "Write Error in TGA file");
        out.U8(0);                           // identification length
        out.U8(GetNumColors() ? 1 : 0);      // colour map type
        out.U8(bpp == 8 ? 1 : 2);            // image type
        out.U16LE(0);                        // first map entry
        // All 256 entries are announced whatever the palette uses, so the loop below must write
        // exactly that many.
        out.U16LE(bpp == 8 ? 256 : 0);       // map length
        out.U8(bpp == 8 ? 24 : 0);           // map entry size
        out.U16LE(0);
        out.U16LE(0);
        out.U16LE((WORD)width);
        out.U16LE((WORD)height);
        out.U8(withAlpha ? 32 : (BYTE)bpp);
        out.U8(0);                           // bottom-up, left to right

        if (bpp == 8) {
            for (int i = 0; i < 256; ++i) {
                const RGBQUAD c = GetPaletteColor((BYTE)i);
                const BYTE e[3] = {c.rgbBlue, c.rgbGreen, c.rgbRed};
                out.Write(e, 3);
            }
        }

        if (withAlpha) {
            std::vector<BYTE> line((size_t)width * 4);
            const BYTE alphaMax = AlphaGetMax();
            for (DWORD y = 0; y < height; ++y) {
                const BYTE* src = GetBits(y);
                for (DWORD x = 0; x < width; ++x) {
                    memcpy(&line[x * 4], src + x * 3, 3);
                    // Scales each alpha by the picture's overall maximum: 200 under a maximum of
                    // 128 is stored as 200 x 128 / 255 = 100.
                    line[x * 4 + 3] = (BYTE)(AlphaGet((LONG)x, (LONG)y) * alphaMax / 255);
                }
                out.Write(line.data(), line.size());
            }
        } else {
            // Counts pixel bytes only, leaving out any padding at the end of a stored row. Rows go
            // out from y = 0 upwards, matching the bottom-up order declared in the header.
            const size_t rowBytes = (size_t)width * bpp / 8;
            for (DWORD y = 0; y < height; ++y) out.Write(GetBits(y), rowBytes);
        }
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
        return false;
    }
    return true;
}
