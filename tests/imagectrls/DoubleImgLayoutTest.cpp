// The before/after panel's layouts, zooms, navigator and view buttons, and
// the source pixel picked, without a window.
#include "imagectrls/DoubleImgLayout.h"

#include "tests/skin/RectPrint.h"

#include <gtest/gtest.h>

namespace {

const CRect kClient(0, 0, 900, 500);
using M = CDoubleImgModel;

CDoubleImgModel Fitted(int w, int h)
{
    CDoubleImgModel m;
    m.SetLeftSize(w, h);
    m.SetRightSize(w, h);
    m.ZoomToFit(kClient);
    return m;
}

void Click(CDoubleImgModel& m, CPoint p)
{
    m.Press(p);
    m.Release(p, kClient);
}

TEST(DoubleImgLayout, SideBySideFitsBothPictures)
{
    const CDoubleImgModel m = Fitted(800, 600);
    EXPECT_EQ(m.GetLayout(), M::kSideBySide);
    // Panes of 366 pixels: 48 at the sides, 72 between, 30 above and below.
    EXPECT_EQ(m.Pane(1), CRect(48, 30, 414, 470));
    EXPECT_EQ(m.Pane(2), CRect(486, 30, 852, 470));
    EXPECT_FLOAT_EQ(m.Left().zoom, 366.0f / 800.0f);
    EXPECT_FLOAT_EQ(m.Right().zoom, 366.0f / 800.0f);
    EXPECT_EQ(m.Left().rect, CRect(48, 112, 414, 387));
    EXPECT_EQ(m.Right().rect, CRect(486, 112, 852, 387));
    EXPECT_TRUE(m.Navigator().IsRectEmpty());
}

TEST(DoubleImgLayout, NothingIsPlacedWithoutBothPicturesOrRoom)
{
    CDoubleImgModel m;
    m.SetLeftSize(800, 600);
    m.ZoomToFit(kClient);
    m.SetZoom(2.0f, kClient);
    EXPECT_FLOAT_EQ(m.Left().zoom, 0.0f);
    EXPECT_TRUE(m.Left().rect.IsRectEmpty());

    m.SetRightSize(800, 600);
    m.ZoomToFit(CRect(0, 0, 100, 40));  // no pane left
    EXPECT_FLOAT_EQ(m.Left().zoom, 0.0f);
    m.SetZoom(0.0f, CRect(0, 0, 100, 40));
    EXPECT_FLOAT_EQ(m.Left().zoom, 0.0f);
}

// 800 x 600 at zoom 1 beside the navigator: the navigator is 168 x 126 at
// (10, 341), the panes 336 wide from 188 and from 544, 33 to 467 high.
TEST(DoubleImgLayout, ZoomingPastTheFillZoomShowsTheNavigator)
{
    CDoubleImgModel m = Fitted(800, 600);
    m.SetZoom(1.0f, kClient);
    EXPECT_EQ(m.GetLayout(), M::kNavigator);
    EXPECT_EQ(m.Navigator(), CRect(10, 341, 178, 467));
    EXPECT_EQ(m.Pane(1), CRect(188, 33, 524, 467));
    EXPECT_EQ(m.Pane(2), CRect(544, 33, 880, 467));
    EXPECT_EQ(m.ButtonRect(1), CRect(12, 321, 38, 340));
    EXPECT_EQ(m.ButtonRect(3), CRect(66, 321, 92, 340));
    EXPECT_EQ(m.Left().rect, CRect(-44, -50, 756, 550));
    // The view frame shows which part of the picture the pane shows.
    EXPECT_EQ(m.ViewFrame(), CRect(58, 358, 128, 449));

    // The effect view chosen on its button and fitted again: the source
    // is still zoomed, so the effect takes its fit beside the navigator.
    Click(m, {70, 330});
    EXPECT_EQ(m.Selected(), 3);
    m.SetZoom(0.0f, kClient);
    EXPECT_FLOAT_EQ(m.Right().zoom, 336.0f / 800.0f);
    EXPECT_EQ(m.GetLayout(), M::kNavigator);
    // The source view fitted too: both fit again, side by side.
    Click(m, {50, 330});
    EXPECT_EQ(m.Selected(), 2);
    m.SetZoom(0.0f, kClient);
    EXPECT_EQ(m.GetLayout(), M::kSideBySide);
    EXPECT_FLOAT_EQ(m.Left().zoom, 366.0f / 800.0f);
}

TEST(DoubleImgLayout, ZoomingOneViewKeepsTheOtherPictureWhereItIs)
{
    CDoubleImgModel m = Fitted(800, 600);
    m.SetZoom(1.0f, kClient);
    m.SetScrollPos(0, 100);
    Click(m, {70, 330});  // the effect view
    const CRect source = m.Left().rect;
    m.SetZoom(1.5f, kClient);
    EXPECT_FLOAT_EQ(m.Right().zoom, 1.5f);
    EXPECT_EQ(m.Left().rect, source);
}

TEST(DoubleImgLayout, ScrollingMovesThePicturesAndTheViewFrame)
{
    CDoubleImgModel m = Fitted(800, 600);
    m.SetZoom(1.0f, kClient);
    m.SetScrollPos(0, 100);
    m.SetScrollPos(1, 0);
    // Button 1 scrolls both pictures.
    EXPECT_EQ(m.Left().rect, CRect(88, 33, 888, 633));
    EXPECT_EQ(m.Right().rect, CRect(444, 33, 1244, 633));
    EXPECT_EQ(m.ViewFrame(), CRect(31, 341, 101, 432));
    EXPECT_EQ(m.VisibleRect(), CRect(288, 33, 624, 467));
    EXPECT_EQ(m.ImageRect(), CRect(188, 33, 988, 633));
    EXPECT_EQ(m.ImageExtent(), CRect(0, 0, 800, 600));

    // Past the end the picture stops with its right edge on the pane's.
    m.SetScrollPos(0, 5000);
    EXPECT_EQ(m.Left().rect, CRect(-276, 33, 524, 633));
    EXPECT_EQ(m.ViewFrame(), CRect(107, 341, 177, 432));
    m.SetScrollPos(7, 10);
    EXPECT_EQ(m.Left().rect, CRect(-276, 33, 524, 633));
}

TEST(DoubleImgLayout, NavigatorPressAndDragScrollThePictures)
{
    CDoubleImgModel m = Fitted(800, 600);
    m.SetZoom(1.0f, kClient);
    // A press beside the frame centres it there, kept inside the navigator.
    m.Press({20, 350});
    EXPECT_FALSE(m.IsDraggingNavigator());
    EXPECT_EQ(m.ViewFrame(), CRect(10, 341, 80, 432));
    EXPECT_EQ(m.Left().rect, CRect(188, 33, 988, 633));
    m.Release({20, 350}, kClient);

    // A drag on the frame moves it with the mouse up to the navigator's edge.
    m.Press({45, 380});
    EXPECT_TRUE(m.IsDraggingNavigator());
    m.DragNavigator({65, 390});
    EXPECT_EQ(m.ViewFrame(), CRect(30, 351, 100, 442));
    EXPECT_EQ(m.Left().rect.left, 188 - 20 * 800 / 168);
    m.DragNavigator({900, 900});
    EXPECT_EQ(m.ViewFrame(), CRect(108, 376, 178, 467));
    // At the navigator's end the picture's end meets the pane's.
    EXPECT_EQ(m.Left().rect.right, 524);
    EXPECT_EQ(m.Left().rect.bottom, 467);
    m.Release({900, 900}, kClient);
    EXPECT_FALSE(m.IsDraggingNavigator());
}

TEST(DoubleImgLayout, ViewButtonFaces)
{
    CDoubleImgModel m = Fitted(800, 600);
    m.SetZoom(1.0f, kClient);
    const CPoint b1(20, 330), b2(50, 330), b3(70, 330);
    auto faces = [&] { return std::vector<int>{m.Face(1), m.Face(2), m.Face(3)}; };
    using V = std::vector<int>;
    EXPECT_EQ(faces(), (V{M::kFaceSelected, 0, 0}));

    EXPECT_EQ(m.Hover(b3), 3);
    EXPECT_EQ(faces(), (V{M::kFaceSelected, 0, M::kFaceHover}));
    EXPECT_EQ(m.Hover({300, 10}), 0);
    EXPECT_EQ(faces(), (V{M::kFaceSelected, 0, 0}));
    // The selected button pressed again shows its own pressed face.
    m.Press(b1);
    EXPECT_EQ(faces(), (V{M::kFaceSelectedPressed, 0, 0}));
    m.Release(b1, kClient);
    m.Press(b2);
    EXPECT_EQ(faces(), (V{0, M::kFacePressed, 0}));
    m.Release(b2, kClient);
    EXPECT_EQ(faces(), (V{0, M::kFaceSelected, 0}));
    EXPECT_EQ(m.Hover(b2), 2);
    EXPECT_EQ(faces(), (V{0, M::kFaceSelected, 0}));

    // After ResetViewButtons button 1 does not react.
    m.ResetViewButtons();
    EXPECT_EQ(m.ButtonAt(b1), 0);
    Click(m, b1);
    EXPECT_EQ(m.Selected(), 2);
    EXPECT_EQ(m.Hover(b1), 0);
    EXPECT_EQ(faces(), (V{0, M::kFaceSelected, 0}));
}

TEST(DoubleImgLayout, PickedSourcePixelAtTheFirstAndLastRowsAndColumns)
{
    // 200 x 100 fits at zoom 1: the source at (131, 200)-(331, 300).
    const CDoubleImgModel m = Fitted(200, 100);
    ASSERT_EQ(m.Left().rect, CRect(131, 200, 331, 300));
    struct Case {
        CPoint mouse;
        bool picked;
        int x, y;
    };
    const Case cases[] = {
        {{131, 200}, true, 0, 0},    {{330, 200}, true, 199, 0}, {{131, 299}, true, 0, 99},
        {{330, 299}, true, 199, 99}, {{130, 250}, false, 0, 0},  {{200, 300}, false, 0, 0},
        // Over the effect picture nothing is picked.
        {{m.Right().rect.left + 5, 250}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        EXPECT_EQ(m.Pick(c.mouse, x, y), c.picked) << c.mouse.x << "," << c.mouse.y;
        if (!c.picked) continue;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST(DoubleImgLayout, PickOnlyWhereThePaneShowsTheSource)
{
    CDoubleImgModel m = Fitted(800, 600);
    m.SetZoom(1.0f, kClient);
    // The zoomed source overhangs its pane: points off the pane pick nothing.
    int x = 0, y = 0;
    EXPECT_FALSE(m.Pick({530, 100}, x, y));
    EXPECT_TRUE(m.Pick({188, 33}, x, y));
    EXPECT_EQ(x, 232);
    EXPECT_EQ(y, 83);
}

}  // namespace
