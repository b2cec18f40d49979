// The doodle's antialiased filling on small pixel grids: edges on pixel
// borders stay crisp, edges inside pixels give their share, the arrow's
// outline is filled with blended rims, the two fill rules, the colour laid
// over pixels already painted, and the figures' pixel bounds.
#include "brushpanels/DoodleGeometry.h"
#include "brushpanels/ShapeCoverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

const RGBQUAD kInk{200, 100, 50, 0};  // blue, green, red

// A clear w x h grid of BGRA pixels at the drawing area's origin.
struct Grid {
    LONG width, height;
    std::vector<BYTE> bits;
    Grid(LONG w, LONG h) : width(w), height(h), bits(size_t(w) * size_t(h) * 4, 0) {}
    BgraArea Area() { return BgraArea{bits.data(), int(width * 4), 0, 0, width, height}; }
    const BYTE* At(LONG x, LONG y) const { return &bits[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    int Alpha(LONG x, LONG y) const { return At(x, y)[3]; }
};

CoverageFigure BoxFigure(float x0, float y0, float x1, float y1, bool clockwise = true)
{
    if (clockwise) return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

TEST(ShapeCoverage, EdgesOnPixelBordersAreCrispAndHalfPixelEdgesHalfCovered)
{
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
        LONG x, y;
        int alpha;
    };
    const Case cases[] = {
        {"inside a whole-pixel square", 2, 2, 8, 8, 4, 4, 255},
        {"its first column", 2, 2, 8, 8, 2, 5, 255},
        {"just left of it", 2, 2, 8, 8, 1, 5, 0},
        {"just right of it", 2, 2, 8, 8, 8, 5, 0},
        {"inside a half-pixel square", 2.5f, 2.5f, 7.5f, 7.5f, 4, 4, 255},
        {"its left edge", 2.5f, 2.5f, 7.5f, 7.5f, 2, 5, 128},
        {"its bottom edge", 2.5f, 2.5f, 7.5f, 7.5f, 5, 7, 128},
        {"its corner", 2.5f, 2.5f, 7.5f, 7.5f, 7, 7, 64},
        {"a quarter-pixel strip", 3.25f, 0, 3.5f, 10, 3, 4, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid(10, 10);
        FillCoverage({BoxFigure(c.x0, c.y0, c.x1, c.y1)}, CoverageRule::NonZero, kInk, 255, grid.Area());
        EXPECT_NEAR(c.alpha, grid.Alpha(c.x, c.y), 1);
        if (c.alpha > 0) {
            // The colour is the ink's whatever the coverage: straight alpha.
            EXPECT_EQ(200, grid.At(c.x, c.y)[0]);
            EXPECT_EQ(100, grid.At(c.x, c.y)[1]);
            EXPECT_EQ(50, grid.At(c.x, c.y)[2]);
        }
    }
}

TEST(ShapeCoverage, ADiscCoversItsAreaWithBlendedRimsAndNoSteps)
{
    // A 64-sided polygon of radius 10 centred on (16, 16).
    CoverageFigure disc;
    for (int i = 0; i < 64; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / 64;
        disc.push_back({float(16 + 10 * std::cos(a)), float(16 + 10 * std::sin(a))});
    }
    Grid grid(32, 32);
    FillCoverage({disc}, CoverageRule::EvenOdd, kInk, 255, grid.Area());
    double total = 0;
    int rim = 0;
    for (LONG y = 0; y < 32; ++y)
        for (LONG x = 0; x < 32; ++x) {
            total += grid.Alpha(x, y) / 255.0;
            if (grid.Alpha(x, y) > 0 && grid.Alpha(x, y) < 255) ++rim;
        }
    const double area = 0.5 * 64 * 100 * std::sin(2 * 3.14159265358979 / 64);
    EXPECT_NEAR(area, total, area * 0.005);
    EXPECT_GE(rim, 40) << "the rim pixels are partly covered";
    // Along the row through the centre the edge ramps: one partial pixel a side.
    EXPECT_EQ(255, grid.Alpha(16, 16));
    EXPECT_EQ(0, grid.Alpha(5, 16));
}

TEST(ShapeCoverage, TheArrowsFilledOutlineHasItsInsidePaintedAndItsSlantedEdgesBlended)
{
    // The doodle's arrow dragged at 30 degrees, its shaft 12 wide.
    const DoodleFigure arrow = BuildDoodleFigure(kDoodleArrow, {6, 6}, {6 + 52, 6 + 30}, 12, false);
    CoverageFigure outline;
    for (const DoodlePoint& p : arrow.points) outline.push_back({p.x, p.y});
    Grid grid(72, 56);
    FillCoverage({outline}, CoverageRule::EvenOdd, kInk, 255, grid.Area());
    // Points along the shaft's middle line and inside the head are solid.
    const float c = std::cos(30.0f * 3.14159265f / 180.0f), s = std::sin(30.0f * 3.14159265f / 180.0f);
    for (float u : {8.0f, 20.0f, 32.0f, 48.0f}) {
        const LONG x = LONG(6 + u * c), y = LONG(6 + u * s);
        EXPECT_EQ(255, grid.Alpha(x, y)) << "u " << u;
    }
    int partial = 0, solid = 0;
    for (LONG y = 0; y < 56; ++y)
        for (LONG x = 0; x < 72; ++x) {
            const int a = grid.Alpha(x, y);
            partial += a > 0 && a < 255;
            solid += a == 255;
        }
    EXPECT_GT(solid, 300);
    EXPECT_GT(partial, 60) << "slanted edges are blended, not stepped";
    EXPECT_EQ(0, grid.Alpha(70, 2));
    EXPECT_EQ(0, grid.Alpha(2, 50));
}

TEST(ShapeCoverage, TheRulesDifferWhereFiguresOverlap)
{
    struct Case {
        const char* name;
        CoverageRule rule;
        bool sameTurn;
        int overlap;
    };
    const Case cases[] = {
        {"non-zero, same turn", CoverageRule::NonZero, true, 255},
        {"even-odd, same turn", CoverageRule::EvenOdd, true, 0},
        {"non-zero, opposite turns", CoverageRule::NonZero, false, 0},
        {"even-odd, opposite turns", CoverageRule::EvenOdd, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid(12, 12);
        FillCoverage({BoxFigure(1, 1, 7, 7), BoxFigure(4, 4, 10, 10, c.sameTurn)}, c.rule, kInk, 255, grid.Area());
        EXPECT_EQ(c.overlap, grid.Alpha(5, 5));
        EXPECT_EQ(255, grid.Alpha(2, 2));
        EXPECT_EQ(255, grid.Alpha(9, 9));
    }
}

// A round pen's outline: its rectangles and discs overlap at every point
// and must add up, not cancel, under the non-zero rule.
TEST(ShapeCoverage, ARoundStrokeCoversItsLineWithRoundJoinsAndCaps)
{
    const float r = 3.0f;
    const std::vector<CoveragePoint> line = {{8.5f, 20.5f}, {30.5f, 20.5f}, {50.5f, 12.5f}};
    Grid grid(64, 32);
    FillCoverage(RoundStroke(line, r), CoverageRule::NonZero, kInk, 255, grid.Area());
    // Along the segments, at the bend and at both ends: wholly covered.
    for (const auto& p : {std::pair<LONG, LONG>{8, 20}, {19, 20}, {19, 22}, {30, 20}, {30, 18}, {31, 22}, {40, 16},
                          {50, 12}})
        EXPECT_EQ(255, grid.Alpha(p.first, p.second)) << p.first << "," << p.second;
    // The caps are round: within the radius beyond an end, not a radius
    // out to the side of it.
    EXPECT_EQ(255, grid.Alpha(6, 20));
    EXPECT_EQ(0, grid.Alpha(4, 20));
    EXPECT_EQ(0, grid.Alpha(5, 16));
    EXPECT_EQ(0, grid.Alpha(19, 25));
    EXPECT_TRUE(RoundStroke({{1, 1}}, r).empty());
    EXPECT_TRUE(RoundStroke(line, 0.0f).empty());
}

TEST(ShapeCoverage, TheInkIsLaidOverWhatIsThere)
{
    // Half-transparent ink over a half-covered pixel of opaque white, over a
    // clear one, and over one half-transparent black: source over, worked
    // by hand.
    struct Case {
        const char* name;
        BYTE under[4];
        BYTE alpha;
        float x1;  // the square's right edge: 3 covers pixel 2, 2.5 half
        BYTE want[4];
    };
    const Case cases[] = {
        {"opaque white, half ink", {255, 255, 255, 255}, 128, 3, {227, 177, 152, 255}},
        {"opaque white, full ink half covered", {255, 255, 255, 255}, 255, 2.5f, {227, 177, 152, 255}},
        {"clear, half ink", {0, 0, 0, 0}, 128, 3, {200, 100, 50, 128}},
        {"half black, full ink", {0, 0, 0, 128}, 255, 3, {200, 100, 50, 255}},
        {"half black, half ink", {0, 0, 0, 128}, 128, 3, {133, 67, 33, 192}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid(4, 1);
        for (int i = 0; i < 4; ++i) grid.bits[8 + i] = c.under[i];
        FillCoverage({BoxFigure(2, 0, c.x1, 1)}, CoverageRule::NonZero, kInk, c.alpha, grid.Area());
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(c.want[i], grid.At(2, 0)[i], 1) << "byte " << i;
        EXPECT_EQ(0, grid.Alpha(1, 0));
        EXPECT_EQ(0, grid.Alpha(3, 0));
    }
}

TEST(ShapeCoverage, OnlyTheAreaIsPaintedAndItsOffsetPlacesTheFigures)
{
    // A grid standing for drawing columns 10 to 13 and rows 20 to 21; a
    // square over columns 8 to 11 and rows 19 to 20 reaches its left part.
    Grid grid(4, 2);
    BgraArea area = grid.Area();
    area.left = 10;
    area.top = 20;
    FillCoverage({BoxFigure(8, 19, 12, 21)}, CoverageRule::NonZero, kInk, 255, area);
    EXPECT_EQ(255, grid.Alpha(0, 0));
    EXPECT_EQ(255, grid.Alpha(1, 0));
    EXPECT_EQ(0, grid.Alpha(2, 0));
    EXPECT_EQ(0, grid.Alpha(0, 1));
}

TEST(ShapeCoverage, BoundsAreTheWholePixelsTouched)
{
    struct Case {
        const char* name;
        std::vector<CoverageFigure> figures;
        RECT box;
    };
    const Case cases[] = {
        {"whole pixels", {BoxFigure(2, 3, 8, 9)}, {2, 3, 8, 9}},
        {"fractions widen", {BoxFigure(2.5f, 3.2f, 7.1f, 8.9f)}, {2, 3, 8, 9}},
        {"two figures", {BoxFigure(1, 1, 2, 2), BoxFigure(5, -3, 6, 4)}, {1, -3, 6, 4}},
        {"nothing", {}, {0, 0, 0, 0}},
        {"a level line covers nothing", {{{1, 1}, {5, 1}}}, {0, 0, 0, 0}},
        {"a point that is not a number", {{{1, 1}, {NAN, 4}, {3, 4}}}, {1, 1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT box = CoverageBounds(c.figures);
        EXPECT_EQ(c.box.left, box.left);
        EXPECT_EQ(c.box.top, box.top);
        EXPECT_EQ(c.box.right, box.right);
        EXPECT_EQ(c.box.bottom, box.bottom);
    }
}

}  // namespace
