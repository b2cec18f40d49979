// The skinned progress bar: the fraction a position fills and which part of
// the fill picture shows where.
#include "skin/ProgressFill.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ProgressFill, Fraction)
{
    struct Case {
        int pos, upper;
        float want;
    };
    const Case cases[] = {
        {0, 100, 0.0f}, {50, 100, 0.5f}, {100, 100, 1.0f}, {150, 100, 1.0f},
        {-5, 100, 0.0f}, {50, 0, 0.0f}, {50, -10, 0.0f}, {INT_MAX, 100, 1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.want, ProgressFraction(c.pos, c.upper)) << c.pos << "/" << c.upper;
}

TEST(ProgressFill, FillAndPictureColumns)
{
    const CRect client(0, 0, 206, 16);  // inside 3..203, 200 wide
    struct Case {
        const char* name;
        float fraction;
        int pictureWidth;
        int right, sourceLeft;
    };
    const Case cases[] = {
        {"empty", 0.0f, 100, 3, 100},
        {"half of a narrow picture: its right half", 0.5f, 100, 103, 50},
        {"full", 1.0f, 100, 203, 0},
        // A picture wider than the bar (202 shown): its right part only.
        {"half of a wide picture", 0.5f, 302, 103, 100 + 101},
        {"full of a wide picture", 1.0f, 302, 203, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgressFillLayout f = LayOutProgressFill(client, c.fraction, c.pictureWidth);
        EXPECT_EQ(CRect(3, 3, c.right, 13), f.dest);
        EXPECT_EQ(c.sourceLeft, f.sourceLeft);
    }
}

}  // namespace
