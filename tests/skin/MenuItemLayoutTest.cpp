// Where the owner-drawn menu puts an item's background band, texts,
// separator line and check mark.
#include "skin/MenuItemLayout.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

namespace {

// Feeds fixed sizes and rectangles to free layout functions and compares the results with literal
// numbers. No menu or window is created. The tests share no state, so they can run in any order.
TEST(MenuItemLayout, BackgroundBandSpreadsThePictureOverThePopup)
{
    struct Case {
        const char* name;
        int picture, menu, itemTop, itemBottom;
        bool ok;
        int top, bottom;
    };
    // Each edge is scaled by picture / menu and rounded by itself: 10 * 100 / 300 = 3.33 gives 3,
    // 32 * 100 / 300 = 10.67 gives 11.
    const Case cases[] = {
        {"same height: rows as they are", 200, 200, 10, 32, true, 10, 32},
        {"picture twice the menu", 400, 200, 10, 32, true, 20, 64},
        {"rounded to the nearest row", 100, 300, 10, 32, true, 3, 11},
        {"last item ends at the picture's bottom", 100, 300, 278, 300, true, 93, 100},
        // Before the first synchronisation the menu has no height.
        {"no menu height yet", 200, 0, 0, 22, false, 0, 0},
        {"no picture rows", 0, 200, 0, 22, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int top = 0, bottom = 0;
        EXPECT_EQ(c.ok, MenuBackgroundBand(c.picture, c.menu, c.itemTop, c.itemBottom, top, bottom));
        if (c.ok) {
            EXPECT_EQ(c.top, top);
            EXPECT_EQ(c.bottom, bottom);
        }
    }
}

TEST(MenuItemLayout, SeparatorsByPosition)
{
    EXPECT_EQ(SeparatorLook::TopCap, SeparatorLookAt(0, 5));
    EXPECT_EQ(SeparatorLook::BottomCap, SeparatorLookAt(4, 5));
    EXPECT_EQ(SeparatorLook::Line, SeparatorLookAt(2, 5));
    // One pixel high, inset 18 pixels at both ends.
    EXPECT_EQ(CRect(18, 14, 182, 15), SeparatorLine(CRect(0, 10, 200, 20)));
}

TEST(MenuItemLayout, LabelLeftAcceleratorRight)
{
    CString label, accel;
    SplitMenuText(L"打开相片\tCtrl+O", label, accel);
    EXPECT_STREQ(L"打开相片", (LPCTSTR)label);
    EXPECT_STREQ(L"Ctrl+O", (LPCTSTR)accel);
    // Reuses both strings, so a text without a tab must clear the old accelerator.
    SplitMenuText(L"退出", label, accel);
    EXPECT_STREQ(L"退出", (LPCTSTR)label);
    EXPECT_TRUE(accel.IsEmpty());

    const CRect item(0, 44, 160, 66);
    EXPECT_EQ(CRect(18, 49, 160, 66), MenuLabelRect(item, CSize(52, 12)));
    // The left edge is 160 - 40 - 18 = 102; the top, 44 + (22 - 12) / 2 = 49, centres the text.
    EXPECT_EQ(CRect(102, 49, 160, 66), MenuAcceleratorRect(item, CSize(40, 12)));
}

// Centring gives left 1 + (20 - 12) / 2 = 5 and top 23 + 4 = 27; the expected top of 23 is four
// pixels higher.
TEST(MenuItemLayout, CheckMarkCentredAndRaised)
{
    // Box (1, 1)-(21, 21) of the item, glyph 12 x 12.
    EXPECT_EQ(CRect(5, 23, 21, 43), MenuCheckRect(CRect(0, 22, 100, 44), CSize(12, 12)));
}

}  // namespace
