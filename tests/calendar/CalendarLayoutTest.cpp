// The calendar window's geometry: fit and zoom, the month's row layout, the
// boxes kept on the photo through zoom, scroll, month and language changes,
// and moves and resizes by the mouse, with the guards for degenerate sizes.
#include "calendar/CalendarLayout.h"

#include <gtest/gtest.h>

// Lets GoogleTest print rectangles in failure messages. It is found through the argument's
// namespace, so it must stay in the global one beside CRect and not move into the unnamed
// namespace below.
void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// A 1000 x 800 photo in a 620 x 520 client: fit zoom 0.6, the photo at
// (10, 19) - (610, 499) (800 x 0.6f is a hair above 480).
CCalendarLayout Fitted(WORD year = 2024, WORD month = 3)
{
    // The order matters: both sizes feed the fit, and the boxes are then laid out on the fitted
    // photo. Across, 600 of the 620 client pixels are used, and 600 / 1000 gives the 0.6.
    CCalendarLayout layout;
    layout.SetImageSize(1000, 800);
    layout.SetClientSize(620, 520);
    layout.FitToWindow();
    layout.LayOut(year, month);
    return layout;
}

// Screen and image places convert with truncation: a round trip may move
// an edge by up to two image pixels at these zooms.
void ExpectClose(const CRect& expected, const CRect& actual)
{
    EXPECT_NEAR(expected.left, actual.left, 2);
    EXPECT_NEAR(expected.top, actual.top, 2);
    EXPECT_NEAR(expected.right, actual.right, 2);
    EXPECT_NEAR(expected.bottom, actual.bottom, 2);
}

// Moves a screen rectangle so that the photo's top-left corner is the origin, which keeps the
// expected numbers free of the centring offset (10, 19).
CRect Relative(const CCalendarLayout& layout, const CRect& r)
{
    CRect moved = r;
    moved.OffsetRect(-layout.ImageRect().left, -layout.ImageRect().top);
    return moved;
}

// March 2024 begins on a Friday. In weeks starting on Sunday, five blanks and 31 days fill 36
// cells, one more than five rows hold.
TEST(CalendarLayout, FirstLayoutOfASixRowMonth)
{
    const CCalendarLayout layout = Fitted();
    EXPECT_FLOAT_EQ(0.6f, layout.GetZoom());
    EXPECT_EQ(CRect(10, 19, 610, 499), layout.ImageRect());
    EXPECT_EQ(6, layout.Rows());
    EXPECT_EQ(CRect(15, 75, 183, 222), Relative(layout, layout.Grid().screen));
    EXPECT_EQ(CRect(15, 40, 219, 60), Relative(layout, layout.Title().screen));
    // Image pixels: 168 / 0.6 = 280 wide.
    EXPECT_EQ(280, layout.Grid().cx);
    // The offset converts like the width: 15 / 0.6 = 25.
    EXPECT_EQ(25, layout.Grid().x);
}

TEST(CalendarLayout, RowChangesScaleTheGridHeight)
{
    CCalendarLayout layout = Fitted();
    const struct {
        WORD year, month;
        int rows, height;
    } steps[] = {{2024, 5, 5, 123}, {2024, 3, 6, 148}, {2015, 2, 4, 99}, {2015, 2, 4, 99}};
    for (const auto& s : steps) {
        layout.LayOut(s.year, s.month);
        EXPECT_EQ(s.rows, layout.Rows());
        EXPECT_EQ(s.height, layout.Grid().screen.Height()) << s.year << "-" << s.month;
        EXPECT_EQ(168, layout.Grid().screen.Width());
    }
}

TEST(CalendarLayout, GridPastThePhotosBottomIsCutAndNarrowed)
{
    CCalendarLayout layout;
    layout.SetImageSize(400, 200);  // fits at zoom 1 in a 620 x 520 client
    layout.SetClientSize(620, 520);
    layout.FitToWindow();
    layout.LayOut(2024, 3);
    const CRect& image = layout.ImageRect();
    const CRect& grid = layout.Grid().screen;
    EXPECT_EQ(image.bottom, grid.bottom);
    // The grid starts 75 below the photo's top and wants 147, which would end at 222 on a photo
    // 200 high, so 125 remain.
    EXPECT_EQ(200 - 75, grid.Height());
    // The width shrinks in the same proportion: 125 * 168 / 147 is 142 in whole pixels.
    EXPECT_EQ(125 * 168 / 147 + grid.left, grid.right);
}

TEST(CalendarLayout, AGridBelowATinyPhotoCanStillBeGrabbed)
{
    CCalendarLayout layout;
    layout.SetImageSize(60, 40);
    layout.SetClientSize(620, 520);
    layout.FitToWindow();
    // The usual offset of 75 is already below a photo 40 high, so cutting at the bottom edge would
    // leave a negative height. The minimum side has to win over the photo's edge here.
    layout.LayOut(2024, 3);
    EXPECT_GE(layout.Grid().screen.Width(), kMinBoxSide);
    EXPECT_GE(layout.Grid().screen.Height(), kMinBoxSide);
}

TEST(CalendarLayout, DegenerateSizesAreGuarded)
{
    CCalendarLayout tiny;
    tiny.SetImageSize(1000, 800);
    // Smaller than the 20 pixels the fit leaves free across, so a plain subtraction would give a
    // negative zoom.
    tiny.SetClientSize(15, 12);
    tiny.FitToWindow();
    EXPECT_GT(tiny.GetZoom(), 0.0f);
    tiny.LayOut(2024, 5);
    // Screen places are divided by the zoom to get image places, so a tiny zoom must still give a
    // usable box.
    EXPECT_GT(tiny.BoxInImage(tiny.Grid()).Width(), 0);

    CCalendarLayout empty;
    empty.SetImageSize(0, 0);
    empty.SetClientSize(620, 520);
    empty.FitToWindow();
    // A zero zoom on an empty photo invites a division by zero in the layout and in the conversion
    // back to image pixels.
    empty.SetZoom(0);
    empty.LayOut(2024, 5);
    EXPECT_FALSE(empty.IsLaidOut());
    EXPECT_EQ(CRect(), empty.BoxInImage(empty.Grid()));
    // No expectation follows: the press and move just have to return when there are no boxes to
    // hit.
    empty.Press(CPoint(20, 80));
    empty.Move(CPoint(40, 90));
}

TEST(CalendarLayout, BoxesStayOnThePhotoThroughZoomScrollAndMonth)
{
    CCalendarLayout layout = Fitted();
    // The title lies at (25, 59) - (229, 79) on screen and the grid starts at 94, so this press
    // takes the title alone.
    layout.Press(CPoint(100, 68));  // inside the title, away from its corners
    layout.Move(CPoint(160, 108));
    layout.Release();
    const CRect dragged = layout.BoxInImage(layout.Title());
    ExpectClose(CRect(125, 133, 465, 166), dragged);  // 60, 40 screen pixels = 100, 67 image pixels

    layout.SetZoom(2.0f);
    // At zoom 2 the photo is 2000 x 1600 and stays centred in the client: (620 - 2000) / 2 = -690
    // and (520 - 1600) / 2 = -540.
    EXPECT_EQ(CRect(-690, -540, 1310, 1060), layout.ImageRect());
    // Bar 0 is horizontal and bar 1 vertical; a position is the distance from the photo's edge to
    // the client's, hence -100 and -30.
    layout.SetScrollPos(0, 100);
    layout.SetScrollPos(1, 30);
    EXPECT_EQ(CRect(-100, -30, 1900, 1570), layout.ImageRect());
    ExpectClose(dragged, layout.BoxInImage(layout.Title()));
    // A month change while zoomed in lays out from offsets of this zoom.
    layout.LayOut(2024, 4);
    EXPECT_NEAR(dragged.left, layout.BoxInImage(layout.Title()).left, 2);
    EXPECT_NEAR(dragged.top, layout.BoxInImage(layout.Title()).top, 2);

    layout.FitToWindow();
    // The height is not compared with the dragged title, just its corner, which must survive both
    // the return to fit and another month.
    layout.LayOut(2024, 5);
    EXPECT_NEAR(dragged.left, layout.BoxInImage(layout.Title()).left, 2);
    EXPECT_NEAR(dragged.top, layout.BoxInImage(layout.Title()).top, 2);
    const CRect grid = layout.BoxInImage(layout.Grid());
    // A new client size moves the photo on screen, but the grid must keep its place in image
    // pixels.
    layout.ClientResized(800, 600);
    ExpectClose(grid, layout.BoxInImage(layout.Grid()));
}

TEST(CalendarLayout, EnglishNarrowsTheTitleAndChineseWidensIt)
{
    CCalendarLayout layout = Fitted();
    layout.SetLanguage(0);
    // 204 * 4 / 11 is 74 in whole pixels. Setting the same language again must not narrow it a
    // second time, to 26.
    EXPECT_EQ(204 * 4 / 11, layout.Title().screen.Width());
    layout.SetLanguage(0);  // already narrowed
    EXPECT_EQ(74, layout.Title().screen.Width());
    layout.SetLanguage(1);
    // 74 * 11 / 4 gives 203, so one pixel of the original 204 is lost on the way there and back.
    EXPECT_EQ(74 * 11 / 4, layout.Title().screen.Width());
    EXPECT_EQ(20, layout.Title().screen.Height());

    // Narrowed and moved to the right edge, the widened title stops there.
    layout.SetLanguage(0);
    layout.Press(CPoint(50, 70));
    // The move of 510 takes the title's left edge from 25 to 535. Its full width would run past
    // the photo's right edge at 610.
    layout.Move(CPoint(560, 70));
    layout.Release();
    const CRect before = layout.Title().screen;
    layout.SetLanguage(1);
    const CRect& title = layout.Title().screen;
    EXPECT_EQ(layout.ImageRect().right, title.right);
    // The height follows the cut width: 75 of 203 pixels remain, so 20 becomes 75 * 20 / 203 = 7.
    EXPECT_EQ(before.top + (title.right - before.left) * 20 / (74 * 11 / 4), title.bottom);
}

TEST(CalendarLayout, ResizesKeepTheAspectTheImageAndTheMinimum)
{
    const struct {
        const char* name;
        int corner;  // 0 top-left .. 3 bottom-left
        CPoint to;
    } drags[] = {
        {"bottom-right far out", 2, CPoint(2000, 2000)},
        {"top-left far out", 0, CPoint(-500, -500)},
        {"top-left past the far corner", 0, CPoint(300, 300)},
        {"top-right to the bottom", 1, CPoint(20, 490)},
        {"bottom-left far left", 3, CPoint(-100, 600)},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.name);
        CCalendarLayout layout = Fitted();
        const CRect start = layout.Grid().screen;
        const CRect square = CCalendarLayout::HitSquare(start, d.corner);
        // The middle of the corner's handle square, so the press takes hold of the corner and not
        // of the box's inside.
        const CPoint grab(square.left + kHandleRadius, square.top + kHandleRadius);
        layout.Press(grab);
        // Four moves, the last exactly on the target, so the limits are also met on the way and
        // not just in one jump.
        for (int step = 1; step <= 4; ++step)
            layout.Move(CPoint(grab.x + (d.to.x - grab.x) * step / 4, grab.y + (d.to.y - grab.y) * step / 4));
        layout.Release();
        const CRect& r = layout.Grid().screen;
        const CRect& image = layout.ImageRect();
        EXPECT_GE(r.Width(), kMinBoxSide);
        EXPECT_GE(r.Height(), kMinBoxSide);
        EXPECT_GE(r.left, image.left);
        EXPECT_GE(r.top, image.top);
        EXPECT_LE(r.right, image.right);
        EXPECT_LE(r.bottom, image.bottom);
        // The corner opposite the dragged one stays.
        const CRect opposite = CCalendarLayout::HitSquare(r, (d.corner + 2) % 4);
        // Corners count clockwise, so two further on is the opposite one: 3 gives 1. Equal handle
        // squares mean that corner did not move.
        EXPECT_EQ(CCalendarLayout::HitSquare(start, (d.corner + 2) % 4), opposite);
        // The tolerance is wide because whole pixels distort the ratio noticeably when the box is
        // at its minimum size.
        EXPECT_NEAR(147.0 / 168.0, double(r.Height()) / r.Width(), 0.1);
        EXPECT_FALSE(layout.Dragging());
    }
}

TEST(CalendarLayout, APressInBothBoxesDragsBoth)
{
    CCalendarLayout layout = Fitted();
    // Move the grid up under the title, then press where both lie.
    layout.Press(CPoint(100, 150));
    layout.Move(CPoint(100, 125));
    layout.Release();
    const CRect title = layout.Title().screen, grid = layout.Grid().screen;
    ASSERT_TRUE(title.PtInRect(CPoint(100, 72)) && grid.PtInRect(CPoint(100, 72)));
    EXPECT_EQ(CalendarCursor::SizeAll, layout.Press(CPoint(100, 72)));
    layout.Move(CPoint(130, 92));
    EXPECT_TRUE(layout.Dragging());
    layout.Release();
    // The drag is (30, 20). The title is checked across and the grid down, which is enough to show
    // that both boxes moved.
    EXPECT_EQ(title.left + 30, layout.Title().screen.left);
    EXPECT_EQ(grid.top + 20, layout.Grid().screen.top);
}

} // namespace
