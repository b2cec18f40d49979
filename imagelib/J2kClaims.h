// J2kClaims: what a JPEG-2000 code stream's size marker claims, read by us
// before OpenJPEG sees the stream. OpenJPEG allocates for every claimed tile
// while it reads the header and for every claimed sample when it decodes, so
// claims the input cannot back, or whose decode the program cannot afford,
// are refused from these figures first.
#pragma once

#include "WinTypes.h"

#include <cstdint>
#include <vector>

class CDibFile;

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
};

// Every tile has at least one part: a start-of-tile segment and the start of its data.
const uint64_t kJ2kLeastTileBytes = 14;
// The most one JPEG-2000 decode may take: a 100-megapixel colour photo fits.
const uint64_t kJ2kDecodeBudget = 2ull << 30;

// Reads the claims of a JP2 file or a bare code stream from the stream's
// position, to which it returns; throws kComponentReadError where no sound
// size marker is found.
J2kClaims ReadJ2kClaims(CDibFile* stream, bool codestream);

uint64_t J2kTileCount(const J2kClaims& claims);

// The most memory the decode holds at once: OpenJPEG's planes of 32-bit
// samples, with one tile's buffers beside them when tiles are decoded apart,
// one of our planes while the codec's are copied, or our 24-bit picture.
uint64_t J2kDecodeBytes(const J2kClaims& claims);
