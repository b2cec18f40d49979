// The mode tab page's geometry: tab widths and skins by the page's width,
// the tabs' and help button's places, and the mode picture's frame.
#include "sidebars/TopTabLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(TopTabLayoutTest, TabsAreWideOnlyAboveTheWideWidthAndFollowOneAnother)
{
    const struct {
        int clientWidth, tabWidth;
    } cases[] = {{1000, 124}, {971, 124}, {970, 89}, {900, 89}, {0, 89}};
    for (const auto& c : cases) {
        EXPECT_EQ(TabWidth(c.clientWidth), c.tabWidth) << c.clientWidth;
        for (int mode = 0; mode < 6; ++mode)
            EXPECT_EQ(TabRect(mode, c.clientWidth), CRect(183 + mode * c.tabWidth, 0, 183 + (mode + 1) * c.tabWidth, 42))
                << c.clientWidth << " mode " << mode;
    }
}

TEST(TopTabLayoutTest, SkinsSwitchOnlyWhenAResizeCrossesTheWideWidth)
{
    const struct {
        int oldWidth, newWidth;
        TabSkinChange change;
    } cases[] = {
        {900, 1000, TabSkinChange::Wide},   {970, 971, TabSkinChange::Wide},
        {1000, 900, TabSkinChange::Narrow}, {971, 970, TabSkinChange::Narrow},
        {980, 1200, TabSkinChange::Keep},   {900, 960, TabSkinChange::Keep},  // grown on one side of it
        {960, 900, TabSkinChange::Keep},    {1200, 980, TabSkinChange::Keep},
        {1000, 1000, TabSkinChange::Keep},  {0, 0, TabSkinChange::Keep},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TabSkinChangeOnResize(c.oldWidth, c.newWidth), c.change) << c.oldWidth << "->" << c.newWidth;
    // When the page is made the line lies lower.
    EXPECT_TRUE(WideTabSkinsAtStart(956));
    EXPECT_FALSE(WideTabSkinsAtStart(955));
}

TEST(TopTabLayoutTest, TheHelpButtonKeepsToTheRightEdge)
{
    EXPECT_EQ(HelpButtonRect(1000), CRect(965, 2, 995, 32));
    EXPECT_EQ(HelpButtonRect(900), CRect(865, 2, 895, 32));
}

TEST(TopTabLayoutTest, TheModePictureIsCentredAndShowsTheModesFrame)
{
    EXPECT_EQ(IndicatorRect(42, 30), CRect(22, 6, 145, 36));
    EXPECT_EQ(IndicatorRect(42, 31), CRect(22, 5, 145, 36));
    EXPECT_EQ(IndicatorRect(20, 30), CRect(22, -5, 145, 25));  // taller than the page: cut at both edges
    const struct {
        int width, mode, left, right;
    } cases[] = {{738, 0, 0, 123}, {738, 5, 615, 738}, {740, 1, 123, 246}, {740, 5, 616, 739}};
    for (const auto& c : cases) {
        const FrameSpan span = IndicatorFrame(c.width, c.mode);
        EXPECT_EQ(span.left, c.left) << c.width << " mode " << c.mode;
        EXPECT_EQ(span.right, c.right) << c.width << " mode " << c.mode;
    }
}

}  // namespace
