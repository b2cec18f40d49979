// J2kClaims: what a JPEG-2000 code stream's headers claim, read by us before
// OpenJPEG sees the stream. OpenJPEG allocates for every claimed tile while it
// reads the header, walks every claimed packet and allocates for every sample
// when it decodes, so claims the input cannot back, or whose decode the
// program cannot afford, are refused from these figures first.
#pragma once

#include "WinTypes.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

class CDibFile;

// How a tile's components are coded, as far as it fixes the tile's packets.
struct J2kCoding {
    DWORD layers = 0;
    struct Component {
        BYTE levels = 0;         // wavelet decompositions
        BYTE blockWidth = 6;     // code-block size exponents
        BYTE blockHeight = 6;
        BYTE precincts[33];      // per resolution: width exponent low, height high
        bool own = false;        // set by a component's marker in the same header
        Component() { memset(precincts, 0xFF, sizeof precincts); }  // no precinct partition
    };
    std::vector<Component> components;
};

struct J2kClaims {
    // The picture's area on the reference grid, and the tile grid over it.
    DWORD x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    DWORD tileX0 = 0, tileY0 = 0, tileWidth = 0, tileHeight = 0;
    // Each component's subsampling on the grid.
    struct Component {
        DWORD dx = 1, dy = 1;
    };
    std::vector<Component> components;
    // Planes a JP2 palette expands the first component into (0: no palette).
    DWORD paletteChannels = 0;
    // Bytes from the start of the code stream to its end (the box's or the input's).
    uint64_t codestreamBytes = 0;
    // The main header's coding, and that of the tiles whose headers change it.
    J2kCoding coding;
    std::map<DWORD, J2kCoding> tileCoding;
};

// Every tile has at least one part: a start-of-tile segment and the start of its data.
const uint64_t kJ2kLeastTileBytes = 14;
// What OpenJPEG keeps for a code-block and its share of the precinct's trees (measured).
const uint64_t kJ2kCodeBlockBytes = 400;
// The most one JPEG-2000 decode may take: a 100-megapixel colour photo fits.
const uint64_t kJ2kDecodeBudget = 2ull << 30;

// Reads the claims of a JP2 file or a bare code stream from the stream's
// position, to which it returns: the size marker, the coding markers of the
// main header and of the tile-parts' headers. Throws kComponentReadError on
// headers that are not sound or tiles that the code stream cannot hold.
J2kClaims ReadJ2kClaims(CDibFile* stream, bool codestream);

uint64_t J2kTileCount(const J2kClaims& claims);

// Every packet of a whole code stream holds at least a byte of header.
// Counts the packets of all tiles, stopping once past `limit`.
uint64_t J2kPacketCount(const J2kClaims& claims, uint64_t limit);

// The most memory the decode holds at once: OpenJPEG's planes of 32-bit
// samples and the code-blocks of one tile, with one tile's buffers beside
// them when tiles are decoded apart, one of our planes while the codec's are
// copied, or our 24-bit picture. Takes claims as ReadJ2kClaims gives them,
// with no more tiles than the stream can hold.
uint64_t J2kDecodeBytes(const J2kClaims& claims);
