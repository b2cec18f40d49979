// Reading a JPEG-2000 size marker, and what its claims cost.
#include "J2kClaims.h"
#include "ComponentImage.h"
#include "DibReader.h"

#include <algorithm>

namespace {

const DWORD kBoxHeader = 0x6A703268;      // 'jp2h'
const DWORD kBoxPalette = 0x70636C72;     // 'pclr'
const DWORD kBoxCodestream = 0x6A703263;  // 'jp2c'

struct Box {
    DWORD type;
    uint64_t header;
    uint64_t contents;  // bytes after the header
};

// Reads a box header; `left` counts the bytes from the box's start to the
// end of what holds it, where a box of length 0 ends.
Box ReadBox(CDibReader& in, uint64_t left)
{
    if (left < 8) throw kComponentReadError;
    uint64_t length = in.U32BE();
    const DWORD type = in.U32BE();
    uint64_t header = 8;
    if (length == 1) {
        if (left < 16) throw kComponentReadError;
        length = (uint64_t)in.U32BE() << 32;
        length |= in.U32BE();
        header = 16;
    } else if (length == 0) {
        length = left;
    }
    if (length < header || length > left) throw kComponentReadError;
    return {type, header, length - header};
}

// Walks a JP2 file's boxes to its code stream, noting a palette on the way.
void FindCodestream(CDibReader& in, J2kClaims& claims)
{
    for (;;) {
        const Box box = ReadBox(in, (uint64_t)in.Remaining());
        if (box.type == kBoxCodestream) {
            claims.codestreamBytes = box.contents;
            return;
        }
        if (box.type != kBoxHeader) {
            in.Skip((LONG)box.contents);
            continue;
        }
        for (uint64_t left = box.contents; left > 0;) {
            const Box inner = ReadBox(in, left);
            left -= inner.header + inner.contents;
            uint64_t skip = inner.contents;
            if (inner.type == kBoxPalette && inner.contents >= 3) {
                in.U16BE();  // entries
                claims.paletteChannels = in.U8();
                skip -= 3;
            }
            in.Skip((LONG)skip);
        }
    }
}

uint64_t CeilDiv(uint64_t a, uint64_t b)
{
    return a / b + (a % b != 0);
}

uint64_t SaturatingSum(uint64_t a, uint64_t b)
{
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

}  // namespace

J2kClaims ReadJ2kClaims(CDibFile* stream, bool codestream)
{
    const LONG start = stream->Tell();
    J2kClaims c;
    CDibReader in(stream, kComponentReadError);
    if (!codestream) FindCodestream(in, c);
    else c.codestreamBytes = (uint64_t)in.Remaining();

    if (in.U16BE() != 0xFF4F || in.U16BE() != 0xFF51) throw kComponentReadError;
    const WORD length = in.U16BE();
    in.U16BE();  // capabilities
    c.x1 = in.U32BE();
    c.y1 = in.U32BE();
    c.x0 = in.U32BE();
    c.y0 = in.U32BE();
    c.tileWidth = in.U32BE();
    c.tileHeight = in.U32BE();
    c.tileX0 = in.U32BE();
    c.tileY0 = in.U32BE();
    const WORD count = in.U16BE();
    if (count == 0 || length != 38 + 3 * count) throw kComponentReadError;
    c.components.resize(count);
    for (J2kClaims::Component& component : c.components) {
        in.U8();  // precision and sign
        component.dx = in.U8();
        component.dy = in.U8();
        if (component.dx == 0 || component.dy == 0) throw kComponentReadError;
    }
    // The picture lies inside the tile grid, whose first tile touches it.
    if (c.x1 <= c.x0 || c.y1 <= c.y0 || c.tileWidth == 0 || c.tileHeight == 0 || c.tileX0 > c.x0 ||
        c.tileY0 > c.y0 || (uint64_t)c.tileX0 + c.tileWidth <= c.x0 || (uint64_t)c.tileY0 + c.tileHeight <= c.y0)
        throw kComponentReadError;
    if (!stream->Seek(start, 0)) throw kComponentReadError;
    return c;
}

uint64_t J2kTileCount(const J2kClaims& c)
{
    return CeilDiv(c.x1 - c.tileX0, c.tileWidth) * CeilDiv(c.y1 - c.tileY0, c.tileHeight);
}

uint64_t J2kDecodeBytes(const J2kClaims& c)
{
    const uint64_t tileWidth = std::min(c.tileWidth, c.x1 - c.x0);
    const uint64_t tileHeight = std::min(c.tileHeight, c.y1 - c.y0);
    uint64_t planes = 0, largest = 0, tile = 0, first = 0, picture = 0;
    for (size_t i = 0; i < c.components.size(); ++i) {
        const J2kClaims::Component& component = c.components[i];
        const uint64_t w = CeilDiv(c.x1, component.dx) - CeilDiv(c.x0, component.dx);
        const uint64_t h = CeilDiv(c.y1, component.dy) - CeilDiv(c.y0, component.dy);
        const uint64_t bytes = SaturatingProduct({w, h, sizeof(int32_t)});
        if (i == 0) {
            first = bytes;
            picture = SaturatingProduct({w, h, 3});
        }
        planes = SaturatingSum(planes, bytes);
        largest = std::max(largest, bytes);
        tile = SaturatingSum(tile, SaturatingProduct({CeilDiv(tileWidth, component.dx),
                                                      CeilDiv(tileHeight, component.dy), sizeof(int32_t)}));
    }
    planes = SaturatingSum(planes, SaturatingProduct({first, c.paletteChannels}));
    // A single tile covering the picture from the grid's origin is decoded
    // straight into the codec's planes.
    if (J2kTileCount(c) == 1 && c.x0 == 0 && c.y0 == 0 && c.tileX0 == 0 && c.tileY0 == 0 &&
        c.tileWidth == c.x1 && c.tileHeight == c.y1)
        tile = 0;
    return SaturatingSum(planes, std::max({tile, largest, picture}));
}
