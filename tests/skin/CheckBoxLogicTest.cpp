// The check box's and radio button's kinds, owner-drawn style, frames and
// clicks.
#include "skin/CheckBoxLogic.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckBoxLogic, KindAndOwnerDrawnStyle)
{
    struct Case {
        DWORD style;
        int kind;
        DWORD ownerDrawn;
    };
    const Case cases[] = {
        {0x50010002, kCheckBox, 0x5001000B},
        {0x50010003, kAutoCheckBox, 0x5001000B},
        // A plain radio button: OR-ing would give type 0xF.
        {0x50020004, kRadioButton, 0x5002000B},
        {0x50000009, kAutoRadioButton, 0x5000000B},
        // Text on the left and other bits outside the type survive.
        {0x50000024, kRadioButton, 0x5000002B},
        {0x50000000, kCheckNone, 0x5000000B},
        {0x50000007, kCheckNone, 0x5000000B},  // group box
        {0x5000000B, kCheckNone, 0x5000000B},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.kind, CheckKindOf(c.style)) << std::hex << c.style;
        EXPECT_EQ(c.ownerDrawn, OwnerDrawButtonStyle(c.style)) << std::hex << c.style;
    }
}

TEST(CheckBoxLogic, FrameOfEachState)
{
    struct Case {
        int state;
        bool enabled;
        int frame;
    };
    const Case cases[] = {
        {0, true, 0}, {1, true, 1}, {0, false, 2}, {1, false, 3},
        // Indeterminate and other values draw unchecked.
        {2, true, 0}, {2, false, 2}, {-1, true, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.frame, CheckFrame(c.state, c.enabled)) << c.state << " " << c.enabled;
}

TEST(CheckBoxLogic, ClickChangesTheState)
{
    struct Case {
        int kind, state, after;
        bool clearsGroup;
    };
    const Case cases[] = {
        {kCheckBox, 0, 1, false},
        {kAutoCheckBox, 1, 0, false},
        {kAutoCheckBox, 2, 2, false},  // a third state stays
        {kRadioButton, 0, 1, true},
        {kAutoRadioButton, 0, 1, true},
        {kAutoRadioButton, 1, 1, false},  // checked stays checked, no clearing
        {kAutoRadioButton, 2, 2, false},
        {kCheckNone, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.after, ClickedCheckState(c.kind, c.state)) << c.kind << " " << c.state;
        EXPECT_EQ(c.clearsGroup, ClickClearsGroup(c.kind, c.state)) << c.kind << " " << c.state;
    }
}

TEST(CheckBoxLogic, GroupClearingReachesOnlyRadioButtons)
{
    EXPECT_TRUE(TakesCheckMessage(kRadioButton, kGroupClearMark));
    EXPECT_TRUE(TakesCheckMessage(kAutoRadioButton, kGroupClearMark));
    EXPECT_FALSE(TakesCheckMessage(kAutoCheckBox, kGroupClearMark));
    EXPECT_TRUE(TakesCheckMessage(kAutoCheckBox, 0));
}

}  // namespace
