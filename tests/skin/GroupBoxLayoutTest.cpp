// The group box's caption text and the rectangles of its two styles.
#include "skin/GroupBoxLayout.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

namespace {

TEST(GroupBoxLayout, CaptionGetsOneSpaceOnEachSide)
{
    // The spaces are added to the text as it stands, without trimming, so " a " ends up with two
    // on each side. An empty caption stays empty, which keeps it from opening a gap in the frame
    // line.
    EXPECT_EQ(CString(L" 亮度 "), GroupCaption(L"亮度"));
    EXPECT_EQ(CString(L"  a  "), GroupCaption(L" a "));
    EXPECT_TRUE(GroupCaption(L"").IsEmpty());
}

TEST(GroupBoxLayout, RectanglesOfBothStyles)
{
    struct Case {
        const char* name;
        CSize caption;
        bool panel;
        CRect frame, caption_, body;
    };
    const CRect inner(1, 1, 199, 99);
    // All values are offset by inner's corner at (1, 1). A caption 12 or 13 high puts the frame's
    // top at 1 + 6 = 7, and the panel's body starts at 1 + 12 + 4 = 17. The frame style leaves
    // body empty.
    const Case cases[] = {
        {"frame: caption 10 in, top line through its middle", {40, 12}, false, {1, 7, 199, 99}, {11, 1, 51, 13}, {}},
        {"frame: odd caption height rounds the line up", {40, 13}, false, {1, 7, 199, 99}, {11, 1, 51, 14}, {}},
        {"frame: no caption, no gap, top at the top", {0, 0}, false, {1, 1, 199, 99}, {11, 1, 11, 1}, {}},
        {"panel: caption at (2, 2), body th + 4 below the top", {40, 12}, true, {1, 1, 199, 99}, {3, 3, 43, 15},
         {1, 17, 199, 99}},
    };
    for (const Case& c : cases) {
        const GroupBoxLayout l = LayOutGroupBox(inner, c.caption, c.panel);
        EXPECT_EQ(c.frame, l.frame) << c.name;
        EXPECT_EQ(c.caption_, l.caption) << c.name;
        EXPECT_EQ(c.body, l.body) << c.name;
    }
}

}  // namespace
