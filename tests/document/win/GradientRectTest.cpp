// The gradient rectangle drawn through a framework DC.
#include "win/GradientRect.h"
#include "win/GdiCanvas.h"

#include <gtest/gtest.h>

namespace {

using testsupport::GdiCanvas;
using testsupport::Rgb;

// Draws through a CDC attached to the canvas's DC.
void Gradient(GdiCanvas& canvas, COLORREF from, COLORREF to, RECT r, int direction)
{
    CDC dc;
    dc.Attach(canvas.Dc());
    DrawGradientRect(&dc, from, to, r, direction);
    // The canvas keeps its DC, so the handle is taken back before the CDC is destroyed and would
    // delete it.
    dc.Detach();
}

TEST(GradientRect, RowsAndColumns)
{
    GdiCanvas canvas(20, 10);
    canvas.Fill(0);
    // Direction 3 changes colour row by row and direction 2 column by column. Step i of n, counted
    // from 0, has (i + 1) / n of the way to the end colour: the first of 4 rows gets 200 / 4 = 50
    // and 100 / 4 = 25. The start colour itself does not appear.
    Gradient(canvas, RGB(0, 0, 0), RGB(200, 100, 0), RECT{2, 3, 12, 7}, 3);
    EXPECT_EQ(canvas.At(2, 3), Rgb(50, 25, 0));     // row 1 of 4
    EXPECT_EQ(canvas.At(11, 6), Rgb(200, 100, 0));  // the last row has the end colour
    EXPECT_EQ(canvas.At(1, 3), 0u);
    EXPECT_EQ(canvas.At(12, 3), 0u);

    Gradient(canvas, RGB(0, 0, 0), RGB(0, 0, 100), RECT{0, 0, 4, 1}, 2);
    EXPECT_EQ(canvas.At(0, 0), Rgb(0, 0, 25));
    EXPECT_EQ(canvas.At(3, 0), Rgb(0, 0, 100));

    // Height 1: one row of the end colour.
    Gradient(canvas, RGB(0xD8, 0x31, 0x6C), RGB(0xEE, 0x49, 0x93), RECT{0, 9, 20, 10}, 3);
    EXPECT_EQ(canvas.At(7, 9), Rgb(0xEE, 0x49, 0x93));
}

TEST(GradientRect, DiagonalsRunCornerToCorner)
{
    GdiCanvas canvas(40, 30);
    Gradient(canvas, RGB(0, 0, 0), RGB(250, 0, 0), RECT{0, 0, 40, 30}, 1);
    // Shifting by 16 leaves the red byte, the only channel that varies here. The limits are loose
    // because a diagonal's corners need only come near the end colours.
    const uint32_t topLeft = canvas.At(0, 0) >> 16, bottomRight = canvas.At(39, 29) >> 16;
    EXPECT_LT(topLeft, 15u);
    EXPECT_GT(bottomRight, 235u);
    EXPECT_LT(canvas.At(10, 10) >> 16, canvas.At(20, 20) >> 16);

    // No refill is needed, as the rectangle covers the whole canvas and replaces the first
    // gradient.
    Gradient(canvas, RGB(0, 0, 0), RGB(250, 0, 0), RECT{0, 0, 40, 30}, 4);
    EXPECT_GT(canvas.At(0, 29) >> 16, 235u);   // bottom left: the end colour
    EXPECT_LT(canvas.At(39, 0) >> 16, 15u);
}

TEST(GradientRect, UnknownDirectionsAndEmptyRectanglesDrawNothing)
{
    GdiCanvas canvas(10, 10);
    canvas.Fill(Rgb(1, 2, 3));
    // The count is taken once the canvas exists, so its own GDI objects are not mistaken for
    // leaked ones.
    const DWORD before = testsupport::GdiObjectCount();
    Gradient(canvas, RGB(255, 0, 0), RGB(0, 255, 0), RECT{0, 0, 10, 10}, 0);
    Gradient(canvas, RGB(255, 0, 0), RGB(0, 255, 0), RECT{0, 0, 10, 10}, 9);
    // Right and bottom lie before left and top, so this rectangle counts as empty.
    Gradient(canvas, RGB(255, 0, 0), RGB(0, 255, 0), RECT{5, 5, 0, 0}, 3);
    DrawGradientRect(nullptr, RGB(255, 0, 0), RGB(0, 255, 0), RECT{0, 0, 10, 10}, 3);
    EXPECT_EQ(canvas.At(5, 5), Rgb(1, 2, 3));
    // This direction does paint, so it comes after the colour check. It puts a real diagonal
    // drawing under the handle count as well as the calls that draw nothing.
    Gradient(canvas, RGB(255, 0, 0), RGB(0, 255, 0), RECT{0, 0, 10, 10}, 1);
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
}

}  // namespace
