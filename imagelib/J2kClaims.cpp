// Reading a JPEG-2000 code stream's headers, and what their claims cost.
#include "J2kClaims.h"
#include "ComponentImage.h"
#include "DibReader.h"

#include <algorithm>

namespace {

const DWORD kBoxHeader = 0x6A703268;      // 'jp2h'
const DWORD kBoxPalette = 0x70636C72;     // 'pclr'
const DWORD kBoxCodestream = 0x6A703263;  // 'jp2c'

const WORD kMarkerCoding = 0xFF52;           // COD
const WORD kMarkerComponentCoding = 0xFF53;  // COC
const WORD kMarkerTilePart = 0xFF90;         // SOT
const WORD kMarkerData = 0xFF93;             // SOD
const int kMostLevels = 32;

uint64_t CeilDiv(uint64_t a, uint64_t b)
{
    return a / b + (a % b != 0);
}

uint64_t SaturatingSum(uint64_t a, uint64_t b)
{
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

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

// A component's coding from its levels byte on: levels, code-block size and
// style, transform, and with `precincts` one precinct size per resolution.
J2kCoding::Component ReadComponentCoding(const std::vector<BYTE>& body, size_t at, bool precincts)
{
    J2kCoding::Component c;
    // Code-blocks are 4 to 1024 samples a side and 4096 at most.
    if (body.size() < at + 5 || body[at] > kMostLevels || body[at + 1] > 8 || body[at + 2] > 8 ||
        body[at + 1] + body[at + 2] > 8)
        throw kComponentReadError;
    c.levels = body[at];
    c.blockWidth = body[at + 1] + 2;
    c.blockHeight = body[at + 2] + 2;
    if (precincts) {
        if (body.size() < at + 5 + c.levels + 1) throw kComponentReadError;
        memcpy(c.precincts, &body[at + 5], c.levels + 1);
    }
    return c;
}

// Applies a coding or component coding marker to `coding`: a component's own
// marker outranks the header's coding marker, whichever comes first.
void ApplyCodingMarker(WORD marker, const std::vector<BYTE>& body, J2kCoding& coding)
{
    if (marker == kMarkerCoding) {
        if (body.size() < 5) throw kComponentReadError;
        coding.layers = (DWORD)(body[2] << 8 | body[3]);
        if (coding.layers == 0) throw kComponentReadError;
        const J2kCoding::Component c = ReadComponentCoding(body, 5, body[0] & 1);
        for (J2kCoding::Component& component : coding.components)
            if (!component.own) component = c;
    } else {
        if (body.size() < 2 || body[0] >= coding.components.size()) throw kComponentReadError;
        J2kCoding::Component& component = coding.components[body[0]];
        component = ReadComponentCoding(body, 2, body[1] & 1);
        component.own = true;
    }
}

// Reads marker segments up to `end`, the marker that ends a header; true
// when one of them changed the coding.
bool ReadHeaderMarkers(CDibReader& in, WORD end, J2kCoding& coding)
{
    bool changed = false;
    for (;;) {
        const WORD marker = in.U16BE();
        if (marker == end) return changed;
        if ((marker >> 8) != 0xFF) throw kComponentReadError;
        const WORD length = in.U16BE();
        if (length < 2) throw kComponentReadError;
        std::vector<BYTE> body(length - 2);
        in.Read(body.data(), body.size());
        if (marker == kMarkerCoding || marker == kMarkerComponentCoding) {
            ApplyCodingMarker(marker, body, coding);
            changed = true;
        }
    }
}

// Walks the tile-parts by their lengths from the first one's marker, keeping
// the coding of tiles whose headers change it.
void ReadTileParts(CDibReader& in, LONG end, J2kClaims& c)
{
    const uint64_t tiles = J2kTileCount(c);
    for (;;) {
        const LONG start = in.Stream()->Tell() - 2;
        if (in.U16BE() != 10) throw kComponentReadError;
        const WORD tile = in.U16BE();
        const DWORD length = in.U32BE();
        in.U16BE();  // part index and count
        if (tile >= tiles) throw kComponentReadError;
        const auto known = c.tileCoding.find(tile);
        J2kCoding coding = known != c.tileCoding.end() ? known->second : c.coding;
        if (ReadHeaderMarkers(in, kMarkerData, coding)) c.tileCoding[tile] = coding;
        // A last part runs to the end (length 0); a stream cut short ends the walk.
        if (length == 0 || length >= (uint64_t)(end - start)) return;
        if (!in.Stream()->Seek(start + (LONG)length, 0) || in.U16BE() != kMarkerTilePart) return;
    }
}

// Cells of 2^exponent that a span from a0 to a1 touches on its axis.
uint64_t Cells(uint64_t a0, uint64_t a1, uint64_t exponent)
{
    return a1 > a0 ? CeilDiv(a1, 1ull << exponent) - (a0 >> exponent) : 0;
}

// One resolution of one component of one tile, with the coding that applies.
struct Resolution {
    uint64_t tile;
    const J2kCoding* coding;
    const J2kCoding::Component* style;
    int level;
    uint64_t x0, x1, y0, y1;  // its area, never empty
};

// Calls visit(resolution) for every resolution of every tile until it returns false.
template <class Visit>
void ForEachResolution(const J2kClaims& c, Visit visit)
{
    const uint64_t across = CeilDiv(c.x1 - c.tileX0, c.tileWidth);
    const uint64_t tiles = J2kTileCount(c);
    for (uint64_t t = 0; t < tiles; ++t) {
        const auto own = c.tileCoding.find((DWORD)t);
        const J2kCoding& coding = own != c.tileCoding.end() ? own->second : c.coding;
        // The tile's area on the grid, clipped to the picture.
        const uint64_t left = std::max<uint64_t>(c.tileX0 + t % across * c.tileWidth, c.x0);
        const uint64_t right = std::min<uint64_t>(c.tileX0 + (t % across + 1) * (uint64_t)c.tileWidth, c.x1);
        const uint64_t top = std::max<uint64_t>(c.tileY0 + t / across * c.tileHeight, c.y0);
        const uint64_t bottom = std::min<uint64_t>(c.tileY0 + (t / across + 1) * (uint64_t)c.tileHeight, c.y1);
        for (size_t i = 0; i < c.components.size(); ++i) {
            const J2kCoding::Component& style = coding.components[i];
            const uint64_t x0 = CeilDiv(left, c.components[i].dx), x1 = CeilDiv(right, c.components[i].dx);
            const uint64_t y0 = CeilDiv(top, c.components[i].dy), y1 = CeilDiv(bottom, c.components[i].dy);
            for (int r = 0; r <= style.levels; ++r) {
                const uint64_t scale = 1ull << (style.levels - r);
                const Resolution res = {t, &coding, &style, r, CeilDiv(x0, scale), CeilDiv(x1, scale),
                                        CeilDiv(y0, scale), CeilDiv(y1, scale)};
                if (res.x1 == res.x0 || res.y1 == res.y0) continue;
                if (!visit(res)) return;
            }
        }
    }
}

// The code-blocks of the tile that has most: OpenJPEG keeps them for one tile at a time.
uint64_t MostCodeBlocksOfATile(const J2kClaims& c)
{
    uint64_t most = 0, tile = 0, blocks = 0;
    ForEachResolution(c, [&](const Resolution& r) {
        if (r.tile != tile) blocks = 0;
        tile = r.tile;
        // The lowest resolution is one band; each higher one adds three of
        // half its size, in blocks no larger than half its precincts.
        const uint64_t pw = r.style->precincts[r.level] & 15, ph = r.style->precincts[r.level] >> 4;
        uint64_t bw = std::min<uint64_t>(r.style->blockWidth, pw), bh = std::min<uint64_t>(r.style->blockHeight, ph);
        uint64_t bands = 1, x0 = r.x0, x1 = r.x1, y0 = r.y0, y1 = r.y1;
        if (r.level > 0) {
            bands = 3;
            x0 /= 2, y0 /= 2, x1 = CeilDiv(x1, 2), y1 = CeilDiv(y1, 2);
            bw = std::min(bw, pw ? pw - 1 : 0), bh = std::min(bh, ph ? ph - 1 : 0);
        }
        blocks = SaturatingSum(blocks, SaturatingProduct({bands, Cells(x0, x1, bw), Cells(y0, y1, bh)}));
        most = std::max(most, blocks);
        return true;
    });
    return most;
}

}  // namespace

J2kClaims ReadJ2kClaims(CDibFile* stream, bool codestream)
{
    const LONG start = stream->Tell();
    J2kClaims c;
    CDibReader in(stream, kComponentReadError);
    if (!codestream) FindCodestream(in, c);
    else c.codestreamBytes = (uint64_t)in.Remaining();
    const LONG end = stream->Tell() + (LONG)c.codestreamBytes;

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
    // Tiles are counted before their parts are walked: each part has its bytes.
    if (J2kTileCount(c) > c.codestreamBytes / kJ2kLeastTileBytes) throw kComponentReadError;

    c.coding.components.resize(count);
    ReadHeaderMarkers(in, kMarkerTilePart, c.coding);
    if (c.coding.layers == 0) throw kComponentReadError;  // no coding marker
    // A tile's coding marker outranks the main header's component markers.
    for (J2kCoding::Component& component : c.coding.components) component.own = false;
    ReadTileParts(in, end, c);
    if (!stream->Seek(start, 0)) throw kComponentReadError;
    return c;
}

uint64_t J2kTileCount(const J2kClaims& c)
{
    return CeilDiv(c.x1 - c.tileX0, c.tileWidth) * CeilDiv(c.y1 - c.tileY0, c.tileHeight);
}

uint64_t J2kPacketCount(const J2kClaims& c, uint64_t limit)
{
    uint64_t packets = 0;
    ForEachResolution(c, [&](const Resolution& r) {
        const uint64_t pw = r.style->precincts[r.level] & 15, ph = r.style->precincts[r.level] >> 4;
        const uint64_t precincts = Cells(r.x0, r.x1, pw) * Cells(r.y0, r.y1, ph);
        packets = SaturatingSum(packets, SaturatingProduct({precincts, r.coding->layers}));
        return packets <= limit;
    });
    return packets;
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
    return SaturatingSum(SaturatingSum(planes, std::max({tile, largest, picture})),
                         SaturatingProduct({MostCodeBlocksOfATile(c), kJ2kCodeBlockBytes}));
}
