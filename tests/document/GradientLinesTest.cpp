// The lines of the gradient rectangle and their colours.
#include "GradientLines.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kFrom = 0xD8316C, kTo = 0xEE4993;

TEST(GradientLines, CountsByDirection)
{
    EXPECT_EQ(GradientLineCount(3, 10, 4), 4);
    EXPECT_EQ(GradientLineCount(2, 10, 4), 10);
    EXPECT_EQ(GradientLineCount(1, 10, 4), 13);
    EXPECT_EQ(GradientLineCount(4, 10, 4), 13);
    EXPECT_EQ(GradientLineCount(5, 10, 4), 0);
    EXPECT_EQ(GradientLineCount(3, 0, 4), 0);
    EXPECT_EQ(GradientLineCount(3, 10, -1), 0);
}

TEST(GradientLines, RowsRunFromTheFirstStepToTheEndColour)
{
    const GradientLine first = GradientLineAt(3, 10, 4, kFrom, kTo, 0);
    EXPECT_EQ(first.from.y, 0);
    EXPECT_EQ(first.to.x, 10);
    // Channel by channel: c1 + (c2 - c1) x 1 / 4, truncated.
    EXPECT_EQ(first.color, RGB(0x6C + (0x93 - 0x6C) / 4, 0x31 + (0x49 - 0x31) / 4, 0xD8 + (0xEE - 0xD8) / 4));
    EXPECT_EQ(GradientLineAt(3, 10, 4, kFrom, kTo, 3).color, kTo);
    EXPECT_EQ(GradientLineAt(3, 10, 1, kFrom, kTo, 0).color, kTo);
    // Falling channels truncate toward zero too.
    EXPECT_EQ(GradientLineAt(2, 3, 1, RGB(10, 0, 0), RGB(0, 0, 0), 0).color, RGB(7, 0, 0));
}

TEST(GradientLines, DiagonalsStartOnTheLeftThenAlongTheBottom)
{
    // w 5, h 3: line k is step k + 1.
    GradientLine l = GradientLineAt(1, 5, 3, kFrom, kTo, 0);
    EXPECT_EQ(l.from.x, -1);
    EXPECT_EQ(l.from.y, 1);
    EXPECT_EQ(l.to.x, 2);
    EXPECT_EQ(l.to.y, -1);
    l = GradientLineAt(1, 5, 3, kFrom, kTo, 6);   // step 7, the last
    EXPECT_EQ(l.from.x, 4);
    EXPECT_EQ(l.from.y, 2);
    EXPECT_EQ(l.to.x, 5);
    EXPECT_EQ(l.to.y, 2);
    // The falling diagonal mirrors it and exchanges the colours.
    const GradientLine f = GradientLineAt(4, 5, 3, kFrom, kTo, 0);
    EXPECT_EQ(f.from.y, 1);
    EXPECT_EQ(f.to.y, 3);
    EXPECT_EQ(GradientLineAt(4, 5, 3, RGB(0, 0, 0), RGB(80, 0, 0), 0).color, RGB(70, 0, 0));
}

}  // namespace
