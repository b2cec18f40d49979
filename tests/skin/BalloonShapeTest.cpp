// The balloon's size, tail, placement on the anchor and inner places.
#include "skin/BalloonShape.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

namespace {

TEST(BalloonShape, SizeTailAndInnerPlaces)
{
    struct Case {
        const char* name;
        CSize text, icon;
        int width, height;
        CRect textRect;
    };
    const Case cases[] = {
        // Two lines of 60 and 40 pixels, 12 high each.
        {"text only", {60, 24}, {0, 0}, 70, 34, {5, 5, 70, 49}},
        {"an icon widens and moves the text 42 right", {60, 24}, {32, 32}, 107, 34, {42, 5, 107, 49}},
        {"a tall icon raises the body", {60, 12}, {32, 40}, 107, 40, {42, 5, 107, 55}},
        {"empty text still has a body", {0, 0}, {0, 0}, 10, 10, {5, 5, 10, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BalloonShape s = ShapeBalloon(c.text, c.icon);
        EXPECT_EQ(c.width, s.width);
        EXPECT_EQ(c.height, s.height);
        EXPECT_EQ(CSize(c.width, c.height + 15), s.window);
        EXPECT_EQ(c.textRect, s.text);
        EXPECT_EQ(CPoint(5, 5), s.icon);
        // The tail hangs 15 below the body's bottom-right, 15 wide.
        EXPECT_EQ(c.width - 5, s.tail[0].x);
        EXPECT_EQ(c.height - 5, s.tail[0].y);
        EXPECT_EQ(c.width - 5, s.tail[1].x);
        EXPECT_EQ(c.height + 10, s.tail[1].y);
        EXPECT_EQ(c.width - 20, s.tail[2].x);
        EXPECT_EQ(c.height - 5, s.tail[2].y);
    }
}

TEST(BalloonShape, TailTipLandsOnTheAnchor)
{
    // A control whose top edge runs from x = 100 to 200 at y = 50.
    const CPoint anchor(150, 50);
    const BalloonShape s = ShapeBalloon({60, 12}, {0, 0});
    const CPoint topLeft = s.PlaceAt(anchor);
    EXPECT_EQ(CPoint(anchor.x - s.width + 5, anchor.y - (s.height + 15) + 5), topLeft);
    EXPECT_EQ(anchor, topLeft + CPoint(s.tail[1]));
}

}  // namespace
