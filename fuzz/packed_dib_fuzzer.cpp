// Fuzz target of the packed bitmaps another program puts on the clipboard or
// a scanner hands over: the layout is read against the block's size, and a
// picture made from the block has the layout's size and, for plain 24-bit
// rows, the block's own pixels.
#include "FuzzCheck.h"
#include "imagelib/DibImage.h"
#include "imagelib/PackedDib.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input lives in a block of exactly its size so that reads past it are caught.
    const std::vector<BYTE> block(data, data + size);
    const BYTE* bytes = block.empty() ? nullptr : block.data();
    PackedDibLayout layout;
    const bool described = DescribePackedDib(bytes, block.size(), &layout);
    CDibImage picture;
    const bool made = picture.CreateFromPackedDib(bytes, block.size());
    FuzzCheck(made == described, "a picture is made exactly from a block whose layout reads");
    if (!described) return 0;
    FuzzCheck(layout.width > 0 && layout.height > 0, "a layout has pixels");
    FuzzCheck(layout.paletteOffset + uint64_t(layout.paletteEntries) * 4 <= layout.pixelOffset,
              "the colour table ends before the rows");
    FuzzCheck(layout.pixelOffset + uint64_t(layout.stride) * uint64_t(layout.height) <= block.size(),
              "every row lies in the block");
    FuzzCheck(picture.GetWidth() == DWORD(layout.width) && picture.GetHeight() == DWORD(layout.height),
              "the picture has the layout's size");
    if (layout.bpp == 24) {
        for (LONG y = 0; y < layout.height; ++y) {
            const LONG stored = layout.topDown ? layout.height - 1 - y : y;
            FuzzCheck(memcmp(picture.GetBits(DWORD(stored)), bytes + layout.pixelOffset + size_t(y) * layout.stride,
                             layout.stride) == 0,
                      "24-bit rows are the block's rows");
        }
    }
    return 0;
}
