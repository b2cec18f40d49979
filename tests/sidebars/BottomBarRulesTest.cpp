// The bottom bar's tool strip in its four width bands, the progress bar's
// repaints, and the picture pool's scroll range, cells and click box.
#include "sidebars/BottomBarRules.h"

#include <gtest/gtest.h>

namespace {

TEST(BottomBarRulesTest, TheToolStripInItsFourWidthBands)
{
    // The c in each name is the width less 310, so 1024 gives 714. At c = 590 the gap halves to 6
    // while the slider keeps its 128; at 490 the slider gives way too, to 49.
    const struct {
        const char* name;
        int width;
        int open, save, undo, sliderWidth, spacing;
    } cases[] = {
        {"1024 wide, c = 714", 1024, 196, 270, 372, 128, 12},
        {"1200 wide, c = 890", 1200, 196, 270, 390, 128, 12},
        {"940 wide, c = 630", 940, 184, 258, 340, 128, 12},
        {"900 wide, c = 590", 900, 180, 254, 329, 128, 6},
        {"800 wide, c = 490", 800, 180, 254, 329, 49, 2},
        // The slider never gets a negative width.
        {"700 wide, c = 390", 700, 180, 254, 329, 0, 2},
    };
    for (const auto& c : cases) {
        const BottomBarLayout l = LayOutBottomBar(CRect(0, 0, c.width, 93), 17);
        EXPECT_EQ(l.open, CRect(c.open, 5, c.open + 70, 31)) << c.name;
        EXPECT_EQ(l.save.left, c.save) << c.name;
        EXPECT_EQ(l.undo, CRect(c.undo, 5, c.undo + 30, 31)) << c.name;
        EXPECT_EQ(l.sliderWidth, c.sliderWidth) << c.name;
        // undo, redo (+32), rotations (+30+s, +32), compare (+30+s)
        EXPECT_EQ(l.redo.left, c.undo + 32) << c.name;
        EXPECT_EQ(l.rotateLeft.left, c.undo + 62 + c.spacing) << c.name;
        EXPECT_EQ(l.rotateRight.left, c.undo + 94 + c.spacing) << c.name;
        // Redo, the two rotations and compare add up to 32 + 30 + s + 32 + 30 + s + 30 + s = 154 +
        // 3s. For the 1024 row that is 372 + 154 + 36 = 562.
        const int afterCompare = c.undo + 154 + 3 * c.spacing;
        EXPECT_EQ(l.compare.left + 30 + c.spacing, afterCompare) << c.name;
        // The progress bar takes the zoom controls' place.
        EXPECT_EQ(l.progress, CRect(afterCompare, 11, afterCompare + c.sliderWidth + 64, 29)) << c.name;
        EXPECT_EQ(l.zoomOut.left, afterCompare) << c.name;
        EXPECT_EQ(l.slider, CRect(afterCompare + 32, 11, afterCompare + 32 + c.sliderWidth, 29)) << c.name;
        EXPECT_EQ(l.zoomIn.left, afterCompare + 34 + c.sliderWidth) << c.name;
        EXPECT_EQ(l.fit.left, l.actualSize.left + 30 + c.spacing) << c.name;
        // The two page buttons hang on the right edge, 67 pixels each, so no width band moves them
        // relative to it.
        EXPECT_EQ(l.infoPage, CRect(c.width - 134, 0, c.width - 67, 35)) << c.name;
        EXPECT_EQ(l.layerPage, CRect(c.width - 67, 0, c.width, 35)) << c.name;
    }
}

TEST(BottomBarRulesTest, ThePoolHasRoomOnlyBelowTheStrip)
{
    const BottomBarLayout open = LayOutBottomBar(CRect(0, 0, 1024, 110), 17);
    EXPECT_EQ(open.leftBar, CRect(2, 2, 88, 35));
    EXPECT_EQ(open.pool, CRect(90, 2, 176, 35));
    EXPECT_EQ(open.picturePool, CRect(0, 35, 1024, 110));
    // A bar exactly as high as the strip leaves the pool no rows: its top and bottom are both 35.
    EXPECT_TRUE(LayOutBottomBar(CRect(0, 0, 1024, 35), 17).picturePool.IsRectEmpty());
}

TEST(BottomBarRulesTest, ThePoolScrollsToCentreTheActiveDocument)
{
    // Cells are 60 wide and the position is active * 60 - width / 2, not below 0: the seventh
    // gives 360 - 250 = 110. The range never falls under the page, so three cells still give 500.
    // An active index equal to the count means none, and its 470 is not cut to 720 - 500 = 220.
    const struct {
        const char* name;
        int count, active, width;
        int max, page, pos;
    } cases[] = {
        {"three in 500", 3, 1, 500, 500, 500, 0},
        {"twelve, the seventh active", 12, 6, 500, 720, 500, 110},
        {"twelve, the first active", 12, 0, 500, 720, 500, 0},
        {"twelve, none active", 12, 12, 500, 720, 500, 470},
        {"none", 0, 0, 500, 500, 500, 0},
    };
    for (const auto& c : cases) {
        const PoolScroll s = PicturePoolScroll(c.count, c.active, c.width);
        EXPECT_EQ(s.max, c.max) << c.name;
        EXPECT_EQ(s.page, c.page) << c.name;
        EXPECT_EQ(s.pos, c.pos) << c.name;
    }
}

TEST(BottomBarRulesTest, CellsDrawnAndHit)
{
    // Position 110 lies 50 pixels into cell 1 (110 = 60 + 50), which gives both the first cell and
    // the shift.
    const PoolCells cells = PicturePoolCells(12, 110, 500);
    EXPECT_EQ(cells.first, 1);
    EXPECT_EQ(cells.last, 10);  // min(12, 500 / 60 + 1 + 2) - 1
    EXPECT_EQ(cells.shift, 50);
    // The first cell starts at 1 - shift = -49, so it is drawn partly off the left edge.
    EXPECT_EQ(PicturePoolCellRect(cells, 1), CRect(-49, 1, 11, 57));
    EXPECT_EQ(PicturePoolCellRect(cells, 2), CRect(11, 1, 71, 57));
    // With few pictures the count sets the limit: min(2, 500 / 60 + 0 + 2) - 1 = 1.
    EXPECT_EQ(PicturePoolCells(2, 0, 500).last, 1);

    // Plain integer division would turn -1 into cell 0, so the negative case needs its own answer.
    const struct {
        int x, index;
    } hits[] = {{0, 0}, {59, 0}, {60, 1}, {175, 2}, {-1, -1}};
    for (const auto& h : hits) EXPECT_EQ(PicturePoolIndexAt(h.x), h.index) << h.x;

    // Two pixels off still count as a click, three do not, on either axis.
    const struct {
        CPoint release;
        bool click;
    } boxes[] = {{{10, 10}, true}, {{12, 8}, true}, {{13, 10}, false}, {{10, 7}, false}};
    for (const auto& b : boxes) EXPECT_EQ(InClickBox(CPoint(10, 10), b.release), b.click) << b.release.x << b.release.y;
}

// The progress bar's coming and going repaints the zoom controls' place
// and its own, and none of the strip's other buttons.
TEST(BottomBarRulesTest, TheProgressAreaIsTheZoomControlsPlace)
{
    for (const int width : {1200, 900, 700}) {
        const BottomBarLayout l = LayOutBottomBar(CRect(0, 0, width, 93), 17);
        const CRect area = ProgressArea(l);
        for (const CRect* inside : {&l.progress, &l.zoomOut, &l.zoomIn}) {
            CRect both;
            // The union equals the area only if the area already contains the other rectangle.
            both.UnionRect(&area, inside);
            EXPECT_EQ(both, area) << width;
        }
        for (const CRect* outside : {&l.compare, &l.actualSize, &l.fit, &l.undo}) {
            // IntersectRect returns false for an empty result, and rectangles that merely share an
            // edge do not intersect.
            CRect common;
            EXPECT_FALSE(common.IntersectRect(&area, outside)) << width;
        }
    }
}

TEST(BottomBarRulesTest, ARunningProgressBarRepaintsAtItsPace)
{
    // A repaint is due from 50 ticks on, that bound included. Across the wrap, unsigned
    // subtraction still gives the elapsed time: 0x10 - 0xFFFFFFF0 is 32, not yet due, and 0x30
    // gives 64.
    const struct {
        unsigned last, now;
        bool due;
    } cases[] = {{1000, 1000, false}, {1000, 1049, false}, {1000, 1050, true}, {1000, 4000, true},
                 // The tick count wraps after 49.7 days.
                 {0xFFFFFFF0u, 0x10u, false}, {0xFFFFFFF0u, 0x30u, true}};
    for (const auto& c : cases) EXPECT_EQ(ProgressPaintDue(c.last, c.now), c.due) << c.last << " " << c.now;
}

}  // namespace
