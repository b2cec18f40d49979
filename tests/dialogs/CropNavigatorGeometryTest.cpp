// The proportional crop's rules: the navigator's thumbnail and view frame,
// the frame dragged against the thumbnail's edges, the fractions posted to
// the dialog, the placement axis of a ratio and the zoom steps.
#include "dialogs/CropNavigatorGeometry.h"

#include <gtest/gtest.h>

namespace {

// Checks the crop navigator's free functions with plain numbers, so no window is needed. The
// thumbnail rectangle that comes from a layout is the kind of input the view frame, the drag and
// the fractions work on, though each test feeds in its own literal rectangles. Most tests walk a
// table of rows whose text or values label a failure. ExpectRect compares the four edges
// separately, so a failure shows which edge is off.
void ExpectRect(const RECT& want, const RECT& got, const char* what)
{
    EXPECT_EQ(want.left, got.left) << what;
    EXPECT_EQ(want.top, got.top) << what;
    EXPECT_EQ(want.right, got.right) << what;
    EXPECT_EQ(want.bottom, got.bottom) << what;
}

TEST(CropNavigatorGeometry, ThumbnailIsFittedCentredAndNeverEnlarged)
{
    // Spare pixels are halved and cut: a 50-high picture in 165 rows starts at 57, not 57.5. The
    // wide picture takes the smaller of 162/1620 and 165/810, becomes 162 x 81 and starts at (165
    // - 81) / 2 = 42. An empty picture or client gives scale 0 and an empty rectangle.
    const struct {
        const char* what;
        int cw, ch, w, h;
        float scale;
        RECT thumb;
    } rows[] = {
        {"small picture keeps its size", 162, 165, 100, 50, 1.0f, {31, 57, 131, 107}},
        {"exact fit", 162, 165, 162, 165, 1.0f, {0, 0, 162, 165}},
        {"wide picture limited by width", 162, 165, 1620, 810, 0.1f, {0, 42, 162, 123}},
        {"tall picture limited by height", 162, 165, 330, 1650, 0.1f, {64, 0, 97, 165}},
        {"no picture", 162, 165, 0, 0, 0.0f, {0, 0, 0, 0}},
        {"no client area", 0, 0, 100, 100, 0.0f, {0, 0, 0, 0}},
    };
    for (const auto& r : rows) {
        const NavigatorLayout layout = LayoutNavigator(r.cw, r.ch, r.w, r.h);
        EXPECT_FLOAT_EQ(r.scale, layout.scale) << r.what;
        ExpectRect(r.thumb, layout.thumbnail, r.what);
    }
}

TEST(CropNavigatorGeometry, ViewFrameIsTheCentredPartTheZoomShows)
{
    const RECT thumb{10, 20, 110, 220};
    // At ratio 4 the 100 x 200 thumbnail shows a 25 x 50 frame; its left is 10 + 37.5, cut to 47.
    const struct {
        float ratio;
        RECT frame;
    } rows[] = {
        {0.0f, {10, 20, 110, 220}},   // fitted preview: the whole thumbnail
        {1.0f, {10, 20, 110, 220}},
        {2.0f, {35, 70, 85, 170}},    // half the size about the centre
        {4.0f, {47, 95, 72, 145}},
    };
    for (const auto& r : rows) ExpectRect(r.frame, NavigatorViewFrame(thumb, r.ratio), "zoom ratio");
}

TEST(CropNavigatorGeometry, DraggedFrameKeepsItsSizeAndStaysInside)
{
    const RECT thumb{0, 0, 100, 80};
    const RECT frame{40, 30, 60, 50};
    // The frame is stopped as a whole, not trimmed: 40 - 60 would be -20, so left becomes 0 and
    // right stays 20 further on.
    const struct {
        const char* what;
        int dx, dy;
        RECT moved;
    } rows[] = {
        {"inside", 5, -5, {45, 25, 65, 45}},
        {"past the left and top", -60, -45, {0, 0, 20, 20}},
        {"onto the right and bottom", 40, 30, {80, 60, 100, 80}},
        {"far past the right and bottom", 500, 500, {80, 60, 100, 80}},
        {"still", 0, 0, {40, 30, 60, 50}},
    };
    for (const auto& r : rows) ExpectRect(r.moved, MoveNavigatorFrame(frame, thumb, r.dx, r.dy), r.what);
}

TEST(CropNavigatorGeometry, FractionsAreTheFramesPlaceAndNeedAThumbnail)
{
    float fx = -1, fy = -1;
    // The offset is measured from the thumbnail's corner and divided by the thumbnail's size: (35
    // - 10) / 100 and (60 - 20) / 200.
    ASSERT_TRUE(NavigatorFractions(RECT{35, 60, 85, 160}, RECT{10, 20, 110, 220}, fx, fy));
    EXPECT_FLOAT_EQ(0.25f, fx);
    EXPECT_FLOAT_EQ(0.2f, fy);
    fx = fy = -1;
    EXPECT_FALSE(NavigatorFractions(RECT{0, 0, 0, 0}, RECT{0, 0, 0, 0}, fx, fy));
    // One zero side is enough to refuse; this thumbnail is 4 high but has no width to divide by.
    EXPECT_FALSE(NavigatorFractions(RECT{5, 5, 5, 9}, RECT{5, 5, 5, 9}, fx, fy));
    EXPECT_EQ(-1, fx);  // untouched: nothing to post
}

TEST(CropNavigatorGeometry, RatioWiderThanThePictureMovesVertically)
{
    // The frame moves vertically when rw * ph exceeds rh * pw. 46341 squared is 2147488281, just
    // past INT_MAX, so a wrapped product would reverse the answer. The last two rows need their
    // own check, since 5 * 100 is greater than both -700 and 0.
    const struct {
        int rw, rh, pw, ph;
        bool vertical;
    } rows[] = {
        {7, 5, 1000, 1000, true},
        {5, 7, 1000, 1000, false},
        {5, 7, 500, 700, false},               // equal proportions: horizontal buttons
        {3, 4, 300000, 400001, true},
        {46341, 46341, 46341, 46340, false},   // products beyond 32 bits
        {46341, 46340, 46341, 46341, true},
        {46341, 46340, 46340, 46341, true},
        {0, 7, 100, 100, false},               // refused sides
        {5, -7, 100, 100, false},
        {5, 7, 0, 100, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.vertical, CropFrameMovesVertically(r.rw, r.rh, r.pw, r.ph)) << r.rw << ":" << r.rh << " on "
                                                                                << r.pw << "x" << r.ph;
}

TEST(CropNavigatorGeometry, ZoomStepsStopAtTheirLimits)
{
    // A step is 0.2 within 0.2 to 2.0. Below the floor, stepping out raises the zoom to 0.2.
    const struct {
        float zoom, in, out;
    } rows[] = {
        {1.0f, 1.2f, 0.8f}, {1.9f, 2.0f, 1.7f}, {2.0f, 2.0f, 1.8f},
        {0.3f, 0.5f, 0.2f}, {0.1f, 0.3f, 0.2f}, {0.05f, 0.25f, 0.2f},
    };
    for (const auto& r : rows) {
        EXPECT_NEAR(r.in, ZoomInStep(r.zoom), 1e-6) << r.zoom;
        EXPECT_NEAR(r.out, ZoomOutStep(r.zoom), 1e-6) << r.zoom;
    }
}

}  // namespace
