// Where a skinned scroll bar's parts lie, what a point hits and how far a
// thumb drag moves the position.
#include "skin/ScrollBarGeometry.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

namespace {

// Builds scroll states and checks the layout computed from them, then hit testing on that layout
// and the mapping from dragged pixels back to positions. LayOutScrollBar supplies the arrow, thumb
// and offset that HitTest reads, while ThumbDragPosition takes the bar length and cell size
// itself. Most cases share a 217-pixel bar with 17-pixel cells, so their numbers can be compared
// across tests.
ScrollState State(int min, int max, UINT page, int pos, int track = -1)
{
    ScrollState st;
    // A track of -1 means no drag is under way, and the layout then uses pos.
    st.min = min, st.max = max, st.page = page, st.pos = pos, st.track = track;
    return st;
}

TEST(ScrollBarGeometry, PartsAlongTheBar)
{
    struct Case {
        const char* name;
        int length, cell;
        ScrollState st;
        int arrow, thumb, offset;
    };
    // The last position is 99 - 10 + 1 = 90 and the thumb travels 183 - 18 = 165 pixels, so
    // position 45 gives 45 * 165 / 90 = 82.5, cut to 82. Without travel the offset is half the
    // slide, 183 / 2 = 91.
    const Case cases[] = {
        // 217-pixel bar with 17-pixel cells: slide 183, thumb 10 * 183 / 100.
        {"page 10 of 100 at the start", 217, 17, State(0, 99, 10, 0), 17, 18, 0},
        {"at the end", 217, 17, State(0, 99, 10, 90), 17, 18, 165},
        {"half way", 217, 17, State(0, 99, 10, 45), 17, 18, 82},
        {"the track position wins while dragging", 217, 17, State(0, 99, 10, 0, 90), 17, 18, 165},
        {"a tiny page still gets a 6-pixel thumb", 217, 17, State(0, 9999, 1, 0), 17, 6, 0},
        {"no travel: no thumb, centred", 217, 17, State(0, 9, 10, 0), 17, 0, 91},
        {"shorter than two arrows and six: no thumb", 2 * 17 + 5, 17, State(0, 99, 10, 0), 17, 0, 0},
        {"shorter than two arrows: half each", 20, 17, State(0, 99, 10, 0), 10, 0, 0},
        {"a range that does not start at 0", 217, 17, State(100, 199, 10, 190), 17, 18, 165},
        {"no bitmap: no cells", 100, 0, State(0, 99, 10, 0), 0, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollBarGeometry g = LayOutScrollBar(c.length, c.cell, c.st);
        EXPECT_EQ(c.arrow, g.arrow);
        EXPECT_EQ(c.thumb, g.thumb);
        EXPECT_EQ(c.offset, g.offset);
    }
}

TEST(ScrollBarGeometry, HitTestFollowsTheParts)
{
    // Thumb at [17 + 82, 17 + 82 + 18) for the half-way case.
    ScrollBarGeometry g = LayOutScrollBar(217, 17, State(0, 99, 10, 45));
    // Checks the first and last pixel of each part; a part's end belongs to its successor.
    const struct {
        int along, part;
    } cases[] = {
        {-1, kScrollNoPart}, {0, kScrollLineUp},    {16, kScrollLineUp},    {17, kScrollPageUp},
        {98, kScrollPageUp}, {99, kScrollThumb},    {116, kScrollThumb},    {117, kScrollPageDown},
        {199, kScrollPageDown}, {200, kScrollLineDown}, {216, kScrollLineDown}, {217, kScrollNoPart},
    };
    for (const auto& c : cases) EXPECT_EQ(c.part, g.HitTest(c.along)) << "at " << c.along;
}

TEST(ScrollBarGeometry, ThumbDragMapsPixelsToPositions)
{
    struct Case {
        const char* name;
        ScrollState st;
        int start, moved, expected;
    };
    // The moved pixels are added to start as positions, then clamped to min and max - page + 1. In
    // the second case 20 - 54 is below 0, so 0 results; for 100-199 the upper limit is 199 - 10 +
    // 1 = 190.
    const Case cases[] = {
        {"55 pixels of 165 move 90 * 55 / 165", State(0, 99, 10, 0), 0, 55, 30},
        {"back past the start stops at the minimum", State(0, 99, 10, 20), 20, -100, 0},
        {"past the end stops at the last page", State(0, 99, 10, 80), 80, 500, 90},
        // Bounds come from the range itself, not its width.
        {"range 100-199 stops at 190", State(100, 199, 10, 150), 150, 500, 190},
        {"range 100-199 stops at 100", State(100, 199, 10, 150), 150, -500, 100},
        {"no room for the thumb to travel", State(0, 9, 10, 0), 0, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, ThumbDragPosition(217, 17, c.st, c.start, c.moved));
    }
}

TEST(ScrollBarGeometry, SkinCellsOfBitmap352)
{
    // 153 x 51: nine columns of 17-pixel cells; the corner box in row 1.
    EXPECT_EQ(CRect(136, 17, 153, 34), ScrollSkinCell(153 / 9, 8, 1));
    // Column and row are both multiplied by the cell size: 2 * 17 = 34.
    EXPECT_EQ(CRect(34, 34, 51, 51), ScrollSkinCell(17, 2, 2));
}

}  // namespace
