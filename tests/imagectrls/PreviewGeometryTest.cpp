// Where a preview shows its picture and which pixel lies under the mouse.
#include "imagectrls/PreviewGeometry.h"

#include "tests/skin/RectPrint.h"

#include <gtest/gtest.h>

namespace {

// Checks the arithmetic that places a picture in a preview and maps the mouse back onto it. A zoom
// is fitted first, the picture is then centred at that zoom, scrolling shifts the resulting
// rectangle, and picking a pixel undoes both the shift and the zoom. The functions keep no state:
// each takes rectangles and zooms and returns a new value or fills its output arguments.
TEST(PreviewGeometry, FitZoomNeverEnlargesAndTakesTheSmallerRatio)
{
    struct Case {
        const char* name;
        int w, h, roomW, roomH;
        float zoom;
    };
    // The smaller of the two ratios wins: 1000 x 500 in 400 x 300 gives 0.4 and 0.6, so 0.4 is
    // taken and both sides fit.
    const Case cases[] = {
        {"smaller than the room", 100, 50, 400, 300, 1.0f},
        {"exactly fitting", 400, 300, 400, 300, 1.0f},
        {"too wide", 800, 300, 400, 300, 0.5f},
        {"too tall", 400, 1200, 400, 300, 0.25f},
        {"both too large, width decides", 1000, 500, 400, 300, 0.4f},
        {"both too large, height decides", 600, 900, 400, 300, 1.0f / 3.0f},
        {"one pixel too wide", 401, 300, 400, 300, 400.0f / 401.0f},
        // Nothing to fit into or with: no zoom, the caller keeps its own.
        {"empty room", 100, 100, 0, 300, 0.0f},
        {"negative room", 100, 100, 50, -20, 0.0f},
        {"picture without pixels", 0, 0, 400, 300, 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(FitZoom(c.w, c.h, c.roomW, c.roomH), c.zoom) << c.name;
}

TEST(PreviewGeometry, CentringTruncatesAndOverhangsFromZero)
{
    struct Case {
        const char* name;
        int w, h;
        float zoom;
        int cw, ch;
        CRect image;
    };
    // The margin comes from the exact size, and the size is truncated on its own: 3 * 1.5 = 4.5 in
    // 10 leaves (10 - 4.5) / 2 = 2.75, so the picture starts at 2, is 4 wide and ends at 6.
    const Case cases[] = {
        {"small picture centred", 100, 50, 1.0f, 300, 200, {100, 75, 200, 125}},
        {"odd margin truncated", 101, 51, 1.0f, 300, 200, {99, 74, 200, 125}},
        {"fitted width", 1000, 500, 0.4f, 400, 300, {0, 50, 400, 250}},
        {"zoomed past the client starts at 0", 300, 200, 2.0f, 400, 300, {0, 0, 600, 400}},
        {"fractional size truncated", 3, 3, 1.5f, 10, 10, {2, 2, 6, 6}},
    };
    for (const Case& c : cases) EXPECT_EQ(CentreImage(c.w, c.h, c.zoom, c.cw, c.ch), c.image) << c.name;

    // The proportional crop keeps at least 10 pixels of margin.
    LONG begin = 0, end = 0;
    // 800 at zoom 0.5 fills the 400 exactly and leaves a margin of 0, which is raised to 10; the
    // span keeps its length and so ends past the room.
    CentreSpan(400, 800, 0.5f, 10, begin, end);
    EXPECT_EQ(begin, 10);
    EXPECT_EQ(end, 410);
}

TEST(PreviewGeometry, ScrollingAndTheViewsQuestions)
{
    const CRect client(0, 0, 400, 300);
    const CRect zoomed(0, 0, 600, 400);

    // The second argument is the axis, 0 across and 1 down. A positive amount moves the picture
    // left or up, and an unknown axis returns the rectangle as it was.
    CRect scrolled = ScrollImage(zoomed, 0, 50);
    EXPECT_EQ(scrolled, CRect(-50, 0, 550, 400));
    scrolled = ScrollImage(scrolled, 1, 30);
    EXPECT_EQ(scrolled, CRect(-50, -30, 550, 370));
    EXPECT_EQ(ScrollImage(scrolled, 2, 99), scrolled);

    EXPECT_EQ(UnscrolledImageRect(scrolled), CRect(0, 0, 600, 400));
    // The client seen from the picture's own corner: the corner lies at (-50, -30), so the view
    // starts at (50, 30).
    EXPECT_EQ(VisibleImageRect(client, scrolled), CRect(50, 30, 450, 330));
    EXPECT_EQ(ImageExtent(scrolled), CRect(0, 0, 600, 400));

    // A centred picture is not scrolled: all three leave it in place.
    const CRect centred(100, 75, 200, 125);
    EXPECT_EQ(UnscrolledImageRect(centred), centred);
    EXPECT_EQ(VisibleImageRect(client, centred), client);
    EXPECT_EQ(ImageExtent(centred), CRect(0, 0, 100, 50));
}

TEST(PreviewGeometry, PickedPixelAtTheFirstAndLastRowsAndColumns)
{
    struct Case {
        const char* name;
        CRect image;
        float zoom;
        int w, h;
        CPoint mouse;
        bool inside;
        int x, yFromTop;
    };
    // The offset from the picture's corner is divided by the zoom and truncated: 29 / 0.3 gives
    // 96. At 30 / 0.3 = 100 the result is one past the last column and is held at 99. For the
    // scrolled picture (0 + 50) / 2 gives 25. A zoom of 0 is refused before it can divide.
    const Case cases[] = {
        {"top-left at zoom 1", {10, 20, 110, 70}, 1.0f, 100, 50, {10, 20}, true, 0, 0},
        {"top-right at zoom 1", {10, 20, 110, 70}, 1.0f, 100, 50, {109, 20}, true, 99, 0},
        {"bottom-left at zoom 1", {10, 20, 110, 70}, 1.0f, 100, 50, {10, 69}, true, 0, 49},
        {"bottom-right at zoom 1", {10, 20, 110, 70}, 1.0f, 100, 50, {109, 69}, true, 99, 49},
        {"right edge excluded", {10, 20, 110, 70}, 1.0f, 100, 50, {110, 30}, false, 0, 0},
        {"bottom edge excluded", {10, 20, 110, 70}, 1.0f, 100, 50, {30, 70}, false, 0, 0},
        {"left of the picture", {10, 20, 110, 70}, 1.0f, 100, 50, {9, 30}, false, 0, 0},
        {"zoom 2, second pixel", {0, 0, 200, 100}, 2.0f, 100, 50, {3, 2}, true, 1, 1},
        {"zoom 2, last pixel", {0, 0, 200, 100}, 2.0f, 100, 50, {199, 99}, true, 99, 49},
        // A shrunk picture's last client row and column still name the
        // picture's last row and column, never one past it.
        {"zoom 0.3, last client pixel", {0, 0, 30, 15}, 0.3f, 100, 50, {29, 14}, true, 96, 46},
        {"zoom 0.3 rounding past the end", {0, 0, 31, 16}, 0.3f, 100, 50, {30, 15}, true, 99, 49},
        {"scrolled picture", {-50, -30, 550, 370}, 2.0f, 300, 200, {0, 0}, true, 25, 15},
        {"no zoom yet", {0, 0, 100, 50}, 0.0f, 100, 50, {5, 5}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        EXPECT_EQ(PickImagePixel(c.image, c.zoom, c.w, c.h, c.mouse, x, y), c.inside) << c.name;
        // Outside the picture only the return value counts, so x and y are not compared.
        if (!c.inside) continue;
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.yFromTop) << c.name;
    }
}

TEST(PreviewGeometry, BrushBoxIsTheCircleAroundTheMouse)
{
    // Radius 10 at zoom 0.5: a circle of 10 client pixels centred on the mouse.
    EXPECT_EQ(BrushBox({100, 80}, 10, 0.5f), CRect(95, 75, 105, 85));
    // The radius is in picture pixels and scales with the zoom: 3 * 2 = 6 client pixels to each
    // side.
    EXPECT_EQ(BrushBox({100, 80}, 3, 2.0f), CRect(94, 74, 106, 86));
    EXPECT_EQ(BrushBox({0, 0}, 5, 1.0f), CRect(-5, -5, 5, 5));
}

TEST(PreviewGeometry, ClampKeepsThePointOnTheRectangle)
{
    const CRect r(10, 20, 110, 70);
    // The right and bottom edges themselves are allowed results, so a clamped point can be (110,
    // 70), which CRect::PtInRect would count as outside.
    EXPECT_EQ(ClampIntoRect({50, 30}, r), CPoint(50, 30));
    EXPECT_EQ(ClampIntoRect({0, 100}, r), CPoint(10, 70));
    EXPECT_EQ(ClampIntoRect({200, -5}, r), CPoint(110, 20));
}

}  // namespace
