/*
 * Draws shapes on a plain grey photo by dragging over the doodle panel's canvas and checks single
 * pixels of the result. Picture coordinates are turned into client points with the panel's image
 * rectangle and zoom, the drag adds a record to the canvas's list of shapes, and the preview image
 * is then read back. Tool, fill and style are set through the panel's own controls before the
 * drag, because a shape takes the style in force when it is drawn. Undo redraws the picture from
 * the records that remain. On OK the preview image passes to the photo, so the preview must not be
 * read after that.
 */
#include "BrushPanelHost.h"

#include "brushpanels/win/DoodleDlg.h"
#include "win/GdiCanvas.h"
#include "win/TestWindow.h"

#include <set>

namespace brushtest {
namespace {

// Equal channels, so a blend of the photo with the black outline stays grey and can be told from
// one with the fill colour.
const COLORREF kGreyPhoto = RGB(128, 128, 128);
const COLORREF kBlack = RGB(0, 0, 0);
// The fill colour the panel opens with; the tests compare against it and do not set one.
const COLORREF kFill = RGB(0x66, 0xCC, 0xFF);

class DoodlePanelTest : public BrushPanelTest {
protected:
    // The photo must be open before the panel, which works on it. The result may be null, and the
    // tests assert on it first.
    CDoodleDlg* Open(const CDibImage& picture)
    {
        OpenPhoto(picture);
        return OpenPanel<CDoodleDlg>(IDD_DOODLE);
    }
    CDoodleDlg* OpenGrey() { return Open(SolidPicture(200, 150, kGreyPhoto)); }
    // A drag over the canvas through picture pixels (x, y from the top).
    void DrawThrough(CDoodleDlg& panel, const std::vector<CPoint>& pixels)
    {
        // Rectangle and zoom turn picture pixels into client points. Those are whole numbers, so a
        // drawn point can lie slightly off the pixel asked for when the zoom is not 1.
        const CRect image = panel.GetImageRect();
        std::vector<CPoint> points;
        for (const CPoint& p : pixels) points.push_back(ClientOf(image, panel.GetZoom(), float(p.x), float(p.y)));
        Drag(panel.Canvas(), points);
    }
    // The shape type is the index into the button table, so the two must keep the same order.
    void ChooseTool(int type) { Click(CDoodleDlg::kShapeButtons[type]); }
    void SetFill(CDoodleDlg& panel, int on)
    {
        // The tick is set first and the click then makes the panel take it over; the click does
        // not flip the tick itself.
        panel.FillCheck().SetCheck(on);
        Click(CDoodleDlg::kFillCheckId);
    }
    // Reads the preview picture, not the screen, with y from the top. There is no preview after
    // OK, so it must not be called then.
    static COLORREF At(CDoodleDlg& panel, int x, int y) { return ColorAt(*panel.GetPreviewImage(), x, y); }
};

TEST_F(DoodlePanelTest, BoxShapesDrawTheirOutlineAndFillOnlyWhenChecked)
{
    // The drag spans the box from (40, 30) to (160, 120) with its middle at (100, 75). Edge points
    // lie on the outline, such as x = 40 on the rectangle's left side or y = 120 on the triangle's
    // base. The triangle is probed inside at y = 90, its centroid, to keep clear of the slanted
    // sides.
    const struct {
        int type;
        CPoint edge, inside;
    } cases[] = {
        {kDoodleRectangle, {40, 75}, {100, 75}}, {kDoodleRoundRect, {100, 30}, {100, 75}},
        {kDoodleEllipse, {40, 75}, {100, 75}},   {kDoodleTriangle, {100, 120}, {100, 90}},
        {kDoodlePentagon, {100, 120}, {100, 75}}, {kDoodleStar, {100, 107}, {100, 75}},
        {kDoodleHexagon, {40, 75}, {100, 75}},   {kDoodleSixStar, {100, 31}, {100, 75}},
    };
    CDoodleDlg* panel = OpenGrey();
    ASSERT_NE(nullptr, panel);
    for (int fill = 0; fill < 2; ++fill)
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " fill " << fill);
            ChooseTool(c.type);
            SetFill(*panel, fill);
            // The point in the middle of the drag must leave no trace: the box runs from the press
            // to the last point.
            DrawThrough(*panel, {{40, 30}, {100, 80}, {160, 120}});
            EXPECT_EQ(kBlack, At(*panel, c.edge.x, c.edge.y));
            EXPECT_EQ(fill ? kFill : kGreyPhoto, At(*panel, c.inside.x, c.inside.y));
            EXPECT_EQ(kGreyPhoto, At(*panel, 10, 10));
            // Taking the shape back gives the next case a plain photo again and shows that Undo
            // clears this shape's outline.
            Click(CDoodleDlg::kUndoId);
            EXPECT_EQ(kGreyPhoto, At(*panel, c.edge.x, c.edge.y));
        }
}

TEST_F(DoodlePanelTest, StrokesLinesAndArrowsFollowTheMouse)
{
    CDoodleDlg* panel = OpenGrey();
    ASSERT_NE(nullptr, panel);
    ChooseTool(kDoodleFreehand);
    DrawThrough(*panel, {{20, 60}, {40, 60}, {60, 60}, {80, 70}});
    EXPECT_EQ(kBlack, At(*panel, 50, 60));
    ChooseTool(kDoodleLine);
    // The drag dips to (90, 40) and comes back up, so a line that followed the mouse would blacken
    // that pixel.
    DrawThrough(*panel, {{20, 20}, {90, 40}, {180, 20}});
    EXPECT_EQ(kBlack, At(*panel, 100, 20));
    EXPECT_EQ(kGreyPhoto, At(*panel, 90, 40));  // only the last point counts for a line
    ChooseTool(kDoodleArrow);
    DrawThrough(*panel, {{20, 130}, {180, 130}});
    EXPECT_EQ(kBlack, At(*panel, 100, 120));   // the shaft's outline, 10 above the axis
    EXPECT_EQ(kGreyPhoto, At(*panel, 100, 130));    // not filled
    // One record for each of the freehand stroke, the line and the arrow; the click below adds a
    // fourth.
    EXPECT_EQ(3, panel->Canvas().GetShapes().GetCount());
    // A click with the freehand tool takes a record but draws nothing.
    ChooseTool(kDoodleFreehand);
    // A copy, since the preview image itself is what the click could change.
    const CDibImage before(*panel->GetPreviewImage());
    DrawThrough(*panel, {{150, 70}});
    EXPECT_EQ(4, panel->Canvas().GetShapes().GetCount());
    EXPECT_TRUE(SamePicture(before, *panel->GetPreviewImage()));
}

// Long freehand segments: the platform's widening of such a line with its
// round pen overflowed the stack, in the live preview and at the release
// alike.
TEST_F(DoodlePanelTest, ALongFreehandLineWithAGentleBendIsDrawn)
{
    // Large enough for segments several hundred pixels long, which the 200 x 150 photo has no room
    // for.
    CDoodleDlg* panel = Open(SolidPicture(1500, 1000, kGreyPhoto));
    ASSERT_NE(nullptr, panel);
    // The press starts the shape; the moves give its points.
    DrawThrough(*panel, {{100, 100}, {300, 250}, {500, 400}, {1000, 750}});
    // Paints at once what the drag has invalidated, so that drawing to the window is exercised
    // here and not just the committed picture.
    panel->Canvas().UpdateWindow();
    // The client points round the line by up to a pixel: black within reach.
    const auto blackNear = [&](int x, int y) {
        for (int dy = -3; dy <= 3; ++dy)
            if (At(*panel, x, y + dy) == kBlack) return true;
        return false;
    };
    // (400, 325) is halfway between the second and third points, (500, 400) is the bend itself and
    // (750, 575) is halfway along the last segment. The slope changes there from 150 / 200 = 0.75
    // to 350 / 500 = 0.7. At x = 600 the line runs at y = 470, far from the grey probe at 200.
    EXPECT_TRUE(blackNear(400, 325));
    EXPECT_TRUE(blackNear(500, 400));
    EXPECT_TRUE(blackNear(750, 575));
    EXPECT_EQ(kGreyPhoto, At(*panel, 600, 200));
    EXPECT_EQ(1, panel->Canvas().GetShapes().GetCount());
}

TEST_F(DoodlePanelTest, ASlantedFilledArrowIsPaintedInsideWithBlendedEdges)
{
    // An arrow dragged up to the right with the fill on: its inside takes
    // the fill colour, its outline black, and where the outline's slanted
    // edges meet the grey photo the pixels lie between the two instead of
    // stepping from one to the other, in the committed picture and in the
    // preview shown while dragging.
    CDoodleDlg* panel = OpenGrey();
    ASSERT_NE(nullptr, panel);
    ChooseTool(kDoodleArrow);
    SetFill(*panel, 1);
    panel->ArrowHeight().SetValue(40);
    // The drag's preview is painted the same way, before the release.
    const CRect image = panel->GetImageRect();
    const CPoint from = ClientOf(image, panel->GetZoom(), 30, 120), to = ClientOf(image, panel->GetZoom(), 170, 40);
    HWND canvas = panel->Canvas().m_hWnd;
    // The drag is sent message by message instead of through DrawThrough, because the capture must
    // be taken between the last move and the release.
    testsupport::Mouse(canvas, WM_MOUSEMOVE, from.x, from.y);
    testsupport::Mouse(canvas, WM_LBUTTONDOWN, from.x, from.y);
    testsupport::Mouse(canvas, WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
    // Forces the painting of the dragged shape before the client area is captured.
    panel->Canvas().RedrawWindow();
    const testsupport::Capture shot = testsupport::CaptureClient(canvas);
    testsupport::Mouse(canvas, WM_LBUTTONUP, to.x, to.y);
    // Counts greys strictly between the outline's black and the photo's 128. The margins keep out
    // nearly black pixels and the photo itself, and the blend of outline and fill has unequal
    // channels, so the inner edge does not count.
    const auto blendedGrey = [](COLORREF c) {
        const int v = GetRValue(c);
        return GetGValue(c) == v && GetBValue(c) == v && v > 8 && v < 120;
    };
    int previewBlended = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const uint32_t p = shot.At(x, y);
            previewBlended += blendedGrey(RGB(p >> 16, (p >> 8) & 0xFF, p & 0xFF));
        }
    EXPECT_GT(previewBlended, 150) << "the preview's outline is antialiased";
    // Along the axis, a third of the way and in the head.
    EXPECT_EQ(kFill, At(*panel, 30 + 140 / 3, 120 - 80 / 3));
    EXPECT_EQ(kFill, At(*panel, 30 + 140 * 4 / 5, 120 - 80 * 4 / 5));
    int blended = 0;
    const CDibImage& shown = *panel->GetPreviewImage();
    for (LONG y = 0; y < 150; ++y)
        for (LONG x = 0; x < 200; ++x) blended += blendedGrey(ColorAt(shown, x, y));
    EXPECT_GT(blended, 150) << "the outline's edge against the photo is antialiased";
}

TEST_F(DoodlePanelTest, ControlsFollowTheChosenTool)
{
    CDoodleDlg* panel = OpenGrey();
    ASSERT_NE(nullptr, panel);
    // The steps build on one another and must stay in this order. The tick set in the fifth row's
    // successor lasts to the end, so the fill controls come on for the ellipse, go off for
    // freehand and return for the triangle without a second tick.
    const struct {
        int type;  // -1: tick the fill box instead
        bool check, fillColor, fillAlpha, arrow;
    } steps[] = {
        {kDoodleFreehand, false, false, false, false}, {kDoodleLine, false, false, false, false},
        {kDoodleArrow, true, false, false, true},      {kDoodleForkedArrow, true, false, false, true},
        {kDoodleRectangle, true, false, false, false}, {-1, true, true, true, false},
        {kDoodleEllipse, true, true, true, false},     {kDoodleFreehand, false, false, false, false},
        {kDoodleTriangle, true, true, true, false},    {kDoodleArrow, true, true, true, true},
    };
    EXPECT_TRUE(panel->ShapeButton(kDoodleFreehand).GetCheck());
    EXPECT_TRUE(panel->LineWidth().IsWindowEnabled());
    EXPECT_FALSE(panel->FillCheck().IsWindowEnabled());
    for (const auto& s : steps) {
        SCOPED_TRACE(s.type);
        // Ticking the box keeps the tool of the step before, the rectangle, so no tool is compared
        // in this step.
        if (s.type < 0) SetFill(*panel, 1);
        else ChooseTool(s.type);
        if (s.type >= 0) {
            EXPECT_EQ(s.type, panel->Canvas().GetTool());
            // Exactly one button may be down, the one of the chosen type.
            for (int t = 0; t < kDoodleShapeTypes; ++t) EXPECT_EQ(t == s.type, !!panel->ShapeButton(t).GetCheck());
        }
        EXPECT_EQ(s.check, !!panel->FillCheck().IsWindowEnabled());
        EXPECT_EQ(s.fillColor, !!panel->FillColor().IsWindowEnabled());
        EXPECT_EQ(s.fillAlpha, !!panel->FillAlpha().IsWindowEnabled());
        EXPECT_EQ(s.arrow, !!panel->ArrowHeight().IsWindowEnabled());
        EXPECT_TRUE(panel->LineWidth().IsWindowEnabled());
        EXPECT_TRUE(panel->LineAlpha().IsWindowEnabled());
    }
    // The fill box kept its tick through the freehand tool.
    EXPECT_EQ(1, panel->FillCheck().GetCheck());
    EXPECT_TRUE(panel->Canvas().GetShapes().GetStyle().fill);
}

TEST_F(DoodlePanelTest, StyleReachesTheNextShapesOnly)
{
    CDoodleDlg* panel = OpenGrey();
    ASSERT_NE(nullptr, panel);
    // Held as a reference and read again after the controls change, so it has to stay the canvas's
    // live style and not a snapshot.
    const DoodleStyle& style = panel->Canvas().GetShapes().GetStyle();
    EXPECT_EQ(10, style.lineWidth);
    // The sum can be 0 only if all three channels are, which makes the start colour black.
    EXPECT_EQ(0, style.lineRed + style.lineGreen + style.lineBlue);
    EXPECT_EQ(255, style.lineAlpha);
    EXPECT_EQ(20, style.arrowHeight);
    ChooseTool(kDoodleRectangle);
    DrawThrough(*panel, {{20, 20}, {80, 60}});
    // Changed between the two drags: the first rectangle must keep its black, and its record its
    // own red value of 0.
    panel->LineColor().SetColor(RGB(200, 0, 0));
    panel->LineWidth().SetValue(4);
    EXPECT_EQ(4, style.lineWidth);
    DrawThrough(*panel, {{100, 80}, {180, 140}});
    EXPECT_EQ(kBlack, At(*panel, 20, 40));
    EXPECT_EQ(RGB(200, 0, 0), At(*panel, 100, 110));
    EXPECT_EQ(kGreyPhoto, At(*panel, 104, 110));  // 4 wide: 98 to 102
    EXPECT_EQ(0, panel->Canvas().GetShapes().At(0).style.lineRed);
}

TEST_F(DoodlePanelTest, ChangedAlphasAndArrowHeightReachTheNextShape)
{
    // c over the grey photo at alpha a, as the canvas blends it.
    auto over = [](COLORREF c, int a) {
        auto mix = [a](int top, int under) { return (top * a + under * (255 - a)) / 255; };
        return RGB(mix(GetRValue(c), 128), mix(GetGValue(c), 128), mix(GetBValue(c), 128));
    };
    // Each probe shows something else at the start values (black outline,
    // opaque fill, a 20 high arrow whose outline runs 10 above the axis).
    const struct Case {
        const char* what;
        // Points to the panel's accessor for the number box, so that one loop can set a different
        // control in each case.
        CNumberSpin& (CDoodleDlg::*box)();
        int value;
        int tool;
        int fill;
        CPoint from, to, probe;
        COLORREF want;
    } cases[] = {
        {"line alpha", &CDoodleDlg::LineAlpha, 100, kDoodleRectangle, 0, {40, 30}, {160, 120}, {40, 75},
         over(kBlack, 100)},
        {"fill alpha", &CDoodleDlg::FillAlpha, 60, kDoodleRectangle, 1, {40, 30}, {160, 120}, {100, 75},
         over(kFill, 60)},
        {"arrow height", &CDoodleDlg::ArrowHeight, 40, kDoodleArrow, 0, {20, 130}, {180, 130}, {100, 110}, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDoodleDlg* panel = OpenGrey();
        ASSERT_NE(nullptr, panel);
        ChooseTool(c.tool);
        SetFill(*panel, c.fill);
        (panel->*c.box)().SetValue(c.value);
        DrawThrough(*panel, {c.from, c.to});
        const COLORREF got = At(*panel, c.probe.x, c.probe.y);
        // Compared with Alike instead of for equality, because the canvas may round the blend
        // differently from the whole-number formula above.
        EXPECT_TRUE(Alike(c.want, got)) << std::hex << got << " for " << c.want;
        // The panel closes before the document it works on; the next case opens both afresh with
        // the start values.
        ClosePanel();
        m_doc->OnCloseDocument();
        m_doc = nullptr;
    }
}

TEST_F(DoodlePanelTest, UndoTakesShapesBackOneAtATimeAsTheyWereDrawn)
{
    CDoodleDlg* panel = OpenGrey();
    ASSERT_NE(nullptr, panel);
    // Copies of each stage, as the preview image is redrawn in place by shapes and undo.
    const CDibImage original(*panel->GetPreviewImage());
    ChooseTool(kDoodleRectangle);
    DrawThrough(*panel, {{30, 30}, {120, 100}});
    const CDibImage withRectangle(*panel->GetPreviewImage());
    // A red line across both of the rectangle's sides.
    panel->LineColor().SetColor(RGB(220, 0, 0));
    ChooseTool(kDoodleLine);
    DrawThrough(*panel, {{10, 60}, {190, 60}});
    EXPECT_EQ(RGB(220, 0, 0), At(*panel, 30, 60));
    Click(CDoodleDlg::kUndoId);
    // The rectangle redrawn exactly as committed (square corners included).
    EXPECT_TRUE(SamePicture(withRectangle, *panel->GetPreviewImage()));
    Click(CDoodleDlg::kUndoId);
    EXPECT_TRUE(SamePicture(original, *panel->GetPreviewImage()));
    // With no shape left, Undo must change neither the picture nor the count.
    Click(CDoodleDlg::kUndoId);
    EXPECT_TRUE(SamePicture(original, *panel->GetPreviewImage()));
    EXPECT_EQ(0, panel->Canvas().GetShapes().GetCount());
}

// A finished shape and Undo reach the navigator, also a shape released
// beside the canvas.
TEST_F(DoodlePanelTest, TheNavigatorFollowsShapesAndUndo)
{
    // Set before the panel opens, because the navigator is checked right at opening.
    Frame()->m_bTellBars = true;
    CDoodleDlg* panel = OpenGrey();
    ASSERT_NE(nullptr, panel);
    // The same pixel as (100, 75) from the top: 149 - 75 = 74.
    const CPoint centre(100, 74);  // y from the bottom row
    EXPECT_EQ(kGreyPhoto, NavigatorShows(*Photo(), centre)) << "at opening";
    ChooseTool(kDoodleRectangle);
    SetFill(*panel, 1);
    DrawThrough(*panel, {{30, 30}, {170, 120}});
    const COLORREF filled = At(*panel, 100, 75);
    // Without this the comparisons below could hold even if the navigator had stood still.
    ASSERT_FALSE(Alike(kGreyPhoto, filled)) << "the rectangle was not filled";
    EXPECT_TRUE(Alike(filled, NavigatorShows(*Photo(), centre))) << "after the shape";
    Click(CDoodleDlg::kUndoId);
    EXPECT_EQ(kGreyPhoto, NavigatorShows(*Photo(), centre)) << "after Undo";
    const CRect image = panel->GetImageRect();
    CRect client;
    panel->Canvas().GetClientRect(&client);
    // The second point gives the drag its place inside the canvas and the last lies 20 pixels
    // outside the client area, where the button is released. The box then reaches well over the
    // centre, so the centre must show the fill again.
    Drag(panel->Canvas(), {ClientOf(image, panel->GetZoom(), 30, 30), ClientOf(image, panel->GetZoom(), 170, 120),
                           CPoint(client.right + 20, client.bottom + 20)});
    EXPECT_TRUE(Alike(filled, NavigatorShows(*Photo(), centre))) << "after a shape released beside the canvas";
    panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

TEST_F(DoodlePanelTest, ShiftDuringADragKeepsTheBoxSquare)
{
    CDoodleDlg* panel = OpenGrey();
    ASSERT_NE(nullptr, panel);
    ChooseTool(kDoodleRectangle);
    CWnd& canvas = panel->Canvas();
    const CRect image = panel->GetImageRect();
    const float zoom = panel->GetZoom();
    const CPoint start = ClientOf(image, zoom, 40, 30), end = ClientOf(image, zoom, 160, 60);
    testsupport::Mouse(canvas.m_hWnd, WM_MOUSEMOVE, start.x, start.y);
    testsupport::Mouse(canvas.m_hWnd, WM_LBUTTONDOWN, start.x, start.y);
    // Sent after the press and before the move, so the key reaches the canvas while a shape is
    // being dragged.
    canvas.SendMessage(WM_KEYDOWN, VK_SHIFT, 0);
    testsupport::Mouse(canvas.m_hWnd, WM_MOUSEMOVE, end.x, end.y, MK_LBUTTON);
    testsupport::Mouse(canvas.m_hWnd, WM_LBUTTONUP, end.x, end.y);
    canvas.SendMessage(WM_KEYUP, VK_SHIFT, 0);
    // 120 wide and 30 high dragged: a 30 x 30 square from the start point.
    EXPECT_EQ(kBlack, At(*panel, 70, 45));
    EXPECT_EQ(kBlack, At(*panel, 55, 60));
    EXPECT_EQ(kGreyPhoto, At(*panel, 120, 45));
    EXPECT_EQ(kGreyPhoto, At(*panel, 160, 45));
}

TEST_F(DoodlePanelTest, APressWithEveryRecordTakenStartsNoShape)
{
    CDoodleDlg* panel = OpenGrey();
    ASSERT_NE(nullptr, panel);
    ChooseTool(kDoodleEllipse);
    // Small ellipses in one corner fill the list without touching the area where the last drag
    // goes.
    for (int i = 0; i < CDoodleShapes::kCapacity; ++i) DrawThrough(*panel, {{10, 10}, {20, 20}});
    const CDibImage before(*panel->GetPreviewImage());
    // This press finds the list full: neither the count nor a pixel may change.
    DrawThrough(*panel, {{100, 50}, {150, 120}});
    EXPECT_EQ(CDoodleShapes::kCapacity, panel->Canvas().GetShapes().GetCount());
    EXPECT_TRUE(SamePicture(before, *panel->GetPreviewImage()));
}

TEST_F(DoodlePanelTest, OkCommitsOneStepNamedByTheCaptionAndCancelLeavesThePhoto)
{
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        CDoodleDlg* panel = OpenGrey();
        ASSERT_NE(nullptr, panel);
        // Taken after the panel is open and before the shape, so both outcomes are measured
        // against the same count.
        const int history = History();
        ChooseTool(kDoodleRectangle);
        DrawThrough(*panel, {{40, 30}, {160, 120}});
        panel->SendMessage(WM_COMMAND, accept ? IDOK : IDCANCEL, 0);
        if (accept) {
            EXPECT_EQ(history + 1, History());
            EXPECT_EQ("自由创意涂鸦", LastStepName().ToUtf8());
            EXPECT_EQ(kBlack, ColorAt(*Photo(), 40, 75));
            EXPECT_EQ(kGreyPhoto, ColorAt(*Photo(), 100, 75));
            // The canvas let the committed picture go: painting reads nothing of it.
            EXPECT_EQ(nullptr, panel->GetPreviewImage());
            panel->Canvas().SendMessage(WM_PAINT);
            // One undo has to remove the shape again, which shows that it went in as a single
            // step.
            m_doc->m_layers.Undo(FALSE);
            EXPECT_EQ(kGreyPhoto, ColorAt(*Photo(), 40, 75));
        } else {
            EXPECT_EQ(history, History());
            EXPECT_EQ(kGreyPhoto, ColorAt(*Photo(), 40, 75));
            // After Cancel the preview image is still there but no longer shows the shape; after
            // OK it is gone, so it is read in this branch alone.
            EXPECT_EQ(kGreyPhoto, At(*panel, 40, 75));
        }
        ClosePanel();
        m_doc->OnCloseDocument();
        m_doc = nullptr;
    }
}

TEST_F(DoodlePanelTest, TransparentPartsShowTheCheckerboardAndTakeTheShapesAlpha)
{
    CDibImage picture = SolidPicture(200, 150, kGreyPhoto);
    picture.AlphaCreate();
    picture.AlphaSet(BYTE(255));
    // Columns 0 to 99 become fully transparent and the rest stays opaque, so the rectangle's left
    // side falls on transparent pixels and its right side on opaque ones.
    for (LONG y = 0; y < 150; ++y)
        for (LONG x = 0; x < 100; ++x) picture.AlphaSet(x, y, 0);
    CDoodleDlg* panel = Open(picture);
    ASSERT_NE(nullptr, panel);
    ChooseTool(kDoodleRectangle);
    DrawThrough(*panel, {{20, 30}, {180, 120}});
    // AlphaGet counts rows from the bottom, so 149 - 75 is row 75 from the top. The outline at x =
    // 20 has made its pixel opaque, while the unfilled inside at x = 60 stays transparent.
    EXPECT_EQ(255, panel->GetPreviewImage()->AlphaGet(20, 149 - 75));
    EXPECT_EQ(0, panel->GetPreviewImage()->AlphaGet(60, 149 - 75));
    panel->Canvas().RedrawWindow();
    const testsupport::Capture shot = testsupport::CaptureClient(panel->Canvas().m_hWnd);
    const CRect image = panel->GetImageRect();
    std::set<uint32_t> seen;
    // Sixteen neighbouring pixels in the transparent half, chosen inside the outline so that black
    // does not count as one of the colours.
    for (int i = 0; i < 16; ++i) seen.insert(shot.At(image.left + 40 + i, image.top + 60));
    EXPECT_GE(seen.size(), 2u);  // two checker colours under the transparent half
    // The photo's grey must not show through where its alpha is 0, but must show in the opaque
    // half.
    EXPECT_EQ(0u, seen.count(0x808080u));
    EXPECT_EQ(0x808080u, shot.At(image.left + 150, image.top + 60));
}

TEST_F(DoodlePanelTest, ResizingAndClosingLeaveNoGdiObjects)
{
    OpenPhoto(SolidPicture(200, 150, kGreyPhoto));
    // A first panel makes what the program keeps for every panel (fonts).
    ASSERT_NE(nullptr, OpenPanel<CDoodleDlg>(IDD_DOODLE));
    Panel()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ClosePanel();
    m_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The baseline is counted with the panel closed and the view freshly painted, the same state
    // in which the last count is taken.
    const DWORD before = testsupport::GdiObjectCount();
    CDoodleDlg* panel = OpenPanel<CDoodleDlg>(IDD_DOODLE);
    ASSERT_NE(nullptr, panel);
    ChooseTool(kDoodleEllipse);
    DrawThrough(*panel, {{40, 30}, {160, 120}});
    panel->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Counted after a shape is drawn and everything is painted, so whatever the open panel holds
    // on to already exists.
    const DWORD open = testsupport::GdiObjectCount();
    // Grows and then shrinks the panel; a bitmap kept from an earlier size would raise the count
    // above the open panel's.
    for (int size : {500, 600, 560}) {
        panel->Place(CRect(0, 0, size, size));
        panel->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_EQ(open, testsupport::GdiObjectCount()) << size;
    }
    ClosePanel();
    m_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_EQ(before, testsupport::GdiObjectCount());
}

}  // namespace
}  // namespace brushtest
