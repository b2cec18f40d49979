// Fitting a picture into a rectangle and mapping a part of it onto one.
#include "ImagePlacement.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    LONG w, h;
    RECT rect;
    ImagePlace expected;
};

TEST(ImagePlacement, FitCentresAndShrinksButNeverEnlarges)
{
    const FitCase cases[] = {
        {100, 50, {0, 0, 200, 200}, {50, 75, 100, 50}},
        {400, 100, {0, 0, 200, 200}, {0, 75, 200, 50}},
        {300, 300, {0, 0, 200, 100}, {50, 0, 100, 100}},
        {300, 300, {10, 20, 210, 220}, {10, 20, 200, 200}},   // tie: the height limits
        {3, 3, {0, 0, 4, 4}, {0, 0, 3, 3}},                    // odd slack halves downward
        {5, 5, {0, 0, 2, 4}, {0, 1, 2, 2}},
    };
    for (const FitCase& c : cases) {
        const ImagePlace p = FitImage(c.w, c.h, c.rect);
        EXPECT_EQ(p.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(p.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(p.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(p.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST(ImagePlacement, PartMappingScalesTheWholePicture)
{
    ImagePlace p;
    const RECT dest = {0, 0, 100, 100};
    ASSERT_TRUE(MapImagePart(100, 100, 10, 10, 60, 60, dest, &p));
    EXPECT_EQ(p.x, -20);
    EXPECT_EQ(p.y, -20);
    EXPECT_EQ(p.width, 200);
    EXPECT_EQ(p.height, 200);

    // Same size: only shifted.
    const RECT same = {5, 5, 55, 55};
    ASSERT_TRUE(MapImagePart(100, 100, 10, 20, 60, 70, same, &p));
    EXPECT_EQ(p.x, -5);
    EXPECT_EQ(p.y, -15);
    EXPECT_EQ(p.width, 100);

    // Clamped: negative left, negative right (beyond as unsigned).
    ASSERT_TRUE(MapImagePart(100, 100, -30, 0, -1, 100, dest, &p));
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.width, 100);
}

TEST(ImagePlacement, EmptyOrOutsideSourcesMapNothing)
{
    ImagePlace p;
    const RECT dest = {0, 0, 100, 100};
    EXPECT_FALSE(MapImagePart(100, 100, 120, 0, 150, 50, dest, &p));   // wholly right of the picture
    EXPECT_FALSE(MapImagePart(100, 100, 50, 50, 50, 60, dest, &p));
    EXPECT_FALSE(MapImagePart(100, 100, 60, 10, 40, 20, dest, &p));
}

}  // namespace
