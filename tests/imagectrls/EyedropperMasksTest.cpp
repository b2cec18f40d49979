// The eyedropper cursor's masks in cursors of the system's sizes.
#include "imagectrls/EyedropperMasks.h"

#include <gtest/gtest.h>

namespace {

// 'T' transparent, 'B' black, 'W' white, 'I' inverted, from both masks.
char PixelAt(const CursorMasks& m, int x, int y)
{
    const int stride = (m.width + 15) / 16 * 2;
    const size_t at = size_t(y) * stride + x / 8;
    const bool a = m.andMask[at] & (0x80 >> (x % 8)), o = m.xorMask[at] & (0x80 >> (x % 8));
    return a ? (o ? 'I' : 'T') : (o ? 'W' : 'B');
}

TEST(EyedropperMasks, PatternAtTheTopLeftTheRestTransparent)
{
    for (int size : {16, 32, 48, 99}) {
        const CursorMasks m = EyedropperMasks(size, size);
        ASSERT_EQ(m.andMask.size(), size_t((size + 15) / 16 * 2 * size)) << size;
        ASSERT_EQ(m.xorMask.size(), m.andMask.size());
        // The tip at the hot spot is drawn; the opposite corner is not.
        EXPECT_EQ(PixelAt(m, kEyedropperHotSpot.x, kEyedropperHotSpot.y), 'B') << size;
        EXPECT_EQ(PixelAt(m, 0, 0), 'T') << size;
        EXPECT_EQ(PixelAt(m, 2, 12), 'W') << size;
        int drawn = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const char p = PixelAt(m, x, y);
                EXPECT_NE(p, 'I');
                if (p != 'T') {
                    ++drawn;
                    EXPECT_LT(x, 16);
                    EXPECT_LT(y, 16);
                }
            }
        EXPECT_GT(drawn, 40) << size;
    }
}

TEST(EyedropperMasks, NoCursorOutsideSixteenToNinetyNine)
{
    for (auto size : {CPoint(15, 32), CPoint(32, 15), CPoint(100, 32), CPoint(32, 100), CPoint(0, 0)})
        EXPECT_TRUE(EyedropperMasks(size.x, size.y).andMask.empty()) << size.x << " x " << size.y;
}

}  // namespace
