// The command pages' window-free arithmetic: where each column puts its
// buttons and pop-up, folded and unfolded; the column page's height; the
// pop-up's fade and the centring of its tool picture; the darkroom layout.
#include "sidebars/ModeBarLayout.h"
#include "LayoutCases.h"

#include <gtest/gtest.h>

#include <set>

// The mode bars' names, for this source's tests alone.
namespace modebartest {

namespace {

using namespace modebars;

// Returns the first place whose control id matches. An id the layout left out gives an empty
// rectangle, which equals no expected button place, so a missing button fails the comparison.
CRect PlaceOf(const ColumnLayout& layout, int controlId)
{
    for (const ColumnPlace& place : layout.buttons)
        if (place.controlId == controlId) return place.rect;
    return CRect();
}

// Buttons stand 40 apart from a top of 6, each 32 high. In the base-adjust column the toggle is
// the fifth: 6 + 4 * 40 = 166. Unfolding adds 157 to those after it, so 206 becomes 363 and 966
// becomes 1123.
TEST(ColumnLayoutTest, ButtonsBelowThePopupMoveDownWhileItIsUnfolded)
{
    const struct {
        const ColumnBarSpec& spec;
        int controlId;
        bool unfolded;
        int top;
    } cases[] = {
        {kBaseAdjustSpec, 1129, false, 6},     // the first button
        {kBaseAdjustSpec, 1712, true, 166},    // the toggle itself stays
        {kBaseAdjustSpec, 1763, false, 206},   // "选区反选"
        {kBaseAdjustSpec, 1763, true, 363},
        {kBaseAdjustSpec, 1680, false, 966},   // "冲印尺寸规格", the last
        {kBaseAdjustSpec, 1680, true, 1123},
        {kOriginalComposeSpec, 1763, false, 246},
        {kOriginalComposeSpec, 1763, true, 403},
        {kCameraReviseSpec, 1260, true, 726},  // no pop-up: nothing moves
    };
    for (const auto& c : cases) {
        const CRect rect = PlaceOf(LayOutColumn(c.spec, CPoint(0, 0), c.unfolded, kAll), c.controlId);
        EXPECT_EQ(rect, CRect(5, c.top, 156, c.top + 32)) << c.controlId << (c.unfolded ? " unfolded" : " folded");
    }
}

// Each button's slot is fixed by its position in the spec, not by how many buttons exist. With
// 1129 absent, 270 still takes the second slot: 6 + 40 - 40 = 6.
TEST(ColumnLayoutTest, TheClientOriginShiftsEverythingAndMissingButtonsKeepTheOthersInPlace)
{
    const ColumnLayout layout =
        LayOutColumn(kBaseAdjustSpec, CPoint(10, -40), true, [](int id) { return id != 1129 && id != 1763; });
    EXPECT_EQ(layout.buttons.size(), kBaseAdjustSpec.buttons.size() - 2);
    EXPECT_EQ(PlaceOf(layout, 270), CRect(15, 6, 166, 38));
    EXPECT_EQ(PlaceOf(layout, 1619), CRect(15, 246 + 157 - 40, 166, 246 + 157 - 40 + 32));
    // The pop-up starts at the toggle's bottom edge, 166 + 32 - 40 = 158, and is 157 high, exactly
    // the distance the later buttons move.
    EXPECT_EQ(layout.popup, CRect(15, 158, 166, 315));
    EXPECT_TRUE(LayOutColumn(kSuperRestoreSpec, CPoint(0, 0), false, kAll).popup.IsRectEmpty());
}

// The larger value wins. Folded, base adjust needs 966 + 32 = 998, so an offer of 600 gives 998
// and 1200 gives 1201. Unfolding raises the minimum by 157 to 1155, but only where the column has
// a pop-up.
TEST(ColumnLayoutTest, ThePageIsItsMinimumOrTheOfferedHeightPlusOne)
{
    const struct {
        const ColumnBarSpec& spec;
        bool unfolded;
        int offered;
        int height;
    } cases[] = {
        {kBaseAdjustSpec, false, 600, 998},   {kBaseAdjustSpec, false, 1200, 1201},
        {kBaseAdjustSpec, true, 1200, 1201},  {kBaseAdjustSpec, true, 600, 1155},
        {kOriginalComposeSpec, true, 0, 1275}, {kCameraReviseSpec, true, 500, 766},
        {kSuperRestoreSpec, false, 918, 919},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnPageHeight(c.spec, c.unfolded, c.offered), c.height) << c.spec.dialogId << " " << c.offered;
}

TEST(ColumnTablesTest, EachBarHasItsCountOfButtonsWithDistinctControlsAndACommandEach)
{
    // These counts run parallel to kColumnSpecs: a column added or moved there needs the same
    // change here.
    const size_t counts[] = {25, 19, 23, 28};
    for (size_t i = 0; i < std::size(kColumnSpecs); ++i) {
        const ColumnBarSpec& spec = *kColumnSpecs[i];
        EXPECT_EQ(spec.buttons.size(), counts[i]) << spec.dialogId;
        std::set<int> controls;
        for (const ColumnButton& b : spec.buttons) {
            EXPECT_TRUE(controls.insert(b.controlId).second) << spec.dialogId << " " << b.controlId;
            // Checks both directions: the lariat button must have command 0, and no other button
            // may.
            EXPECT_EQ(b.commandId == 0, b.controlId == kLariatButton) << spec.dialogId << " " << b.controlId;
        }
        // The folded height holds every button.
        EXPECT_GE(spec.foldedHeight, 6 + int(spec.buttons.size()) * 40 - 8) << spec.dialogId;
    }
    EXPECT_EQ(kDarkRoomCoolItems.size(), 63u);
    EXPECT_EQ(kDarkRoomLateItems.size(), 16u);
    EXPECT_EQ(kDarkRoomCoolItems.front().commandId, 32986);
    EXPECT_EQ(kDarkRoomLateItems.front().commandId, 32986);
}

TEST(LariatFadeTest, TheLevelClimbsByTenToFullOpacityThenFinishesOnce)
{
    int level = 0;
    int ticks = 0;
    // Starts with again set so that the loop makes its first call.
    FadeTick tick{0, true, false};
    while (tick.again) {
        tick = NextFadeTick(level, false);
        ++ticks;
        if (tick.again) {
            EXPECT_EQ(tick.level, level + 10);
        }
        level = tick.level;
    }
    // Twenty-five ticks climb from 10 to 250 and ask for another; the twenty-sixth stops at 255
    // instead of 260 and carries the finish.
    EXPECT_EQ(ticks, 26);
    EXPECT_EQ(level, 255);
    EXPECT_TRUE(tick.finish);
    // A late tick after the finish shows nothing again.
    const FadeTick late = NextFadeTick(kFadeDone, true);
    EXPECT_FALSE(late.again);
    EXPECT_FALSE(late.finish);
}

// Each offset is half the signed difference: (151 - 131) / 2 = 10 across, and for the wider
// picture (151 - 161) / 2 = -5. The picture's size is kept, not cut to the background.
TEST(LariatFadeTest, TheToolPictureIsCentredWithSignedHalves)
{
    EXPECT_EQ(CentredPicture(151, 157, 131, 147), CRect(10, 5, 141, 152));
    // Wider and taller than the background: it reaches past both edges.
    EXPECT_EQ(CentredPicture(151, 157, 161, 159), CRect(-5, -1, 156, 158));
    EXPECT_EQ(CentredPicture(0, 0, 0, 0), CRect(0, 0, 0, 0));
}

TEST(DarkRoomLayoutTest, SwitchesOnTopAndTheSubPagesBelowNeverNegative)
{
    const DarkRoomLayout tall = LayOutDarkRoom(CRect(0, 0, 180, 500));
    EXPECT_EQ(tall.cool, CRect(3, 6, 175, 40));
    EXPECT_EQ(tall.late, CRect(3, 40, 175, 73));
    EXPECT_EQ(tall.subPage, CRect(0, 78, 180, 500));
    EXPECT_EQ(tall.subPage.Height(), 422);
    // A client only 50 high ends above the sub-page's top at 78, so the bottom is raised to 78 and
    // the height is 0 rather than -28.
    EXPECT_EQ(LayOutDarkRoom(CRect(0, 0, 180, 50)).subPage, CRect(0, 78, 180, 78));
}

}  // namespace

}  // namespace modebartest
