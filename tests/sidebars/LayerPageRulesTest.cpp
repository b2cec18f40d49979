// The layer list's rows, hits and press-drag-release gesture, the opacity
// byte, the lists' scroll positions and the history click's steps.
#include "sidebars/LayerPageRules.h"

#include <gtest/gtest.h>

namespace {

// Rows are 50 pixels high, so y 49 is still layer 3 and y 50 starts layer 2. The index is count -
// 1 - row: y 149 lies in row 2, and 4 - 1 - 2 gives layer 1.
TEST(LayerPageRulesTest, RowsHitFloatingLayersTopMostFirst)
{
    // Four layers: rows 0..2 show layers 3..1, row 3 the background.
    const struct {
        int y;
        int index;
        // 1 in the upper 25 pixels of a row, 0 in the lower 25: y 24 gives 1, y 25 gives 0.
        int upper;  // -1: not asked
    } cases[] = {
        {0, 3, 1},     {24, 3, 1},  {25, 3, 0},  {49, 3, 0},  {50, 2, 1},
        {149, 1, 0},   {150, -1, -1},  // the background row never hits
        {400, -1, -1},                 // below the last row
        {-1, -1, -1},                  // above the list: a captured pointer up there
        {-60, -1, -1},
    };
    for (const auto& c : cases) {
        // Starts at -1 so that a miss which wrote 0 or 1 here would fail the test.
        int upper = -1;
        EXPECT_EQ(LayerAtPoint(4, c.y, &upper), c.index) << c.y;
        EXPECT_EQ(upper, c.upper) << c.y;
    }
    EXPECT_EQ(LayerAtPoint(1, 0, nullptr), -1);  // the background alone
    EXPECT_EQ(LayerAtPoint(0, 0, nullptr), -1);
    // Needs its own handling, because integer division truncates -1 / 50 to 0, which would be the
    // top row.
    EXPECT_EQ(LayerRowFromY(-1), -1);
    EXPECT_EQ(LayerRowFromY(99), 1);
    EXPECT_EQ(LayerRowOf(4, 3), 0);
    EXPECT_EQ(LayerRowOf(4, 0), 3);
    // Row 2 starts at y 100, so the eye begins 10 pixels below the row's top and is 18 wide and 16
    // high.
    EXPECT_EQ(LayerEyeRect(2), CRect(55, 110, 73, 126));
}

TEST(LayerPageRulesTest, TheGestureSelectsOnItsOwnRowAndMovesOnlyAfterADrag)
{
    enum Step { kPress, kMove, kRelease, kLose };
    const struct {
        const char* name;
        // The number is the layer index under the pointer, -1 for none; kLose ignores it.
        std::vector<std::pair<Step, int>> steps;
        LayerDragGesture::Action action;
    } cases[] = {
        {"click", {{kPress, 3}, {kRelease, 3}}, LayerDragGesture::kSelect},
        {"drag to another layer", {{kPress, 3}, {kMove, 1}, {kRelease, 1}}, LayerDragGesture::kMove},
        {"drag back to its own row", {{kPress, 3}, {kMove, 1}, {kMove, 3}, {kRelease, 3}}, LayerDragGesture::kSelect},
        {"release outside the floating rows", {{kPress, 3}, {kMove, 1}, {kMove, -1}, {kRelease, -1}},
         LayerDragGesture::kNothing},
        {"press on the background", {{kPress, 0}, {kMove, 2}, {kRelease, 2}}, LayerDragGesture::kNothing},
        // A lost capture ends the gesture: the next release finds nothing armed.
        {"capture lost", {{kPress, 3}, {kMove, 1}, {kLose, 0}, {kRelease, 1}}, LayerDragGesture::kNothing},
        // A fresh press forgets the old one.
        {"stale press", {{kPress, 3}, {kMove, 1}, {kPress, 0}, {kMove, 1}, {kRelease, 1}},
         LayerDragGesture::kNothing},
    };
    for (const auto& c : cases) {
        LayerDragGesture gesture;
        LayerDragGesture::Action action = LayerDragGesture::kNothing;
        for (const auto& [step, index] : c.steps) {
            switch (step) {
            case kPress: gesture.Press(index); break;
            case kMove: gesture.Move(index); break;
            // The outcome depends on the layer at release compared with the pressed one, so a drag
            // that returns home still selects.
            case kRelease: action = gesture.Release(index); break;
            case kLose: gesture.Cancel(); break;
            }
        }
        EXPECT_EQ(action, c.action) << c.name;
        // Both flags must be clear after a release, even one that did nothing, or the next press
        // would inherit old state.
        EXPECT_FALSE(gesture.IsPressed() || gesture.IsDragging()) << c.name;
    }
}

// The two directions round differently, so a round trip can lose one: 50 percent becomes 127, and
// 127 * 100 / 255 = 49.8 becomes 49.
TEST(LayerPageRulesTest, OpacityPercentAndByte)
{
    const struct {
        int percent;
        // Neither truncation nor rounding halves up fits: 1 percent is 2.55 and gives 3, 50
        // percent is 127.5 and gives 127. Percents outside 0..100 are clamped first or last, to 0
        // or 255.
        BYTE byte;
    } toByte[] = {{50, 127}, {100, 255}, {0, 0}, {1, 3}, {40, 102}, {-5, 0}, {180, 255}};
    for (const auto& c : toByte) EXPECT_EQ(OpacityByte(c.percent), c.byte) << c.percent;
    const struct {
        BYTE byte;
        int percent;
    } toPercent[] = {{255, 100}, {127, 49}, {128, 50}, {0, 0}, {3, 1}};
    for (const auto& c : toPercent) EXPECT_EQ(OpacityPercent(c.byte), c.percent) << int(c.byte);
}

// The position is row * pitch - height / 2, held between 0 and max - page. Record 40 gives 640 -
// 80 = 560, so the row's top edge, not its centre, lands in the middle.
TEST(LayerPageRulesTest, ListsScrollTheirCurrentRowToTheMiddle)
{
    const struct {
        const char* name;
        int count, pitch, row, height;
        // max is count * pitch but at least 1, and page is the height cut to max.
        ListScroll scroll;
    } cases[] = {
        {"no rows", 0, 50, 0, 300, {1, 1, 0}},
        {"fits", 3, 50, 2, 300, {150, 150, 0}},
        {"selected layer 1 of 10 (row 8)", 10, 50, 8, 200, {500, 200, 300}},
        {"top row", 10, 50, 0, 200, {500, 200, 0}},
        {"history record 40", 50, 16, 40, 160, {800, 160, 560}},
    };
    for (const auto& c : cases) {
        const ListScroll s = CenteredListScroll(c.count, c.pitch, c.row, c.height);
        EXPECT_EQ(s.max, c.scroll.max) << c.name;
        EXPECT_EQ(s.page, c.scroll.page) << c.name;
        EXPECT_EQ(s.pos, c.scroll.pos) << c.name;
    }
}

TEST(LayerPageRulesTest, AHistoryClickStepsOneRecordAtATimeAndChainsOnlyTheLast)
{
    const struct {
        const char* name;
        int current, clicked, count;
        bool undo;
        // One entry per step, counting down the steps still to come; only the last is 0. From
        // record 3 to 0 that is 2, 1, 0.
        std::vector<int> noChain;
    } cases[] = {
        {"back to the first of four", 3, 0, 4, true, {2, 1, 0}},
        {"forward again", 0, 3, 4, false, {2, 1, 0}},
        {"one back", 3, 2, 4, true, {0}},
        {"the current record", 2, 2, 4, false, {}},
        {"past the history", 1, 4, 4, false, {}},
        {"empty history", -1, 0, 0, false, {}},
    };
    for (const auto& c : cases) {
        const HistoryClickPlan plan = PlanHistoryClick(c.current, c.clicked, c.count);
        EXPECT_EQ(plan.noChain, c.noChain) << c.name;
        // An empty plan takes no step, so its direction is not checked.
        if (!c.noChain.empty()) {
            EXPECT_EQ(plan.undo, c.undo) << c.name;
        }
    }
}

// Surrounding blanks are accepted but trailing letters are not, and a number too big for 32 bits
// still clamps to 100.
TEST(LayerPageRules, TypedOpacityTexts)
{
    const struct {
        const wchar_t* text;
        bool taken;
        int percent;
    } cases[] = {{L"50", true, 50},   {L"250", true, 100},  {L"-5", true, 0},      {L" 7 ", true, 7},
                 {L"", false, 0},     {L"abc", false, 0},   {L"12a", false, 0},    {L"-", false, 0},
                 {L"99999999999", true, 100}};
    for (const auto& c : cases) {
        // -1 is outside the clamped range, so an accepted text must have written its result.
        int percent = -1;
        EXPECT_EQ(c.taken, TypedOpacityPercent(c.text, percent)) << CString(c.text).ToUtf8();
        if (c.taken) {
            EXPECT_EQ(c.percent, percent) << CString(c.text).ToUtf8();
        }
    }
}

}  // namespace
