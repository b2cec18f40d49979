// The multi-rectangle tracker: its hit test tries the rectangles in the order
// they were added, the first answer wins and names the current rectangle,
// and the view's sizing cursor follows from the answer.
#include "app/shell/win/MultiRectTracker.h"

#include <gtest/gtest.h>

namespace {

TEST(MultiRectTracker, TheFirstRectangleThatAnswersBecomesCurrent)
{
    CMultiRectTracker tracker;
    EXPECT_EQ(tracker.HitTest(CPoint(20, 20)), CRectTracker::hitNothing) << "no rectangles";
    EXPECT_EQ(tracker.GetCurrentRect(), nullptr);

    CRect kept(10, 10, 50, 40);
    tracker.AddRect(&kept);
    tracker.AddRectCopy(CRect(30, 20, 90, 70));  // overlaps the first

    struct Case {
        CPoint point;
        int hit;
        CRect current;
    };
    const Case cases[] = {
        {{20, 20}, CRectTracker::hitMiddle, kept},
        {{40, 30}, CRectTracker::hitMiddle, kept},  // inside both: the first added
        {{70, 60}, CRectTracker::hitMiddle, CRect(30, 20, 90, 70)},
        {{7, 7}, CRectTracker::hitTopLeft, kept},  // the handle outside the corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tracker.HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
        ASSERT_NE(tracker.GetCurrentRect(), nullptr);
        EXPECT_EQ(*tracker.GetCurrentRect(), c.current) << c.point.x << "," << c.point.y;
    }
    EXPECT_EQ(tracker.GetCurrentRect(), &kept) << "the caller's rectangle itself, not a copy";

    // A miss keeps the current rectangle.
    EXPECT_EQ(tracker.HitTest(CPoint(200, 200)), CRectTracker::hitNothing);
    EXPECT_EQ(tracker.GetCurrentRect(), &kept);
}

TEST(MultiRectTracker, EveryHitHasItsSizingCursor)
{
    const struct {
        int hit;
        LPCWSTR cursor;
    } cases[] = {
        {CRectTracker::hitTopLeft, IDC_SIZENWSE}, {CRectTracker::hitBottomRight, IDC_SIZENWSE},
        {CRectTracker::hitTopRight, IDC_SIZENESW}, {CRectTracker::hitBottomLeft, IDC_SIZENESW},
        {CRectTracker::hitTop, IDC_SIZENS},         {CRectTracker::hitBottom, IDC_SIZENS},
        {CRectTracker::hitRight, IDC_SIZEWE},       {CRectTracker::hitLeft, IDC_SIZEWE},
        {CRectTracker::hitMiddle, IDC_SIZEALL},     {CRectTracker::hitNothing, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(CMultiRectTracker::CursorOfHit(c.hit), c.cursor) << c.hit;
}

}  // namespace
