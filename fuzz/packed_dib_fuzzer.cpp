// Fuzz target of the packed bitmaps another program puts on the clipboard or
// a scanner hands over: a block that makes no picture names its reason, and
// a picture made from it has the size its header gives.
#include "FuzzCheck.h"
#include "imagelib/DibImage.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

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
        if (headerSize != 12)
            FuzzCheck(picture.GetWidth() == uint32_t(width) && picture.GetHeight() == uint32_t(std::abs(height)),
                      "the picture has the header's size");
    }
    return 0;
}
