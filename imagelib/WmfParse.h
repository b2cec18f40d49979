// Window-free reading of metafile bytes: the placeable header, the picture
// size it gives, and the checks that keep lying sizes away from the player.
#pragma once

#include "DibFile.h"

#include <vector>

// The 22-byte header in front of a placeable Windows metafile.
struct WmfPlaceableHeader {
    DWORD key;
    WORD handle;
    SHORT left, top, right, bottom;   // bounding box in metafile units
    WORD unitsPerInch;
    DWORD reserved;
    WORD checksum;
};

const size_t kWmfPlaceableSize = 22;
const size_t kWmfHeaderSize = 18;

// Decodes the 22 little-endian header bytes (no test).
WmfPlaceableHeader ParseWmfPlaceableHeader(const BYTE* bytes);
// Key, checksum and units-per-inch tests.
bool IsWmfPlaceableHeader(const WmfPlaceableHeader& header);

// From the stream's current position: a placeable header and the metafile
// right after it, whose declared size must fit in the stream. False (header
// and bytes undefined) when the stream holds no such file.
bool ReadPlaceableWmfBytes(CDibFile* stream, WmfPlaceableHeader* header, std::vector<BYTE>* metafile);

// From the stream's current position to its end: the bytes of an enhanced
// metafile whose header record, signature and declared size are sound.
bool ReadEmfBytes(CDibFile* stream, std::vector<BYTE>* bytes);

// The picture size of a placeable metafile at the given pixel density, and
// the extents of the picture description handed to the metafile converter
// (the size scaled by tens while both stay below 6554).
struct WmfPictureSize {
    LONG width, height;
    LONG xExt, yExt;
};
WmfPictureSize PlaceablePictureSize(const WmfPlaceableHeader& header, int dpiX, int dpiY);

// Limits a picture to 4000 pixels a side, keeping its aspect ratio; a side
// reduced below one pixel stays one pixel.
void ClampWmfSize(LONG& width, LONG& height);
