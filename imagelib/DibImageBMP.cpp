// BMP reading and writing.
#include "DibImageBMP.h"
#include "DibReader.h"
#include "MaskChannel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

DWORD Le32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((DWORD)p[3] << 24); }
WORD Le16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }

void PutLe32(BYTE* p, DWORD v)
{
    p[0] = (BYTE)v;
    p[1] = (BYTE)(v >> 8);
    p[2] = (BYTE)(v >> 16);
    p[3] = (BYTE)(v >> 24);
}

void ParseInfoHeader(const BYTE* b, BITMAPINFOHEADER* h)
{
    h->biSize = Le32(b);
    h->biWidth = (LONG)Le32(b + 4);
    h->biHeight = (LONG)Le32(b + 8);
    h->biPlanes = Le16(b + 12);
    h->biBitCount = Le16(b + 14);
    h->biCompression = Le32(b + 16);
    h->biSizeImage = Le32(b + 20);
    h->biXPelsPerMeter = (LONG)Le32(b + 24);
    h->biYPelsPerMeter = (LONG)Le32(b + 28);
    h->biClrUsed = Le32(b + 32);
    h->biClrImportant = Le32(b + 36);
}

LONG PelsToDpi(LONG pels) { return (LONG)floor(pels * 0.0254 + 0.5); }

// Bit fields with an alpha mask, as the later headers may name them.
const DWORD kAlphaBitfields = 6;

bool IsBitfields(DWORD compression) { return compression == BI_BITFIELDS || compression == kAlphaBitfields; }

// The compressions each depth can be read in; checked before the picture is
// allocated.
void CheckCompression(DWORD compression, WORD bitCount)
{
    if (bitCount <= 8) {
        if (compression != BI_RGB && compression != BI_RLE8 && compression != BI_RLE4)
            throw "compression type not supported";
    } else if (bitCount == 24 ? compression != BI_RGB
                              : compression != BI_RGB && !IsBitfields(compression)) {
        throw "unknown compression";
    }
}

// Where a header's bit fields stand and how long the header is: the masks of
// the red, green, blue (and, from 56 bytes on, alpha) channels follow the
// 40 bytes of the basic header.
const DWORD kMaskedHeaderSizes[] = {52, 56, 108, 124};
const DWORD kAlphaMaskHeader = 56;

bool IsMaskedHeader(DWORD size)
{
    for (DWORD known : kMaskedHeaderSizes)
        if (size == known) return true;
    return false;
}

// The masks a file without its own have: 5-5-5 in 16 bits, bytes of blue,
// green and red in 32 bits (the fourth byte unused).
CDibImageBMP::BitMasks DefaultMasks(WORD bitCount)
{
    if (bitCount == 16) return {0x7C00, 0x03E0, 0x001F, 0};
    return {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
}

// A cut-short file decodes as far as its rows go, the rest black; a file that
// holds less than a sixteenth of the rows it claims is no cut-short picture
// but a false size, refused before the picture's memory is taken. Run-length
// rows are measured by the shortest code for their pixels, a run of 255 in
// two bytes, which real files stay far above. A size beyond the image's
// memory bound is left to Create, which refuses it with its own text without
// allocating.
void RefuseFalseSize(CDibFile* stream, DWORD compression, WORD bitCount, DWORD width, DWORD height)
{
    const uint64_t pixels = (uint64_t)width * height;
    if (SaturatingProduct({pixels, bitCount <= 8 ? bitCount : 24u}) / 256 > DIBIMAGE_MAX_MEMORY) return;
    const bool runLength = (compression == BI_RLE8 || compression == BI_RLE4) && bitCount <= 8;
    const uint64_t rowBytes = ((uint64_t)width * bitCount + 31) / 32 * 4;
    const uint64_t least = runLength ? LeastBytesFor(pixels, 255) * 2 : LeastBytesFor(rowBytes * height, 16);
    CDibReader(stream, "Error reading BMP info").Require(least);
}

}  // namespace

bool CDibImageBMP::ReadInfoHeader(CDibFile* stream, BITMAPINFOHEADER* header, BitMasks* masks)
{
    if (!stream || !header) return false;
    BYTE b[40];
    if (stream->Read(b, 1, 40) != 40) return false;
    ParseInfoHeader(b, header);
    BitMasks fields = DefaultMasks(header->biBitCount);
    switch (header->biSize) {
    case 12:
        header->biWidth = Le16(b + 4);
        header->biHeight = Le16(b + 6);
        header->biPlanes = Le16(b + 8);
        header->biBitCount = Le16(b + 10);
        header->biCompression = header->biSizeImage = 0;
        header->biXPelsPerMeter = header->biYPelsPerMeter = 0;
        header->biClrUsed = header->biClrImportant = 0;
        if (!stream->Seek(-28, 1)) return false;
        break;
    case 40:
        // Bit fields follow the basic header, in the palette's place.
        if (IsBitfields(header->biCompression) && header->biBitCount > 8) {
            BYTE m[16];
            const size_t count = header->biCompression == kAlphaBitfields ? 4 : 3;
            if (stream->Read(m, 4, count) != count) return false;
            fields = {Le32(m), Le32(m + 4), Le32(m + 8), count == 4 ? Le32(m + 12) : 0};
        }
        break;
    case 64:
        if (!stream->Seek(24, 1)) return false;
        break;
    default:
        if (IsMaskedHeader(header->biSize)) {
            BYTE rest[124 - 40];
            const DWORD more = header->biSize - 40;
            if (header->biPlanes != 1 || stream->Read(rest, 1, more) != more) return false;
            if (IsBitfields(header->biCompression))
                fields = {Le32(rest), Le32(rest + 4), Le32(rest + 8),
                          header->biSize >= kAlphaMaskHeader ? Le32(rest + 12) : 0};
            break;
        }
        if (header->biSize < 40) return false;
        unsigned long long row = ((unsigned long long)header->biBitCount * (DWORD)header->biWidth + 31) / 32;
        if (row * (DWORD)header->biHeight * 4 != header->biSizeImage || header->biPlanes != 1 ||
            header->biCompression != 0 || header->biClrUsed != 0)
            return false;
        if (header->biSize - 40 > (DWORD)std::numeric_limits<LONG>::max() ||
            !stream->Seek((LONG)(header->biSize - 40), 1))
            return false;
    }
    if (header->biSizeImage == 0)
        header->biSizeImage =
            (DWORD)((((unsigned long long)header->biBitCount * (DWORD)header->biWidth + 31) >> 5) * 4 *
                    (DWORD)header->biHeight);
    if (header->biClrUsed == 0)
        header->biClrUsed = header->biBitCount <= 8 ? 1u << header->biBitCount : 0;
    if (masks) *masks = fields;
    return true;
}

bool CDibImageBMP::Decode(CDibFile* stream)
{
    if (!stream) return false;
    try {
        DecodeBody(stream);
        return true;
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
        return false;
    }
}

void CDibImageBMP::DecodeBody(CDibFile* stream)
{
    LONG start = stream->Tell();
    BYTE fh[14];
    if (stream->Read(fh, 1, 14) != 14) throw "Not a BMP";
    DWORD offBits = 0;
    if (Le16(fh) == 0x4D42) {
        offBits = Le32(fh + 10);
    } else {
        // A bare packed bitmap, as the clipboard gives it.
        stream->Seek(start, 0);
    }

    BitMasks masks;
    if (!ReadInfoHeader(stream, &head, &masks)) throw "Error reading BMP info";
    const DWORD compression = head.biCompression;
    const WORD bitCount = head.biBitCount;
    const bool core = head.biSize == 12;
    head.biSize = 40;
    // Sizes the rest of the decoder can work with; anything else is not a
    // picture this reader can fill.
    if (head.biWidth <= 0 || head.biHeight == 0 || head.biHeight == std::numeric_limits<LONG>::min())
        throw "Error reading BMP info";
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        throw "Error reading BMP info";
    const bool topDown = head.biHeight < 0;
    const DWORD width = (DWORD)head.biWidth;
    const DWORD height = (DWORD)(topDown ? -head.biHeight : head.biHeight);
    // The colour table as stored, which may hold fewer entries than the
    // depth has, or (beside true colours) entries no pixel uses.
    const DWORD tableEntries = head.biClrUsed;
    CheckCompression(compression, bitCount);
    RefuseFalseSize(stream, compression, bitCount, width, height);

    if (!Create(width, height, bitCount, 1)) throw "Can't allocate memory";
    // A short or damaged file must not show stale heap memory.
    Clear(0);
    info.xDPI = PelsToDpi(head.biXPelsPerMeter);
    info.yDPI = PelsToDpi(head.biYPelsPerMeter);

    if (info.escape) throw "Cancelled";
    const DWORD entrySize = core ? 3 : 4;
    const DWORD entries = std::min(tableEntries, head.biClrUsed);
    if (entries) {
        BYTE* pal = (BYTE*)dib + 40;
        if (core) {
            stream->Read(pal, 3, entries);
            for (DWORD i = entries; i-- > 0;) {
                pal[i * 4 + 2] = pal[i * 3 + 2];
                pal[i * 4 + 1] = pal[i * 3 + 1];
                pal[i * 4] = pal[i * 3];
                pal[i * 4 + 3] = 0;
            }
        } else {
            stream->Read(pal, 4, entries);
            for (DWORD i = 0; i < entries; ++i) pal[i * 4 + 3] = 0;
        }
    }
    // Without a file header the pixels follow the whole table.
    if (!offBits && tableEntries > entries) {
        const uint64_t rest = (uint64_t)(tableEntries - entries) * entrySize;
        CDibReader(stream, "Error reading BMP info").Skip((LONG)std::min<uint64_t>(rest, 0x7FFFFFFF));
    }
    if (info.escape) throw "Cancelled";

    const LONG seekTo = offBits ? start + (LONG)offBits : -1;
    BYTE* bits = GetBits(0);
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
        if (seekTo >= 0) stream->Seek(seekTo, 0);
        if (compression == BI_RGB) {
            stream->Read(bits, 1, head.biSizeImage);
        } else if (compression == BI_RLE8) {
            ReadRle(stream, 8);
        } else {
            ReadRle(stream, 4);
        }
        break;
    case 16:
    case 32:
        if (seekTo >= 0) stream->Seek(seekTo, 0);
        ReadPackedPixels(stream, bitCount, masks);
        break;
    case 24:
        if (seekTo >= 0) stream->Seek(seekTo, 0);
        stream->Read(bits, 1, head.biSizeImage);
        break;
    }
    if (topDown) {
        ReverseRows();
        AlphaFlip();
    }
}

// 16- and 32-bit pixels through their channel masks, into the 24-bit rows and,
// when there is an alpha mask, the alpha plane. A plane that came out wholly
// transparent is dropped: such files (as the clipboard gives them) leave the
// alpha bytes unset, and mean an opaque picture.
void CDibImageBMP::ReadPackedPixels(CDibFile* stream, WORD bitCount, const BitMasks& masks)
{
    const size_t bytes = bitCount / 8;
    std::vector<BYTE> row;
    try {
        row.resize(((size_t)head.biWidth * bitCount + 31) / 32 * 4);
    } catch (const std::bad_alloc&) {
        throw "can't allocate memory";
    }
    const CMaskChannel red(masks.red), green(masks.green), blue(masks.blue), opacity(masks.alpha);
    if (masks.alpha) AlphaCreate();
    BYTE* plane = AlphaGetBits();
    bool seen = false;
    for (LONG y = 0; y < head.biHeight; ++y) {
        if (stream->Read(row.data(), 1, row.size()) != row.size()) break;
        BYTE* dst = GetBits(y);
        for (LONG x = 0; x < head.biWidth; ++x) {
            const BYTE* p = &row[x * bytes];
            const DWORD pixel = bytes == 2 ? Le16(p) : Le32(p);
            dst[x * 3] = blue.Scaled(pixel);
            dst[x * 3 + 1] = green.Scaled(pixel);
            dst[x * 3 + 2] = red.Scaled(pixel);
            if (plane) {
                const BYTE a = opacity.Scaled(pixel);
                plane[(size_t)y * head.biWidth + x] = a;
                seen = seen || a;
            }
        }
    }
    if (plane && !seen) AlphaDelete();
}

// RLE runs may pass the end of a row and continue in the next; whatever would
// land outside the pixel buffer is dropped. The cursor counts pixels, so that
// a run or a delta may start in either half of a 4-bit byte: the colours of a
// run are taken by the pixel's place in the run, never by its place in the
// byte it lands in.
void CDibImageBMP::ReadRle(CDibFile* stream, int bpp)
{
    BYTE* bits = GetBits(0);
    const unsigned long long size = head.biSizeImage;
    const DWORD eff = info.effWidth;
    unsigned long long x = 0, y = 0;
    // Pixel i of a run whose byte is v: at 4 bits the byte's two colours
    // alternate, the high one first.
    auto colour = [bpp](LONG v, LONG i) { return (BYTE)(bpp == 8 ? v : i & 1 ? v & 0x0F : v >> 4); };
    auto put = [&](BYTE v) {
        const unsigned long long pos = y * eff + (bpp == 8 ? x : x / 2);
        if (pos < size) {
            if (bpp == 8)
                bits[pos] = v;
            else
                bits[pos] = x & 1 ? (BYTE)((bits[pos] & 0xF0) | v) : (BYTE)(v << 4);
        }
        ++x;
    };
    for (;;) {
        LONG n = stream->GetC();
        if (n < 0) return;
        if (n > 0) {
            LONG v = stream->GetC();
            if (v < 0) return;
            for (LONG i = 0; i < n; ++i) put(colour(v, i));
            continue;
        }
        LONG c = stream->GetC();
        if (c < 0 || c == 1) return;
        if (c == 0) {
            x = 0;
            ++y;
        } else if (c == 2) {
            LONG dx = stream->GetC(), dy = stream->GetC();
            if (dx < 0 || dy < 0) return;
            x += dx;
            y += dy;
        } else {
            // An absolute run of c pixels, packed from the high bits of its
            // first byte on, in bytes that fill whole 16-bit words.
            LONG v = 0;
            for (LONG i = 0; i < c; ++i) {
                if (bpp == 8 || !(i & 1)) {
                    v = stream->GetC();
                    if (v < 0) return;
                }
                put(colour(v, i));
            }
            const LONG bytes = bpp == 8 ? c : (c + 1) / 2;
            if (bytes & 1) stream->GetC();
        }
        if (y >= (DWORD)head.biHeight) return;  // nothing more can land in the picture
    }
}

void CDibImageBMP::ReverseRows()
{
    std::vector<BYTE> tmp(info.effWidth);
    DWORD h = head.biHeight;
    for (DWORD y = 0; y < h / 2; ++y) {
        BYTE* a = GetBits(y);
        BYTE* b = GetBits(h - 1 - y);
        memcpy(tmp.data(), a, info.effWidth);
        memcpy(a, b, info.effWidth);
        memcpy(b, tmp.data(), info.effWidth);
    }
}

bool CDibImageBMP::Encode(CDibFile* stream)
{
    if (EncodeSafeCheck(stream)) return false;
    const DWORD palette = head.biClrUsed * 4;
    BYTE fh[14] = {'B', 'M'};
    PutLe32(fh + 2, (DWORD)GetSize() + 14);
    PutLe32(fh + 10, 14 + 40 + palette);
    memcpy(dib, &head, sizeof head);
    if (stream->Write(fh, 1, 14) != 14 || stream->Write(dib, 1, GetSize()) != (size_t)GetSize()) {
        CopyErrorText(info.lastError, "Error saving BMP file");
        return false;
    }
    return true;
}
