// The lens and perspective panels' crop boxes: the figures worked by hand
// for a 1000 x 800 picture, the directions that keep the size, and small
// pictures that must still give a box inside them.
#include "panels/LensCrop.h"

#include <gtest/gtest.h>

namespace {

struct Box {
    LONG left, top, right, bottom;
};

void ExpectBox(const Box& expected, const RECT& box)
{
    EXPECT_EQ(expected.left, box.left);
    EXPECT_EQ(expected.top, box.top);
    EXPECT_EQ(expected.right, box.right);
    EXPECT_EQ(expected.bottom, box.bottom);
}

TEST(LensCropTest, TheBoxesCutTheUncoveredBorderOfA1000By800Picture)
{
    struct Case {
        const char* panel;
        RECT (*box)(int, int, int);
        int amount;
        Box expected;
    } cases[] = {
        // 0.25 x 0.15 of the width and height off each side, truncated.
        {"wide-angle 15", WideAngleCropBox, 15, {37, 30, 963, 770}},
        {"wide-angle 100", WideAngleCropBox, 100, {250, 200, 750, 600}},
        {"wide-angle -15", WideAngleCropBox, -15, {0, 0, 1000, 800}},
        {"wide-angle -100", WideAngleCropBox, -100, {0, 0, 1000, 800}},
        {"wide-angle 0", WideAngleCropBox, 0, {0, 0, 1000, 800}},
        // 0.005 x |amount| of half the width off each side.
        {"vertical 15", PerspectiveVerticalCropBox, 15, {37, 0, 963, 800}},
        {"vertical -15", PerspectiveVerticalCropBox, -15, {37, 0, 963, 800}},
        {"vertical 100", PerspectiveVerticalCropBox, 100, {250, 0, 750, 800}},
        {"vertical 0", PerspectiveVerticalCropBox, 0, {0, 0, 1000, 800}},
        {"horizontal 15", PerspectiveHorizontalCropBox, 15, {0, 30, 1000, 770}},
        {"horizontal -15", PerspectiveHorizontalCropBox, -15, {0, 30, 1000, 770}},
        {"horizontal 100", PerspectiveHorizontalCropBox, 100, {0, 200, 1000, 600}},
        {"horizontal 0", PerspectiveHorizontalCropBox, 0, {0, 0, 1000, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        ExpectBox(c.expected, c.box(1000, 800, c.amount));
    }
}

TEST(LensCropTest, TinyPicturesKeepABoxInsideThemselves)
{
    for (auto box : {WideAngleCropBox, PerspectiveVerticalCropBox, PerspectiveHorizontalCropBox})
        for (int size : {1, 2, 3})
            for (int amount : {-100, 100}) {
                const RECT r = box(size, size + 1, amount);
                EXPECT_GE(r.left, 0);
                EXPECT_GE(r.top, 0);
                EXPECT_LE(r.right, size);
                EXPECT_LE(r.bottom, size + 1);
                EXPECT_LT(r.left, r.right) << size << " " << amount;
                EXPECT_LT(r.top, r.bottom) << size << " " << amount;
            }
}

}  // namespace
