// Painting the layer stack into a DC: placement, opacity, hidden layers, and
// no GDI handle left behind.
#include "../LayerTestImages.h"
#include "win/GdiCanvas.h"
#include "framework/win/AfxGdi.h"

#include <gtest/gtest.h>

namespace {

using testsupport::GdiCanvas;
using testsupport::GdiObjectCount;

class LayerDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDibImage bg = Solid(40, 30, 0, 0, 255), top = Solid(10, 10, 255, 0, 0);
        stack.OpenImage(&bg);
        stack.AddImageLayer(&top)->Move(5, 4, FALSE);
        stack.SetCanvasOrigin(3, 2);
        canvas.Fill(0x00FF00);
        dc.Attach(canvas.Dc());
    }
    void TearDown() override { dc.Detach(); }
    void Paint() { stack.DrawLayers(&dc); }
    GdiCanvas canvas{60, 50};
    CDC dc;
    CLayerStack stack;
};

TEST_F(LayerDraw, LayersLandAtTheCanvasOriginInOrder)
{
    Paint();
    EXPECT_EQ(canvas.At(3, 2), 0x0000FFu);       // background corner
    EXPECT_EQ(canvas.At(2, 2), 0x00FF00u);       // outside the canvas
    EXPECT_EQ(canvas.At(3 + 5, 2 + 4), 0xFF0000u);
    EXPECT_EQ(canvas.At(3 + 14, 2 + 13), 0xFF0000u);
    EXPECT_EQ(canvas.At(3 + 15, 2 + 4), 0x0000FFu);
}

TEST_F(LayerDraw, HiddenLayerIsNotPaintedAndOpacityShows)
{
    stack.GetLayerAt(1)->SetVisible(FALSE);
    Paint();
    EXPECT_EQ(canvas.At(10, 8), 0x0000FFu);
    stack.GetLayerAt(1)->SetVisible(TRUE);
    stack.GetLayerAt(1)->SetOpacity(128, TRUE);
    Paint();
    const uint32_t mixed = canvas.At(10, 8);
    EXPECT_GT(mixed >> 16, 0x60u);
    EXPECT_GT(mixed & 0xFF, 0x60u);
}

// A layer with its fixed display rectangle on is painted from its display
// copy into that rectangle instead of its own place, until it is switched off.
TEST_F(LayerDraw, FixedDisplayRectangleReplacesThePlacement)
{
    Paint();  // makes the display copy
    auto* top = static_cast<CImageLayer*>(stack.GetLayerAt(1));
    top->SetFixedDisplayRect(46, 34, 56, 44, TRUE);
    canvas.Fill(0x00FF00);
    Paint();
    EXPECT_EQ(canvas.At(50, 38), 0xFF0000u) << "inside the fixed rectangle";
    EXPECT_EQ(canvas.At(45, 38), 0x00FF00u) << "beside it";
    EXPECT_EQ(canvas.At(3 + 5, 2 + 4), 0x0000FFu) << "its own place shows the background";

    top->SetFixedDisplayRect(46, 34, 56, 44, FALSE);
    canvas.Fill(0x00FF00);
    Paint();
    EXPECT_EQ(canvas.At(3 + 5, 2 + 4), 0xFF0000u);
    EXPECT_EQ(canvas.At(50, 38), 0x00FF00u);
}

TEST_F(LayerDraw, PaintingLeavesNoGdiObject)
{
    Paint();
    const DWORD before = GdiObjectCount();
    for (int i = 0; i < 5; i++) {
        stack.GetLayerAt(1)->Move(1, 0, FALSE);
        Paint();
    }
    EXPECT_EQ(GdiObjectCount(), before);
}

}  // namespace
