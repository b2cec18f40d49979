// The layout of a packed device-independent bitmap (header, colour table,
// optional masks, pixel rows) as the clipboard hands it over, checked
// against the size of the block that holds it.
#pragma once

#include "WinTypes.h"

#include <cstddef>

struct PackedDibLayout {
    LONG width;
    LONG height;            // always positive
    bool topDown;           // the rows run from the top
    int bpp;                // 1, 4, 8, 16, 24 or 32
    bool bitfields;         // 16 or 32 bits: pixels go through the masks
    WORD redMask, greenMask, blueMask;   // 16 bits only
    size_t paletteOffset;   // colour table, paletteEntries entries
    DWORD paletteEntries;
    size_t pixelOffset;
    size_t stride;          // bytes per row, padded to 4
};

// False for a block too small for what its header declares, and for
// compressions and depths that have no plain row layout (run-length,
// JPEG or PNG data, depths other than the six above).
bool DescribePackedDib(const BYTE* block, size_t blockSize, PackedDibLayout* layout);
