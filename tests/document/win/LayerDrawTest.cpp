// Painting the layer stack into a DC: placement, opacity, hidden layers, the
// same pixels as the plain drawing wherever the view is scrolled, and no GDI
// handle left behind.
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

// A background with an opaque middle, translucent edges (the right columns
// and the top rows), a clear block inside and a selection, under a
// translucent floating layer and an opaque one.
void FillMixedStack(CLayerStack& stack)
{
    CDibImage bg = Pattern(90, 70, 3, 255);
    for (LONG y = 0; y < 70; y++)
        for (LONG x = 0; x < 90; x++) {
            if (x >= 84) bg.AlphaSet(x, y, BYTE(x * 2));
            else if (y >= 67) bg.AlphaSet(x, y, 200);
            else if (x >= 20 && x < 30 && y >= 10 && y < 20) bg.AlphaSet(x, y, 0);
        }
    bg.SelectionCreate();
    bg.SelectionAddRect(RECT{5, 50, 40, 8});
    stack.OpenImage(&bg);
    CDibImage glass = Pattern(24, 18, 50, 130), card = Pattern(16, 12, 90);
    stack.AddImageLayer(&glass)->Move(50, 30, FALSE);
    stack.AddImageLayer(&card)->Move(8, 44, FALSE);
}

// What the drawing must leave: every visible layer's display copy drawn
// whole at its place through the picture's own Draw, clipped by the DC alone.
void PaintPlainly(CLayerStack& stack, HDC dc)
{
    RECT canvas;
    stack.GetCanvasRect(&canvas);
    for (int i = 0; i < stack.GetLayerCount(); i++) {
        auto* layer = static_cast<CImageLayer*>(stack.GetLayerAt(i));
        if (!layer->IsVisible()) continue;
        RECT target;
        layer->GetDisplayBounds(&target);
        layer->GetDisplayImage()->Draw(dc, canvas.left + target.left, canvas.top + target.top,
                                       target.right - target.left, target.bottom - target.top);
    }
}

// A view of 50 x 40 scrolled over the stack, whose DC's viewport holds the
// scroll offset as a scroll view's does, shows what a DC of the whole area
// painted plainly shows there, pixel for pixel, blending included.
TEST(LayerDrawVisiblePart, ScrolledViewShowsThePlainlyPaintedPixels)
{
    struct Case {
        float zoom;
        POINT origin, scroll;
    } cases[] = {
        {1.0f, {0, 0}, {0, 0}},   {1.0f, {0, 0}, {37, 23}},  {1.0f, {6, 4}, {45, 33}},
        {2.0f, {0, 0}, {61, 47}}, {2.0f, {3, 2}, {130, 100}}, {1.5f, {0, 0}, {20, 71}},
        {0.5f, {12, 9}, {0, 0}},  {0.37f, {0, 0}, {3, 1}},
    };
    // A different colour under every place, so that a misplaced copy shows.
    CDibImage under = Pattern(260, 200, 200);
    for (const Case& c : cases) {
        CLayerStack stack;
        FillMixedStack(stack);
        stack.SetZoom(c.zoom);
        stack.SetCanvasOrigin(c.origin.x, c.origin.y);

        GdiCanvas view(50, 40);
        ::SetViewportOrgEx(view.Dc(), -c.scroll.x, -c.scroll.y, nullptr);
        under.Draw(view.Dc(), 0, 0);
        CDC dc;
        dc.Attach(view.Dc());
        stack.DrawLayers(&dc);
        dc.Detach();

        GdiCanvas whole(260, 200);
        under.Draw(whole.Dc(), 0, 0);
        PaintPlainly(stack, whole.Dc());

        int wrong = 0;
        for (int y = 0; y < view.Height(); y++)
            for (int x = 0; x < view.Width(); x++)
                if (view.At(x, y) != whole.At(x + c.scroll.x, y + c.scroll.y) && !wrong++)
                    ADD_FAILURE() << "zoom " << c.zoom << " scrolled to " << c.scroll.x << "," << c.scroll.y
                                  << ": first difference at " << x << "," << y;
        EXPECT_EQ(0, wrong) << "zoom " << c.zoom;
    }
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
