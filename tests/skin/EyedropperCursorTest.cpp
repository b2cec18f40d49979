// The eyedropper's planes: the pipette in the top-left corner, transparent
// elsewhere, and no cursor for system sizes outside 16..99.
#include "skin/EyedropperCursor.h"

#include <gtest/gtest.h>

namespace {

// Whether a pixel of a plane is set (the leftmost pixel is the high bit).
bool Bit(const std::vector<BYTE>& plane, int width, int x, int y)
{
    return (plane[size_t(y) * size_t(width / 8) + size_t(x / 8)] >> (7 - x % 8)) & 1;
}

TEST(EyedropperCursor, PipetteInTheCornerOfTransparentPlanes)
{
    const CursorPlanes p = EyedropperPlanes(32, 32);
    ASSERT_EQ(32u * 32 / 8, p.andPlane.size());
    struct Case {
        int x, y;
        bool andBit, xorBit;
    };
    const Case cases[] = {
        {0, 15, false, false},  // the tip: black
        {1, 14, false, true},   // white body pixel (row 14: xor 0x4000)
        {12, 1, false, true},   // the cap (row 1: xor 0x000C)
        {0, 0, true, false},    // screen shows through
        {20, 5, true, false},   // beyond the 16 x 16 picture
        {5, 25, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.andBit, Bit(p.andPlane, 32, c.x, c.y)) << c.x << "," << c.y;
        EXPECT_EQ(c.xorBit, Bit(p.xorPlane, 32, c.x, c.y)) << c.x << "," << c.y;
    }
    EXPECT_EQ(15, kEyedropperHotSpot.y);
}

TEST(EyedropperCursor, NoCursorOutsideTheSizes)
{
    for (auto size : {std::pair{15, 32}, std::pair{32, 100}, std::pair{0, 0}, std::pair{-32, 32}})
        EXPECT_TRUE(EyedropperPlanes(size.first, size.second).andPlane.empty()) << size.first << "x" << size.second;
    EXPECT_EQ(48, EyedropperPlanes(48, 48).width);
}

}  // namespace
