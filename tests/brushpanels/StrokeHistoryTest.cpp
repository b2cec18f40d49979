// The brush canvases' stroke history over two small planes whose bytes say
// where they are: strokes taken back and brought back exactly, one at a
// time, a new stroke forgetting the ones taken back, boxes clipped at the
// planes' edges, and a stroke that touched nothing kept as none. Then over
// tiled planes (an alpha plane and a padded colour plane): what a stroke
// keeps, the budget, a plane restored, and tile memory that runs out.
#include "brushpanels/StrokeHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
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
        history.Touch(box);
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, kPlaneHeight); ++y)
            for (int x = std::max(box.left, 0); x < std::min(box.right, kPlaneWidth); ++x)
                a[y * kPlaneWidth + x] = value, b[y * kPlaneWidth + x] = uint8_t(value + 1);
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

TEST(StrokeHistory, StrokesFollowThePlanesIntoNewBuffersOfTheSameShape)
{
    Planes planes;
    StrokeHistory history;
    history.Reset(planes.Both());
    const Planes untouched;
    planes.Paint({1, 1, 4, 3}, 90, history);
    history.EndStroke();
    // A copy takes the planes' place (as a reblur that keeps the alpha).
    Planes moved = planes;
    const Planes old = planes;
    history.Follow(moved.Both());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(untouched.a, moved.a);
    EXPECT_EQ(untouched.b, moved.b);
    EXPECT_EQ(old.a, planes.a) << "the old buffers were written";
    // Planes of another shape: nothing left to step through.
    std::vector<StrokePlane> narrower = moved.Both();
    narrower[0].width = 3;
    history.Follow(narrower);
    EXPECT_FALSE(history.Redo());
}

// An alpha plane and a colour plane of 5 x 3 tiles, the colour rows padded
// by two bytes that no stroke may touch.
const int kTiledWidth = 5 * kStrokeTile, kTiledHeight = 3 * kStrokeTile, kPad = 2;
const size_t kAlphaTile = size_t(kStrokeTile) * kStrokeTile, kColourTile = 3 * kAlphaTile;

struct TiledPlanes {
    std::vector<uint8_t> alpha, colour;
    TiledPlanes() : alpha(size_t(kTiledWidth) * kTiledHeight), colour((kTiledWidth * 3 + kPad) * size_t(kTiledHeight))
    {
        for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = uint8_t(i * 7);
        for (size_t i = 0; i < colour.size(); ++i) colour[i] = uint8_t(i * 13);
    }
    std::vector<StrokePlane> Both()
    {
        return {{alpha.data(), kTiledWidth, kTiledHeight},
                {colour.data(), kTiledWidth, kTiledHeight, 3, size_t(kTiledWidth * 3 + kPad)}};
    }
    bool operator==(const TiledPlanes& o) const { return alpha == o.alpha && colour == o.colour; }
    // One dab: the box's cells (clipped) take `value`, after the history
    // was told. Without a history the planes are painted all the same.
    void Dab(const StrokeBox& box, uint8_t value, StrokeHistory* history)
    {
        if (history) history->Touch(box);
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, kTiledHeight); ++y)
            for (int x = std::max(box.left, 0); x < std::min(box.right, kTiledWidth); ++x) {
                alpha[size_t(y) * kTiledWidth + x] = value;
                for (int c = 0; c < 3; ++c) colour[size_t(y) * (kTiledWidth * 3 + kPad) + x * 3 + c] = uint8_t(value + c);
            }
    }
};

// A step of a stroke: a dab over the box, or (restore) the alpha plane put
// back as it was at the start, only where it differs, as the one-disc mode
// does before its disc.
struct StrokeStep {
    StrokeBox box;
    bool restore = false;
};

TEST(StrokeHistory, KeepsTheTilesTouchedWithinItsBudgetAndSurvivesLostMemory)
{
    const StrokeBox inTile{70, 70, 80, 80}, acrossCorner{60, 60, 70, 70}, farTile{260, 140, 270, 150};
    // What one tile of both planes costs at most: its bytes and a record.
    const size_t pairCost = kAlphaTile + kColourTile + 2 * 128;
    const size_t unlimited = size_t(1) << 30;
    const struct {
        const char* name;
        std::vector<std::vector<StrokeStep>> strokes;
        size_t budget;
        int failAt;  // the tile allocation that fails (counting from 1), 0 none
        size_t kept;
        size_t tilePairs;  // the tiles of both planes the kept strokes hold
    } cases[] = {
        {"a dab inside one tile keeps that tile of each plane", {{{inTile}}}, unlimited, 0, 1, 1},
        {"a dab over a tile corner keeps the four tiles", {{{acrossCorner}}}, unlimited, 0, 1, 4},
        {"a stroke dabbing a tile again keeps it once", {{{inTile}, {inTile}, {acrossCorner}}}, unlimited, 0, 1, 4},
        {"a dab past the planes' corner keeps the corner tile",
         {{{kTiledWidth - 3, kTiledHeight - 3, kTiledWidth + 9, kTiledHeight + 9}}}, unlimited, 0, 1, 1},
        {"a restore keeps the old dab's tiles and the new one's, not the plane",
         {{{inTile}}, {{{}, true}, {farTile}}}, unlimited, 0, 2, 1 + 2},
        {"past the budget the oldest strokes are forgotten",
         {{{inTile}}, {{farTile}}, {{acrossCorner}}, {{inTile}}, {{farTile}}}, 6 * pairCost, 0, 3, 4 + 1 + 1},
        {"a stroke larger than the budget forgets every stroke, itself too",
         {{{inTile}}, {{0, 0, kTiledWidth, kTiledHeight}}}, 4 * pairCost, 0, 0, 0},
        {"a tile without memory forgets every stroke and the next one is kept",
         {{{inTile}}, {{acrossCorner}}, {{farTile}}}, unlimited, 4, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TiledPlanes planes, painted;
        StrokeHistory history(c.budget);
        int allocations = 0;
        history.SetTileSource([&allocations, &c](size_t bytes) {
            if (++allocations == c.failAt) throw std::bad_alloc();
            return std::unique_ptr<uint8_t[]>(new uint8_t[bytes]);
        });
        history.Reset(planes.Both());
        const TiledPlanes start = planes;
        std::vector<TiledPlanes> after{start};
        uint8_t value = 1;
        for (const auto& stroke : c.strokes) {
            for (const StrokeStep& step : stroke) {
                if (step.restore) {
                    history.Restore(planes.Both()[0], start.alpha.data(), 0);
                    painted.alpha = start.alpha;
                    continue;
                }
                planes.Dab(step.box, value, &history);
                painted.Dab(step.box, value, nullptr);
                ++value;
            }
            history.EndStroke();
            after.push_back(planes);
            EXPECT_LE(history.Bytes(), c.budget);
        }
        // The history never changes what the strokes painted.
        ASSERT_TRUE(planes == painted);
        ASSERT_EQ(c.kept, history.Kept());
        EXPECT_GE(history.Bytes(), c.tilePairs * (kAlphaTile + kColourTile));
        EXPECT_LE(history.Bytes(), c.tilePairs * pairCost);
        // Every kept stroke goes back and comes back to the byte, no further.
        const size_t total = c.strokes.size();
        for (size_t k = 1; k <= c.kept; ++k) {
            ASSERT_TRUE(history.Undo());
            EXPECT_TRUE(planes == after[total - k]) << "undo " << k;
        }
        EXPECT_FALSE(history.Undo());
        for (size_t k = c.kept; k >= 1; --k) {
            ASSERT_TRUE(history.Redo());
            EXPECT_TRUE(planes == after[total - k + 1]) << "redo " << k;
        }
        EXPECT_FALSE(history.Redo());
    }
}

TEST(StrokeHistory, TheBudgetIsAnEighthOfTheMachineUpToItsLargest)
{
    EXPECT_EQ(size_t(128) << 20, StrokeBudget(uint64_t(1) << 30));
    EXPECT_EQ(kStrokeBudgetMax, StrokeBudget(uint64_t(16) << 30));
}

}  // namespace
