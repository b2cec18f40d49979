// The combo boxes' hover state, arrow-box state and strip cells.
#include "skin/ComboLooks.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

namespace {

// Checks when a combo box's hover tracker asks for a repaint, and which strip cells the arrow box
// takes for each look. The steps run in order on one tracker, since each answer depends on the
// sighting before it.
TEST(ComboLooks, HoverRepaintsOnlyOnAChange)
{
    struct Step {
        bool inside;
        bool repaint;
        int state;  // not dropped
    };
    const Step steps[] = {
        {true, true, kComboHover}, {true, false, kComboHover}, {false, true, kComboNormal},
        {false, false, kComboNormal}, {true, true, kComboHover},
    };
    CComboHover hover;
    EXPECT_EQ(kComboNormal, hover.State(false));
    for (const Step& s : steps) {
        EXPECT_EQ(s.repaint, hover.Update(s.inside));
        EXPECT_EQ(s.state, hover.State(false));
        // A dropped list outranks the hover, whichever way the last update went.
        EXPECT_EQ(kComboDropped, hover.State(true));
    }
    CComboHover first;
    EXPECT_TRUE(first.Update(false));  // the first outside sighting repaints too
}

TEST(ComboLooks, StripCells)
{
    struct Case {
        ArrowLook look;
        int backgroundLeft, arrowLeft, shift;
    };
    // Backgrounds are 18 wide and arrows 9, so both offsets follow one cell number: Hover is cell
    // 3, at 54 and 27. Only the pressed look shifts the arrow.
    const Case cases[] = {
        {ArrowLook::Normal, 0, 0, 0},
        {ArrowLook::Pressed, 18, 9, 1},
        {ArrowLook::Hover, 54, 27, 0},
        {ArrowLook::Disabled, 72, 36, 0},
    };
    for (const Case& c : cases) {
        const ArrowCells cells = ArrowCellsOf(c.look);
        EXPECT_EQ(CRect(c.backgroundLeft, 0, c.backgroundLeft + 18, 18), cells.background);
        EXPECT_EQ(CRect(c.arrowLeft, 0, c.arrowLeft + 9, 7), cells.arrow);
        EXPECT_EQ(c.shift, cells.arrowShift);
    }
    // Odd sizes round down: 17 / 2 - 9 / 2 = 4 gives x = 104, and a box one pixel wider gives 105.
    EXPECT_EQ(CRect(104, 8, 113, 15), CentredArrow(CRect(100, 1, 117, 21)));
    EXPECT_EQ(CRect(105, 8, 114, 15), CentredArrow(CRect(100, 1, 118, 21)));
}

}  // namespace
