// The proportional crop's geometry: fitting the frame of a ratio into the
// picture, the four corner drags and the body move that keep it inside,
// the picture's fit, zoom and pan, and the crop read back in pixels.
#include "imagectrls/ProportionCrop.h"

#include "tests/skin/RectPrint.h"

#include <gtest/gtest.h>

namespace {

// Checks the crop frame's geometry twice: through free functions that take the frame, picture and
// ratio as arguments, and through the model that holds them. In the model a picture is set first
// and PrepareForPaint then fits both picture and frame. Press, DragTo and Release change the
// frame, and the saved frame catches up at the release. Frames are in client coordinates and crops
// in picture pixels, so the zoom and the picture's corner link the two.
constexpr int kHandle = CProportionCropModel::kHandleSize;

TEST(ProportionCrop, FittedFrameIsTheLargestOfTheRatioInsideThePicture)
{
    struct Case {
        const char* name;
        CRect picture;
        int rw, rh, alignment;
        CRect frame;
    };
    const CRect landscape(10, 10, 410, 310);
    // For 5:7 in 400 x 300 the width is 300 * 5 / 7 = 214 and the left edge 10 + (400 - 214) / 2 =
    // 103. A frame that spans the height ends one pixel above the picture's bottom, 309 instead of
    // 310. Alignment 0 is the left or top, 1 the centre, 2 the right or bottom.
    const Case cases[] = {
        {"narrow ratio spans the height, centred", landscape, 5, 7, 1, {103, 10, 317, 309}},
        {"narrow ratio at the left", landscape, 5, 7, 0, {10, 10, 224, 309}},
        {"narrow ratio at the right", landscape, 5, 7, 2, {196, 10, 410, 309}},
        {"wide ratio spans the width, centred", landscape, 7, 5, 1, {10, 17, 410, 302}},
        {"wide ratio at the top", landscape, 7, 5, 0, {10, 10, 410, 295}},
        {"wide ratio at the bottom", landscape, 7, 5, 2, {10, 24, 410, 309}},
        {"the picture's own ratio spans the width", landscape, 4, 3, 1, {10, 10, 410, 310}},
        // 5:4 is narrower than 3:2 though both truncate to 1: the frame
        // spans the height and stays inside.
        {"close ratios compared exactly", {0, 0, 600, 400}, 5, 4, 1, {50, 0, 550, 399}},
        {"unknown alignment centres", landscape, 5, 7, 9, {103, 10, 317, 309}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitCropFrame(c.picture, c.rw, c.rh, c.alignment), c.frame) << c.name;
}

TEST(ProportionCrop, CornerDragsKeepTheRatioTheLeastSideAndThePicture)
{
    const CRect picture(10, 10, 410, 310);
    struct Case {
        const char* name;
        CRect frame;
        int handle;
        CPoint to;
        int rw, rh;
        CRect result;
    };
    // The mouse's x sets the width and the ratio gives the height, so the mouse's y is ignored: x
    // = 90 makes 120 wide and the top becomes 160 - 120 = 40. If that leaves the picture, the
    // height is cut and the width follows. At x = 500 the right edge first stops at 410, the
    // bottom would be 360 and is held at 309, and 249 high gives a right edge of 359.
    const Case cases[] = {
        {"top-left outwards", {110, 60, 210, 160}, kCropTopLeft, {90, 50}, 1, 1, {90, 40, 210, 160}},
        {"top-left past the left edge stops there", {20, 100, 120, 200}, kCropTopLeft, {0, 90}, 1, 1, {10, 90, 120, 200}},
        {"top-left past the top stops there", {110, 60, 210, 160}, kCropTopLeft, {0, 100}, 1, 1, {60, 10, 210, 160}},
        {"top-left shrunk below 16 stops at 16", {110, 60, 210, 160}, kCropTopLeft, {205, 150}, 1, 1, {194, 144, 210, 160}},
        {"top-left beyond the right side does nothing", {110, 60, 210, 160}, kCropTopLeft, {220, 50}, 1, 1, {110, 60, 210, 160}},
        {"top-left of a 2:1 frame", {110, 60, 310, 160}, kCropTopLeft, {100, 0}, 2, 1, {100, 55, 310, 160}},
        {"top-right outwards", {110, 60, 210, 160}, kCropTopRight, {250, 20}, 1, 1, {110, 20, 250, 160}},
        {"top-right past the right edge", {300, 200, 400, 300}, kCropTopRight, {450, 150}, 1, 1, {300, 190, 410, 300}},
        {"top-right below 16", {110, 60, 210, 160}, kCropTopRight, {115, 150}, 1, 1, {110, 144, 126, 160}},
        {"bottom-right outwards", {110, 60, 210, 160}, kCropBottomRight, {260, 300}, 1, 1, {110, 60, 260, 210}},
        {"bottom-right past both edges keeps the bottom inside", {110, 60, 210, 160}, kCropBottomRight, {500, 100}, 1, 1,
         {110, 60, 359, 309}},
        {"bottom-right below 16", {110, 60, 210, 160}, kCropBottomRight, {112, 62}, 1, 1, {110, 60, 126, 76}},
        {"bottom-left outwards", {110, 60, 210, 160}, kCropBottomLeft, {60, 100}, 1, 1, {60, 60, 210, 210}},
        {"bottom-left past the left edge", {110, 60, 210, 160}, kCropBottomLeft, {5, 100}, 1, 1, {10, 60, 210, 260}},
        {"bottom-left past the bottom", {110, 160, 210, 260}, kCropBottomLeft, {0, 100}, 1, 1, {61, 160, 210, 309}},
        {"no handle moves nothing", {110, 60, 210, 160}, kCropNone, {0, 0}, 1, 1, {110, 60, 210, 160}},
        {"a refused ratio moves nothing", {110, 60, 210, 160}, kCropTopLeft, {90, 50}, 0, 1, {110, 60, 210, 160}},
    };
    for (const Case& c : cases) {
        // The drag point is passed by reference and can be changed by the call, so each case gets
        // its own variable.
        CPoint drag = c.to;
        EXPECT_EQ(DragCropFrame(c.frame, c.handle, c.to, drag, picture, c.rw, c.rh, kHandle), c.result) << c.name;
    }
}

TEST(ProportionCrop, BodyMoveStopsAtEachEdgeKeepingItsSize)
{
    const CRect picture(10, 10, 410, 310), frame(110, 60, 210, 160);
    struct Case {
        const char* name;
        CPoint to;
        CRect result;
    };
    // The frame moves by the mouse's distance from the last drag point: (170, 120) - (150, 100)
    // shifts it by 20 each way. At an edge the whole frame is pushed back, so its size survives.
    const Case cases[] = {
        {"inside", {170, 120}, {130, 80, 230, 180}},
        {"against the right edge", {500, 100}, {310, 60, 410, 160}},
        {"against the left edge", {-200, 100}, {10, 60, 110, 160}},
        {"against the top", {150, 0}, {110, 10, 210, 110}},
        {"against the bottom, one pixel inside", {150, 400}, {110, 209, 210, 309}},
    };
    for (const Case& c : cases) {
        CPoint drag(150, 100);
        EXPECT_EQ(DragCropFrame(frame, kCropMove, c.to, drag, picture, 1, 1, kHandle), c.result) << c.name;
        // The drag point follows the mouse even where the frame was stopped, so the next move is
        // measured from the mouse and not from the frame.
        EXPECT_EQ(drag, c.to) << c.name;
    }
}

TEST(ProportionCrop, HandleUnderThePointCornersOverTheBody)
{
    const CRect frame(100, 100, 200, 180);
    struct Case {
        CPoint point;
        int handle;
    };
    // Corners are tested before the body: (107, 107) lies inside the frame and still takes the
    // top-left handle. A handle also reaches outside its corner, as (93, 93) shows, while the
    // edges between corners have none.
    const Case cases[] = {
        {{150, 140}, kCropMove},       {{100, 100}, kCropTopLeft},    {{93, 93}, kCropTopLeft},
        {{107, 107}, kCropTopLeft},    {{205, 95}, kCropTopRight},    {{199, 179}, kCropBottomRight},
        {{96, 186}, kCropBottomLeft},  {{91, 140}, kCropNone},        {{150, 189}, kCropNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CropHandleAt(frame, c.point, kHandle), c.handle) << c.point.x << "," << c.point.y;
}

TEST(ProportionCrop, CropInPixelsFromTheFrameAndBack)
{
    const CRect picture(10, 10, 410, 310);
    // The scale is 800 / 400 = 2, so x = (103 - 10) * 2 = 186, width = 214 * 2 = 428 and height =
    // 299 * 2 = 598. The way back multiplies by the zoom 0.5 and adds the picture's corner.
    const CropPixels crop = CropFromFrame({103, 10, 317, 309}, picture, 800, 600, {});
    EXPECT_EQ(crop.x, 186);
    EXPECT_EQ(crop.y, 0);
    EXPECT_EQ(crop.width, 428);
    EXPECT_EQ(crop.height, 598);
    EXPECT_EQ(FrameFromCrop(crop, picture, 0.5f), CRect(103, 10, 317, 309));
    // The same frame in zoomed-out units, but given as a rectangle of edges: 186 + 428 = 614.
    EXPECT_EQ(FrameInPicture({103, 10, 317, 309}, picture, 0.5f), CRect(186, 0, 614, 598));

    // An empty picture rectangle keeps the crop it had.
    const CropPixels kept = CropFromFrame({0, 0, 5, 5}, CRect(10, 10, 10, 10), 800, 600, crop);
    EXPECT_EQ(kept.x, crop.x);
    EXPECT_EQ(kept.width, crop.width);
}

// A landscape picture of 800 x 600 in a 420 x 320 control: fitted at 0.5
// into (10, 10, 410, 310).
class ProportionCropModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The picture has to be set before the paint is prepared, since the fit needs its size:
        // (420 - 20) / 800 = 0.5 after a margin of 10 on each side.
        m_model.SetPicture(800, 600);
        m_model.PrepareForPaint(kCw, kCh);
    }
    static constexpr int kCw = 420, kCh = 320;
    CProportionCropModel m_model;
};

TEST_F(ProportionCropModelTest, FirstPaintFitsThePictureAndTheStartingFrame)
{
    EXPECT_FLOAT_EQ(m_model.GetZoom(), 0.5f);
    EXPECT_EQ(m_model.PictureRect(), CRect(10, 10, 410, 310));
    EXPECT_EQ(m_model.FittedRect(), CRect(10, 10, 410, 310));
    // 5:7 on a landscape picture: the full height, centred across.
    EXPECT_EQ(m_model.Frame(), CRect(103, 10, 317, 309));
    EXPECT_EQ(m_model.SavedFrame(), m_model.Frame());
    EXPECT_EQ(m_model.GetCropRect(), CRect(186, 0, 614, 598));

    // Swapping 5:7 into 7:5 only marks the frame as not fitted; the next PrepareForPaint fits it
    // anew.
    m_model.SwapRatio();
    EXPECT_FALSE(m_model.IsFrameFitted());
    m_model.PrepareForPaint(kCw, kCh);
    EXPECT_EQ(m_model.Frame(), CRect(10, 17, 410, 302));
}

TEST_F(ProportionCropModelTest, ZoomKeepsTheCropAndReportsTheRatio)
{
    // A zoom below the fit is raised to the fit, 0.5, while the reported ratio is 0 and not 1.
    m_model.SetZoom(0.0f, kCw, kCh);
    EXPECT_FLOAT_EQ(m_model.GetZoom(), 0.5f);
    EXPECT_FLOAT_EQ(m_model.GetZoomRatio(), 0.0f);

    m_model.SetZoom(1.0f, kCw, kCh);
    // The picture is centred again at its new size, (420 - 800) / 2 = -190. The frame is then
    // placed from the crop, -190 + 186 = -4, which is why the crop survives the zoom.
    EXPECT_EQ(m_model.PictureRect(), CRect(-190, -140, 610, 460));
    EXPECT_FLOAT_EQ(m_model.GetZoomRatio(), 2.0f);
    EXPECT_EQ(m_model.Frame(), CRect(-4, -140, 424, 458));
    // At zoom 1 the crop is the frame's offset inside the picture.
    EXPECT_EQ(m_model.GetCropRect(), CRect(186, 0, 614, 598));

    // The fractions set a position and are not added to the current one: 10 - 0.25 * 800 = -190
    // and 10 - 0.1 * 600 = -50. The frame goes down by the same 90 as the picture, so the crop
    // stays the same.
    m_model.PanBy(0.25f, 0.1f);
    EXPECT_EQ(m_model.PictureRect(), CRect(-190, -50, 610, 550));
    EXPECT_EQ(m_model.Frame(), CRect(-4, -50, 424, 548));
    EXPECT_EQ(m_model.SavedFrame(), m_model.Frame());

    m_model.ResetZoomRatio();
    EXPECT_FLOAT_EQ(m_model.GetZoomRatio(), 0.0f);
}

TEST_F(ProportionCropModelTest, DragFromPressToReleaseUpdatesTheCrop)
{
    // Shrunk by its bottom-right corner, moved to the bottom by its body,
    // then its top-left corner dragged past the picture's left edge: it
    // stops there with the ratio kept.
    const struct Step {
        CPoint press, to;
        int handle;
        // Each step starts from the frame the one before it left. First 200 - 103 = 97 wide gives
        // 97 * 7 / 5 = 135 high; last the left edge stops at 10, so 190 wide gives 266 high and a
        // top of 309 - 266 = 43.
        CRect frame;
    } steps[] = {
        {{317, 309}, {200, 300}, kCropBottomRight, {103, 10, 200, 145}},
        {{150, 50}, {150, 400}, kCropMove, {103, 174, 200, 309}},
        {{103, 174}, {0, 300}, kCropTopLeft, {10, 43, 200, 309}},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(m_model.Press(s.press), s.handle);
        m_model.DragTo(s.to);
        EXPECT_EQ(m_model.Frame(), s.frame);
        // During the drag the saved frame still holds the state before the press; Release brings
        // it up to date.
        EXPECT_NE(m_model.SavedFrame(), m_model.Frame());
        m_model.Release();
        EXPECT_EQ(m_model.SavedFrame(), m_model.Frame());
        EXPECT_FALSE(m_model.IsDragging());
    }
    EXPECT_EQ(m_model.Crop().x, 0);
    // The final top of 43 is 33 below the picture's top, and twice that is 66.
    EXPECT_EQ(m_model.Crop().y, 66);
    EXPECT_EQ(m_model.Crop().width, 380);
    EXPECT_EQ(m_model.Crop().height, 532);

    // A press outside the frame starts a drag that moves nothing.
    const CRect before = m_model.Frame();
    EXPECT_EQ(m_model.Press({405, 20}), kCropNone);
    // The drag is on although no handle was hit, so callers cannot read IsDragging as a sign that
    // the frame will change.
    EXPECT_TRUE(m_model.IsDragging());
    m_model.DragTo({300, 300});
    EXPECT_EQ(m_model.Frame(), before);
}

TEST(ProportionCropModel, RefusesARatioSideOfZero)
{
    CProportionCropModel model;
    // Zero and negative sides are both refused, and the ratio already set, here the starting 5:7,
    // stays whole: neither side is taken over alone.
    for (auto ratio : {CPoint(0, 7), CPoint(5, 0), CPoint(-3, 2)}) {
        EXPECT_FALSE(model.SetRatio(ratio.x, ratio.y, 1));
        EXPECT_EQ(model.RatioWidth(), 5);
        EXPECT_EQ(model.RatioHeight(), 7);
    }
    EXPECT_TRUE(model.SetRatio(3, 2, 0));
    EXPECT_EQ(model.RatioWidth(), 3);
}

TEST(ProportionCropModel, BeforeTheFirstPaintNothingDividesByZero)
{
    CProportionCropModel model;
    // Without a picture nothing is placed.
    model.ZoomToFit(420, 320);
    // Without a picture there is no fit to measure against, so the request is dropped and the zoom
    // stays 0.
    model.SetZoom(2.0f, 420, 320);
    EXPECT_FLOAT_EQ(model.GetZoom(), 0.0f);
    EXPECT_EQ(model.GetCropRect(), CRect(0, 0, 0, 0));

    // With a picture but never fitted: the stored crop; a zoom then is
    // measured against the fit it makes first.
    model.SetPicture(800, 600);
    EXPECT_EQ(model.GetCropRect(), CRect(0, 0, 0, 0));
    // SetZoom makes the missing fit itself, at 0.5, and reports 2.0 / 0.5 = 4.
    model.SetZoom(2.0f, 420, 320);
    EXPECT_FLOAT_EQ(model.GetFitZoom(), 0.5f);
    EXPECT_EQ(model.FittedRect(), CRect(10, 10, 410, 310));
    EXPECT_FLOAT_EQ(model.GetZoomRatio(), 4.0f);

    // A control too small to fit into keeps the picture where it was.
    CProportionCropModel tiny;
    tiny.SetPicture(800, 600);
    // The margins of 10 on both sides leave 15 - 20 = -5, no room for a picture, so neither zoom
    // nor frame is set and a later paint at a usable size can still fit them.
    tiny.ZoomToFit(15, 15);
    EXPECT_FLOAT_EQ(tiny.GetZoom(), 0.0f);
    tiny.PrepareForPaint(15, 15);
    EXPECT_FALSE(tiny.IsFrameFitted());
}

}  // namespace
