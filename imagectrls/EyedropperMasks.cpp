/*
 * Turns a 16 x 16 character pattern into the AND and XOR bit masks of a monochrome cursor,
 * starting from fully transparent masks and changing only the drawn pixels.
 */
#include "EyedropperMasks.h"

namespace {

// '#' black, 'o' white, '.' transparent; the tip at the bottom-left.
const char* const kPattern[16] = {
    "...........###..",
    "..........#####.",
    ".........######.",
    "......#.#######.",
    ".......#######..",
    "......#oo####...",
    ".....#ooo##.....",
    "....#ooo#.#.....",
    "...#ooo#........",
    "..#ooo#.........",
    ".#ooo#..........",
    ".#oo#...........",
    "#oo#............",
    "#o#.............",
    "##..............",
    "#...............",
};

}  // namespace

CursorMasks EyedropperMasks(int width, int height)
{
    CursorMasks masks;
    if (width < 16 || width > 99 || height < 16 || height > 99) return masks;
    masks.width = width, masks.height = height;
    // Bytes per row, rounded up to 16-bit words: width 32 gives 4 bytes, 33 gives 6.
    const int stride = (width + 15) / 16 * 2;
    masks.andMask.assign(size_t(stride) * height, 0xFF);
    masks.xorMask.assign(size_t(stride) * height, 0x00);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const char c = kPattern[y][x];
            if (c == '.') continue;
            const size_t at = size_t(y) * stride + x / 8;
            // The leftmost pixel of a byte is its highest bit.
            const BYTE bit = BYTE(0x80 >> (x % 8));
            masks.andMask[at] &= BYTE(~bit);
            // A cleared AND bit alone gives black; setting the XOR bit as well gives white.
            if (c == 'o') masks.xorMask[at] |= bit;
        }
    return masks;
}
