/*
 * Pulls width and height out of the first bytes of a picture held in memory. PeekPictureSize turns
 * away a null buffer and picks a reader by type; each reader checks length and signature before it
 * touches the size fields, and writes the result only on success. JPEG and PNG store numbers high
 * byte first and BMP low byte first, hence the two decoders.
 */
#include "PictureHeader.h"

#include <cstdint>
#include <cstring>

namespace {

DWORD BigEndian(const BYTE* p, int bytes)
{
    DWORD value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
    return value;
}

DWORD LittleEndian32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }

// The frame header's size: markers are walked by their lengths up to the
// first start-of-frame (C0 to CF but C4, C8 and CC, which are no frames).
bool JpegSize(const BYTE* data, size_t size, PictureSize& picture)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return false;
        const BYTE marker = data[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const size_t length = BigEndian(data + at + 2, 2);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // Seven covers the length itself, the precision byte, the height and the width; the
            // height comes before the width, so the offsets look swapped.
            if (length < 7 || at + 9 > size) return false;
            picture = PictureSize{BigEndian(data + at + 7, 2), BigEndian(data + at + 5, 2)};
            return true;
        }
        // The length counts its own two bytes, so a smaller one is malformed.
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

bool PngSize(const BYTE* data, size_t size, PictureSize& picture)
{
    static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size < 24 || memcmp(data, kSignature, 8) != 0 || memcmp(data + 12, "IHDR", 4) != 0) return false;
    picture = PictureSize{BigEndian(data + 16, 4), BigEndian(data + 20, 4)};
    return true;
}

bool BmpSize(const BYTE* data, size_t size, PictureSize& picture)
{
    if (size < 26 || data[0] != 'B' || data[1] != 'M') return false;
    const int32_t width = (int32_t)LittleEndian32(data + 18);
    // Both fields are signed in the file; a negative width becomes 0, while a height of -600 gives
    // 600 rows.
    const int32_t height = (int32_t)LittleEndian32(data + 22);
    // A negative height is a top-down picture of that many rows.
    picture = PictureSize{width < 0 ? 0u : (DWORD)width, height < 0 ? 0u - (DWORD)height : (DWORD)height};
    return true;
}

}  // namespace

bool PeekPictureSize(const BYTE* data, size_t size, int type, PictureSize& picture)
{
    if (!data) return false;
    switch (type) {
    case 1: return BmpSize(data, size, picture);
    case 3: return JpegSize(data, size, picture);
    case 4: return PngSize(data, size, picture);
    default: return false;
    }
}
