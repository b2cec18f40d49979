// The corner cut of a skin picture frame over a destination.
#include "skin/CornerCut.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

namespace {

// The cut lines along one axis, read back from the parts of the first
// row or column.
struct Lines { int a, b, c, d; };

// Checks how CutCorners divides one frame of a picture strip, and the destination it is drawn to,
// into nine matching parts. The parts come in reading order, so the first three give the cut lines
// across and parts 0, 3 and 6 those down. The tests compare these lines, then the parts' sizes and
// total area, and last the result when there is no frame to cut.
Lines Columns(const CRect (&r)[CornerCut::kParts]) { return {r[0].left, r[1].left, r[2].left, r[2].right}; }
Lines RowEdges(const CRect (&r)[CornerCut::kParts]) { return {r[0].top, r[3].top, r[6].top, r[6].bottom}; }

// EXPECT rather than ASSERT, so one wrong line doesn't hide the other three.
void ExpectLines(const Lines& got, const Lines& expected, const char* what)
{
    EXPECT_EQ(got.a, expected.a) << what;
    EXPECT_EQ(got.b, expected.b) << what;
    EXPECT_EQ(got.c, expected.c) << what;
    EXPECT_EQ(got.d, expected.d) << what;
}

TEST(CornerCut, CutLinesOfSourceAndDestination)
{
    struct Case {
        const char* name;
        int w, h, frames, frame;
        CornerMargins margins;
        CRect dest;
        Lines srcX, srcY, dstX, dstY;
    };
    // In the first case a frame is 30 / 3 = 10 wide, so frame 1 spans 10 to 20 and margins of 3
    // cut it at 13 and 17. When the corners don't fit, the length is shared in proportion: 4
    // pixels between margins 6 and 2 give 4 * 6 / 8 = 3 and 1. Rounding goes down for the first
    // corner, so a height of 1 leaves it 0 and the last corner 1.
    const Case cases[] = {
        {"frame 1 of a strip of 3", 30, 12, 3, 1, CornerMargins::Uniform(3), {100, 50, 140, 70},
         {10, 13, 17, 20}, {0, 3, 9, 12}, {100, 103, 137, 140}, {50, 53, 67, 70}},
        // The dialog background: cut lines at 5 and 404 across, 5 and 224 down.
        {"uneven margins", 420, 240, 1, 0, {5, 5, 16, 16}, {0, 0, 300, 200},
         {0, 5, 404, 420}, {0, 5, 224, 240}, {0, 5, 284, 300}, {0, 5, 184, 200}},
        // A window smaller than the corners: no middle, corners shared out.
        {"destination smaller than the corners", 30, 30, 1, 0, CornerMargins::Uniform(5), {10, 10, 14, 11},
         {0, 5, 25, 30}, {0, 5, 25, 30}, {10, 12, 12, 14}, {10, 10, 10, 11}},
        {"uneven corners shared in proportion", 40, 40, 1, 0, {6, 6, 2, 2}, {0, 0, 4, 4},
         {0, 6, 38, 40}, {0, 6, 38, 40}, {0, 3, 3, 4}, {0, 3, 3, 4}},
        {"frame narrower than its margins", 8, 30, 1, 0, CornerMargins::Uniform(5), {0, 0, 50, 50},
         {0, 4, 4, 8}, {0, 5, 25, 30}, {0, 5, 45, 50}, {0, 5, 45, 50}},
        {"inverted destination is empty", 30, 30, 1, 0, CornerMargins::Uniform(5), {20, 20, 10, 10},
         {0, 5, 25, 30}, {0, 5, 25, 30}, {20, 20, 20, 20}, {20, 20, 20, 20}},
    };
    for (const Case& c : cases) {
        const CornerCut cut = CutCorners(c.w, c.h, c.frames, c.frame, c.margins, c.dest);
        ExpectLines(Columns(cut.source), c.srcX, c.name);
        ExpectLines(RowEdges(cut.source), c.srcY, c.name);
        ExpectLines(Columns(cut.dest), c.dstX, c.name);
        ExpectLines(RowEdges(cut.dest), c.dstY, c.name);
        for (int i = 0; i < CornerCut::kParts; ++i) {
            // Cut lines that crossed would give a negative size; in a destination that is too
            // small they must meet instead.
            EXPECT_GE(cut.dest[i].Width(), 0) << c.name << " part " << i;
            EXPECT_GE(cut.dest[i].Height(), 0) << c.name << " part " << i;
        }
    }
}

TEST(CornerCut, PartsTileTheDestinationInReadingOrder)
{
    const CornerCut cut = CutCorners(30, 12, 3, 2, CornerMargins::Uniform(3), CRect(0, 0, 40, 20));
    // Centre part and bottom-right part, whole.
    EXPECT_EQ(cut.source[4], CRect(23, 3, 27, 9));
    // The corners keep their 3 pixels and the centre takes the rest, so a 4 by 6 source part is
    // stretched to 34 by 14.
    EXPECT_EQ(cut.dest[4], CRect(3, 3, 37, 17));
    EXPECT_EQ(cut.source[8], CRect(27, 9, 30, 12));
    EXPECT_EQ(cut.dest[8], CRect(37, 17, 40, 20));
    // The nine areas must add up to the whole destination, 800; a gap or an overlap by itself
    // would change the sum.
    long area = 0;
    for (const CRect& r : cut.dest) area += long(r.Width()) * r.Height();
    EXPECT_EQ(area, 40L * 20);
}

TEST(CornerCut, NoFrameToCutGivesNothing)
{
    struct Case { int w, frames, frame; };
    // In turn: a strip of no frames, an index one past the last frame, a negative index and a
    // picture without width.
    const Case cases[] = {{30, 0, 0}, {30, 3, 3}, {30, 3, -1}, {0, 1, 0}};
    for (const Case& c : cases) {
        const CornerCut cut = CutCorners(c.w, 12, c.frames, c.frame, CornerMargins::Uniform(3), CRect(0, 0, 40, 20));
        for (const CRect& r : cut.source) EXPECT_TRUE(r.IsRectEmpty()) << c.w << "/" << c.frames << "/" << c.frame;
    }
}

}  // namespace
