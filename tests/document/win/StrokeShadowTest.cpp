// Shape regions, outlines, and the stroke and shadow that enlarge a picture.
#include "win/StrokeShadow.h"
#include "win/GdiplusSession.h"

#include <gtest/gtest.h>

namespace {

// Checks how a picture's alpha becomes a GDI region, how that region yields an outline, and how
// strokes and shadows repaint and enlarge a picture in place. The fixture keeps a GDI+ session
// open for the length of each test; if it did not start, SetUp fails and the test body is skipped.
// The pictures start with one flat colour, so a changed size, channel or alpha comes from the call
// under test.
class StrokeShadow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_gdiplus.Ok()); }
    testsupport::GdiplusSession m_gdiplus;
};

// No alpha plane is created, so the whole rectangle counts as the shape. Grey 200 differs from the
// 255 and 0 of a red stroke's channels.
CDibImage Opaque(DWORD w, DWORD h)
{
    CDibImage img(w, h, 24);
    img.Clear(200);
    return img;
}

TEST_F(StrokeShadow, RegionRowsAreTopDown)
{
    const BYTE plane[] = {0, 255, 255, 0,    // stored row 0: the bottom row
                          0, 0, 0, 9};       // the top row
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(0, 0, 0, 0));
    HRGN h = region;
    ASSERT_TRUE(AlphaPlaneToRegion(plane, 4, 2, 0, 1, 1, &h));
    // Stored row 0 of two lands at region y = 2 - 1 - 0 = 1. The alpha of 9 at (3, 0) shows that
    // faint pixels belong to the shape too.
    EXPECT_TRUE(::PtInRegion(h, 1, 1));
    EXPECT_TRUE(::PtInRegion(h, 2, 1));
    EXPECT_TRUE(::PtInRegion(h, 3, 0));   // a run reaching the row's end
    EXPECT_FALSE(::PtInRegion(h, 1, 0));
    EXPECT_FALSE(AlphaPlaneToRegion(nullptr, 4, 2, 0, 1, 1, &h));
    EXPECT_FALSE(ImageAlphaToRegion(nullptr, &h));
}

TEST_F(StrokeShadow, OutlineOfAnOpaquePictureIsItsBorder)
{
    CDibImage img = Opaque(6, 5);
    CRgn shape, outline;
    ASSERT_TRUE(shape.CreateRectRgn(0, 0, 0, 0));
    HRGN h = shape;
    ASSERT_TRUE(ImageAlphaToRegion(&img, &h));
    ASSERT_TRUE(RegionOutline(&shape, &outline));
    CRgn frame, inner;
    frame.CreateRectRgn(0, 0, 6, 5);
    inner.CreateRectRgn(1, 1, 5, 4);
    // GDI rectangles leave out their right and bottom edges, so 6 x 5 less 4 x 3 leaves a ring one
    // pixel wide, 18 pixels.
    frame.CombineRgn(&frame, &inner, RGN_DIFF);
    EXPECT_TRUE(outline.EqualRgn(&frame));
}

// Outside stroke: margin trunc(w x 1.414231) each side; a shadow grows the
// picture by its offset only.
struct GrowCase { const char* name; int position; float width; int distance; float angle; int dw, dh; };
class StrokeGrowth : public StrokeShadow, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(StrokeGrowth, PictureGrowsByMarginAndShadow)
{
    const GrowCase& c = GetParam();
    CDibImage img = Opaque(20, 16);
    // A width of 0 marks a shadow case, whose position is not used.
    if (c.width > 0) StrokeAlphaShape(&img, c.width, RGB(255, 0, 0), 255, c.position, 0, 0, 0, 0);
    else ShadowAlphaShape(&img, RGB(0, 0, 0), 200, c.distance, c.angle);
    EXPECT_EQ(LONG(img.GetWidth()), 20 + c.dw);
    EXPECT_EQ(LONG(img.GetHeight()), 16 + c.dh);
}

// Outside: 4 x 1.414231 = 5.66, cut to 5 a side, so 10 in all. Centred, half the width counts:
// 2.83 is cut to 2 a side, so 4.
INSTANTIATE_TEST_SUITE_P(Sizes, StrokeGrowth,
                         ::testing::Values(GrowCase{"Outside4", 2, 4.0f, 0, 0, 10, 10},
                                           GrowCase{"Centre4", 1, 4.0f, 0, 0, 4, 4},
                                           GrowCase{"Inside4", 0, 4.0f, 0, 0, 0, 0},
                                           GrowCase{"ShadowRight", 0, 0, 10, 0.0f, 10, 0},
                                           GrowCase{"ShadowUp", 0, 0, 10, 90.0f, 0, 10}),
                         [](const ::testing::TestParamInfo<GrowCase>& i) { return i.param.name; });

TEST_F(StrokeShadow, InsideStrokeColoursTheEdgeOnly)
{
    CDibImage img = Opaque(20, 16);
    StrokeAlphaShape(&img, 2.0f, RGB(255, 0, 0), 255, kStrokeInside, 0, 0, 0, 0);
    const RGBQUAD edge = img.GetPixelColor(0, 8), middle = img.GetPixelColor(10, 8);
    EXPECT_EQ(edge.rgbRed, 255);
    EXPECT_EQ(edge.rgbGreen, 0);
    EXPECT_EQ(middle.rgbGreen, 200);
}

TEST_F(StrokeShadow, ShadowCopiesFadeAwayFromTheShape)
{
    CDibImage img = Opaque(10, 10);
    ShadowAlphaShape(&img, RGB(0, 0, 0), 200, 4, 0.0f);
    ASSERT_EQ(img.GetWidth(), 14u);
    // Copies drawn with alphas 200, 150, 100, 50 overlap by a pen's width:
    // the trail right of the shape fades column by column and never vanishes.
    EXPECT_EQ(img.AlphaGet(9, 5), 255);
    for (int x = 11; x < 13; x++) EXPECT_GT(img.AlphaGet(x, 5), img.AlphaGet(x + 1, 5)) << x;
    EXPECT_GT(img.AlphaGet(13, 5), 0);
    EXPECT_LT(img.AlphaGet(13, 5), 200);
}

TEST_F(StrokeShadow, BadArgumentsChangeNothing)
{
    CDibImage img = Opaque(5, 5);
    StrokeAlphaShape(nullptr, 2, 0, 255, 0, 0, 0, 0, 0);
    StrokeAlphaShape(&img, 0, 0, 255, 2, 0, 0, 0, 0);
    ShadowAlphaShape(&img, 0, 255, 0, 0);
    EXPECT_EQ(img.GetWidth(), 5u);
    CDibImage clear(5, 5, 24);
    clear.AlphaCreate();
    clear.AlphaSet(BYTE(0));
    // A drawn outside stroke of 3 would add 4 pixels a side and make the width 13; an all-clear
    // plane gives no shape to stroke.
    StrokeAlphaShape(&clear, 3, 0, 255, 2, 0, 0, 0, 0);
    EXPECT_EQ(clear.GetWidth(), 5u);
}

}  // namespace
