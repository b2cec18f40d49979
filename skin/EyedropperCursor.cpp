/*
 * Builds the two monochrome planes of a cursor by filling them with transparent pixels and copying
 * a fixed 16 x 16 image into the top-left corner.
 */
#include "EyedropperCursor.h"

namespace {

constexpr WORD kAnd[16] = {0xFFF1, 0xFFE0, 0xFFC0, 0xFF00, 0xFF81, 0xFF03, 0xFE07, 0xFC17,
                           0xF83F, 0xF07F, 0xE0FF, 0xC1FF, 0x83FF, 0x87FF, 0x0FFF, 0x3FFF};
constexpr WORD kXor[16] = {0x0000, 0x000C, 0x0008, 0x0010, 0x0000, 0x0040, 0x00E0, 0x01C0,
                           0x0380, 0x0700, 0x0E00, 0x1C00, 0x3800, 0x3000, 0x4000, 0x0000};

}  // namespace

CursorPlanes EyedropperPlanes(int width, int height)
{
    CursorPlanes planes;
    // The minimum of 16 guarantees the two bytes per row and 16 rows that the loop writes.
    if (width < 16 || width > 99 || height < 16 || height > 99 || width % 8 != 0) return planes;
    planes.width = width, planes.height = height;
    const size_t stride = size_t(width / 8);
    // AND bits of 1 with XOR bits of 0 leave the screen unchanged.
    planes.andPlane.assign(stride * size_t(height), 0xFF);
    planes.xorPlane.assign(stride * size_t(height), 0x00);
    for (int row = 0; row < 16; ++row) {
        // The high byte holds the left eight pixels. At width 32 the stride is 4, so row 2 starts
        // at byte 8.
        planes.andPlane[row * stride] = BYTE(kAnd[row] >> 8), planes.andPlane[row * stride + 1] = BYTE(kAnd[row]);
        planes.xorPlane[row * stride] = BYTE(kXor[row] >> 8), planes.xorPlane[row * stride + 1] = BYTE(kXor[row]);
    }
    return planes;
}
