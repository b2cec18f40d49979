// The brush canvases' stroke history over two small planes whose bytes say
// where they are: strokes taken back and brought back exactly, one at a
// time, a new stroke forgetting the ones taken back, boxes clipped at the
// planes' edges, and a stroke that touched nothing kept as none.
#include "brushpanels/StrokeHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const int kPlaneWidth = 6, kPlaneHeight = 4;

struct Planes {
    std::vector<uint8_t> a, b;
    Planes()
    {
        for (int i = 0; i < kPlaneWidth * kPlaneHeight; ++i) a.push_back(uint8_t(i)), b.push_back(uint8_t(100 + i));
    }
    std::vector<StrokePlane> Both() { return {{a.data(), kPlaneWidth, kPlaneHeight}, {b.data(), kPlaneWidth, kPlaneHeight}}; }
    // A stroke's change: every cell of the box in both planes set to `value`.
    void Paint(const StrokeBox& box, uint8_t value, StrokeHistory& history)
    {
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, kPlaneHeight); ++y)
            for (int x = std::max(box.left, 0); x < std::min(box.right, kPlaneWidth); ++x)
                a[y * kPlaneWidth + x] = value, b[y * kPlaneWidth + x] = uint8_t(value + 1);
        history.Touch(box);
    }
};

TEST(StrokeHistory, StrokesGoBackAndComeBackOneAtATimeExactly)
{
    Planes planes;
    StrokeHistory history;
    history.Reset(planes.Both());
    const Planes untouched;
    // Two strokes of two touches each, overlapping, the second past the edge.
    planes.Paint({0, 0, 2, 2}, 200, history);
    planes.Paint({1, 1, 3, 3}, 201, history);
    history.EndStroke();
    const Planes afterFirst = planes;
    planes.Paint({2, 2, 9, 9}, 220, history);
    planes.Paint({-3, 3, 1, 7}, 221, history);
    history.EndStroke();
    const Planes afterSecond = planes;
    ASSERT_EQ(2u, history.Done());

    const struct {
        const char* step;
        bool (StrokeHistory::*act)();
        bool acted;
        const Planes* shows;
    } steps[] = {
        {"the second taken back", &StrokeHistory::Undo, true, &afterFirst},
        {"the first taken back", &StrokeHistory::Undo, true, &untouched},
        {"nothing left to take back", &StrokeHistory::Undo, false, &untouched},
        {"the first brought back", &StrokeHistory::Redo, true, &afterFirst},
        {"the second brought back", &StrokeHistory::Redo, true, &afterSecond},
        {"nothing left to bring back", &StrokeHistory::Redo, false, &afterSecond},
        {"the second taken back again", &StrokeHistory::Undo, true, &afterFirst},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(s.acted, (history.*s.act)()) << s.step;
        EXPECT_EQ(s.shows->a, planes.a) << s.step;
        EXPECT_EQ(s.shows->b, planes.b) << s.step;
    }
}

TEST(StrokeHistory, ANewStrokeForgetsTheOnesTakenBackAndAnEmptyOneIsNone)
{
    Planes planes;
    StrokeHistory history;
    history.Reset(planes.Both());
    planes.Paint({0, 0, 3, 3}, 50, history);
    history.EndStroke();
    planes.Paint({3, 0, 6, 3}, 60, history);
    history.EndStroke();
    ASSERT_TRUE(history.Undo());
    const Planes beforeThird = planes;
    planes.Paint({0, 2, 6, 4}, 70, history);
    history.EndStroke();
    EXPECT_EQ(2u, history.Kept());
    EXPECT_FALSE(history.Redo()) << "the stroke taken back came back after a new one";

    // A release without a touch (a press off the picture) makes no stroke.
    history.EndStroke();
    planes.Paint({10, 10, 12, 12}, 80, history);
    history.EndStroke();
    EXPECT_EQ(2u, history.Done());
    // Taking the third back gives the planes before it, the first stroke's
    // change included; the stroke taken back before it stays gone.
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(beforeThird.a, planes.a);
    EXPECT_EQ(beforeThird.b, planes.b);
}

TEST(StrokeHistory, AResetTakesThePlanesAsTheyStandAndForgetsEveryStroke)
{
    Planes planes;
    StrokeHistory history;
    history.Reset(planes.Both());
    planes.Paint({0, 0, 2, 2}, 9, history);
    history.EndStroke();
    // The planes changed outside any stroke (a reset of the canvas), then
    // the history starts again from them.
    planes.Paint({4, 2, 6, 4}, 30, history);
    history.Reset(planes.Both());
    const Planes reset = planes;
    EXPECT_FALSE(history.Undo());
    planes.Paint({1, 1, 5, 3}, 40, history);
    history.EndStroke();
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(reset.a, planes.a);
    EXPECT_EQ(reset.b, planes.b);
}

}  // namespace
