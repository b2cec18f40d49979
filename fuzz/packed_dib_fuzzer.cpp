// Fuzz target of the packed bitmaps another program puts on the clipboard or
// a scanner hands over: a block that makes no picture names its reason, and
// a picture made from it has the size its header gives and, for plain 24-bit
// rows, the block's own bytes.
#include "FuzzCheck.h"
#include "imagelib/DibImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Uncompressed 24-bit rows are copied as they stand, padding and all, from
// behind the header and its colour table; rows the block has no bytes for
// stay black.
void CheckPlainRows(const CDibImage& picture, const BYTE* bytes, size_t size, uint32_t headerSize, int32_t height)
{
    uint16_t bitCount;
    uint32_t compression, colours;
    memcpy(&bitCount, bytes + 14, 2);
    memcpy(&compression, bytes + 16, 4);
    memcpy(&colours, bytes + 32, 4);
    if (bitCount != 24 || compression != 0) return;
    const uint64_t first = headerSize + uint64_t(colours) * 4;
    const size_t stride = picture.GetEffWidth();
    const DWORD rows = picture.GetHeight();
    for (DWORD y = 0; y < rows; ++y) {
        const uint64_t at = first + uint64_t(height < 0 ? rows - 1 - y : y) * stride;
        const size_t held = at < size ? size_t(std::min<uint64_t>(stride, size - at)) : 0;
        const BYTE* row = picture.GetBits(y);
        FuzzCheck(held == 0 || memcmp(row, bytes + at, held) == 0, "24-bit rows are the block's rows");
        FuzzCheck(std::all_of(row + held, row + stride, [](BYTE b) { return b == 0; }),
                  "rows past the block are black");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input lives in a block of exactly its size so that reads past it are caught.
    const std::vector<BYTE> block(data, data + size);
    const BYTE* bytes = block.empty() ? nullptr : block.data();
    CDibImage picture;
    if (!picture.CreateFromPackedDib(bytes, block.size())) {
        FuzzCheck(picture.GetLastError()[0] != 0, "a block that makes no picture names its reason");
        FuzzCheck(!picture.IsValid(), "a refused block leaves no picture");
        return 0;
    }
    FuzzCheck(picture.IsValid(), "a picture made from a block has pixels");
    // A block that starts as a file is read as one; a 12-byte header keeps
    // its sizes in 16 bits.
    uint32_t headerSize;
    int32_t width, height;
    if (size >= 16 && !(bytes[0] == 'B' && bytes[1] == 'M')) {
        memcpy(&headerSize, bytes, 4);
        memcpy(&width, bytes + 4, 4);
        memcpy(&height, bytes + 8, 4);
        if (headerSize != 12) {
            FuzzCheck(picture.GetWidth() == uint32_t(width) && picture.GetHeight() == uint32_t(std::abs(height)),
                      "the picture has the header's size");
            CheckPlainRows(picture, bytes, size, headerSize, height);
        }
    }
    return 0;
}
