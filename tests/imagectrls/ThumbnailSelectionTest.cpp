// The thumbnail grid's multiple selection driven as the mouse drives it.
#include "imagectrls/ThumbnailGridLogic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 3 columns of 8 items; the centre of item i in content coordinates.
struct Grid {
    ThumbnailLayout lay;
    ThumbnailSelection sel;
    Grid()
    {
        lay.Lay(387, 400, 8);
        sel.Fit(8);
    }
    CPoint At(int i) const { return lay.Cell(i).CenterPoint(); }
    void Click(int i, bool ctrl = false, bool shift = false)
    {
        sel.Down(lay, At(i), ctrl, shift);
        sel.Up(lay, At(i), ctrl);
    }
    std::string Selected() const
    {
        std::string s;
        for (int i = 0; i < 8; i++) s += sel.IsSelected(i) ? '1' : '0';
        return s;
    }
};

TEST(ThumbnailSelection, ClicksCtrlAndShift)
{
    Grid g;
    EXPECT_EQ(ThumbnailSelection::kPressStartsSelection, g.sel.Down(g.lay, g.At(1), false, false));
    g.sel.Up(g.lay, g.At(1), false);
    EXPECT_EQ("01000000", g.Selected());
    g.Click(6, false, true);  // Shift: from the anchor 1 to 6, across rows
    EXPECT_EQ("01111110", g.Selected());
    g.Click(3, true);  // Ctrl toggles one off
    EXPECT_EQ("01101110", g.Selected());
    g.Click(3, true);
    EXPECT_EQ("01111110", g.Selected());
    g.Click(7);  // a plain click on an unselected item starts again
    EXPECT_EQ("00000001", g.Selected());
}

TEST(ThumbnailSelection, CtrlClickWithNothingSelectedTogglesBackOff)
{
    Grid g;
    EXPECT_EQ(ThumbnailSelection::kPressStartsSelection, g.sel.Down(g.lay, g.At(2), true, false));
    EXPECT_TRUE(g.sel.IsSelected(2));
    g.sel.Up(g.lay, g.At(2), true);
    EXPECT_EQ("00000000", g.Selected());
}

TEST(ThumbnailSelection, PressOnASelectedItemWaitsForTheRelease)
{
    Grid g;
    g.Click(0);
    g.Click(2, false, true);
    EXPECT_EQ("11100000", g.Selected());
    EXPECT_EQ(ThumbnailSelection::kPressCapture, g.sel.Down(g.lay, g.At(1), false, false));
    EXPECT_EQ("11100000", g.Selected());
    // Released elsewhere: the selection stays.
    g.sel.Up(g.lay, g.At(1) + CPoint(20, 0), false);
    EXPECT_EQ("11100000", g.Selected());
    g.Click(1);
    EXPECT_EQ("01000000", g.Selected());
}

TEST(ThumbnailSelection, RubberBand)
{
    const struct {
        const char* name;
        CPoint from, to;
        const char* selected;
        int state;
    } cases[] = {
        // From the gap left of item 0 down past the centres of items 0, 1, 3, 4.
        {"a band over four centres", CPoint(5, 5), CPoint(200, 200), "11011000", ThumbnailSelection::kSelected},
        {"a short drag clears", CPoint(5, 5), CPoint(50, 40), "00000000", ThumbnailSelection::kIdle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        g.Click(7);
        EXPECT_EQ(ThumbnailSelection::kPressCapture, g.sel.Down(g.lay, c.from, false, false));
        EXPECT_TRUE(g.sel.Move(g.lay, c.to));
        EXPECT_TRUE(g.sel.Up(g.lay, c.to, false));
        EXPECT_EQ(c.selected, g.Selected());
        EXPECT_EQ(c.state, g.sel.State());
    }
}

TEST(ThumbnailSelection, SelectAllAndRefit)
{
    Grid g;
    g.sel.SelectAll();
    EXPECT_EQ("11111111", g.Selected());
    g.sel.Fit(8);
    EXPECT_EQ("11111111", g.Selected());
    g.sel.Fit(9);
    EXPECT_FALSE(g.sel.IsSelected(0));
    EXPECT_FALSE(g.sel.IsSelected(9));
}

}  // namespace
